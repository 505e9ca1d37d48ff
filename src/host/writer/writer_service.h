#pragma once
// Where the reference manager's writer service is reached: plain HTTP to the
// literal IPv4 loopback address (no name look-up), every path under "/writer".

#include "host/net/http_client.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zv {

inline constexpr const char* kWriterServiceAddress = "127.0.0.1";
inline constexpr uint16_t kWriterServicePort = 49528;
inline constexpr std::string_view kWriterServicePrefix = "/writer";
// A reply above this size is refused: the service's replies are data only.
inline constexpr size_t kWriterServiceMaxReply = size_t{64} << 20;

// 1000 ms to connect and for each read, 5000 ms for a whole call; Port is another only in tests.
THttpClientSettings WriterServiceClientSettings(uint16_t Port = kWriterServicePort);

}  // namespace zv
