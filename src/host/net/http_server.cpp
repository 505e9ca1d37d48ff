/*
 * Serves HTTP on the loopback addresses with one network thread for all socket work and a pool of
 * workers for the handler. A session reads the header, then the body, and hands the request to the
 * core, which answers a quick one at once and queues the others. A worker runs the handler and
 * posts the response back to the network thread, where the session writes it and then reads the
 * next request or drains and closes. Large bodies must first get one of a limited number of slots.
 * Stop closes the sockets, ends the network thread and then waits a limited time for running
 * handlers.
 */
#include "host/net/http_server.h"

#include "core/log/debug_log.h"
#include "core/runtime/format.h"
#include "core/runtime/text_conv.h"
#include "host/net/endpoint_text.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <malloc.h>
#include <sys/socket.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <unordered_set>

namespace zv {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using std::chrono::milliseconds;

namespace {

const WString kSender = u"THttpServer";

// A failed accept (no file descriptor left) is retried after a pause, not in a busy loop.
constexpr milliseconds kAcceptRetry{100};
// What a client sent that was not read (the rest of a refused request, a
// request behind the last one) is read and dropped for
// this long: closing with unread data resets the connection, and the client
// could lose the answer.
constexpr milliseconds kDrainTime{1000};
// With port 0 the system picks the IPv4 port; another program may hold it on [::1].
constexpr int kAnyPortTries = 8;

std::string Str(beast::string_view S) { return std::string(S.data(), S.size()); }

// A control character would end the status line or the header early.
std::string HeaderText(std::string_view S) {
  std::string Out(S);
  // The cast lets bytes from 0x80 up, such as UTF-8 text, pass unchanged; "A\r\nB" becomes "A",
  // two blanks and "B".
  for (char& C : Out)
    if (static_cast<unsigned char>(C) < 0x20 || C == 0x7F) C = ' ';
  return Out;
}

// Splits at the first '?' only: "/a?b=1?c" gives the path "/a" and the query "b=1?c". The body is
// moved out, so the parsed message is spent afterwards.
THttpRequest FromWire(http::request<http::string_body>& In) {
  THttpRequest Req;
  Req.Method = Str(In.method_string());
  const std::string Target = Str(In.target());
  const size_t Query = Target.find('?');
  Req.Path = Target.substr(0, Query);
  if (Query != std::string::npos) Req.Query = Target.substr(Query + 1);
  for (const auto& Field : In) Req.Headers.emplace_back(Str(Field.name_string()), Str(Field.value()));
  Req.Body = std::move(In.body());
  return Req;
}

http::response<http::string_body> ToWire(THttpResponse& Res, bool KeepAlive) {
  http::response<http::string_body> Out;
  Out.version(11);
  Out.result(static_cast<unsigned>(Res.Status));
  if (!Res.Reason.empty()) Out.reason(HeaderText(Res.Reason));
  // insert keeps repeated names as separate fields, where set would replace the earlier one.
  for (const auto& [Name, Value] : Res.Headers) Out.insert(HeaderText(Name), HeaderText(Value));
  if (!KeepAlive) Out.set(http::field::connection, "close");
  Out.body() = std::move(Res.Body);
  // Comes last because it derives the length header from the finished body.
  Out.prepare_payload();
  return Out;
}

// The client went away or never finished: it gets no answer.
bool IsQuietEnd(const beast::error_code& Ec) {
  return Ec == http::error::end_of_stream || Ec == beast::error::timeout || Ec == net::error::connection_reset ||
         Ec == net::error::operation_aborted || Ec == net::error::broken_pipe || Ec == net::error::eof ||
         Ec == net::error::bad_descriptor;
}

}  // namespace

// Shared by the server object, the network thread and every worker, so that a
// worker left in the handler after Stop still finds it.
class THttpServer::TCore : public std::enable_shared_from_this<TCore> {
 public:
  TCore(THttpServerSettings Settings, THttpHandler Handler, THttpErrorHandler OnError, THttpQuickTest IsQuick)
      : FSettings(Settings), FHandler(std::move(Handler)), FOnError(std::move(OnError)), FIsQuick(std::move(IsQuick)) {}

