#include "host/net/http_server.h"

#include "core/log/debug_log.h"
#include "core/runtime/format.h"
#include "core/runtime/text_conv.h"
#include "host/net/endpoint_text.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>

namespace zv {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

const WString kSender = u"THttpServer";

// A failed accept (no file descriptor left) is retried after a pause, not in a busy loop.
constexpr std::chrono::milliseconds kAcceptRetry{100};
// The rest of a request that was not read to its end is read and dropped for
// this long: closing with unread data resets the connection, and the client
// could lose the answer.
constexpr std::chrono::milliseconds kDrainTime{1000};
// With port 0 the system picks the IPv4 port; another program may hold it on [::1].
constexpr int kAnyPortTries = 8;

// Each connection runs its own event loop on its own thread.
struct TConnection {
  net::io_context Ioc;
  beast::tcp_stream Stream{Ioc};
};

std::string Str(beast::string_view S) { return std::string(S.data(), S.size()); }

// A control character would end the status line or the header early.
std::string HeaderText(std::string_view S) {
  std::string Out(S);
  for (char& C : Out)
    if (static_cast<unsigned char>(C) < 0x20 || C == 0x7F) C = ' ';
  return Out;
}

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

http::response<http::string_body> ToWire(THttpResponse& Res) {
  http::response<http::string_body> Out;
  Out.version(11);
  Out.result(static_cast<unsigned>(Res.Status));
  if (!Res.Reason.empty()) Out.reason(HeaderText(Res.Reason));
  for (const auto& [Name, Value] : Res.Headers) Out.insert(HeaderText(Name), HeaderText(Value));
  Out.set(http::field::connection, "close");
  Out.body() = std::move(Res.Body);
  Out.prepare_payload();
  return Out;
}

}  // namespace

// Shared by the server object, the acceptor thread and every connection thread,
// so that a thread left in the handler after Stop still finds it.
class THttpServer::TCore : public std::enable_shared_from_this<TCore> {
 public:
  TCore(THttpServerSettings Settings, THttpHandler Handler, THttpErrorHandler OnError)
      : FSettings(Settings), FHandler(std::move(Handler)), FOnError(std::move(OnError)) {}

  void Start();
  bool Stop();
  uint16_t Port() const { return FPort; }
  const std::vector<std::string>& Endpoints() const { return FEndpoints; }

 private:
  struct TListener {
    explicit TListener(net::io_context& Ioc) : Acceptor(Ioc), Retry(Ioc) {}
    tcp::acceptor Acceptor;
    net::steady_timer Retry;
    bool Paused = false;  // the server is full; clients wait in the system's queue
  };

  void Bind();
  beast::error_code Listen(const tcp::endpoint& At);
  void RunAcceptor();
  void Accept(TListener& L);
  void OnAccepted(TListener& L, const std::shared_ptr<TConnection>& C, const beast::error_code& Ec);
  void Resume();
  void StartWorker(const std::shared_ptr<TConnection>& C);
  void JoinFinished();
  void Work(std::shared_ptr<TConnection> C);
  std::shared_ptr<TConnection> Next(const std::shared_ptr<TConnection>& Done);
  void Serve(TConnection& C);
  void Refuse(const beast::error_code& Ec, THttpResponse& Res) const;
  void Answer(http::request<http::string_body>& In, THttpResponse& Res) const;
  bool Run(TConnection& C);
  bool IsStopping();
  void Drain(TConnection& C);

  const THttpServerSettings FSettings;
  const THttpHandler FHandler;
  const THttpErrorHandler FOnError;

  // Written by Start before the acceptor thread runs, read-only afterwards.
  net::io_context FAcceptIoc;
  std::vector<std::unique_ptr<TListener>> FListeners;
  std::vector<std::string> FEndpoints;
  uint16_t FPort = 0;
  std::thread FAcceptThread;

  std::mutex FLock;
  std::condition_variable FIdle;
  bool FStarted = false;
  bool FStopping = false;
  std::vector<std::shared_ptr<TConnection>> FServing;  // one per running worker
  std::deque<std::shared_ptr<TConnection>> FWaiting;   // accepted while every worker was busy
  std::list<std::thread> FWorkers;
  std::vector<std::thread::id> FFinished;  // workers that have ended and wait to be joined
};

void THttpServer::TCore::Start() {
  {
    std::lock_guard<std::mutex> Lock(FLock);
    KV_ASSERT(!FStarted && !FStopping);
    FStarted = true;
  }
  Bind();
  for (const auto& L : FListeners) Accept(*L);
  FAcceptThread = std::thread([Self = shared_from_this()] { Self->RunAcceptor(); });
}

