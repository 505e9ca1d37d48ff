#pragma once
// A small HTTP/1.1 server on the loopback interface (127.0.0.1 and [::1]): one
// thread per connection up to a bound, one request per connection
// ("Connection: close"), any method text, a custom reason phrase and a body limit.

#include "core/runtime/exceptions.h"
#include "core/runtime/wstring.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zv {

// Header fields in the order they stand on the wire.
using THttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct THttpRequest {
  std::string Method;  // as sent: "post" and "POST" stay apart
  std::string Path;    // the target up to its "?", not decoded
  std::string Query;   // the target after its "?"
  THttpHeaders Headers;
  std::string Body;
};

struct THttpResponse {
  int Status = 200;
  // Empty: the standard text of Status. Line breaks and other control
  // characters go out as blanks, as in every header value.
  std::string Reason;
  THttpHeaders Headers;
  std::string Body;
};

struct THttpServerSettings {
  uint16_t Port = 0;  // 0: any free port, the same on both addresses
  size_t BodyLimit = size_t{256} << 20;
  int MaxConnections = 64;
  // How long a client may take to send its request or to take the reply.
  std::chrono::milliseconds IoTimeout{30000};
  // How long Stop waits for connection threads that are still in the handler.
  std::chrono::milliseconds StopTimeout{2000};
};

// Runs on a connection thread; several run at once.
using THttpHandler = std::function<void(const THttpRequest&, THttpResponse&)>;
// Fills the answer to a request that cannot be handled: a body over the limit
// (status 413), a malformed request (400) or an exception out of the handler
// (500). It may change the status.
using THttpErrorHandler = std::function<void(const WString& Message, THttpResponse&)>;

class EHttpServerError : public EKV {
 public:
  using EKV::EKV;
};

class THttpServer {
 public:
  THttpServer(THttpServerSettings Settings, THttpHandler Handler, THttpErrorHandler OnError);
  // Stops the server.
  ~THttpServer();
  THttpServer(const THttpServer&) = delete;
  THttpServer& operator=(const THttpServer&) = delete;

  // Listens on 127.0.0.1 and, where the system has IPv6, on [::1]. Raises
  // EHttpServerError when an address cannot be bound (the port is taken).
  // A server starts once.
  void Start();
  // Stops accepting, drops connections that are reading or writing and waits up
  // to StopTimeout for those still in the handler; those are left to finish
  // alone. True when every connection thread has ended. Idempotent.
  bool Stop();
  // The bound port; 0 before Start.
  uint16_t Port() const;
  // "127.0.0.1:port" and "[::1]:port" as bound.
  std::vector<std::string> Endpoints() const;

 private:
  class TCore;
  std::shared_ptr<TCore> FCore;
};

}  // namespace zv
