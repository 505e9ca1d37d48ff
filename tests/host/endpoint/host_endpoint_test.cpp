/*
 * Checks the endpoint's JSON error body and its test for loopback host names, both called as
 * static functions without a running endpoint.
 */
#include "host/endpoint/host_endpoint.h"

#include "core/runtime/text_conv.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zv {
namespace {

// Whatever an exception says, the error body stays one valid JSON object.
TEST(HostEndpoint, ErrorBodyCarriesAnyMessageAsJson) {
  for (const WString& Message : {WString(u"plain"), WString(u"quote \" and back\\slash"), WString(u"line\r\nbreak\ttab"),
                                WString(u"\u00dcber \u6587"), WString(u"lone \xD800 surrogate")}) {
    const std::string Body = THostEndpoint::ErrorBody(Message);
    EXPECT_EQ(Body.rfind("{\"success\": false, \"error\": \"", 0), 0u) << Body;
    // With exceptions off, broken JSON gives a value that is no object, so the assertion below can
    // print the body.
    const nlohmann::json Parsed = nlohmann::json::parse(Body, nullptr, false);
    ASSERT_TRUE(Parsed.is_object()) << Body;
    EXPECT_EQ(Parsed.size(), 2u);
    EXPECT_EQ(Parsed["error"], WToUtf8(Message));
  }
}

TEST(HostEndpoint, OnlyLoopbackNamesAreLoopbackHosts) {
  struct Case {
    const char* Host;
    bool Loopback;
  };
  const Case Cases[] = {{"127.0.0.1", true},     {"127.0.0.1:7799", true},   {"LOCALHOST:80", true},
                        {"[::1]", true},         {"[::1]:7799", true},       {"", false},
                        {"127.0.0.2", false},    {"localhost.evil", false},  {"evil:7799", false},
                        {"[::1]x", false},       {"127.0.0.1:", false},      {"[::2]:7799", false},
                        {"localhost:77a9", false}};
  for (const Case& C : Cases) EXPECT_EQ(THostEndpoint::IsLoopbackHost(C.Host), C.Loopback) << C.Host;
}

}  // namespace
}  // namespace zv
