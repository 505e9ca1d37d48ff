#include "host/net/http_client.h"

#include "core/runtime/format.h"
#include "core/runtime/text_conv.h"
#include "host/net/endpoint_text.h"
#include "host/net/percent_encoding.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace zv {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

std::string EncodeForm(const TFormFields& Fields) {
  std::string Out;
  for (const auto& [Name, Value] : Fields) {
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
  for (const char C : Target)
    if (C <= ' ' || C >= 0x7F) return false;
  return true;
}

}  // namespace

WString THttpReply::Text() const { return Utf8ToW(Body); }

struct THttpClient::TImpl {
  THttpClientSettings Settings;
  tcp::endpoint Peer;
  std::string Host;  // the Host field: the peer as "address:port"
  net::io_context Ioc;

  http::request<http::string_body> NewRequest(http::verb Verb, std::string_view Target) const;
  THttpReply Send(http::request<http::string_body>& Req);
  // Runs the one pending operation; raises when it failed.
  void Run(const beast::error_code& Ec, WStringView What);
};

http::request<http::string_body> THttpClient::TImpl::NewRequest(http::verb Verb, std::string_view Target) const {
  if (!IsValidTarget(Target))
    throw EHttpClientError(u"Not a valid request target: " + Utf8ToW(Target), 0);
  http::request<http::string_body> Req{Verb, beast::string_view(Target.data(), Target.size()), 11};
  Req.set(http::field::host, Host);
  Req.set(http::field::connection, "close");
  return Req;
}

THttpReply THttpClient::TImpl::Send(http::request<http::string_body>& Req) {
  Req.prepare_payload();
  Ioc.restart();
  beast::tcp_stream Stream(Ioc);
  beast::error_code Ec;
  Stream.expires_after(Settings.ConnectTimeout);
  Stream.async_connect(Peer, [&Ec](const beast::error_code& E) { Ec = E; });
  Run(Ec, u"connect to");
  Stream.expires_after(Settings.ReadTimeout);
  http::async_write(Stream, Req, [&Ec](const beast::error_code& E, size_t) { Ec = E; });
  Run(Ec, u"send to");

  beast::flat_buffer Buffer;
  http::response_parser<http::string_body> Parser;
  Parser.body_limit(Settings.MaxReplyBytes);
  // The time-out holds for each read, so a long reply that keeps coming is read to its end.
  while (!Parser.is_done()) {
    Stream.expires_after(Settings.ReadTimeout);
    http::async_read_some(Stream, Buffer, Parser, [&Ec](const beast::error_code& E, size_t) { Ec = E; });
    Run(Ec, u"read from");
  }
  http::response<http::string_body>& Res = Parser.get();
  THttpReply Reply;
  Reply.Status = static_cast<int>(Res.result_int());
  if (Reply.Status < 200 || Reply.Status > 299) {
    const beast::string_view Reason = Res.reason();
    throw EHttpClientError(Format(u"HTTP/1.1 %d %s", {Reply.Status, Utf8ToW(std::string_view(Reason.data(), Reason.size()))}),
                           Reply.Status);
  }
  Reply.Body = std::move(Res.body());
  return Reply;
}

void THttpClient::TImpl::Run(const beast::error_code& Ec, WStringView What) {
  Ioc.run();
  Ioc.restart();
  if (!Ec) return;
  const WString Why = Ec == beast::error::timeout ? WString(u"timed out") : Utf8ToW(Ec.message());
  throw EHttpClientError(Format(u"Cannot %s %s: %s", {What, Utf8ToW(EndpointText(Peer)), Why}), 0);
}

THttpClient::THttpClient(THttpClientSettings Settings) : FImpl(std::make_unique<TImpl>()) {
  beast::error_code Ec;
  const net::ip::address Address = net::ip::make_address(Settings.Address, Ec);
  if (Ec) throw EHttpClientError(u"Not an IP address: " + Utf8ToW(Settings.Address), 0);
  FImpl->Peer = tcp::endpoint(Address, Settings.Port);
  FImpl->Host = EndpointText(FImpl->Peer);
  FImpl->Settings = std::move(Settings);
}

THttpClient::~THttpClient() = default;

THttpReply THttpClient::Get(std::string_view Target) {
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