  void Start();
  bool Stop();
  uint16_t Port() const { return FPort; }
  const std::vector<std::string>& Endpoints() const { return FEndpoints; }

 private:
  class TSession;
  // Pending handlers refer to the listener by reference, so each one is allocated separately and
  // stays in place when FListeners grows.
  struct TListener {
    explicit TListener(net::io_context& Ioc) : Acceptor(Ioc), Retry(Ioc) {}
    tcp::acceptor Acceptor;
    net::steady_timer Retry;
  };
  // A request read to its end, waiting for a worker.
  struct TJob {
    // Keeps the connection alive while its request is queued or being handled, when no socket
    // operation does so.
    std::shared_ptr<TSession> Session;
    THttpRequest Request;
  };

  void Bind();
  beast::error_code Listen(const tcp::endpoint& At);
  void RunNetwork();
  void Accept(TListener& L);
  void OnAccepted(TListener& L, const beast::error_code& Ec, tcp::socket Socket);
  void CloseAll();
  void Handle(const std::shared_ptr<TSession>& S, THttpRequest Req);
  void Answer(const THttpRequest& Req, THttpResponse& Res) const;
  void Refuse(const beast::error_code& Ec, THttpResponse& Res) const;
  bool TakeLargeSlot(const std::shared_ptr<TSession>& S);
  void ReleaseLargeSlot();
  void Work();

  // Settings and callbacks are const because the network thread and the workers read them without
  // a lock.
  const THttpServerSettings FSettings;
  const THttpHandler FHandler;
  const THttpErrorHandler FOnError;
  const THttpQuickTest FIsQuick;

  // Sessions register themselves; they may end on any thread.
  std::mutex FSessionsLock;
  // Raw pointers, so that being listed does not keep a session alive; the size is the count of
  // open connections. Declared before FIoc and thus destroyed after it, because sessions released
  // with the pending handlers of FIoc still erase themselves here.
  std::unordered_set<TSession*> FSessions;

  // Written by Start before the network thread runs, read-only afterwards.
  net::io_context FIoc;
  std::vector<std::unique_ptr<TListener>> FListeners;
  std::vector<std::string> FEndpoints;
  uint16_t FPort = 0;
  std::thread FNetworkThread;

  // Network thread only.
  bool FClosing = false;
  // Counts the slots taken; the sessions in FLargeWaiting have read their header and hold no slot
  // yet.
  int FLargeBusy = 0;
  std::deque<std::shared_ptr<TSession>> FLargeWaiting;

  // Guards the fields below it, which the network thread, the workers and the caller of Stop
  // share.
  std::mutex FLock;
  std::condition_variable FWork, FIdle;
  bool FStarted = false;
  bool FStopping = false;
  std::deque<TJob> FJobs;
  std::vector<std::thread> FWorkers;
  int FIdleWorkers = 0, FRunning = 0;
};

// One connection, on the network thread; its requests follow one another.
class THttpServer::TCore::TSession : public std::enable_shared_from_this<TSession> {
 public:
  TSession(TCore& Core, tcp::socket Socket) : FCore(Core), FStream(std::move(Socket)), FPaceTimer(FStream.get_executor()) {
    std::lock_guard<std::mutex> Lock(FCore.FSessionsLock);
    FCore.FSessions.insert(this);
  }
  ~TSession() {
    // CloseAll holds the same lock while it walks the raw pointers, so a session cannot vanish
    // under it.
    std::lock_guard<std::mutex> Lock(FCore.FSessionsLock);
    FCore.FSessions.erase(this);
  }

  void ReadHeader();
  // The body of a large request may be read now.
  void ResumeBody();
  void Reply(THttpResponse Res);
  // The server stops: the client sees the connection end.
  void Shut() {
    beast::error_code Ignored;
    FStream.socket().shutdown(tcp::socket::shutdown_both, Ignored);
  }

 private:
  void OnHeader(const beast::error_code& Ec);
  void ReadBody();
  void OnBody(const beast::error_code& Ec, size_t Read);
  void Dispatch();
  void Refuse(const beast::error_code& Ec);
  void WritePaced();
  void PaceNext(const beast::error_code& Ec);
  void OnWritten(const beast::error_code& Ec);
  void Drain();

