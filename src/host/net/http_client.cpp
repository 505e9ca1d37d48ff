/*
 * Sends one request at a time over a connection that is kept between calls when the peer allows
 * it. Get and PostForm lock, build a request and pass it to Send, which tries the kept connection
 * first and opens a new one if that had been closed. Each asynchronous operation is started and
 * then run to its end on the private io_context, which makes the calls blocking while the stream's
 * timer can still cut them short. Failures leave as EHttpClientError and drop the connection.
 */
#include "host/net/http_client.h"

#include "core/runtime/format.h"
#include "core/runtime/text_conv.h"
#include "host/net/endpoint_text.h"
#include "host/net/percent_encoding.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <optional>

namespace zv {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

std::string EncodeForm(const TFormFields& Fields) {
  std::string Out;
  for (const auto& [Name, Value] : Fields) {
    // Skipped before the separator is added, so no stray '&' appears: a="", b="1", c="2" gives
    // "b=1&c=2".
    if (Value.empty()) continue;
    if (!Out.empty()) Out += '&';
    Out += FormEncoded(Name);
    Out += '=';
    Out += FormEncoded(Value);
  }
  return Out;
}

// A target with a blank or a control character would break the request line.
bool IsValidTarget(std::string_view Target) {
  if (Target.empty() || Target.front() != '/') return false;
  // Bytes from 0x80 up are refused too: where char is signed they are negative and fail the first
  // test, otherwise they fail the second.
  for (const char C : Target)
    if (C <= ' ' || C >= 0x7F) return false;
  return true;
}

}  // namespace

WString THttpReply::Text() const { return Utf8ToW(Body); }

struct THttpClient::TImpl {
  using TClock = std::chrono::steady_clock;

  THttpClientSettings Settings;
  tcp::endpoint Peer;
  std::string Host;  // the Host field: the peer as "address:port"
  net::io_context Ioc;
  // The connection the peer kept after the last reply, with what it sent beyond it.
  std::optional<beast::tcp_stream> Kept;
  beast::flat_buffer KeptBuffer;

  http::request<http::string_body> NewRequest(http::verb Verb, std::string_view Target) const;
  THttpReply Send(http::request<http::string_body>& Req);
  // False when a kept connection turned out closed before any byte of the reply came.
  bool Exchange(http::request<http::string_body>& Req, TClock::time_point Deadline, bool Reused, THttpReply& Reply);
  // The per-operation time-out, cut short by the call's deadline.
  void Expire(std::chrono::milliseconds Timeout, TClock::time_point Deadline);
  // Runs the one pending operation; raises when it failed.
  void Run(const beast::error_code& Ec, WStringView What);
  void Check(const beast::error_code& Ec, WStringView What) const;
};

http::request<http::string_body> THttpClient::TImpl::NewRequest(http::verb Verb, std::string_view Target) const {
  if (!IsValidTarget(Target))
    throw EHttpClientError(u"Not a valid request target: " + Utf8ToW(Target), 0);
  http::request<http::string_body> Req{Verb, beast::string_view(Target.data(), Target.size()), 11};
  Req.set(http::field::host, Host);
  return Req;
}

THttpReply THttpClient::TImpl::Send(http::request<http::string_body>& Req) {
  Req.prepare_payload();
  // One deadline covers both attempts, so falling back to a new connection does not extend the
  // call.
  const TClock::time_point Deadline = TClock::now() + Settings.CallTimeout;
  THttpReply Reply;
  // Exchange either completes the reply, throws, or returns false for a stale connection; only the
  // last goes on to connect again.
  if (Kept && Exchange(Req, Deadline, true, Reply)) return Reply;
  Kept.reset();
  // Bytes left from the old connection would otherwise be parsed as the start of the new reply.
  KeptBuffer.clear();
  Ioc.restart();
  Kept.emplace(Ioc);
  beast::error_code Ec;
  Expire(Settings.ConnectTimeout, Deadline);
  // The handler may write to the local Ec because Run returns only after the handler has been
  // called.
  Kept->async_connect(Peer, [&Ec](const beast::error_code& E) { Ec = E; });
  Run(Ec, u"connect to");
  Exchange(Req, Deadline, false, Reply);
  return Reply;
}

