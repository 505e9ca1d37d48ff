/*
 * Runs the HTTP client against real loopback sockets: the program's own server where a proper
 * answer is wanted, raw or scripted peers where silence, delays or a dropped connection are.
 * ServerOf only builds a server; a test starts it first and then hands its port to ClientOf.
 * FailureOf runs a call that should raise and returns message, status and duration together, so a
 * single request is enough to check all three. The expected durations rest on the client's default
 * time-outs, which ClientOf leaves as they are.
 */
#include "host/net/http_client.h"

#include "core/runtime/text_conv.h"
#include "host/net/http_server.h"
#include "raw_socket.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

namespace zv {
namespace {

using namespace std::chrono_literals;
using test::TimeOf;

// The reply limit is 1 MiB unless a test passes its own, as the one for oversized replies does.
THttpClient ClientOf(uint16_t Port, size_t MaxReplyBytes = size_t{1} << 20) {
  THttpClientSettings Settings;
  Settings.Port = Port;
  Settings.MaxReplyBytes = MaxReplyBytes;
  return THttpClient(Settings);
}

// A server whose handler is Handler; error answers carry the message.
THttpServer ServerOf(THttpHandler Handler) {
  return THttpServer({}, std::move(Handler), [](const WString& Message, THttpResponse& Res) {
    Res.Body = WToUtf8(Message);
  });
}

// How a failed request fails: its message, its status and how long it took.
struct TFailure {
  WString Message;
  // Stays -1 when nothing was raised, unlike 0, the status of a failure that came before any HTTP
  // answer.
  int Status = -1;
  std::chrono::milliseconds Took{0};
};

// The catch sits inside the timed call, so Took is also set for a request that raised. Only
// EHttpClientError is caught; another exception goes on to the test framework.
template <class F>
TFailure FailureOf(F&& Call) {
  TFailure Result;
  Result.Took = TimeOf([&] {
    try {
      Call();
    } catch (const EHttpClientError& E) {
      Result.Message = E.Message();
      Result.Status = E.Status();
    }
  });
  return Result;
}

TEST(HttpClient, ReadsTheReplyAndDecodesItAsStrictUtf8) {
  THttpServer Server = ServerOf([](const THttpRequest& Req, THttpResponse& Res) {
    // FF never occurs in UTF-8, and C3 opens a two-byte sequence that the end of the body cuts
    // off. Each must become one U+FFFD instead of failing the request.
    Res.Body = Req.Path == "/bad" ? "a\xFF\xC3" : "\xC3\xA9 \xF0\x9F\x98\x80";
  });
  Server.Start();
  THttpClient Client = ClientOf(Server.Port());
  const THttpReply Reply = Client.Get("/good?x=1");
  EXPECT_EQ(Reply.Status, 200);
  EXPECT_EQ(Reply.Text(), u"\u00E9 \U0001F600");
  EXPECT_EQ(Client.Get("/bad").Text(), u"a\uFFFD\uFFFD");
}

TEST(HttpClient, AStatusOutsideTwoHundredsRaisesWithTheStatus) {
  // The path names the status to answer with: "/404" loses its slash and gives 404.
  THttpServer Server = ServerOf([](const THttpRequest& Req, THttpResponse& Res) { Res.Status = std::stoi(Req.Path.substr(1)); });
  Server.Start();
  THttpClient Client = ClientOf(Server.Port());
  EXPECT_EQ(Client.Get("/204").Status, 204);
  // A redirect counts as a failure too: 301 is raised to the caller, not followed.
  for (const int Status : {301, 404, 500}) {
    const TFailure F = FailureOf([&] { Client.Get("/" + std::to_string(Status)); });
    EXPECT_EQ(F.Status, Status);
  }
  EXPECT_EQ(FailureOf([&] { Client.Get("/500"); }).Message, u"HTTP/1.1 500 Internal Server Error");
}

TEST(HttpClient, PostsTheFormFieldsInOrderLeavingEmptyOnesOut) {
  // The handler runs on a thread of the server, so Got is written and read under this lock.
  std::mutex Lock;
  THttpRequest Got;
  THttpServer Server = ServerOf([&](const THttpRequest& Req, THttpResponse&) {
    std::lock_guard<std::mutex> Guard(Lock);
    Got = Req;
  });
  Server.Start();
  THttpClient Client = ClientOf(Server.Port());
  Client.PostForm("/ref/find", {{u"author", u""}, {u"title", u"\u00DCber & co=1~_.-"}, {u"Year", u"2020"}});
  std::lock_guard<std::mutex> Guard(Lock);
  EXPECT_EQ(Got.Method, "POST");
  // The umlaut is the bytes C3 9C, the space turns into "+", "&" and "=" into %26 and %3D, while
  // "~_.-" stay as they are. The empty author leaves not even its name behind.
  EXPECT_EQ(Got.Body, "title=%C3%9Cber+%26+co%3D1~_.-&Year=2020");
  const auto Type = std::find_if(Got.Headers.begin(), Got.Headers.end(),
                                 [](const auto& H) { return H.first == "Content-Type"; });
  ASSERT_NE(Type, Got.Headers.end());
  EXPECT_EQ(Type->second, "application/x-www-form-urlencoded");
}

TEST(HttpClient, ASilentPeerTimesOutAfterTheReadTimeOut) {
  const test::TRawSocket Peer = test::Listen(8);  // the system accepts, nobody answers
  THttpClient Client = ClientOf(test::PortOf(Peer));
  const TFailure F = FailureOf([&] { Client.Get("/"); });
  EXPECT_EQ(F.Status, 0);
  EXPECT_EQ(F.Message, u"Cannot read from 127.0.0.1:" + Utf8ToW(std::to_string(test::PortOf(Peer))) + u": timed out");
  // Fits a time-out of one second, with 50 ms of slack below for the timers.
  EXPECT_GE(F.Took, 950ms);
  EXPECT_LT(F.Took, 3000ms);
}

TEST(HttpClient, TheReadTimeOutHoldsForEachRead) {
  const std::string Head = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n";
  // Four reads of 400 ms each take longer than one time-out together.
  test::TScriptedPeer Trickle({{0ms, Head}, {400ms, "a"}, {400ms, "b"}, {400ms, "c"}, {400ms, "d"}});
  EXPECT_EQ(ClientOf(Trickle.Port()).Get("/").Body, "abcd");

  // One pause of 1500 ms outlasts the time-out, although part of the body has come. Failing within
  // 1400 ms shows that the client did not wait for "cd".
  test::TScriptedPeer Stall({{0ms, Head + "ab"}, {1500ms, "cd"}});
  THttpClient Client = ClientOf(Stall.Port());
  const TFailure F = FailureOf([&] { Client.Get("/"); });
  EXPECT_NE(F.Message.find(u"timed out"), WString::npos);
  EXPECT_LT(F.Took, 1400ms);
}

TEST(HttpClient, AConnectThatIsNotAnsweredTimesOut) {
  // A listener with a full queue drops further connection requests unanswered.
  const test::TRawSocket Peer = test::Listen(0);
  std::vector<test::TRawSocket> Fillers(2);
  for (test::TRawSocket& F : Fillers) {
    // Non-blocking, because a connect that gets no answer would otherwise hold up the test itself.
    F = test::TRawSocket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
    sockaddr_in At{};
    At.sin_family = AF_INET;
    At.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    At.sin_port = htons(test::PortOf(Peer));
    ::connect(F.Fd(), reinterpret_cast<sockaddr*>(&At), sizeof At);
  }
  // Gives the fillers' handshakes time to take up the queue before the client tries.
  std::this_thread::sleep_for(100ms);
  THttpClient Client = ClientOf(test::PortOf(Peer));
  const TFailure F = FailureOf([&] { Client.Get("/"); });
  EXPECT_EQ(F.Message, u"Cannot connect to 127.0.0.1:" + Utf8ToW(std::to_string(test::PortOf(Peer))) + u": timed out");
  EXPECT_GE(F.Took, 950ms);
  EXPECT_LT(F.Took, 3000ms);
}

TEST(HttpClient, RefusedConnectionsBadTargetsAndOversizedRepliesRaise) {
  THttpServer Server = ServerOf([](const THttpRequest& Req, THttpResponse& Res) {
    Res.Body = std::string(std::stoul(Req.Path.substr(1)), 'x');
  });
  Server.Start();
  // The limit is inclusive: 100 bytes pass and 101 raise.
  THttpClient Client = ClientOf(Server.Port(), 100);
  EXPECT_EQ(Client.Get("/100").Body.size(), 100u);
  EXPECT_EQ(FailureOf([&] { Client.Get("/101"); }).Message,
            u"Cannot read from 127.0.0.1:" + Utf8ToW(std::to_string(Server.Port())) + u": body limit exceeded");
  // In turn: empty, without a leading slash, with a space, with a line break that would start a
  // header line of its own, and with raw bytes outside ASCII.
  for (const std::string Target : {"", "relative", "/a b", "/a\r\nX-Injected: 1", "/\xC3\xA9"})
    EXPECT_EQ(FailureOf([&] { Client.Get(Target); }).Message, u"Not a valid request target: " + Utf8ToW(Target));

  // Listening and closing again yields a port that nobody serves, so the connect is refused at
  // once instead of timing out.
  test::TRawSocket Closed = test::Listen(1);
  const uint16_t ClosedPort = test::PortOf(Closed);
  Closed.Close();
  const TFailure F = FailureOf([&] { ClientOf(ClosedPort).Get("/"); });
  EXPECT_EQ(F.Message, u"Cannot connect to 127.0.0.1:" + Utf8ToW(std::to_string(ClosedPort)) + u": Connection refused");
  EXPECT_LT(F.Took, 500ms);

  // A host name, even localhost, is refused by the constructor, before any request.
  THttpClientSettings Named;
  Named.Address = "localhost";
  EXPECT_THROW(THttpClient{Named}, EHttpClientError);
}

// A peer that answers two requests on its first connection and then closes it
// without saying so, as a server whose idle limit passed does; the third
// request must go out again on a new connection.
TEST(HttpClient, KeepsTheConnectionThePeerKeepsAndReconnectsOnceItIsGone) {
  test::TRawSocket Listener = test::Listen(4);
  int Accepted = 0;
  // Reads up to the blank line, which ends a request without a body; false means the client closed
  // first. The Content-Length lets the client find the end of the reply while the connection stays
  // open.
  const auto Answer = [](const test::TRawSocket& C, const std::string& Body, const std::string& Extra) {
    std::string Request;
    while (Request.find("\r\n\r\n") == std::string::npos) {
      char Buffer[1024];
      const ssize_t N = ::recv(C.Fd(), Buffer, sizeof Buffer, 0);
      if (N <= 0) return false;
      Request.append(Buffer, static_cast<size_t>(N));
    }
    C.Send("HTTP/1.1 200 OK\r\n" + Extra + "Content-Length: 1\r\n\r\n" + Body);
    return true;
  };
  std::thread Peer([&] {
    {
      test::TRawSocket First(::accept(Listener.Fd(), nullptr, nullptr));
      ++Accepted;
      if (!Answer(First, "a", "") || !Answer(First, "b", "")) return;
    }
    test::TRawSocket Second(::accept(Listener.Fd(), nullptr, nullptr));
    ++Accepted;
    Answer(Second, "c", "Connection: close\r\n");
    std::this_thread::sleep_for(100ms);
  });
  THttpClient Client = ClientOf(test::PortOf(Listener));
  EXPECT_EQ(Client.Get("/1").Body, "a");
  EXPECT_EQ(Client.Get("/2").Body, "b");
  // Leaves the peer time to close the first connection, so the third request meets one that is
  // already gone.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(Client.Get("/3").Body, "c");
  // Accepted is written by the peer's thread without a lock, so it may be read only after the
  // join.
  Peer.join();
  EXPECT_EQ(Accepted, 2);
}

TEST(HttpClient, CallersOnSeveralThreadsTakeTurns) {
  std::mutex Lock;
  int Inside = 0, MaxInside = 0;
  THttpServer Server = ServerOf([&](const THttpRequest&, THttpResponse& Res) {
    {
      std::lock_guard<std::mutex> Guard(Lock);
      // Counts the caller itself, so two overlapping requests would raise the peak to 2. The sleep
      // below keeps each request inside long enough for an overlap to show.
      MaxInside = std::max(MaxInside, ++Inside);
    }
    std::this_thread::sleep_for(20ms);
    std::lock_guard<std::mutex> Guard(Lock);
    --Inside;
    Res.Body = "ok";
  });
  Server.Start();
  THttpClient Client = ClientOf(Server.Port());
  std::vector<std::future<std::string>> Calls;
  for (int I = 0; I < 4; ++I)
    Calls.push_back(std::async(std::launch::async, [&] { return Client.Get("/").Body; }));
  for (auto& Call : Calls) EXPECT_EQ(Call.get(), "ok");
  EXPECT_EQ(MaxInside, 1);
}

}  // namespace
}  // namespace zv
