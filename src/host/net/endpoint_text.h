#pragma once
// The text of a socket address as logs and the Host field write it:
// "127.0.0.1:7799", "[::1]:7799".

#include <boost/asio/ip/tcp.hpp>

#include <string>

namespace zv {

std::string EndpointText(const boost::asio::ip::tcp::endpoint& At);

}  // namespace zv