  TCore& FCore;
  beast::tcp_stream FStream;
  beast::flat_buffer FBuffer;
  std::optional<http::request_parser<http::string_body>> FParser;
  std::unique_ptr<http::response<http::string_body>> FOut;
  bool FKeepAlive = false;
  bool FLarge = false;  // holds one of the large-body slots
  std::chrono::steady_clock::time_point FBodyStart;
  uint64_t FBodyRead = 0;
  net::steady_timer FPaceTimer;
  milliseconds FPace{0};
  std::string FPaced;
  size_t FPacedSent = 0;
  std::vector<char> FSink;
};

void THttpServer::TCore::TSession::ReadHeader() {
  // A parser serves one message, so each request gets a new one. FBuffer stays, as it may already
  // hold the start of the next request.
  FParser.emplace();
  FParser->body_limit(FCore.FSettings.BodyLimit);
  // On a kept connection this also limits how long the client may stay idle between requests.
  FStream.expires_after(FCore.FSettings.HeaderTimeout);
  http::async_read_header(FStream, FBuffer, *FParser,
                          [Self = shared_from_this()](const beast::error_code& Ec, size_t) { Self->OnHeader(Ec); });
}

void THttpServer::TCore::TSession::OnHeader(const beast::error_code& Ec) {
  if (IsQuietEnd(Ec)) return;
  if (Ec) return Refuse(Ec);
  FBodyStart = std::chrono::steady_clock::now();
  FBodyRead = 0;
  if (!FParser->is_done()) {
    const boost::optional<uint64_t> Length = FParser->content_length();
    // A body without a stated length, such as a chunked one, counts as large because its size is
    // not known in advance. A length equal to LargeBody does not.
    FLarge = !Length || *Length > FCore.FSettings.LargeBody;
    // Without a slot the session just stops here; the waiting queue holds it until
    // ReleaseLargeSlot calls ResumeBody.
    if (FLarge && !FCore.TakeLargeSlot(shared_from_this())) return;
  }
  ReadBody();
}

void THttpServer::TCore::TSession::ResumeBody() {
  // The clock starts again, so the time spent waiting for a slot is not charged to the client.
  FBodyStart = std::chrono::steady_clock::now();
  ReadBody();
}

// The body keeps its deadline moving with what has come: a grace, then the minimum rate.
void THttpServer::TCore::TSession::ReadBody() {
  if (FParser->is_done()) return Dispatch();
  // With a minimum rate of 1000 bytes per second, 5000 bytes read earn 5000 ms; a grace of 10 s
  // then puts the deadline 15 s after the start. The rate must not be zero.
  const auto Earned = milliseconds(static_cast<int64_t>(FBodyRead * 1000 / FCore.FSettings.MinBodyRate));
  FStream.expires_at(FBodyStart + FCore.FSettings.HeaderTimeout + Earned);
  http::async_read_some(FStream, FBuffer, *FParser, [Self = shared_from_this()](const beast::error_code& Ec, size_t N) {
    Self->OnBody(Ec, N);
  });
}

void THttpServer::TCore::TSession::OnBody(const beast::error_code& Ec, size_t Read) {
  FBodyRead += Read;
  if (IsQuietEnd(Ec)) {
    // This path ends without a Reply, so the slot is given back here; the exchange makes sure that
    // happens once.
    if (std::exchange(FLarge, false)) FCore.ReleaseLargeSlot();
    return;
  }
  if (Ec) return Refuse(Ec);
  ReadBody();
}

void THttpServer::TCore::TSession::Dispatch() {
  // Taken before the request is moved out and the parser destroyed; Reply needs it later.
  FKeepAlive = FParser->get().keep_alive();
  THttpRequest Req = FromWire(FParser->get());
  FParser.reset();
  // The handler may take as long as it needs; Reply sets the next deadline.
  FStream.expires_never();
  // A peek sees the end of the stream without taking what a client sends next.
  Req.ClientGone = [Weak = weak_from_this(), Fd = FStream.socket().native_handle()] {
    // The weak pointer keeps the request from holding its own session. While the lock lasts, the
    // session cannot be destroyed and its descriptor number cannot pass to another connection
    // through that.
    const std::shared_ptr<TSession> Self = Weak.lock();
    if (!Self) return true;
    char C;
    const ssize_t N = ::recv(Fd, &C, 1, MSG_PEEK | MSG_DONTWAIT);
    // Zero means the client ended its side. EAGAIN or EWOULDBLOCK means it is connected with
    // nothing to read, and EINTR says nothing either way; other errors count as gone.
    return N == 0 || (N < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
  };
  FCore.Handle(shared_from_this(), std::move(Req));
}

void THttpServer::TCore::TSession::Refuse(const beast::error_code& Ec) {
  // After a parse error or a body cut off at the limit, the start of the next request cannot be
  // found in the stream, so the connection is not used again.
  FKeepAlive = false;
  THttpResponse Res;
  FCore.Refuse(Ec, Res);
  Reply(std::move(Res));
}

void THttpServer::TCore::TSession::Reply(THttpResponse Res) {
  // The slot is held through the handler as well as the read, and it is returned even when closing
  // prevents the answer.
  if (std::exchange(FLarge, false)) FCore.ReleaseLargeSlot();
  if (FCore.FClosing) return;
  // A member, because the message must outlive this call until the asynchronous write has
  // completed.
  FOut = std::make_unique<http::response<http::string_body>>(ToWire(Res, FKeepAlive));
  FStream.expires_after(FCore.FSettings.WriteTimeout);
  FPace = Res.Pace;
  if (FPace.count() > 0) return WritePaced();
  http::async_write(FStream, *FOut,
                    [Self = shared_from_this()](const beast::error_code& Ec, size_t) { Self->OnWritten(Ec); });
}

// The header at once, then the body byte by byte.
void THttpServer::TCore::TSession::WritePaced() {
  std::ostringstream Wire;
  Wire << *FOut;
  FPaced = Wire.str();
  // Points just behind the blank line that ends the header, so the first write stops before the
  // first byte of the body. With an empty body this is already the full size, and PaceNext
  // finishes at once.
  FPacedSent = FPaced.find("\r\n\r\n") + 4;
  net::async_write(FStream, net::buffer(FPaced.data(), FPacedSent),
                   [Self = shared_from_this()](const beast::error_code& Ec, size_t) { Self->PaceNext(Ec); });
}

void THttpServer::TCore::TSession::PaceNext(const beast::error_code& Ec) {
  if (Ec || FPacedSent >= FPaced.size()) return OnWritten(Ec);
  FPaceTimer.expires_after(FPace);
  FPaceTimer.async_wait([Self = shared_from_this()](const beast::error_code& E) {
    if (E || Self->FCore.FClosing) return;
    // Renewed for each byte, so a long paced body is not cut off by one limit for the whole reply.
    Self->FStream.expires_after(Self->FCore.FSettings.WriteTimeout);
    // The increment counts the byte as sent before its write completes. FPaced must stay unchanged
    // until then, as the buffer points into it.
    net::async_write(Self->FStream, net::buffer(&Self->FPaced[Self->FPacedSent++], 1),
                     [Self](const beast::error_code& Ec, size_t) { Self->PaceNext(Ec); });
  });
}

void THttpServer::TCore::TSession::OnWritten(const beast::error_code& Ec) {
  FOut.reset();
  FPaced.clear();
  if (Ec || FCore.FClosing) return;
  if (FKeepAlive) return ReadHeader();
  beast::error_code Ignored;
  // Closes only the sending side: the client sees the end of the answer while its remaining data
  // can still be read.
  FStream.socket().shutdown(tcp::socket::shutdown_send, Ignored);
  // Also a request sent behind the last one is still to be read away.
  Drain();
}

void THttpServer::TCore::TSession::Drain() {
  // The empty sink marks the first call, so the deadline is set once and a client that keeps
  // sending cannot prolong the drain. The loop ends on the end of the stream, an error or that
  // deadline.
  if (FSink.empty()) {
    FSink.resize(16384);
    FStream.expires_after(kDrainTime);
  }
  FStream.async_read_some(net::buffer(FSink), [Self = shared_from_this()](const beast::error_code& Ec, size_t) {
    if (!Ec) Self->Drain();
  });
}

void THttpServer::TCore::Start() {
  {
    std::lock_guard<std::mutex> Lock(FLock);
    KV_ASSERT(!FStarted && !FStopping);
    FStarted = true;
  }
  // Binding happens on the caller's thread, so a failure is raised from Start, and the port and
  // endpoints are set before the network thread exists.
  Bind();
  for (const auto& L : FListeners) Accept(*L);
  FNetworkThread = std::thread([Self = shared_from_this()] { Self->RunNetwork(); });
}

void THttpServer::TCore::Bind() {
  const int Tries = FSettings.Port == 0 ? kAnyPortTries : 1;
  for (int Try = 1;; ++Try) {
    // Each try starts afresh: dropping the IPv4 listener of the last try releases its port and
    // lets the system pick again.
    FListeners.clear();
    const tcp::endpoint V4(net::ip::address_v4::loopback(), FSettings.Port);
    if (const beast::error_code Ec = Listen(V4))
      throw EHttpServerError(Format(u"Cannot listen on %s: %s", {Utf8ToW(EndpointText(V4)), Utf8ToW(Ec.message())}));
    // Asks the socket, since the configured port may be 0; IPv6 must then listen on the same
    // number.
    const uint16_t Port = FListeners.back()->Acceptor.local_endpoint().port();
    const tcp::endpoint V6(net::ip::address_v6::loopback(), Port);
    const beast::error_code Ec = Listen(V6);
    // A system without IPv6 loopback is served over IPv4 alone.
    if (Ec == net::error::address_family_not_supported || Ec == boost::system::errc::address_not_available) {
      DbgInfo(u"no IPv6 loopback: " + Utf8ToW(Ec.message()), kSender);
    } else if (Ec) {
      // Reached again only with port 0; a fixed port has a single try, as repeating it would ask
      // for the same number.
      if (Try < Tries) continue;
      throw EHttpServerError(Format(u"Cannot listen on %s: %s", {Utf8ToW(EndpointText(V6)), Utf8ToW(Ec.message())}));
    }
    FPort = Port;
    FEndpoints.clear();
    for (const auto& L : FListeners) FEndpoints.push_back(EndpointText(L->Acceptor.local_endpoint()));
    return;
  }
}

beast::error_code THttpServer::TCore::Listen(const tcp::endpoint& At) {
  auto L = std::make_unique<TListener>(FIoc);
  beast::error_code Ec;
  L->Acceptor.open(At.protocol(), Ec);
  if (!Ec) L->Acceptor.set_option(net::socket_base::reuse_address(true), Ec);
  // Keeps the socket to IPv6 so that it does not compete with the IPv4 listener; it has to be set
  // before bind.
  if (!Ec && At.address().is_v6()) L->Acceptor.set_option(net::ip::v6_only(true), Ec);
  if (!Ec) L->Acceptor.bind(At, Ec);
  if (!Ec) L->Acceptor.listen(net::socket_base::max_listen_connections, Ec);
  // The first failing step skips the rest, and the listener closes its socket as it goes out of
  // scope.
  if (!Ec) FListeners.push_back(std::move(L));
  return Ec;
}

void THttpServer::TCore::RunNetwork() {
  for (;;) {
    try {
      // An exception from a handler leaves run, which may be called again without a restart, so
      // the other connections go on. A normal return ends the thread.
      FIoc.run();
      return;
    } catch (const std::exception& E) {
      DbgInfo(u"network: " + Utf8ToW(E.what()), kSender);
    }
  }
}

// Accepting never pauses: a connection waits for its request, not for a worker.
void THttpServer::TCore::Accept(TListener& L) {
  L.Acceptor.async_accept(
      [this, &L](const beast::error_code& Ec, tcp::socket Socket) { OnAccepted(L, Ec, std::move(Socket)); });
}

void THttpServer::TCore::OnAccepted(TListener& L, const beast::error_code& Ec, tcp::socket Socket) {
  if (Ec == net::error::operation_aborted || FClosing) return;
  if (Ec) {
    DbgInfo(u"accept: " + Utf8ToW(Ec.message()), kSender);
    L.Retry.expires_after(kAcceptRetry);
    L.Retry.async_wait([this, &L](const beast::error_code& E) {
      if (!E) Accept(L);
    });
    return;
  }
  size_t Open;
  {
    std::lock_guard<std::mutex> Lock(FSessionsLock);
    // Read under the lock because a session may end on a worker thread.
    Open = FSessions.size();
  }
  // Beyond the limit the new connection is closed without an answer, and accepting goes on.
  if (Open >= static_cast<size_t>(FSettings.MaxConnections)) {
    beast::error_code Ignored;
    Socket.close(Ignored);
  } else {
    // The temporary pointer is enough: ReadHeader puts another one into its handler.
    std::make_shared<TSession>(*this, std::move(Socket))->ReadHeader();
  }
  Accept(L);
}

// Network thread, as the server stops.
void THttpServer::TCore::CloseAll() {
  FClosing = true;
  for (const auto& L : FListeners) {
    beast::error_code Ignored;
    L->Acceptor.close(Ignored);
    L->Retry.cancel();
  }
  // Must come before the lock below: this may release the last reference to a session, whose
  // destructor takes FSessionsLock itself.
  FLargeWaiting.clear();
  std::lock_guard<std::mutex> Lock(FSessionsLock);
  for (TSession* S : FSessions) S->Shut();
}

void THttpServer::TCore::Handle(const std::shared_ptr<TSession>& S, THttpRequest Req) {
  // Runs on the network thread, so every connection waits while a quick request is answered.
  if (FIsQuick && FIsQuick(Req)) {
    THttpResponse Res;
    Answer(Req, Res);
    return S->Reply(std::move(Res));
  }
  std::lock_guard<std::mutex> Lock(FLock);
  if (FStopping) return;
  FJobs.push_back({S, std::move(Req)});
  // A woken worker still counts as idle until it takes its job, but that job is still in the queue
  // too, so the comparison holds. With one idle worker and two queued jobs, a second worker is
  // needed.
  if (static_cast<int>(FJobs.size()) <= FIdleWorkers) return FWork.notify_one();
  // At the limit the job stays queued, and a worker takes it when it finishes its current one.
  if (static_cast<int>(FWorkers.size()) >= FSettings.MaxWorkers) return;
  try {
    FWorkers.emplace_back([Self = shared_from_this()] { Self->Work(); });
  } catch (const std::system_error& E) {
    DbgInfo(u"no thread for a request: " + Utf8ToW(E.what()), kSender);
    // Without any worker the request would wait for good.
    if (!FWorkers.empty()) return;
    // The lock has been held since the push, so the last job is still this one.
    FJobs.pop_back();
    THttpResponse Res;
    Res.Status = 503;
    FOnError(u"No thread for the request", Res);
    S->Reply(std::move(Res));
  }
}

void THttpServer::TCore::Work() {
  std::unique_lock<std::mutex> Lock(FLock);
  for (;;) {
    ++FIdleWorkers;
    // The test comes before the wait, so a new worker finds the job it was started for without a
    // notification.
    FWork.wait(Lock, [this] { return FStopping || !FJobs.empty(); });
    --FIdleWorkers;
    if (FStopping) return;
    TJob Job = std::move(FJobs.front());
    FJobs.pop_front();
    ++FRunning;
    // The handler runs without the lock, so other workers can take jobs and the network thread can
    // queue them.
    Lock.unlock();
    THttpResponse Res;
    Answer(Job.Request, Res);
    // Measured now, because the body is gone after the next step.
    const bool Large = Job.Request.Body.size() > FSettings.LargeBody;
    // The body is freed before the reply waits for the network thread.
    Job.Request = THttpRequest();
    // What a large request took goes back to the system, not into this thread's arena for good.
    if (Large) ::malloc_trim(0);
    // Session state belongs to the network thread, so the worker only posts the response and gives
    // up its reference.
    net::post(FIoc, [S = std::move(Job.Session), Res = std::move(Res)]() mutable { S->Reply(std::move(Res)); });
    Lock.lock();
    --FRunning;
    // Wakes Stop, which waits for FRunning to reach zero.
    FIdle.notify_all();
  }
}

void THttpServer::TCore::Refuse(const beast::error_code& Ec, THttpResponse& Res) const {
  if (Ec == http::error::body_limit) {
    Res.Status = 413;
    FOnError(Format(u"The request body is larger than %d bytes", {FSettings.BodyLimit}), Res);
  } else {
    Res.Status = 400;
    FOnError(u"Malformed HTTP request: " + Utf8ToW(Ec.message()), Res);
  }
}

void THttpServer::TCore::Answer(const THttpRequest& Req, THttpResponse& Res) const {
  WString Message;
  try {
    FHandler(Req, Res);
    return;
  } catch (const EKV& E) {
    Message = E.Message();
  } catch (const std::exception& E) {
    Message = Utf8ToW(E.what());
  }
  DbgInfo(u"handler: " + Message, kSender);
  // Discards whatever the handler had filled in before it threw, so no half-made headers or body
  // mix with the error answer.
  Res = THttpResponse();
  Res.Status = 500;
  FOnError(Message, Res);
}

bool THttpServer::TCore::TakeLargeSlot(const std::shared_ptr<TSession>& S) {
  if (FLargeBusy < FSettings.MaxLargeBodies) {
    ++FLargeBusy;
    return true;
  }
  FLargeWaiting.push_back(S);
  return false;
}

void THttpServer::TCore::ReleaseLargeSlot() {
  --FLargeBusy;
  if (FLargeWaiting.empty() || FClosing) return;
  const std::shared_ptr<TSession> Next = std::move(FLargeWaiting.front());
  FLargeWaiting.pop_front();
  // The freed slot passes straight on: with two slots the count goes from 2 to 1 and back to 2,
  // and the session that waited longest resumes.
  ++FLargeBusy;
  Next->ResumeBody();
}

bool THttpServer::TCore::Stop() {
  bool First;
  {
    std::lock_guard<std::mutex> Lock(FLock);
    // Only the first call shuts the network down; a later one, such as the destructor's after an
    // explicit Stop, just waits for handlers that still run.
    First = !FStopping;
    FStopping = true;
    // Queued requests that no worker has taken are dropped without an answer.
    if (First) FJobs.clear();
  }
  FWork.notify_all();
  if (First && FNetworkThread.joinable()) {
    std::promise<void> Closed;
    std::future<void> Done = Closed.get_future();
    // CloseAll touches fields that belong to the network thread, so it is posted there.
    net::post(FIoc, [this, &Closed] {
      CloseAll();
      Closed.set_value();
    });
    Done.wait_for(FSettings.StopTimeout);
    // Ends run even when the wait above timed out. The join must follow before Closed goes out of
    // scope, since the posted handler refers to it.
    FIoc.stop();
    FNetworkThread.join();
  }
  std::unique_lock<std::mutex> Lock(FLock);
  // Gives running handlers a StopTimeout of their own, counted from here.
  const bool Ended = FIdle.wait_for(Lock, FSettings.StopTimeout, [this] { return FRunning == 0; });
  // Taken out under the lock and joined after releasing it, because a worker needs FLock to leave
  // its loop.
  std::vector<std::thread> Workers = std::move(FWorkers);
  FWorkers.clear();
  Lock.unlock();
  // Workers still in the handler keep the core alive and end on their own.
  for (std::thread& T : Workers) {
    if (Ended)
      T.join();
    else
      T.detach();
  }
  return Ended;
}

THttpServer::THttpServer(THttpServerSettings Settings, THttpHandler Handler, THttpErrorHandler OnError,
                         THttpQuickTest IsQuick)
    : FCore(std::make_shared<TCore>(Settings, std::move(Handler), std::move(OnError), std::move(IsQuick))) {}

// Stops a server that the owner left running; handlers that outlast the wait are detached and
// still hold the core.
THttpServer::~THttpServer() { FCore->Stop(); }

void THttpServer::Start() { FCore->Start(); }

bool THttpServer::Stop() { return FCore->Stop(); }

uint16_t THttpServer::Port() const { return FCore->Port(); }

std::vector<std::string> THttpServer::Endpoints() const { return FCore->Endpoints(); }

}  // namespace zv
