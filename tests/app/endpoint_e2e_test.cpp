// The endpoint of the running host: headers, methods, bodies, the Host check
// and the close.

#include "app/host_process.h"

#include <gtest/gtest.h>

namespace zv::test {
namespace {


// One host process takes these requests in order. The accepted close has to stay last, since it
// ends the process and nothing after it would be answered.
TEST_F(HostTest, EndpointAnswersEveryMethodAndBodyAsTheAddinNeeds) {
  StartHost();

  const TRawAnswer Options = RawHttp("OPTIONS", "/");
  EXPECT_EQ(Options.Status, 200);
  EXPECT_TRUE(Options.Body.empty());
  ExpectCors(Options);

  // Lower-case "get" and upper-case "/STATUS" check that neither method nor path is matched by
  // case. The status JSON is expected in the reason phrase, with an empty body.
  const TRawAnswer Status = RawHttp("get", "/STATUS");
  EXPECT_EQ(Status.Reason, "{\"status\": true}");
  EXPECT_TRUE(Status.Body.empty());
  for (const auto& [Method, Target] : {std::pair{"PUT", "/"}, {"GET", "/other"}}) {
    const TRawAnswer Other = RawHttp(Method, Target);
    EXPECT_EQ(Other.Status, 200) << Method;
    EXPECT_TRUE(Other.Body.empty()) << Method;
    ExpectCors(Other);
  }

  struct Case {
    std::string Body, Reply;
  };
  // Replies are compared as whole text, so key order and spacing count. "[1]" parses as JSON but
  // is no object, so it gets a different error from "not json" and the empty body. The quote in
  // the docid has to come back escaped.
  const Case Cases[] = {
      {"{}", R"({"success":true,"type":"String","msg":"","msgtype":"","command":"","id":"","docid":"","info":""})"},
      {"not json", R"({"success":false,"info":"Unable to parse the request data"})"},
      {"", R"({"success":false,"info":"Unable to parse the request data"})"},
      {"[1]", R"({"success": false, "error": "Invalid class typecast"})"},
      {R"({"command":"enabled","id":"ZV.Help","docid":"d\"1"})",
       R"({"success":true,"type":"String","msg":"","msgtype":"","command":"enabled","id":"ZV.Help","docid":"d\"1","info":"-1"})"},
      {R"({"command":"index"})",
       R"({"success":true,"type":"String","msg":"","msgtype":"","command":"index","id":"","docid":"","info":"0"})"},
      {R"({"command":"clipboard"})",
       R"({"success":true,"type":"String","msg":"","msgtype":"","command":"clipboard","id":"","docid":"","info":"0"})"},
      {R"({"command":"count"})",
       R"({"success":true,"type":"String","msg":"","msgtype":"","command":"count","id":"","docid":"","info":"0"})"},
      {R"({"command":"clicked","id":"ZV.Nothing","step":"Command"})",
       R"({"success":true,"type":"String","msg":"","msgtype":"","command":"clicked","id":"ZV.Nothing","docid":"","info":""})"},
      {R"({"command":"clicked","id":"ZV.ArrangeWindow","step":"Command"})",
       R"({"success":true,"type":"String","msg":"Windows not implemented yet.","msgtype":"Info","command":"clicked","id":"ZV.ArrangeWindow","docid":"","info":""})"},
  };
  // Failures also come with HTTP status 200; only "success" in the body tells them apart.
  for (const Case& C : Cases) {
    const TRawAnswer A = RawHttp("post", "/", C.Body);
    EXPECT_EQ(A.Status, 200) << C.Body;
    EXPECT_EQ(A.Body, C.Reply) << C.Body;
    ExpectCors(A);
  }
  const TRawAnswer Label = RawHttp("POST", "/", R"({"command":"label","id":"ZV.Help"})");
  // A short reply is sent twice, as reason phrase and as body, and both must agree.
  EXPECT_EQ(Label.Reason, Label.Body);
  EXPECT_NE(Label.Body.find("\"info\":\"Help\""), std::string::npos) << Label.Body;
  // A reply beyond 8 KiB stands in the body alone.
  const std::string LongId(9000, 'x');
  // The reply echoes the id, so 9000 characters alone take it past 8192 bytes and the reason
  // phrase falls back to "OK".
  const TRawAnswer Long = RawHttp("POST", "/", R"({"command":"label","id":")" + LongId + "\"}");
  EXPECT_EQ(Long.Reason, "OK");
  EXPECT_NE(Long.Body.find(LongId), std::string::npos);

  // A page of another site reaching the port by a name of its own, or a link
  // to the close, runs nothing.
  for (const std::string Host : {"evil.example", "evil.example:7799", "127.0.0.1.evil.example", "localhost:x"})
    EXPECT_EQ(RawHttp("POST", "/", R"({"command":"stop"})", {}, Host).Status, 403) << Host;
  // Browsers set this header themselves: "navigate" for a followed link, "no-cors" for an embedded
  // resource such as an image.
  for (const std::string Mode : {"navigate", "no-cors"})
    EXPECT_EQ(RawHttp("GET", "/close", "", {{"Sec-Fetch-Mode", Mode}}).Status, 403) << Mode;
  // A 403 alone would not show that the refused stop and close had no effect.
  EXPECT_TRUE(Host->Running());
  // Loopback names pass with the port or without it, IPv6 in brackets.
  EXPECT_EQ(RawHttp("GET", "/status", "", {}, "localhost:7799").Status, 200);
  EXPECT_EQ(RawHttp("GET", "/status", "", {}, "[::1]").Status, 200);

  // The same GET as the refused ones; only the mode differs. Exit code 0 marks an orderly end.
  EXPECT_EQ(RawHttp("GET", "/close", "", {{"Sec-Fetch-Mode", "cors"}}).Status, 200);
  EXPECT_EQ(Host->Wait(std::chrono::seconds(20)), 0);
}

// An existing data root whose key is nowhere configured cannot be completed:
// the host stops at once instead of serving a half-made root.
TEST_F(HostTest, HostStopsWhenItsDataRootCannotBeSetUp) {
  // This must precede the start of the child, as a process receives its environment when it is
  // created.
  unsetenv("ZV_CIPHER_KEY");
  TChild Child(ZV_HOST_EXE, {});
  // Code 1 tells the failed setup from the 0 of a requested close.
  EXPECT_EQ(Child.Wait(std::chrono::seconds(20)), 1);
}

}  // namespace
}  // namespace zv::test
