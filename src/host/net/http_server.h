#pragma once
// A small HTTP/1.1 server on the loopback interface (127.0.0.1 and [::1]): one
// network thread reads and writes every connection, a bounded pool of worker
// threads runs the handler; persistent connections, any method text, a custom
// reason phrase, a body limit and deadlines that no client can stretch.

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
  // True once the client has closed its connection or it broke; safe from the
  // handler's thread. Empty outside a server.
  std::function<bool()> ClientGone;
};

struct THttpResponse {
  int Status = 200;
  // Empty: the standard text of Status. Line breaks and other control
  // characters go out as blanks, as in every header value.
  std::string Reason;
  THttpHeaders Headers;
  std::string Body;
  // Nonzero: the body goes out one byte per Pace, as a stalled peer would send
  // it (for the test peers that stand in for such a peer).
  std::chrono::milliseconds Pace{0};
};

struct THttpServerSettings {
  uint16_t Port = 0;  // 0: any free port, the same on both addresses
  size_t BodyLimit = size_t{256} << 20;
  // Handlers running at once; further requests wait for a worker, read already.
  int MaxWorkers = 64;
  // Open connections; a connection beyond them is closed at once.
  int MaxConnections = 512;
  // Bodies above LargeBody are read and handled at most MaxLargeBodies at a
  // time; the others wait with their body unread.
  size_t LargeBody = size_t{1} << 20;
  int MaxLargeBodies = 2;
  // The request line and the header must arrive within this from the moment
  // the server waits for them, the idle time of a kept connection included.
  std::chrono::milliseconds HeaderTimeout{5000};
  // After a grace of HeaderTimeout, the body must come at least this fast (bytes per second).
  size_t MinBodyRate = size_t{256} << 10;
  // How long a client may take to take the reply.
  std::chrono::milliseconds WriteTimeout{30000};
  // How long Stop waits for handlers still running.
  std::chrono::milliseconds StopTimeout{2000};
};

// Runs on a worker thread; several run at once.
using THttpHandler = std::function<void(const THttpRequest&, THttpResponse&)>;
// True for a request whose handler runs at once on the network thread, never
// behind a busy pool; such a handler must not wait for anything.
using THttpQuickTest = std::function<bool(const THttpRequest&)>;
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
  THttpServer(THttpServerSettings Settings, THttpHandler Handler, THttpErrorHandler OnError,
              THttpQuickTest IsQuick = nullptr);
  // Stops the server.
  ~THttpServer();
  THttpServer(const THttpServer&) = delete;
  THttpServer& operator=(const THttpServer&) = delete;

  // Listens on 127.0.0.1 and, where the system has IPv6, on [::1]. Raises
  // EHttpServerError when an address cannot be bound (the port is taken).
  // A server starts once.
  void Start();
  // Stops accepting, closes every connection without an answer and waits up
  // to StopTimeout for handlers still running; those are left to finish
  // alone. True when every worker has ended. Idempotent.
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
