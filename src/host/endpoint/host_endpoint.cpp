/*
 * Turns HTTP requests on the loopback port into commands and JSON replies. OnCommandGet checks the
 * host and origin, then ServePost parses the body, enters the request gate and runs CommandParse,
 * which dispatches the command through the shared protocol object. A command that sets FShowForm
 * is armed for the GUI thread, where Replay runs the same text again. What the replay queued stays
 * in FReplayOutputs until the command's next step collects it in BeginClicked. Steps that arrive
 * too early are kept in FKept, which has its own lock because it is filled outside the gate.
 */
#include "host/endpoint/host_endpoint.h"

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/log/debug_log.h"
#include "core/protocol/net_mode.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "host/addin/command_executor.h"
#include "host/addin/entry_point.h"
#include "host/addin/request_gate.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

namespace zv {

namespace {

const WString kHostTag = u"[ZV.WPS]";

std::string Lower(std::string_view S) {
  std::string R(S);
  // Taking the character as unsigned matters: std::tolower is undefined for negative values, which
  // bytes above 127 can be.
  std::transform(R.begin(), R.end(), R.begin(), [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return R;
}

// The first header field of that name, compared without regard to case; empty when absent.
std::string_view HeaderValue(const THttpHeaders& Headers, std::string_view Name) {
  // The result is a view, so it must not outlive the request whose headers were searched.
  for (const auto& [K, V] : Headers)
    if (Lower(K) == Lower(Name)) return V;
  return std::string_view();
}

bool AllDigits(std::string_view S) {
  return !S.empty() && std::all_of(S.begin(), S.end(), [](unsigned char C) { return std::isdigit(C) != 0; });
}

// A document's ID, whose letter case the registry ignores, and one command of
// the document: its control id there.
std::string DocumentOf(const WString& DocId) { return WToUtf8(AsciiLowerCase(DocId)); }
// The line feed keeps the two parts apart and makes the key non-empty even when both are missing,
// so LaterStepOf can use the empty string for "no later step". Only the document part is
// lowercased: "AB12" and "Btn" give "ab12", a line feed and "Btn".
std::string CommandOf(const WString& DocId, const WString& Id) { return DocumentOf(DocId) + '\n' + WToUtf8(Id); }

// The command of a later step, which must wait for that command's dialog;
// empty for any other request.
std::string LaterStepOf(const TJSONObject& Jo) {
  if (!Jo.is_object()) return std::string();
  const TJSONObjectHelper H(Jo);
  // A "Wait" poll counts as a later step too; among the "clicked" requests only the first step,
  // stpCommand, is left out.
  if (H.Get_ValueS(u"command") != u"clicked" || StrToAddinStep(H.Get_ValueS(u"step")) == stpCommand)
    return std::string();
  return CommandOf(H.Get_ValueS(u"docid"), H.Get_ValueS(u"id"));
}

// The poll answer to a later step that did not run: the add-in asks again.
std::string WaitReply(const TJSONObject& Jo) {
  // Builds the same fields that CommandParse puts in a reply, but from the request alone, because
  // this runs without the gate and must not touch the protocol object.
  const TJSONObjectHelper H(&Jo);
  TJSONObject Reply = TJSONObject::object();
  Reply["success"] = true;
  Reply["type"] = WToUtf8(AddinStepToStr(stpWait));
  Reply["msg"] = "";
  Reply["msgtype"] = "";
  for (const char16_t* Name : {u"command", u"id", u"docid"}) Reply[WToUtf8(Name)] = WToUtf8(H.Get_ValueS(Name));
  Reply["info"] = "";
  return JSONToText(Reply);
}

std::string Trimmed(std::string_view S) {
  const size_t First = S.find_first_not_of(" \t\r\n");
  if (First == std::string_view::npos) return std::string();
  // For two blanks followed by "a b" and a carriage return, the first kept index is 2 and the last
  // is 4, so 4 - 2 + 1 = 3 characters remain. Stripping the carriage return lets files with
  // Windows line ends work.
  return std::string(S.substr(First, S.find_last_not_of(" \t\r\n") - First + 1));
}

// A request body as text and parsed once. Valid UTF-8 is parsed as it came, being
// what the text converts back to; anything else is parsed from the text.
struct TRequestBody {
  explicit TRequestBody(const std::string& Body) {
    if (TryStrictUtf8ToW(Body, Text)) {
      // An empty body leaves Parsed null, which LaterStepOf takes as no later step and
      // CommandParse answers with its parse error.
      if (!Body.empty()) Parsed = ParseJSON(Body);
      return;
    }
    Text = Utf8ToW(Body);
    Parsed = ParseJSON(WToUtf8(Text));
  }
  WString Text;
  TJSONObject Parsed;
};

WString MessageOf(const std::exception& E) {
  if (const auto* K = dynamic_cast<const EKV*>(&E)) return K->Message();
  return Utf8ToW(E.what());
}

}  // namespace

THostEndpoint::THostEndpoint(THostHooks Hooks) : FHooks(std::move(Hooks)) {}

THostEndpoint::~THostEndpoint() { StopServer(); }

void THostEndpoint::StartHttpHost(uint16_t Port) {
  // Made before a connection thread can ask for it.
  NetMode();
  try {
    DbgInfo(u"TFrmHost.StartHttpHost", kHostTag);
    THttpServerSettings Settings;
    Settings.Port = Port;
    Settings.BodyLimit = kMaxRequestBody;
    auto Server = std::make_unique<THttpServer>(
        Settings, [this](const THttpRequest& Req, THttpResponse& Res) { OnCommandGet(Req, Res); },
        [](const WString& Message, THttpResponse& Res) {
          SetCORSHeaders(Res);
          Res.Headers.emplace_back("Content-Type", "application/json; charset=UTF-8");
          Res.Body = ErrorBody(Message);
        },
        // Only a POST runs a command; the rest never waits for a worker or the gate.
        [](const THttpRequest& Req) { return Lower(Req.Method) != "post"; });
    Server->Start();
    // Stored only once Start has succeeded, so after a failure FServer stays null, Port answers 0
    // and StopServer has nothing to do.
    FServer = std::move(Server);
  } catch (const std::exception& E) {
    DbgInfo(u"StartHttpHost:" + MessageOf(E), kHostTag);
  }
}

WString THostEndpoint::StopHttpHost() {
  // Only arms the close. This can run inside a request being served, and StopServer, which waits
  // for the connection threads, has to come later from outside them.
  FHooks.ArmClose();
  return u"Stop Zorvik Http Host";
}

void THostEndpoint::FormClose() {
  // With a replay still running, Replay itself resets FShowForm when it ends; the flag is reset
  // here only when no replay is left to do that.
  if (!RequestGate().Close() && NetMode().FShowForm) NetMode().SetShowFormEnd(false);
}

void THostEndpoint::StopServer() {
  if (!FServer) return;
  try {
    if (!FServer->Stop()) DbgInfo(u"Server Stop: connections still running", kHostTag);
  } catch (const std::exception& E) {
    DbgInfo(MessageOf(E), kHostTag);
  }
  // Dropping the server makes a second call, such as the destructor's after an explicit stop,
  // return at once.
  FServer.reset();
}

void THostEndpoint::SetCORSHeaders(THttpResponse& Response) {
  Response.Headers.emplace_back("Access-Control-Allow-Origin", "*");
  Response.Headers.emplace_back("Access-Control-Allow-Methods", "POST, GET, OPTIONS");
  Response.Headers.emplace_back("Access-Control-Allow-Headers", "Content-Type, X-Requested-With");
  Response.Headers.emplace_back("Access-Control-Allow-Credentials", "true");
  Response.Headers.emplace_back("Access-Control-Max-Age", "1728000");
}

std::string THostEndpoint::ErrorBody(const WString& Message) {
  // Dumping the message as a JSON string quotes and escapes it. The replace handler substitutes
  // invalid UTF-8 instead of throwing, which matters because this is called from catch blocks.
  return "{\"success\": false, \"error\": " +
         TJSONObject(WToUtf8(Message)).dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace) + "}";
}

bool THostEndpoint::IsLoopbackHost(std::string_view Host) {
  // Splits the field into name and port, the port keeping its colon: "[::1]:7799" gives "[::1]"
  // and ":7799", while "localhost" leaves the port empty. Brackets are handled first because an
  // IPv6 address has colons of its own. The name must match as a whole, so a longer name that
  // merely starts with "localhost" fails, and so does an empty field.
  std::string_view Name = Host, Port;
  if (Host.starts_with('[')) {
    const size_t Close = Host.find(']');
    if (Close == std::string_view::npos) return false;
    Name = Host.substr(0, Close + 1);
    Port = Host.substr(Close + 1);
  } else if (const size_t Colon = Host.rfind(':'); Colon != std::string_view::npos) {
    Name = Host.substr(0, Colon);
    Port = Host.substr(Colon);
  }
  // A colon with no digits after it is refused as well, since AllDigits is false for an empty
  // string.
  if (!Port.empty() && !(Port.front() == ':' && AllDigits(Port.substr(1)))) return false;
  const std::string L = Lower(Name);
  return L == "127.0.0.1" || L == "localhost" || L == "[::1]";
}

bool THostEndpoint::IsAllowedOrigin(std::string_view Origin, const std::vector<std::string>& Listed) {
  const std::string L = Lower(Origin);
  if (L.empty() || L == "null" || L.starts_with("file://")) return true;
  for (const std::string_view Scheme : {"http://", "https://"})
    if (L.starts_with(Scheme) && IsLoopbackHost(std::string_view(L).substr(Scheme.size()))) return true;
  // Strips one trailing slash from both sides of the comparison, so a listed origin matches with
  // or without it.
  const auto Bare = [](std::string S) {
    if (S.ends_with('/')) S.pop_back();
    return S;
  };
  for (const std::string& Entry : Listed)
    if (Bare(Lower(Entry)) == Bare(L)) return true;
  return false;
}

std::vector<std::string> THostEndpoint::ListedOrigins() {
  // Nothing is kept between calls, so the list is built anew for each request that needs it.
  std::vector<std::string> Origins;
  std::string Text;
  try {
    if (!KVFileToStr(ConfigFileName(kAllowedOriginsFile), Text, false)) return Origins;
  } catch (const std::exception&) {
    return Origins;
  }
  for (size_t Start = 0; Start < Text.size();) {
    // Clipping to the text's size covers a last line without a line feed. For "a", line feed, "b"
    // the size is 3: the first line ends at 1, the second at 3, and Start becomes 4, which ends
    // the loop.
    const size_t End = std::min(Text.find('\n', Start), Text.size());
    const std::string Line = Trimmed(std::string_view(Text).substr(Start, End - Start));
    if (!Line.empty() && !Line.starts_with('#')) Origins.push_back(Line);
    Start = End + 1;
  }
  return Origins;
}

void THostEndpoint::OnCommandGet(const THttpRequest& Request, THttpResponse& Response) {
  SetNetMode(2);
  // Set before the checks so that a refusal carries these headers too.
  SetCORSHeaders(Response);
  // A web page's script can reach a loopback port by a name that resolves
  // there; such a request names the foreign host.
  if (!IsLoopbackHost(HeaderValue(Request.Headers, "Host"))) {
    Response.Status = 403;
    return;
  }
  const std::string Method = Lower(Request.Method);
  // A preflight runs nothing, so it is answered before the origin check; the request that follows
  // it is checked in its own right.
  if (Method == "options") return;
  if (RefuseOrigin(Request, Response)) return;
  if (Method == "post")
    ServePost(Request, Response);
  else if (Method == "get")
    ServeGet(Request, Response);
}

// A page of another site in the user's browser can post to the port; its
// Origin header names it. The file is read only for such a request.
bool THostEndpoint::RefuseOrigin(const THttpRequest& Request, THttpResponse& Response) {
  const std::string_view Origin = HeaderValue(Request.Headers, "Origin");
  if (IsAllowedOrigin(Origin, {}) || IsAllowedOrigin(Origin, ListedOrigins())) return false;
  const WString Text = Utf8ToW(Origin);
  DbgInfo(Format(u"refused a request from the origin %s: an add-in served from there is to be listed in %s",
                 {Text, ConfigFileName(kAllowedOriginsFile)}),
          kHostTag);
  Response.Status = 403;
  Response.Headers.emplace_back("Content-Type", "application/json; charset=UTF-8");
  Response.Body = ErrorBody(u"The origin " + Text + u" is not allowed");
  return true;
}

void THostEndpoint::ServePost(const THttpRequest& Request, THttpResponse& Response) {
  Response.Headers.emplace_back("Content-Type", "application/json; charset=UTF-8");
  // Parsed before the gate is entered, so a large body does not keep other requests out while it
  // is read.
  TRequestBody Body(Request.Body);
  TRequestGate& Gate = RequestGate();
  switch (Gate.Enter([&] { return LaterStepOf(Body.Parsed); }, Request.ClientGone)) {
    case geEntered:
      break;
    case geClosed:
      Response.Status = 503;
      Response.Body = ErrorBody(u"The host is stopping");
      return;
    case geClientGone:
      Response.Status = 503;
      Response.Body = ErrorBody(u"The client has gone");
      return;
    case geLaterWaits:
      // The gate is not held here. The step is stored as its raw body and parsed again when it
      // runs.
      Response.Body = KeepLaterStep(Body.Parsed, Request.Body);
      Response.Reason = Response.Body;
      return;
  }
  bool Failed = false;
  std::string Text;
  try {
    // Once the replay has ended, the command's "Wait" poll is let in and the kept step runs in its
    // place, as if it had just arrived. Without a kept step the request runs as it came.
    if (std::optional<std::string> Kept = TakeKeptStep(Body.Parsed)) Body = TRequestBody(*Kept);
    Text = CommandParse(Body.Text, std::move(Body.Parsed), true);
  } catch (const std::exception& E) {
    // The result is ignored: the call drops the half-built reply, so its pairs do not show up in
    // the next request's answer.
    NetMode().GetRequest(true);
    Text = ErrorBody(MessageOf(E));
    Failed = true;
  }
  Gate.Leave();
  // Text is local, so the response can be filled after the gate is left. The size has to be tested
  // before the next line moves the text away.
  if (!Failed && Text.size() <= kMaxReasonReply) Response.Reason = Text;
  Response.Body = std::move(Text);
}

void THostEndpoint::ServeGet(const THttpRequest& Request, THttpResponse& Response) {
  const std::string Path = Lower(Request.Path);
  if (Path == "/close") {
    // A link or an image of a web page must not stop the host.
    const std::string Mode = Lower(HeaderValue(Request.Headers, "Sec-Fetch-Mode"));
    if (Mode == "navigate" || Mode == "no-cors") {
      Response.Status = 403;
      return;
    }
    StopHttpHost();
  } else if (Path == "/status") {
    // Answers in the reason phrase only and never enters the gate, so it works while a replay is
    // running.
    Response.Reason = "{\"status\": true}";
  }
}

std::string THostEndpoint::KeepLaterStep(const TJSONObject& Jo, const std::string& Body) {
  const TJSONObjectHelper H(&Jo);
  // A "Wait" step asks again as it is; any other step's snapshot must not be lost.
  if (Jo.is_object() && StrToAddinStep(H.Get_ValueS(u"step")) != stpWait) {
    TKeptStep Step{WToUtf8(H.Get_ValueS(u"id")), WToUtf8(H.Get_ValueS(u"docid")), Body};
    std::lock_guard<std::mutex> Lock(FKeptLock);
    // A repeated step replaces the earlier one, so only the latest body is kept for a command.
    // Removing it first also means a full list of 4 drops its oldest entry only for a new command:
    // a repeat goes from 4 to 3 and back to 4. Ids are compared as sent, letter case included.
    std::erase_if(FKept, [&Step](const TKeptStep& K) { return K.Id == Step.Id && K.DocId == Step.DocId; });
    if (FKept.size() == kMaxKeptSteps) FKept.pop_front();
    FKept.push_back(std::move(Step));
  }
  return WaitReply(Jo);
}

std::optional<std::string> THostEndpoint::TakeKeptStep(const TJSONObject& Jo) {
  std::lock_guard<std::mutex> Lock(FKeptLock);
  if (FKept.empty() || !Jo.is_object()) return std::nullopt;
  const TJSONObjectHelper H(&Jo);
  if (H.Get_ValueS(u"command") != u"clicked") return std::nullopt;
  const std::string Id = WToUtf8(H.Get_ValueS(u"id")), DocId = WToUtf8(H.Get_ValueS(u"docid"));
  const auto Kept =
      std::find_if(FKept.begin(), FKept.end(), [&](const TKeptStep& K) { return K.Id == Id && K.DocId == DocId; });
  if (Kept == FKept.end()) return std::nullopt;
  // Any "clicked" step of the command uses up the kept one, but only a "Wait" step gets its body
  // back; another step runs itself instead.
  const bool Polls = StrToAddinStep(H.Get_ValueS(u"step")) == stpWait;
  std::optional<std::string> Taken;
  // The body has to be moved out before the erase, which invalidates Kept.
  if (Polls) Taken = std::move(Kept->Body);
  // A new start of the command forgets what it left waiting.
  FKept.erase(Kept);
  return Taken;
}

std::string THostEndpoint::CommandParse(const WString& Cmd, bool HttpCall) {
  return CommandParse(Cmd, Cmd.empty() ? TJSONObject() : ParseJSON(WToUtf8(Cmd)), HttpCall);
}

std::string THostEndpoint::CommandParse(const WString& Cmd, TJSONObject Parsed, bool HttpCall) {
  TNetMode& N = NetMode();
  // Remembered so that the end of this method can tell whether this request set the flag or it was
  // set before.
  const bool FormWasSet = N.FShowForm;
  N.SetRequestContent(Cmd, std::move(Parsed));
  DbgInfo(u"RequestContent", kHostTag);
  DbgInfo(Cmd, kHostTag);
  // The protocol object has parsed the request already (an empty text it leaves alone).
  if (Cmd.empty() || !N.FRequestJo) {
    TJSONObject Reply = TJSONObject::object();
    Reply["success"] = false;
    Reply["info"] = "Unable to parse the request data";
    if (HttpCall) N.GetRequest(true);
    return JSONToText(Reply);
  }
  const TJSONObjectHelper H(N.FRequestJo.get());
  const WString Command = H.Get_ValueS(u"command");
  const WString Id = H.Get_ValueS(u"id");
  const WString DocId = H.Get_ValueS(u"docid");
  WString Result;
  // A refused first step skips the handler but still gets a full reply, with the type FormUnClose
  // chose and an empty info.
  if (!FormUnClose(HttpCall)) {
    if (HttpCall && Command == u"clicked") BeginClicked();
    Result = Dispatch(Command, Id);
  }
  TJSONObject& Reply = *N.FResponeJo;
  Reply["success"] = true;
  N.SetRequest(u"type", AddinStepToStr(N.FResponeType));
  N.SetRequest(u"msg", N.FMsg);
  N.SetRequest(u"msgtype", N.FMsgType);
  N.SetRequest(u"command", Command);
  N.SetRequest(u"id", Id);
  N.SetRequest(u"docid", DocId);
  N.SetRequest(u"info", Result);
  // The replay is marked due while this request still holds the gate, so the next request let in
  // already sees it. The replay runs the same text with HttpCall false and therefore cannot arm
  // another one.
  if (HttpCall && !FormWasSet && N.FShowForm) {
    RequestGate().SetReplayDue(CommandOf(DocId, Id));
    FHooks.ArmShowForm(Cmd);
  }
  return N.GetRequest(HttpCall);
}

WString THostEndpoint::Dispatch(const WString& Command, const WString& Id) {
  if (Command == u"clicked") return KVWOnButtonClicked(Id);
  if (Command == u"label") return KVWOnGetLabel(Id);
  if (Command == u"supertip") return KVWOnGetSupertip(Id);
  if (Command == u"enabled") return u"-1";
  if (Command == u"menu") return KVWOnGetMenuContent(Id);
  if (Command == u"count") return IntToStr(KVWOnGetItemCount(Id));
  if (Command == u"index" || Command == u"clipboard") return IntToStr(KVWOnGetItemIndex(Id));
  if (Command == u"stop") return StopHttpHost();
  // An unknown command does nothing, yet CommandParse still reports success, with an empty info.
  return WString();
}

bool THostEndpoint::FormUnClose(bool HttpCall) {
  if (!HttpCall) return false;
  TNetMode& N = NetMode();
  if (N.FStep != stpCommand) return false;
  // Either sign is enough: the flag in the protocol object or the gate's record of a replay due or
  // running.
  if (!N.FShowForm && !RequestGate().ReplayPending()) return false;
  N.FResponeType = stpComplete;
  return true;
}

void THostEndpoint::BeginClicked() {
  TNetMode& N = NetMode();
  const TJSONObjectHelper H(N.FRequestJo.get());
  const std::string Document = DocumentOf(H.Get_ValueS(u"docid"));
  if (N.FStep == stpCommand) {
    // A new command of a replay's document replaces the one the replay ran.
    std::erase_if(FReplayOutputs, [&](const TReplayOutput& O) { return O.Document == Document; });
    // A first step starts with an empty field object; later steps return or go on below without
    // resetting it.
    N.FCurrentFieldJo = std::make_shared<TJSONObject>(TJSONObject::object());
    return;
  }
  // Only the replayed command's own next step takes what its dialog queued.
  const std::string Command = CommandOf(H.Get_ValueS(u"docid"), H.Get_ValueS(u"id"));
  // Clearing goes by document but collecting by the full command, so a step of another command in
  // the same document leaves the output where it is. It is removed once taken and is delivered
  // only once. All this happens before Dispatch, so the output is in place when the handler runs.
  const auto Found = std::find_if(FReplayOutputs.begin(), FReplayOutputs.end(),
                                  [&](const TReplayOutput& O) { return O.Command == Command; });
  if (Found == FReplayOutputs.end()) return;
  TReplayOutput Output = std::move(*Found);
  FReplayOutputs.erase(Found);
  if (!Output.Action.empty()) N.SetRequest(u"Action", &Output.Action);
  N.FMsg = std::move(Output.Msg);
  N.FMsgType = std::move(Output.MsgType);
}

bool THostEndpoint::Replay(const WString& Request) {
  TRequestGate& Gate = RequestGate();
  if (!Gate.TryEnter()) return false;
  Gate.BeginReplay();
  try {
    CommandParse(Request, false);
  } catch (const std::exception& E) {
    // The exception stops here so that the steps below still run; otherwise the gate would stay
    // busy and later requests would wait on it.
    DbgInfo(u"error: replay: " + MessageOf(E), kHostTag);
  }
  // Has to come before GetRequest, which drops the reply that the queued actions are copied from.
  // EndReplay comes before Leave, so no request gets in between and finds the replay still marked
  // as running; steps woken by EndReplay wait for Leave.
  KeepReplayOutput();
  TNetMode& N = NetMode();
  N.GetRequest(true);
  if (N.FShowForm) N.SetShowFormEnd(false);
  Gate.EndReplay();
  Gate.Leave();
  return true;
}

// The replay's own reply pairs are dropped; its document actions and message
// wait for the command's next step.
void THostEndpoint::KeepReplayOutput() {
  TNetMode& N = NetMode();
  TReplayOutput Output;
  const TJSONObjectHelper H(N.FRequestJo.get());
  Output.Document = DocumentOf(H.Get_ValueS(u"docid"));
  Output.Command = CommandOf(H.Get_ValueS(u"docid"), H.Get_ValueS(u"id"));
  if (TJSONObject* Action = TJSONObjectHelper(N.FResponeJo.get()).Get_ValueO(u"Action")) Output.Action = *Action;
  Output.Msg = N.FMsg;
  Output.MsgType = N.FMsgType;
  // Removing the document's earlier entry first keeps one per document, and at 16 entries only a
  // new document pushes out the oldest, at the front.
  std::erase_if(FReplayOutputs, [&](const TReplayOutput& O) { return O.Document == Output.Document; });
  if (FReplayOutputs.size() == kMaxReplayOutputs) FReplayOutputs.erase(FReplayOutputs.begin());
  FReplayOutputs.push_back(std::move(Output));
}

}  // namespace zv