bool THttpClient::TImpl::Exchange(http::request<http::string_body>& Req, TClock::time_point Deadline, bool Reused,
                                  THttpReply& Reply) {
  // Whatever fails leaves no connection behind to be reused.
  struct TDropUnlessKept {
    std::optional<beast::tcp_stream>& Stream;
    bool Keep = false;
    // Runs on a false return and on an exception alike; Keep is set only once the whole reply has
    // been read.
    ~TDropUnlessKept() {
      if (!Keep) Stream.reset();
    }
  } Drop{Kept};
  beast::error_code Ec;
  Expire(Settings.ReadTimeout, Deadline);
  http::async_write(*Kept, Req, [&Ec](const beast::error_code& E, size_t) { Ec = E; });
  Ioc.run();
  // An io_context that ran out of work counts as stopped, and without the restart the next run
  // would return at once.
  Ioc.restart();
  if (Ec && Reused) return false;
  Check(Ec, u"send to");

  http::response_parser<http::string_body> Parser;
  Parser.body_limit(Settings.MaxReplyBytes);
  while (!Parser.is_done()) {
    Expire(Settings.ReadTimeout, Deadline);
    size_t Got = 0;
    http::async_read_some(*Kept, KeptBuffer, Parser, [&Ec, &Got](const beast::error_code& E, size_t N) {
      Ec = E;
      Got = N;
    });
    Ioc.run();
    Ioc.restart();
    const bool Closed = Ec == http::error::end_of_stream || Ec == net::error::connection_reset || Ec == net::error::eof;
    // Once any byte of the reply has arrived the request is not sent again, and the error is
    // raised instead.
    if (Reused && Closed && !Parser.got_some() && Got == 0) return false;
    Check(Ec, u"read from");
  }
  http::response<http::string_body>& Res = Parser.get();
  Reply.Status = static_cast<int>(Res.result_int());
  // Decided before the status check: the body is read to its end by now, so a 404 can still leave
  // the connection for the next call.
  Drop.Keep = Res.keep_alive();
  if (Reply.Status < 200 || Reply.Status > 299) {
    const beast::string_view Reason = Res.reason();
    throw EHttpClientError(Format(u"HTTP/1.1 %d %s", {Reply.Status, Utf8ToW(std::string_view(Reason.data(), Reason.size()))}),
                           Reply.Status);
  }
  Reply.Body = std::move(Res.body());
  return true;
}

void THttpClient::TImpl::Expire(std::chrono::milliseconds Timeout, TClock::time_point Deadline) {
  // The earlier limit wins: 4700 ms into a call limited to 5000 ms, a read time-out of 1000 ms
  // shrinks to 300 ms.
  Kept->expires_at(std::min(TClock::now() + Timeout, Deadline));
}

void THttpClient::TImpl::Run(const beast::error_code& Ec, WStringView What) {
  Ioc.run();
  Ioc.restart();
  Check(Ec, What);
}

void THttpClient::TImpl::Check(const beast::error_code& Ec, WStringView What) const {
  if (!Ec) return;
  const WString Why = Ec == beast::error::timeout ? WString(u"timed out") : Utf8ToW(Ec.message());
  throw EHttpClientError(Format(u"Cannot %s %s: %s", {What, Utf8ToW(EndpointText(Peer)), Why}), 0);
}

THttpClient::THttpClient(THttpClientSettings Settings) : FImpl(std::make_unique<TImpl>()) {
  beast::error_code Ec;
  // Only parses the address; the connection is opened by the first request.
  const net::ip::address Address = net::ip::make_address(Settings.Address, Ec);
  if (Ec) throw EHttpClientError(u"Not an IP address: " + Utf8ToW(Settings.Address), 0);
  FImpl->Peer = tcp::endpoint(Address, Settings.Port);
  FImpl->Host = EndpointText(FImpl->Peer);
  FImpl->Settings = std::move(Settings);
}

THttpClient::~THttpClient() = default;

THttpReply THttpClient::Get(std::string_view Target) {
  // Held for the whole exchange, since the kept stream, its buffer and the io_context serve one
  // call at a time.
  std::lock_guard<std::mutex> Lock(FLock);
  http::request<http::string_body> Req = FImpl->NewRequest(http::verb::get, Target);
  return FImpl->Send(Req);
}

THttpReply THttpClient::PostForm(std::string_view Target, const TFormFields& Fields) {
  std::lock_guard<std::mutex> Lock(FLock);
  http::request<http::string_body> Req = FImpl->NewRequest(http::verb::post, Target);
  Req.set(http::field::content_type, "application/x-www-form-urlencoded");
  Req.body() = EncodeForm(Fields);
  return FImpl->Send(Req);
}

}  // namespace zv
