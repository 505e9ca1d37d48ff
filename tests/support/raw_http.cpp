#include "support/raw_http.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <exception>

namespace zv::test {

TRawAnswer RawHttp(uint16_t Port, const std::string& Method, const std::string& Target, const std::string& Body,
                   const TRawHeaders& Headers, const std::string& Host) {
  namespace asio = boost::asio;
  namespace beast = boost::beast;
  namespace http = beast::http;
  TRawAnswer Answer;
  try {
    asio::io_context Io;
    beast::tcp_stream Stream(Io);
    Stream.expires_after(std::chrono::seconds(20));
    Stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), Port));
    http::request<http::string_body> Req;
    Req.method_string(Method);
    Req.target(Target);
    Req.version(11);
    Req.set(http::field::host, Host.empty() ? "127.0.0.1:" + std::to_string(Port) : Host);
    // The host closes first: the closed connection's port stays with it, not
    // with this client, whose ports the system hands out again (once even the
    // writer service's port, which a closing client would then hold a minute).
    Req.set(http::field::connection, "close");
    for (const auto& [K, V] : Headers) Req.set(K, V);
    Req.body() = Body;
    Req.prepare_payload();
    http::write(Stream, Req);
    beast::flat_buffer Buffer;
    http::response<http::string_body> Res;
    http::read(Stream, Buffer, Res);
    Answer.Status = static_cast<int>(Res.result_int());
    Answer.Reason = std::string(Res.reason());
    for (const auto& Field : Res) Answer.Headers.emplace_back(std::string(Field.name_string()), std::string(Field.value()));
    Answer.Body = Res.body();
    if (!Res.keep_alive()) {
      beast::error_code Ec;
      char Rest[512];
      while (!Ec) Stream.socket().read_some(asio::buffer(Rest), Ec);
    }
  } catch (const std::exception&) {
    Answer = TRawAnswer();
  }
  return Answer;
}

}  // namespace zv::test
