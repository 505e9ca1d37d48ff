/*
 * Drives the HTTP server over raw sockets, because the tests need partial, slow and malformed
 * requests and look at the exact text of the answers. StartServer returns a server that already
 * listens, and Port() tells where. Well-formed requests sent through Exchange carry "Connection:
 * close"; tests that keep a connection open use a socket of their own. TGate holds handlers inside
 * until the test opens it, which makes the number running at once countable. Handlers run on the
 * server's threads, so whatever they change for the test is atomic or behind a mutex.
 */
#include "host/net/http_server.h"

#include "core/runtime/text_conv.h"
#include "raw_socket.h"

#include <gtest/gtest.h>

#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>

namespace zv {
namespace {

using namespace std::chrono_literals;
using test::Exchange;
using test::TimeOf;

// Error answers carry the message as their body.
void ErrorBody(const WString& Message, THttpResponse& Res) { Res.Body = "error: " + WToUtf8(Message); }

// Start raises when it cannot listen, so a test that gets a pointer has a server it can reach.
std::unique_ptr<THttpServer> StartServer(THttpHandler Handler, THttpServerSettings Settings = {}) {
  auto Server = std::make_unique<THttpServer>(Settings, std::move(Handler), ErrorBody);
  Server->Start();
  return Server;
}

// Reply must contain the blank line that ends a header. Without it npos + 4 wraps around to 3, and
// substr then throws for an empty reply.
std::string Body(const std::string& Reply) { return Reply.substr(Reply.find("\r\n\r\n") + 4); }

// A handler that blocks until it is opened, and counts who is inside.
class TGate {
 public:
  // Called from a handler. It counts itself in and wakes WaitInside before it waits; the wait
  // releases the lock, so further handlers can enter and be counted. Once the gate is open, later
  // callers go straight through.
  void Pass() {
    std::unique_lock<std::mutex> Lock(FLock);
    ++FInside;
    FMaxInside = std::max(FMaxInside, FInside);
    FChanged.notify_all();
    FChanged.wait(Lock, [this] { return FOpen; });
    --FInside;
  }
  void Open() {
    std::lock_guard<std::mutex> Lock(FLock);
    FOpen = true;
    FChanged.notify_all();
  }
  // Gives up after 5 s and returns false, so a server that never calls the handler fails the test
  // instead of hanging it. Use it while the gate is closed: leaving handlers lower the count
  // without a notification.
  bool WaitInside(int Count) {
    std::unique_lock<std::mutex> Lock(FLock);
    return FChanged.wait_for(Lock, 5s, [&] { return FInside == Count; });
  }
  int Inside() {
    std::lock_guard<std::mutex> Lock(FLock);
    return FInside;
  }
  // The peak stays after the handlers have left, so an excess that falls between two looks at
  // Inside() still shows.
  int MaxInside() {
    std::lock_guard<std::mutex> Lock(FLock);
    return FMaxInside;
  }

