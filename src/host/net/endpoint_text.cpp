/*
 * Joins address and port with a colon, bracketing IPv6 addresses because they contain colons
 * themselves.
 */
#include "host/net/endpoint_text.h"

namespace zv {

std::string EndpointText(const boost::asio::ip::tcp::endpoint& At) {
  const std::string Address = At.address().to_string();
  return (At.address().is_v6() ? "[" + Address + "]" : Address) + ":" + std::to_string(At.port());
}

}  // namespace zv
