#pragma once
// A blocking HTTP/1.1 client for a peer at a literal IP address (no name
// look-up): GET and the POST of an HTML form, with a time-out for the connect,
// for each read and for the whole call, and a cap on the reply's size. It keeps
// its connection where the peer keeps it. One request at a time: callers on
// several threads take turns.

#include "core/runtime/exceptions.h"
#include "core/runtime/wstring.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zv {

struct THttpClientSettings {
  std::string Address = "127.0.0.1";  // an IPv4 or IPv6 address as text
  uint16_t Port = 80;
  std::chrono::milliseconds ConnectTimeout{1000};
  std::chrono::milliseconds ReadTimeout{1000};  // for each read, and for sending the request
  // For the whole call, connect and reply included: a peer that trickles its reply cannot stretch it.
  std::chrono::milliseconds CallTimeout{5000};
  size_t MaxReplyBytes = size_t{256} << 20;       // the body; the header has Beast's own limit
};

struct THttpReply {
  int Status = 0;
  std::string Body;
  // The body decoded as strict UTF-8: invalid sequences become U+FFFD.
  WString Text() const;
};

// Fields of a form in the order they are sent.
using TFormFields = std::vector<std::pair<WString, WString>>;

// No connection, a time-out, a reply that is not HTTP or too large (Status 0),
// or a reply whose status is not 2xx (Status holds it).
class EHttpClientError : public EKV {
 public:
  EHttpClientError(WString Message, int Status) : EKV(std::move(Message)), FStatus(Status) {}
  int Status() const noexcept { return FStatus; }

 private:
  int FStatus;
};

class THttpClient {
 public:
  // Raises EHttpClientError when Settings.Address is not an IP address.
  explicit THttpClient(THttpClientSettings Settings);
  ~THttpClient();
  THttpClient(const THttpClient&) = delete;
  THttpClient& operator=(const THttpClient&) = delete;

  // Target is the path with its query, already encoded. Raise EHttpClientError.
  THttpReply Get(std::string_view Target);
  // Sends the fields as "application/x-www-form-urlencoded" (UTF-8, percent-
  // encoded); a field with an empty value is left out.
  THttpReply PostForm(std::string_view Target, const TFormFields& Fields);

 private:
  struct TImpl;
  std::mutex FLock;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace zv
