// The endpoint against clients that are not the add-in, or not well: pages of
// other sites, later steps piling up behind a dialog, slow, huge and many
// requests, a stalled writer service and texts that would forge log lines.

#include "../host/net/raw_socket.h"
#include "app/host_process.h"
#include "model/settings/addin_config.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <thread>

namespace zv::test {
namespace {

using addin::TJson;
using namespace std::chrono_literals;
using std::chrono::steady_clock;


std::string ReadText(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

std::vector<std::string> LinesWith(const std::string& Text, const std::string& Part) {
  std::vector<std::string> Found;
  std::istringstream In(Text);
  for (std::string Line; std::getline(In, Line);)
    if (Contains(Line, Part)) Found.push_back(Line);
  return Found;
}

// Resident memory of a process, in KiB.
long ResidentKiB(pid_t Pid) {
  std::ifstream In("/proc/" + std::to_string(Pid) + "/status");
  for (std::string Line; std::getline(In, Line);)
    if (Line.starts_with("VmRSS:")) return std::stol(Line.substr(6));
  return -1;
}

template <class F>
std::chrono::milliseconds Took(F&& Call) {
  const auto Start = steady_clock::now();
  Call();
  return std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now() - Start);
}

const std::string kLabel = R"({"command":"label","id":"ZV.Help"})";

TEST_F(HostTest, AForeignOriginIsRefusedBeforeAnythingRunsAndEveryOtherIsServed) {
  Home.WriteFile("ZorvikWpsAddin/Config/AllowedOrigins.txt", "# mine\n  https://addin.example.org/ \n\n");
  const std::string Log = Home.Path() + "/host.log";
  StartHost("", Log);
  const std::vector<std::string> Foreign = {"https://evil.example", "http://127.0.0.1.evil.example",
                                            "https://addin.example.org.evil", "http://localhost:x"};
  for (const std::string& Origin : Foreign) {
    // A page's simple request, its fetch of the close and of the status.
    const TRawAnswer Post = RawHttp("POST", "/", R"({"command":"stop"})", {{"Origin", Origin}, {"Content-Type", "text/plain"}});
    EXPECT_EQ(Post.Status, 403) << Origin;
    EXPECT_EQ(Post.Body, R"({"success": false, "error": "The origin )" + Origin + R"( is not allowed"})");
    ExpectCors(Post);
    EXPECT_EQ(RawHttp("GET", "/close", "", {{"Origin", Origin}, {"Sec-Fetch-Mode", "cors"}}).Status, 403) << Origin;
    EXPECT_EQ(RawHttp("GET", "/status", "", {{"Origin", Origin}}).Status, 403) << Origin;
    EXPECT_EQ(RawHttp("OPTIONS", "/", "", {{"Origin", Origin}}).Status, 200) << Origin;
  }
  EXPECT_TRUE(Host->Running());
  for (const std::string Origin : {"", "null", "file://", "http://127.0.0.1:8080", "https://localhost",
                                   "http://[::1]:3000", "https://addin.example.org", "HTTPS://Addin.Example.org"}) {
    const TRawAnswer A = RawHttp("POST", "/", kLabel, Origin.empty() ? TRawHeaders{} : TRawHeaders{{"Origin", Origin}});
    EXPECT_EQ(A.Status, 200) << Origin;
    EXPECT_TRUE(Contains(A.Body, "\"info\":\"Help\"")) << Origin << A.Body;
    ExpectCors(A);
  }
  StopHost();
  // One line per refused request, naming the origin and the file to list it in.
  const std::vector<std::string> Refused = LinesWith(ReadText(Log), "refused a request from the origin https://evil.example");
  ASSERT_EQ(Refused.size(), 3u);
  EXPECT_TRUE(Contains(Refused[0], "Config/AllowedOrigins.txt")) << Refused[0];
}

// 64 later steps of another command while a dialog stays open past the wait
// bound: none holds a worker or the gate for long, and the dialog's own command
// goes on with its snapshot once the dialog has closed.
TEST_F(HostTest, LaterStepsBehindAnOpenDialogNeitherHoldTheHostNorLoseTheSnapshot) {
  StartWriter(ThreeRecords({0}));
  WriteUserSettings([](TKVConfigAddinUser& S) { S.SetLiveFormat(false); });
  StartHost(R"({"dialogs": [{"form": "Format", "ms": 8000}]})");
  addin::TAddinClient C = Client();
  C.Click("ZV.InsertCitation");
  const auto Start = steady_clock::now();
  std::future<addin::TCommandRun> Format = std::async(std::launch::async, [&] { return C.Click("ZV.FormatBibliography"); });
  std::this_thread::sleep_for(500ms);

  const std::string Later = R"({"command":"clicked","id":"ZV.QuickFormat","docid":"2","step":"DocInfo","data":{}})";
  std::vector<std::future<std::pair<TRawAnswer, std::chrono::milliseconds>>> Flood;
  for (int I = 0; I < 64; ++I)
    Flood.push_back(std::async(std::launch::async, [&] {
      TRawAnswer A;
      const auto T = Took([&] { A = RawHttp("POST", "/", Later); });
      return std::pair{A, T};
    }));
  std::this_thread::sleep_for(300ms);
  EXPECT_LT(Took([] { EXPECT_EQ(RawHttp("GET", "/status").Status, 200); }), 100ms);
  EXPECT_LT(Took([&] { EXPECT_EQ(Client().Query("label", "ZV.Help"), "Help"); }), 1000ms);
  for (auto& F : Flood) {
    const auto [A, T] = F.get();
    EXPECT_EQ(A.Status, 200);
    EXPECT_EQ(A.Body, R"({"success":true,"type":"Wait","msg":"","msgtype":"","command":"clicked","id":"ZV.QuickFormat","docid":"2","info":""})");
    EXPECT_LT(T, 6000ms);
  }

  const addin::TCommandRun Run = Format.get();
  EXPECT_GE(steady_clock::now() - Start, 8000ms);
  const TJson Steps = Run.Summary()["steps"];
  ASSERT_GE(Steps.size(), 4u) << Steps.dump();
  EXPECT_EQ(Steps[0], "Command");
  EXPECT_EQ(Steps[1], "DocInfo");
  EXPECT_EQ(Steps[2], "Wait");
  EXPECT_EQ(Run.Summary()["types"].back(), "Complete") << Run.Summary().dump();
  EXPECT_EQ(FieldTexts(C)[0], "(Meier 2020)");
  StopHost();
}

TEST_F(HostTest, SlowClientsAndAnOversizedBodyHoldNothing) {
  StartHost();
  // Each sends its header and one byte of its body, then nothing.
  std::vector<TRawSocket> Slow(64);
  for (TRawSocket& S : Slow) {
    ASSERT_TRUE(S.Connect("127.0.0.1", 7799));
    S.Send("POST / HTTP/1.1\r\nHost: 127.0.0.1:7799\r\nContent-Length: 100\r\n\r\n{");
  }
  std::this_thread::sleep_for(200ms);
  EXPECT_LT(Took([] { EXPECT_EQ(RawHttp("GET", "/status").Status, 200); }), 100ms);
  EXPECT_LT(Took([] { EXPECT_TRUE(Contains(RawHttp("POST", "/", kLabel).Body, "\"info\":\"Help\"")); }), 500ms);

  // A body over the limit is refused from its header, before it takes any memory.
  const long Before = ResidentKiB(Host->Pid());
  TRawSocket Big;
  ASSERT_TRUE(Big.Connect("127.0.0.1", 7799));
  Big.Send("POST / HTTP/1.1\r\nHost: 127.0.0.1:7799\r\nContent-Length: " + std::to_string((size_t{16} << 20) + 1) +
           "\r\n\r\n" + std::string(size_t{4} << 20, ' '));
  const std::string Reply = Big.ReadAll(5000ms);
  EXPECT_TRUE(Reply.starts_with("HTTP/1.1 413 ")) << Reply.substr(0, 100);
  EXPECT_TRUE(Contains(Reply, R"({"success": false, "error": "The request body is larger than 16777216 bytes"})"));
  EXPECT_LT(ResidentKiB(Host->Pid()) - Before, 8 * 1024);
  StopHost();
}

TEST_F(HostTest, ATricklingWriterServiceFailsTheCallAtItsDeadline) {
  StartWriter(ThreeRecords({0}), {"--mode", "Trickle"});
  StartHost();
  addin::TAddinClient C = Client();
  addin::TCommandRun Run;
  EXPECT_LT(Took([&] { Run = C.Click("ZV.InsertCitation"); }), 8000ms);
  EXPECT_EQ(Types(Run), TJson::parse(R"(["String"])"));
  EXPECT_TRUE(Contains(Run.Summary()["msg"], "is not started")) << Run.Summary().dump();
  EXPECT_TRUE(C.Document().Fields().empty());
  EXPECT_EQ(C.Query("label", "ZV.Help"), "Help");
  StopHost();
}

// A request is one log line, whatever it holds, and its data is logged once.
TEST_F(HostTest, ARequestIsLoggedOnceOnOneLine) {
  const std::string Log = Home.Path() + "/host.log";
  StartHost("", Log);
  RawHttp("POST", "/", "{\"command\":\"label\",\"id\":\"x\n[ZV.WPS]: Server Stop\r\nForged\"}");
  const std::string Data = R"("data":{"document":{"name":"Marker-7f3e"},"fields":{"main":{}},"variables":{}})";
  RawHttp("POST", "/", R"({"command":"clicked","id":"ZV.Unformat","docid":"1","step":"Command"})");
  RawHttp("POST", "/", R"({"command":"clicked","id":"ZV.Unformat","docid":"1","step":"DocInfo",)" + Data + "}");
  StopHost();
  const std::string Text = ReadText(Log);
  const std::vector<std::string> Forged = LinesWith(Text, "Forged");
  ASSERT_EQ(Forged.size(), 1u);
  EXPECT_TRUE(Contains(Forged[0], R"("x\n[ZV.WPS]: Server Stop\r\nForged")")) << Forged[0];
  EXPECT_EQ(LinesWith(Text, "Marker-7f3e").size(), 1u) << Text;
}

// Short connections from several threads at once, each answered within its
// deadline. Each client waits for the host to close first, so that the
// host, not the client, keeps the closed connections' ports (one of which could
// be the writer service's).
TEST_F(HostTest, ManyShortConnectionsAreEachAnsweredInTime) {
  StartHost();
  const std::string Status = "GET /status HTTP/1.1\r\nHost: 127.0.0.1:7799\r\nConnection: close\r\n\r\n";
  const std::string Label = "POST / HTTP/1.1\r\nHost: 127.0.0.1:7799\r\nConnection: close\r\nContent-Length: " +
                            std::to_string(kLabel.size()) + "\r\n\r\n" + kLabel;
  std::atomic<int> Answered{0}, Late{0};
  const auto End = steady_clock::now() + 10s;
  std::vector<std::thread> Clients;
  for (int T = 0; T < 8; ++T)
    Clients.emplace_back([&, T] {
      for (int I = 0; steady_clock::now() < End; ++I) {
        const bool Get = (T + I) % 2 == 0;
        std::string Reply;
        const auto Time = Took([&] { Reply = Exchange(7799, Get ? Status : Label); });
        const bool Ok = Reply.starts_with("HTTP/1.1 200 ") && (Get || Contains(Reply, "\"info\":\"Help\""));
        ++(Ok && Time < 2000ms ? Answered : Late);
      }
    });
  for (std::thread& C : Clients) C.join();
  EXPECT_EQ(Late, 0);
  EXPECT_GT(Answered, 1000);
  StopHost();
}

}  // namespace
}  // namespace zv::test