void THttpServer::TCore::Bind() {
  const int Tries = FSettings.Port == 0 ? kAnyPortTries : 1;
  for (int Try = 1;; ++Try) {
    FListeners.clear();
    const tcp::endpoint V4(net::ip::address_v4::loopback(), FSettings.Port);
    if (const beast::error_code Ec = Listen(V4))
      throw EHttpServerError(Format(u"Cannot listen on %s: %s", {Utf8ToW(EndpointText(V4)), Utf8ToW(Ec.message())}));
    const uint16_t Port = FListeners.back()->Acceptor.local_endpoint().port();
    const tcp::endpoint V6(net::ip::address_v6::loopback(), Port);
    const beast::error_code Ec = Listen(V6);
    if (Ec == net::error::address_family_not_supported || Ec == boost::system::errc::address_not_available) {
      DbgInfo(u"no IPv6 loopback: " + Utf8ToW(Ec.message()), kSender);
    } else if (Ec) {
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
  auto L = std::make_unique<TListener>(FAcceptIoc);
  beast::error_code Ec;
  L->Acceptor.open(At.protocol(), Ec);
  if (!Ec) L->Acceptor.set_option(net::socket_base::reuse_address(true), Ec);
  if (!Ec && At.address().is_v6()) L->Acceptor.set_option(net::ip::v6_only(true), Ec);
  if (!Ec) L->Acceptor.bind(At, Ec);
  if (!Ec) L->Acceptor.listen(net::socket_base::max_listen_connections, Ec);
  if (!Ec) FListeners.push_back(std::move(L));
  return Ec;
}

void THttpServer::TCore::RunAcceptor() {
  for (;;) {
    try {
      FAcceptIoc.run();
      return;
    } catch (const std::exception& E) {
      DbgInfo(u"accept: " + Utf8ToW(E.what()), kSender);
    }
  }
}

void THttpServer::TCore::Accept(TListener& L) {
  auto C = std::make_shared<TConnection>();
  L.Acceptor.async_accept(C->Stream.socket(), [this, &L, C](const beast::error_code& Ec) { OnAccepted(L, C, Ec); });
}

void THttpServer::TCore::OnAccepted(TListener& L, const std::shared_ptr<TConnection>& C,
                                    const beast::error_code& Ec) {
  if (Ec == net::error::operation_aborted) return;
  if (Ec) {
    DbgInfo(u"accept: " + Utf8ToW(Ec.message()), kSender);
    L.Retry.expires_after(kAcceptRetry);
    L.Retry.async_wait([this, &L](const beast::error_code& E) {
      if (!E) Accept(L);
    });
    return;
  }
  {
    std::lock_guard<std::mutex> Lock(FLock);
    if (FStopping) return;
    JoinFinished();
    if (static_cast<int>(FServing.size()) < FSettings.MaxConnections)
      StartWorker(C);
    else
      FWaiting.push_back(C);
    L.Paused = !FWaiting.empty();
  }
  if (!L.Paused) Accept(L);
}

// On the acceptor thread, after a worker has become free.
void THttpServer::TCore::Resume() {
  {
    std::lock_guard<std::mutex> Lock(FLock);
    if (FStopping || !FWaiting.empty()) return;
  }
  for (const auto& L : FListeners) {
    if (!L->Paused) continue;
    L->Paused = false;
    Accept(*L);
  }
}

// Under FLock.
void THttpServer::TCore::StartWorker(const std::shared_ptr<TConnection>& C) {
  FServing.push_back(C);
  try {
    FWorkers.emplace_back([Self = shared_from_this(), C] { Self->Work(C); });
  } catch (const std::system_error& E) {
    FServing.pop_back();
    DbgInfo(u"no thread for a connection: " + Utf8ToW(E.what()), kSender);
  }
}

// Under FLock. A finished worker has left the lock for good, so the join is
// short. Workers detached by Stop are no longer listed.
void THttpServer::TCore::JoinFinished() {
  for (const std::thread::id Id : FFinished) {
    const auto It =
        std::find_if(FWorkers.begin(), FWorkers.end(), [Id](const std::thread& T) { return T.get_id() == Id; });
    if (It == FWorkers.end()) continue;
    It->join();
    FWorkers.erase(It);
  }
  FFinished.clear();
}

void THttpServer::TCore::Work(std::shared_ptr<TConnection> C) {
  try {
    while (C) {
      try {
        Serve(*C);
      } catch (const std::exception& E) {
        DbgInfo(u"connection: " + Utf8ToW(E.what()), kSender);
      }
      C = Next(C);
    }
  } catch (...) {
    DbgInfo(u"connection thread failed", kSender);
  }
}

// The connection that waited longest, or nothing when the worker is to end.
std::shared_ptr<TConnection> THttpServer::TCore::Next(const std::shared_ptr<TConnection>& Done) {
  std::shared_ptr<TConnection> C;
  {
    std::lock_guard<std::mutex> Lock(FLock);
    FServing.erase(std::find(FServing.begin(), FServing.end(), Done));
    if (!FStopping && !FWaiting.empty()) {
      C = std::move(FWaiting.front());
      FWaiting.pop_front();
      FServing.push_back(C);
    } else {
      FFinished.push_back(std::this_thread::get_id());
    }
  }
  FIdle.notify_all();
  // Only the acceptor thread runs the handler, and it holds the core while it runs.
  net::post(FAcceptIoc, [this] { Resume(); });
  return C;
}

void THttpServer::TCore::Serve(TConnection& C) {
  beast::flat_buffer Buffer;
  http::request_parser<http::string_body> Parser;
  Parser.body_limit(FSettings.BodyLimit);
  beast::error_code Ec;
  C.Stream.expires_after(FSettings.IoTimeout);
  http::async_read(C.Stream, Buffer, Parser, [&Ec](const beast::error_code& E, size_t) { Ec = E; });
  if (!Run(C)) return;
  // A client that went away or never spoke gets no answer.
  if (Ec == http::error::end_of_stream || Ec == beast::error::timeout || Ec == net::error::connection_reset) return;

  const bool ReadAll = !Ec;
  THttpResponse Res;
  if (Ec)
    Refuse(Ec, Res);
  else
    Answer(Parser.get(), Res);
  http::response<http::string_body> Out = ToWire(Res);
  // A write may go out as it starts, before the loop runs: a stopped server starts none.
  if (IsStopping()) return;
  C.Stream.expires_after(FSettings.IoTimeout);
  http::async_write(C.Stream, Out, [&Ec](const beast::error_code& E, size_t) { Ec = E; });
  if (!Run(C) || Ec) return;
  beast::error_code Ignored;
  C.Stream.socket().shutdown(tcp::socket::shutdown_send, Ignored);
  if (!ReadAll) Drain(C);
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

void THttpServer::TCore::Answer(http::request<http::string_body>& In, THttpResponse& Res) const {
  WString Message;
  try {
    FHandler(FromWire(In), Res);
    return;
  } catch (const EKV& E) {
    Message = E.Message();
  } catch (const std::exception& E) {
    Message = Utf8ToW(E.what());
  }
  DbgInfo(u"handler: " + Message, kSender);
  Res = THttpResponse();
  Res.Status = 500;
  FOnError(Message, Res);
}

// Runs the connection's one pending operation; false when the server stops.
// Stop stops the loop under the same lock, so a stop is never lost between
// the check and the restart.
bool THttpServer::TCore::Run(TConnection& C) {
  C.Ioc.run();
  std::lock_guard<std::mutex> Lock(FLock);
  if (FStopping) return false;
  C.Ioc.restart();
  return true;
}

bool THttpServer::TCore::IsStopping() {
  std::lock_guard<std::mutex> Lock(FLock);
  return FStopping;
}

void THttpServer::TCore::Drain(TConnection& C) {
  std::array<char, 16384> Sink;
  beast::error_code Ec;
  C.Stream.expires_after(kDrainTime);
  while (!Ec) {
    C.Stream.async_read_some(net::buffer(Sink), [&Ec](const beast::error_code& E, size_t) { Ec = E; });
    if (!Run(C)) return;
  }
}

bool THttpServer::TCore::Stop() {
  std::unique_lock<std::mutex> Lock(FLock);
  const bool First = !FStopping;
  FStopping = true;
  if (First) {
    for (const auto& C : FServing) C->Ioc.stop();
    FWaiting.clear();
  }
  Lock.unlock();
  // Closing an acceptor does not end a blocking accept; stopping the loop of the asynchronous one does.
  if (First && FAcceptThread.joinable()) {
    FAcceptIoc.stop();
    FAcceptThread.join();
    for (const auto& L : FListeners) {
      beast::error_code Ignored;
      L->Acceptor.close(Ignored);
    }
  }
  Lock.lock();
  const bool Ended = FIdle.wait_for(Lock, FSettings.StopTimeout, [this] { return FServing.empty(); });
  JoinFinished();
  // Threads still in the handler keep the core alive and end on their own.
  for (std::thread& T : FWorkers) T.detach();
  FWorkers.clear();
  return Ended;
}

THttpServer::THttpServer(THttpServerSettings Settings, THttpHandler Handler, THttpErrorHandler OnError)
    : FCore(std::make_shared<TCore>(Settings, std::move(Handler), std::move(OnError))) {}

THttpServer::~THttpServer() { FCore->Stop(); }

void THttpServer::Start() { FCore->Start(); }

bool THttpServer::Stop() { return FCore->Stop(); }

uint16_t THttpServer::Port() const { return FCore->Port(); }

std::vector<std::string> THttpServer::Endpoints() const { return FCore->Endpoints(); }

}  // namespace zv