 private:
  std::mutex FLock;
  std::condition_variable FChanged;
  int FInside = 0, FMaxInside = 0;
  bool FOpen = false;
};

TEST(HttpServer, PassesAnyMethodWithPathQueryHeadersAndBodyAndSendsTheReplyAsSet) {
  std::mutex Lock;
  THttpRequest Got;
  const auto Server = StartServer([&](const THttpRequest& Req, THttpResponse& Res) {
    std::lock_guard<std::mutex> Guard(Lock);
    Got = Req;
    Res.Reason = "{\"status\": true}";
    // Z before A shows that headers go out in the order they were set, not sorted.
    Res.Headers = {{"Z-Last", "1"}, {"A-First", "2"}};
    Res.Body = "ok";
  });
  // The method reaches the handler just as it was sent: lower case is kept, and a method outside
  // the common ones is not refused.
  for (const std::string Method : {"post", "POST", "Options", "PROPFIND"}) {
    SCOPED_TRACE(Method);
    const std::string Reply = Exchange(Server->Port(), Method + " /a/b%20c?x=1&y HTTP/1.1\r\nConnection: close\r\nHost: h\r\n"
                                                                "X-Second: 2\r\nX-First: 1\r\nContent-Length: 3\r\n\r\nabc");
    EXPECT_EQ(Reply.substr(0, Reply.find("\r\n")), "HTTP/1.1 200 {\"status\": true}");
    EXPECT_NE(Reply.find("\r\nZ-Last: 1\r\nA-First: 2\r\n"), std::string::npos) << Reply;
    EXPECT_NE(Reply.find("\r\nConnection: close\r\n"), std::string::npos) << Reply;
    EXPECT_EQ(Body(Reply), "ok");
    std::lock_guard<std::mutex> Guard(Lock);
    EXPECT_EQ(Got.Method, Method);
    // The path stays percent-encoded; the handler gets "%20", not a space. The "?" belongs to
    // neither path nor query.
    EXPECT_EQ(Got.Path, "/a/b%20c");
    EXPECT_EQ(Got.Query, "x=1&y");
    const THttpHeaders Headers = {{"Connection", "close"}, {"Host", "h"}, {"X-Second", "2"}, {"X-First", "1"}, {"Content-Length", "3"}};
    EXPECT_EQ(Got.Headers, Headers);
    EXPECT_EQ(Got.Body, "abc");
  }
}

TEST(HttpServer, TheReasonPhraseCarriesAnyTextOnOneLine) {
  const std::string Long(200000, 'r');
  const auto Server = StartServer([&Long](const THttpRequest& Req, THttpResponse& Res) {
    Res.Reason = Req.Path == "/long" ? Long : "{\"a\":\r\n1}";
    Res.Headers = {{"X-Value", "v\r\nInjected: 1"}};
  });
  std::string Reply = Exchange(Server->Port(), "GET / HTTP/1.1\r\nConnection: close\r\n\r\n");
  // CR and LF each turn into one space, hence the two spaces before the 1. A line break left in
  // would end the status line early.
  EXPECT_EQ(Reply.substr(0, Reply.find("\r\n")), "HTTP/1.1 200 {\"a\":  1}");
  EXPECT_NE(Reply.find("\r\nX-Value: v  Injected: 1\r\n"), std::string::npos) << Reply;
  // The same holds for header values: "Injected" must not begin a line of its own.
  EXPECT_EQ(Reply.find("\r\nInjected"), std::string::npos) << Reply;
  Reply = Exchange(Server->Port(), "GET /long HTTP/1.1\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(Reply.substr(0, Reply.find("\r\n")), "HTTP/1.1 200 " + Long);
}

TEST(HttpServer, BodiesOverTheLimitAreAnsweredWithTheErrorBody) {
  std::atomic<int> Handled{0};
  THttpServerSettings Settings;
  Settings.BodyLimit = 16;
  const auto Server = StartServer([&](const THttpRequest&, THttpResponse&) { ++Handled; }, Settings);
  const auto Post = [&](size_t Size) {
    return Exchange(Server->Port(), "POST / HTTP/1.1\r\nConnection: close\r\nContent-Length: " + std::to_string(Size) + "\r\n\r\n" +
                                        std::string(Size, 'x'));
  };
  // The limit is inclusive: 16 bytes reach the handler, 17 are answered with 413.
  EXPECT_EQ(Post(16).substr(0, 15), "HTTP/1.1 200 OK");
  EXPECT_EQ(Handled, 1);
  // A big body is read to its end after the answer, so the client still gets it.
  for (const size_t Size : {size_t{17}, size_t{4} << 20}) {
    const std::string Reply = Post(Size);
    EXPECT_EQ(Reply.substr(0, 26), "HTTP/1.1 413 Payload Too L");
    EXPECT_EQ(Body(Reply), "error: The request body is larger than 16 bytes");
  }
  // Still 1: neither refused body got as far as the handler.
  EXPECT_EQ(Handled, 1);
}

TEST(HttpServer, FailuresOfTheHandlerOrTheRequestGetTheErrorBodyAndTheServerGoesOn) {
  const auto Server = StartServer([](const THttpRequest& Req, THttpResponse& Res) {
    // The program's own exception and a standard one take the same way out: status 500 with the
    // exception's text passed to ErrorBody.
    if (Req.Path == "/ekv") throw EKV(u"broken \"x\"");
    if (Req.Path == "/std") throw std::runtime_error("no memory");
    Res.Body = "fine";
  });
  struct Case {
    std::string Request, Status, Body;
  };
  const Case Cases[] = {
      {"GET /ekv HTTP/1.1\r\nConnection: close\r\n\r\n", "HTTP/1.1 500 Internal Server Error", "error: broken \"x\""},
      {"GET /std HTTP/1.1\r\nConnection: close\r\n\r\n", "HTTP/1.1 500 Internal Server Error", "error: no memory"},
      {"NOT HTTP AT ALL\r\n\r\n", "HTTP/1.1 400 Bad Request", "error: Malformed HTTP request: bad version"},
      {"GET /ok HTTP/1.1\r\nConnection: close\r\n\r\n", "HTTP/1.1 200 OK", "fine"},
  };
  // The cases share one server, so the last one shows that it still answers after three failures.
  for (const Case& C : Cases) {
    const std::string Reply = Exchange(Server->Port(), C.Request);
    EXPECT_EQ(Reply.substr(0, Reply.find("\r\n")), C.Status) << C.Request;
    EXPECT_EQ(Body(Reply), C.Body) << C.Request;
  }
}

// Every address of the machine's interfaces that is not a loopback one.
std::vector<std::string> OtherAddresses() {
  std::vector<std::string> Found;
  ifaddrs* List = nullptr;
  // An empty list makes the caller skip its check instead of failing.
  if (getifaddrs(&List) != 0) return Found;
  for (const ifaddrs* A = List; A; A = A->ifa_next) {
    // An interface without an address has a null ifa_addr, so this is tested before the family is
    // read.
    if (!A->ifa_addr || (A->ifa_flags & IFF_LOOPBACK)) continue;
    char Text[INET6_ADDRSTRLEN] = {};
    if (A->ifa_addr->sa_family == AF_INET) {
      inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(A->ifa_addr)->sin_addr, Text, sizeof Text);
    } else if (A->ifa_addr->sa_family == AF_INET6) {
      const in6_addr& V6 = reinterpret_cast<const sockaddr_in6*>(A->ifa_addr)->sin6_addr;
      if (IN6_IS_ADDR_LINKLOCAL(&V6)) continue;  // needs a scope
      inet_ntop(AF_INET6, &V6, Text, sizeof Text);
    } else {
      // Entries of other families, such as the link-layer ones on Linux, hold no IP address to
      // connect to.
      continue;
    }
    Found.emplace_back(Text);
  }
  freeifaddrs(List);
  return Found;
}

TEST(HttpServer, ListensOnTheLoopbackAddressesOnly) {
  const auto Server = StartServer([](const THttpRequest&, THttpResponse& Res) { Res.Body = "here"; });
  const std::string Port = std::to_string(Server->Port());
  // Both address families share one port number, which is why a single Port() is enough.
  EXPECT_EQ(Server->Endpoints(), (std::vector<std::string>{"127.0.0.1:" + Port, "[::1]:" + Port}));
  EXPECT_EQ(Body(Exchange(Server->Port(), "GET / HTTP/1.1\r\nConnection: close\r\n\r\n", "::1")), "here");
  const std::vector<std::string> Others = OtherAddresses();
  // The loopback checks above have already run by now; only the part about other addresses is
  // skipped.
  if (Others.empty()) GTEST_SKIP() << "the machine has no other address";
  for (const std::string& Address : Others) {
    test::TRawSocket S;
    EXPECT_FALSE(S.Connect(Address, Server->Port())) << Address;
  }
}

TEST(HttpServer, RequestsBeyondTheWorkerPoolWaitForAFreeWorker) {
  // Declared before the server and so destroyed after it, since the handlers use it by reference.
  TGate Gate;
  THttpServerSettings Settings;
  Settings.MaxWorkers = 2;
  const auto Server = StartServer([&](const THttpRequest&, THttpResponse& Res) {
    Gate.Pass();
    Res.Body = "done";
  }, Settings);
  std::vector<std::future<std::string>> Replies;
  for (int I = 0; I < 3; ++I)
    Replies.push_back(std::async(std::launch::async, [&] { return Exchange(Server->Port(), "GET / HTTP/1.1\r\nConnection: close\r\n\r\n"); }));
  ASSERT_TRUE(Gate.WaitInside(2));
  // Leaves a third handler time to show up, if the pool of two let it in. Its request stays
  // connected and is answered once the gate opens and a worker is free.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Gate.Inside(), 2);
  Gate.Open();
  for (auto& Reply : Replies) EXPECT_EQ(Body(Reply.get()), "done");
  EXPECT_EQ(Gate.MaxInside(), 2);
}

// Reads one reply off S: its header and the body its length announces.
std::string ReadReply(const test::TRawSocket& S) {
  std::string In;
  for (;;) {
    const size_t End = In.find("\r\n\r\n");
    if (End != std::string::npos) {
      const size_t At = In.find("Content-Length: ");
      // A missing header gives npos, the largest value, so it fails the test against End and the
      // body counts as empty.
      const size_t Length = At < End ? std::stoul(In.substr(At + 16)) : 0;
      if (In.size() >= End + 4 + Length) return In.substr(0, End + 4 + Length);
    }
    pollfd P{S.Fd(), POLLIN, 0};
    // Silence for 3 s, like a close or an error below, returns what has come so far. The caller's
    // comparison then fails instead of the test hanging.
    if (::poll(&P, 1, 3000) <= 0) return In;
    char Buffer[4096];
    const ssize_t N = ::recv(S.Fd(), Buffer, sizeof Buffer, 0);
    if (N <= 0) return In;
    In.append(Buffer, static_cast<size_t>(N));
  }
}

TEST(HttpServer, AConnectionCarriesRequestsUntilTheClientClosesItOrItIdles) {
  THttpServerSettings Settings;
  // Also limits how long an open connection may wait for its next request, which the idle check
  // below relies on.
  Settings.HeaderTimeout = 400ms;
  const auto Server = StartServer([](const THttpRequest& Req, THttpResponse& Res) { Res.Body = Req.Path; }, Settings);
  test::TRawSocket S;
  ASSERT_TRUE(S.Connect("127.0.0.1", Server->Port()));
  // Two sent at once and a third after the answers: each gets its own reply, in order.
  S.Send("GET /1 HTTP/1.1\r\n\r\nPOST /2 HTTP/1.1\r\nContent-Length: 1\r\n\r\nx");
  for (const std::string Path : {"/1", "/2", "/3"}) {
    if (Path == "/3") S.Send("GET /3 HTTP/1.1\r\n\r\n");
    const std::string Reply = ReadReply(S);
    EXPECT_EQ(Body(Reply), Path);
    EXPECT_EQ(Reply.find("Connection: close"), std::string::npos) << Reply;
  }
  // Idle beyond the header deadline: closed without a word.
  EXPECT_LT(TimeOf([&] { EXPECT_EQ(S.ReadAll(2000ms), ""); }), 1000ms);

  ASSERT_TRUE(S.Connect("127.0.0.1", Server->Port()));
  // The second request follows one that asked to close, so it must stay unanswered: the reply read
  // to the end has only "/last" as its body.
  S.Send("GET /last HTTP/1.1\r\nConnection: close\r\n\r\nGET /never HTTP/1.1\r\n\r\n");
  const std::string Reply = S.ReadAll(2000ms);
  EXPECT_NE(Reply.find("\r\nConnection: close\r\n"), std::string::npos) << Reply;
  EXPECT_EQ(Body(Reply), "/last");
}

// A client that is slow with its header or its body holds nothing but its
// socket, and only until its deadline; the others are answered meanwhile.
TEST(HttpServer, SlowClientsAreCutOffAndHoldNoWorker) {
  std::atomic<int> Handled{0};
  THttpServerSettings Settings;
  Settings.HeaderTimeout = 500ms;
  Settings.MinBodyRate = 1000;
  Settings.MaxWorkers = 1;
  const auto Server = StartServer([&](const THttpRequest&, THttpResponse& Res) {
    ++Handled;
    Res.Body = "ok";
  }, Settings);
  // Twenty stalled clients against a single worker: if reading a request took up the worker, the
  // full request below could not be answered in time.
  std::vector<test::TRawSocket> Slow(20);
  for (size_t I = 0; I < Slow.size(); ++I) {
    ASSERT_TRUE(Slow[I].Connect("127.0.0.1", Server->Port()));
    // Odd clients stop in the middle of a header; even ones announce 100000 body bytes and send
    // one.
    Slow[I].Send(I % 2 ? "GET / HTTP/1.1\r\nX-Slow:" : "POST / HTTP/1.1\r\nContent-Length: 100000\r\n\r\nx");
  }
  // 200 ms is less than the header time-out of 500 ms, so the answer cannot be owed to slow
  // clients having been cut off first.
  EXPECT_LT(TimeOf([&] { EXPECT_EQ(Body(Exchange(Server->Port(), "GET / HTTP/1.1\r\nConnection: close\r\n\r\n")), "ok"); }),
            200ms);
  // The body's grace and its rate (1000 bytes a second) for the byte that came: closed unanswered.
  for (const test::TRawSocket& S : Slow) EXPECT_EQ(S.ReadAll(3000ms), "");
  // Only the one complete request reached the handler.
  EXPECT_EQ(Handled, 1);
}

// Large bodies take turns, small requests pass beside them.
TEST(HttpServer, LargeBodiesAreReadAFewAtATime) {
  TGate Gate;
  THttpServerSettings Settings;
  // Bodies of 100 and 200 bytes count as large and compete for one place; the one of 5 bytes does
  // not.
  Settings.LargeBody = 10;
  Settings.MaxLargeBodies = 1;
  const auto Server = StartServer([&](const THttpRequest& Req, THttpResponse& Res) {
    Gate.Pass();
    Res.Body = std::to_string(Req.Body.size());
  }, Settings);
  const auto Post = [&](size_t Size) {
    // Size is copied because the task runs on after Post has returned and its parameter is gone.
    return std::async(std::launch::async, [&, Size] {
      return Body(Exchange(Server->Port(), "POST / HTTP/1.1\r\nConnection: close\r\nContent-Length: " +
                                               std::to_string(Size) + "\r\n\r\n" + std::string(Size, 'x')));
    });
  };
  std::future<std::string> Large[] = {Post(100), Post(200)};
  std::future<std::string> Small = Post(5);
  ASSERT_TRUE(Gate.WaitInside(2));
  std::this_thread::sleep_for(300ms);
  // One large request and the small one. The other large one keeps waiting while the first is
  // still in its handler.
  EXPECT_EQ(Gate.Inside(), 2);
  Gate.Open();
  // Which large request goes first is open, so only the total is checked: "100" and "200" have
  // three characters each.
  EXPECT_EQ(Large[0].get().size() + Large[1].get().size(), 6u);
  EXPECT_EQ(Small.get(), "5");
  EXPECT_EQ(Gate.MaxInside(), 2);
}

TEST(HttpServer, StopEndsIdleConnectionsAtOnceAndLeavesABusyHandlerBehindInBoundedTime) {
  TGate Gate;
  // Shows when the server's state is freed: after the reset below only the handler's copy keeps
  // the token alive, so Alive expires once the handler itself is destroyed.
  auto Token = std::make_shared<int>(0);
  const std::weak_ptr<int> Alive = Token;
  THttpServerSettings Settings;
  // Bounds how long Stop waits for a handler that does not return; the gate keeps this one inside
  // well beyond it.
  Settings.StopTimeout = 300ms;
  auto Server = StartServer([&Gate, Token](const THttpRequest& Req, THttpResponse&) {
    if (Req.Path == "/busy") Gate.Pass();
  }, Settings);
  Token.reset();
  const uint16_t Port = Server->Port();

  test::TRawSocket Silent;
  ASSERT_TRUE(Silent.Connect("127.0.0.1", Port));
  // Half a request line: a connection that is open but has no handler running.
  Silent.Send("GET /half");
  auto Busy = std::async(std::launch::async, [&] { return Exchange(Port, "GET /busy HTTP/1.1\r\nConnection: close\r\n\r\n"); });
  ASSERT_TRUE(Gate.WaitInside(1));

  bool Ended = true;
  const auto Took = TimeOf([&] { Ended = Server->Stop(); });
  // False tells that a handler was still running when the time was up.
  EXPECT_FALSE(Ended);
  EXPECT_LT(Took, 2000ms);
  EXPECT_LT(TimeOf([&] { EXPECT_EQ(Silent.ReadAll(), ""); }), 1000ms);  // closed without an answer
  test::TRawSocket Late;
  EXPECT_FALSE(Late.Connect("127.0.0.1", Port));

  // The server object goes while its handler is still inside the gate. Opening the gate only
  // afterwards makes the handler return without that object, so what its thread needs must outlive
  // it.
  Server.reset();
  Gate.Open();
  EXPECT_EQ(Busy.get(), "");  // a stopped server sends no answer
  // The thread left behind ends on its own and frees the server's state.
  for (int I = 0; I < 500 && !Alive.expired(); ++I) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(Alive.expired());
}

TEST(HttpServer, StopWithOnlyIdleConnectionsEndsEveryThread) {
  auto Server = StartServer([](const THttpRequest&, THttpResponse&) {});
  test::TRawSocket Silent;
  ASSERT_TRUE(Silent.Connect("127.0.0.1", Server->Port()));
  // Gives the server time to accept the connection, so that Stop has an idle one to end.
  std::this_thread::sleep_for(50ms);
  bool Ended = false;
  EXPECT_LT(TimeOf([&] { Ended = Server->Stop(); }), 1000ms);
  EXPECT_TRUE(Ended);
  // A second Stop is allowed and reports true again.
  EXPECT_TRUE(Server->Stop());
}

TEST(HttpServer, APortInUseIsReportedToTheCaller) {
  const auto First = StartServer([](const THttpRequest&, THttpResponse& Res) { Res.Body = "first"; });
  THttpServerSettings Settings;
  Settings.Port = First->Port();
  // Only Start takes the port; building a server on a port in use raises nothing yet, so this
  // stays outside the try.
  THttpServer Second(Settings, [](const THttpRequest&, THttpResponse&) {}, ErrorBody);
  try {
    Second.Start();
    FAIL() << "the second server started";
  } catch (const EHttpServerError& E) {
    EXPECT_EQ(E.Message(), u"Cannot listen on 127.0.0.1:" + Utf8ToW(std::to_string(Settings.Port)) +
                               u": Address already in use");
  }
  // The failed start must leave the first server's listener untouched.
  EXPECT_EQ(Body(Exchange(First->Port(), "GET / HTTP/1.1\r\nConnection: close\r\n\r\n")), "first");
}

}  // namespace
}  // namespace zv
