#pragma once
// The endpoint half of the host's main form: the HTTP server on the loopback
// port 7799, the request parser that turns one request into one JSON reply,
// and the replay of a command on the GUI thread, where its dialog opens.
// Every parse-and-reply runs under the request gate.

#include "core/protocol/json_helper.h"
#include "core/runtime/wstring.h"
#include "host/net/http_server.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

inline constexpr uint16_t kHostPort = 7799;
// A reply longer than this goes out with the reason phrase "OK"; the body always carries it.
inline constexpr size_t kMaxReasonReply = 8192;
// A 6,000-citation thesis's snapshot is under 10 MB.
inline constexpr size_t kMaxRequestBody = size_t{16} << 20;
// The origins a user adds for an add-in served from elsewhere, one a line, in Config/.
inline constexpr const char16_t* kAllowedOriginsFile = u"AllowedOrigins.txt";

// What the endpoint asks of the GUI half; both may be called from any thread
// and must not wait for the GUI thread.
struct THostHooks {
  // The request is to be replayed on the GUI thread (Replay).
  std::function<void(const WString& Request)> ArmShowForm;
  // The main form is to close.
  std::function<void()> ArmClose;
};

class THostEndpoint {
 public:
  explicit THostEndpoint(THostHooks Hooks);
  ~THostEndpoint();
  THostEndpoint(const THostEndpoint&) = delete;
  THostEndpoint& operator=(const THostEndpoint&) = delete;

  // Listens on Port of 127.0.0.1 and [::1]. A failure is logged as
  // "StartHttpHost:" and its message; the host goes on without a server.
  void StartHttpHost(uint16_t Port = kHostPort);
  // The bound port; 0 without a server.
  uint16_t Port() const { return FServer ? FServer->Port() : 0; }
  // Arms the close; answers "Stop Zorvik Http Host".
  WString StopHttpHost();
  // GUI thread, in the form's close: requests are refused from now on and those
  // waiting for a replay wake; a replay that never ran counts as ended unchanged.
  void FormClose();
  // After the GUI's event loop has ended: the server stops and its threads are joined.
  void StopServer();

  // The server's handler, on a connection thread.
  void OnCommandGet(const THttpRequest& Request, THttpResponse& Response);
  // Under the gate: runs one request and answers the reply text. HttpCall is
  // false for the replay. Raises EInvalidCast for JSON that is not an object.
  std::string CommandParse(const WString& Cmd, bool HttpCall);
  // The same with the request already parsed (ParseJSON of Cmd's UTF-8).
  std::string CommandParse(const WString& Cmd, TJSONObject Parsed, bool HttpCall);
  // True when the request must not run: a command's first step while a dialog
  // is due, open or finishing.
  bool FormUnClose(bool HttpCall);
  // GUI thread: replays Request. False, with nothing run, while the gate is
  // busy: the caller replays it again a little later.
  bool Replay(const WString& Request);

  static void SetCORSHeaders(THttpResponse& Response);
  // {"success": false, "error": Message}, with its blanks.
  static std::string ErrorBody(const WString& Message);
  // A Host field naming the loopback interface: 127.0.0.1, localhost or [::1], with or without a port.
  static bool IsLoopbackHost(std::string_view Host);
  // An Origin header a request may come with: none (empty), "null", a file://
  // origin, a loopback one (http or https) or one of Listed (letter case and a
  // trailing "/" aside).
  static bool IsAllowedOrigin(std::string_view Origin, const std::vector<std::string>& Listed);
  // The origins of Config/AllowedOrigins.txt: its lines, trimmed, without the
  // empty ones and the comments ("#"); none when the file cannot be read.
  static std::vector<std::string> ListedOrigins();

 private:
  // What a replay queued for the waiting request's reply.
  struct TReplayOutput {
    std::string Document, Command;  // the replayed command and its document
    TJSONObject Action;
    WString Msg, MsgType;
  };

  // A later step answered "Wait" while its dialog was open, to be run in
  // place of its command's next "Wait" step.
  struct TKeptStep {
    std::string Id, DocId, Body;
  };
  // The dialog's command keeps its step beside a few others that came meanwhile.
  static constexpr size_t kMaxKeptSteps = 4;
  // As many documents as keep their state.
  static constexpr size_t kMaxReplayOutputs = 16;

  bool RefuseOrigin(const THttpRequest& Request, THttpResponse& Response);
  void ServePost(const THttpRequest& Request, THttpResponse& Response);
  // Keeps the step (Jo parsed from Body) unless it is a "Wait" step; answers its "Wait" reply.
  std::string KeepLaterStep(const TJSONObject& Jo, const std::string& Body);
  // Under the gate: the kept step's body when Jo is its command's "Wait" step.
  std::optional<std::string> TakeKeptStep(const TJSONObject& Jo);
  void ServeGet(const THttpRequest& Request, THttpResponse& Response);
  WString Dispatch(const WString& Command, const WString& Id);
  // A "clicked" request's start: its first step clears what the previous
  // replay left; a later step takes what the replay queued.
  void BeginClicked();
  void KeepReplayOutput();

  THostHooks FHooks;
  std::unique_ptr<THttpServer> FServer;
  std::vector<TReplayOutput> FReplayOutputs;  // under the gate, oldest first, one per document
  std::mutex FKeptLock;
  std::deque<TKeptStep> FKept;  // oldest first
};

}  // namespace zv
