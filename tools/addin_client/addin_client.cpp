/*
 * Plays the add-in's side of a command as a loop of HTTP posts. Click builds the request for the
 * current step, Exchange sends it through PostRaw and Send and checks the reply's form, CheckStep
 * holds the reply against the step, the document carries out the actions, and the reply's type
 * becomes the next step. Each network operation is started asynchronously to give it a deadline,
 * then run to its end before the next one starts. Requests share one kept stream and its read
 * buffer, and failures are raised as EAddinClient.
 */
#include "addin_client/addin_client.h"

#include "addin_client/reply_check.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <thread>
#include <utility>

namespace zv::addin {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

// The steps whose request carries the document's snapshot.
constexpr std::array<std::string_view, 3> kSnapshotSteps = {"DocInfo", "CurrentField", "CurrentBibUID"};
// The host may put a reply of up to 8 KiB into the reason phrase as well.
constexpr uint32_t kHeaderLimit = 64 * 1024;

bool IsSnapshotStep(std::string_view Step) {
  return std::find(kSnapshotSteps.begin(), kSnapshotSteps.end(), Step) != kSnapshotSteps.end();
}

// "ZV.StyleMenu.2" is the command "StyleMenu".
std::string CommandOf(const std::string& ControlId) {
  const std::string Rest = ControlId.starts_with("ZV.") ? ControlId.substr(3) : ControlId;
  // Without a further dot find gives npos and the whole rest stays, so "ZV.StyleMenu" is
  // "StyleMenu" too.
  return Rest.substr(0, Rest.find('.'));
}

// The lines of a text split at CR, LF or CR LF; a last line break starts no line.
std::vector<std::string_view> Lines(std::string_view Text) {
  std::vector<std::string_view> Out;
  size_t Start = 0;
  while (Start < Text.size()) {
    const size_t End = std::min(Text.find_first_of("\r\n", Start), Text.size());
    Out.push_back(Text.substr(Start, End - Start));
    // "a\r\n\nb" gives "a", "" and "b": the first break takes two characters, the second one. At
    // the end of the text the comparison sees an empty rest, and the step of one ends the loop.
    Start = End + (Text.compare(End, 2, "\r\n") == 0 ? 2 : 1);
  }
  return Out;
}

std::string DefaultDataRoot() {
  const char* Home = std::getenv("HOME");
  return std::string(Home == nullptr ? "" : Home) + "/ZorvikWpsAddin/";
}

// The reference points into Reply, so Reply must outlive it; Click copies the texts because it
// moves the reply away afterwards.
const std::string& TextOf(const TJson& Reply, const char* Name) { return Reply[Name].get_ref<const std::string&>(); }

}  // namespace

struct TAddinClient::TConnection {
  tcp::endpoint Peer;
  std::string Host;  // the Host field: "address:port"
  // Declared before Kept, so that it is destroyed after the stream that runs on it.
  net::io_context Ioc;
  // The connection the host kept after the last reply, with what came beyond it.
  std::optional<beast::tcp_stream> Kept;
  beast::flat_buffer KeptBuffer;

  // Runs the one pending operation; raises when it failed.
  void Run(const beast::error_code& Ec, std::string_view What) {
    // Ec is a reference that the pending handler fills, so it is read only after run has returned.
    // With nothing pending, as after Send has run an operation itself, this call merely turns an
    // error in Ec into an exception.
    Ioc.run();
    // A context that ran out of work counts as stopped; without the restart the next run would
    // return at once and its handler would not be called.
    Ioc.restart();
    if (!Ec) return;
    const std::string Why = Ec == beast::error::timeout ? std::string("timed out") : Ec.message();
    throw EAddinClient("cannot " + std::string(What) + " the host at " + Host + ": " + Why);
  }
};

TJson TCommandRun::Summary() const {
  TJson Steps = TJson::array(), Types = TJson::array();
  for (const TExchange& Step : Exchanges) {
    Steps.push_back(Step.Request["step"]);
    Types.push_back(Step.Reply["type"]);
  }
  TJson Out = TJson::object();
  Out["steps"] = std::move(Steps);
  Out["types"] = std::move(Types);
  Out["msg"] = Exchanges.empty() ? TJson("") : Exchanges.back().Reply["msg"];
  Out["msgtype"] = Exchanges.empty() ? TJson("") : Exchanges.back().Reply["msgtype"];
  Out["cancelled"] = Cancelled;
  return Out;
}

TAddinClient::TAddinClient(TClientSettings Settings, TAddinDocument Document)
    : FSettings(std::move(Settings)), FConnection(std::make_unique<TConnection>()), FDocument(std::move(Document)) {
  beast::error_code Ec;
  const net::ip::address Address = net::ip::make_address(FSettings.Address, Ec);
  if (Ec) throw EAddinClient("not an IP address: " + FSettings.Address);
  FConnection->Peer = tcp::endpoint(Address, FSettings.Port);
  // An IPv6 address has colons of its own, so it needs brackets before the port: "::1" with port
  // 7799 becomes "[::1]:7799".
  FConnection->Host = (Address.is_v6() ? "[" + Address.to_string() + "]" : Address.to_string()) + ":" +
                      std::to_string(FSettings.Port);
  FDataRoot = FSettings.DataRoot.empty() ? DefaultDataRoot() : FSettings.DataRoot;
  // CheckPasteFile appends "temp.rtf" directly and compares the path as text, so the slash has to
  // be there.
  if (!FDataRoot.ends_with('/')) FDataRoot += '/';
}

TAddinClient::~TAddinClient() = default;

void TAddinClient::SetObserver(std::function<void(const std::string&, const std::string&)> Observer) {
  FObserver = std::move(Observer);
}

TCommandRun TAddinClient::Click(const std::string& ControlId, const std::vector<bool>& Confirms) {
  TCommandRun Run;
  size_t Answered = 0;
  int Polls = 0;
  std::string Step = "Command";
  // Step changes only at the end of a round, so the handler below names the step at which the
  // error arose.
  try {
    for (;;) {
      TJson Request = TJson::object();
      Request["command"] = "clicked";
      Request["id"] = ControlId;
      Request["docid"] = FSettings.DocId;
      Request["step"] = Step;
      if (IsSnapshotStep(Step)) Request["data"] = FDocument.Snapshot();
      TJson Reply = Exchange(Request);
      CheckStep(ControlId, Step, Reply);
      // The actions are carried out before the message is shown and an answer taken, so a no does
      // not undo the actions of the reply that asked.
      if (Reply.contains("Action")) FDocument.Apply(Reply["Action"]);
      const std::string Type = TextOf(Reply, "type");
      const std::string Msg = TextOf(Reply, "msg");
      const std::string MsgType = TextOf(Reply, "msgtype");
      if (!Msg.empty()) FDocument.Show({Msg, MsgType});
      const bool Ends = Type == "Complete" || Type == "String";
      Run.Exchanges.push_back({std::move(Request), std::move(Reply), FLastRoundTrip});
      // The exchange is already recorded, so a cancelled run still lists the reply that asked.
      // This comes before the test of Ends: a closing "Complete" reply with a "Confirm" message
      // takes an answer too.
      if (MsgType == "Confirm") {
        if (Answered == Confirms.size())
          throw EAddinClient("the host asks to confirm \"" + Msg + "\" and no answer is left");
        if (!Confirms[Answered++]) {
          Run.Cancelled = true;
          return Run;
        }
      }
      if (Ends) break;
      if (Type == "Wait") {
        // Counts the "Wait" replies of the whole command, not just those in a row; with MaxPolls
        // at 600 the 601st raises.
        if (++Polls > FSettings.MaxPolls)
          throw EAddinClient("the host still answers \"Wait\" after " + std::to_string(FSettings.MaxPolls) + " polls");
        // The first "Wait" reply is followed up at once; the pause comes only when a "Wait"
        // request was itself answered "Wait".
        if (Step == "Wait") std::this_thread::sleep_for(FSettings.PollInterval);
      }
      Step = Type;
    }
    // Three answers for a command that asked once leave two unused, which raises. A cancelled run
    // has returned before this and may leave answers over.
    if (Answered < Confirms.size())
      throw EAddinClient("the command ended with " + std::to_string(Confirms.size() - Answered) +
                         " confirmation answers unused");
  } catch (const EAddinClient& E) {
    throw EAddinClient(ControlId + " at the step \"" + Step + "\": " + E.what());
  }
  return Run;
}

std::string TAddinClient::Query(const std::string& Command, const std::string& ControlId) {
  TJson Request = TJson::object();
  Request["command"] = Command;
  Request["id"] = ControlId;
  Request["docid"] = FSettings.DocId;
  try {
    const TJson Reply = Exchange(Request);
    // A query leaves the document as it is: actions in its reply are refused, not carried out.
    if (Reply.contains("Action")) throw EAddinClient("the reply carries document actions");
    if (Reply["type"] != "String") throw EAddinClient("the reply type is " + JsonText(Reply["type"]) + ", not \"String\"");
    return Reply["info"].get<std::string>();
  } catch (const EAddinClient& E) {
    throw EAddinClient("the query \"" + Command + "\" of \"" + ControlId + "\": " + E.what());
  }
}

THttpAnswer TAddinClient::PostRaw(const std::string& Body) {
  TConnection& C = *FConnection;
  http::request<http::string_body> Req{http::verb::post, "/", 11};
  Req.set(http::field::host, C.Host);
  Req.set(http::field::content_type, "application/json");
  if (!FSettings.KeepAlive) Req.set(http::field::connection, "close");
  Req.body() = Body;
  // Sets the content length from the body, so it has to follow the assignment of the body.
  Req.prepare_payload();
  THttpAnswer Answer;
  // A kept connection the host has closed meanwhile fails before any byte of
  // the reply; the request then goes again on a new one, as a browser does.
  if (C.Kept && Send(Req, true, Answer)) return Answer;
  C.Kept.emplace(C.Ioc);
  // Bytes left from the previous connection would otherwise be parsed as the start of the new
  // reply.
  C.KeptBuffer.clear();
  beast::error_code Ec;
  C.Kept->expires_after(FSettings.Timeout);
  C.Kept->async_connect(C.Peer, [&Ec](const beast::error_code& E) { Ec = E; });
  C.Run(Ec, "connect to");
  // The result needs no test: with Reused false, Send either returns true or raises.
  Send(Req, false, Answer);
  return Answer;
}

bool TAddinClient::Send(http::request<http::string_body>& Req, bool Reused, THttpAnswer& Answer) {
  TConnection& C = *FConnection;
  beast::tcp_stream& Stream = *C.Kept;
  // Whatever fails leaves no connection behind.
  struct TDropUnlessKept {
    std::optional<beast::tcp_stream>& Stream;
    bool Keep = false;
    // Runs on early returns and exceptions as well; Keep turns true only once a whole reply has
    // been read. After Send has returned false, Kept is therefore empty.
    ~TDropUnlessKept() {
      if (!Keep) Stream.reset();
    }
  } Drop{C.Kept};
  beast::error_code Ec;
  Stream.expires_after(FSettings.Timeout);
  http::async_write(Stream, Req, [&Ec](const beast::error_code& E, size_t) { Ec = E; });
  // Run by hand instead of through C.Run, because a failure on a reused connection must return
  // false, not raise.
  C.Ioc.run();
  C.Ioc.restart();
  if (Ec && Reused) return false;
  C.Run(Ec, "send to");

  http::response_parser<http::string_body> Parser;
  Parser.header_limit(kHeaderLimit);
  Parser.body_limit(std::numeric_limits<uint64_t>::max());
  while (!Parser.is_done()) {
    // The deadline starts anew for each read, so a long reply that keeps arriving may take longer
    // than Timeout in total.
    Stream.expires_after(FSettings.Timeout);
    http::async_read_some(Stream, C.KeptBuffer, Parser, [&Ec](const beast::error_code& E, size_t) { Ec = E; });
    C.Ioc.run();
    C.Ioc.restart();
    const bool Closed = Ec == http::error::end_of_stream || Ec == net::error::connection_reset || Ec == net::error::eof;
    // Once a part of the reply has been parsed, a closed connection is an error, not a reason to
    // send again. A timeout raises as well: the host may still be working on the request, and a
    // second one could carry out the step twice.
    if (Reused && Closed && !Parser.got_some()) return false;
    C.Run(Ec, "read from");
  }
  http::response<http::string_body>& Res = Parser.get();
  Drop.Keep = FSettings.KeepAlive && Res.keep_alive();
  // The host closes first, as it said it would: the closed connection's port
  // then stays with the host, not with this client.
  if (!Res.keep_alive()) {
    std::array<char, 512> Rest;
    Stream.expires_after(std::chrono::seconds(2));
    // Ec is clear here, as C.Run would have raised. What still arrives is thrown away until the
    // host closes, a read fails or the two seconds are over; none of these spoils the reply
    // already read.
    while (!Ec) {
      Stream.async_read_some(net::buffer(Rest), [&Ec](const beast::error_code& E, size_t) { Ec = E; });
      C.Ioc.run();
      C.Ioc.restart();
    }
  }
  Answer.Status = static_cast<int>(Res.result_int());
  Answer.ContentType = std::string(Res[http::field::content_type]);
  Answer.Body = std::move(Res.body());
  return true;
}

TJson TAddinClient::Exchange(const TJson& Request) {
  const std::string Text = JsonText(Request);
  const auto Sent = std::chrono::steady_clock::now();
  const THttpAnswer Answer = PostRaw(Text);
  FLastRoundTrip = std::chrono::steady_clock::now() - Sent;
  if (FObserver) FObserver(Text, Answer.Body);
  // Checked before parsing, so that an error page is reported by its HTTP status and not as
  // malformed JSON.
  if (Answer.Status != 200) throw EAddinClient("the host answered HTTP " + std::to_string(Answer.Status));
  // Only the beginning is compared, so a parameter such as "; charset=utf-8" may follow.
  if (!Answer.ContentType.starts_with("application/json"))
    throw EAddinClient("the reply's content type is \"" + Answer.ContentType + "\", not JSON");
  TJson Reply = ParseStrict(Answer.Body, "the reply");
  CheckReply(Reply, Request);
  return Reply;
}

// What the steps of a command owe each other, beyond the form of one reply.
void TAddinClient::CheckStep(const std::string& ControlId, const std::string& Step, const TJson& Reply) const {
  const std::string& Type = TextOf(Reply, "type");
  // "Wait" repeats while polling and "Output" while there is more to paste. Only a direct repeat
  // is caught: a reply may ask again for a step that came earlier.
  if (Type == Step && Type != "Wait" && Type != "Output")
    throw EAddinClient("the reply asks for the step \"" + Step + "\" again");
  const auto Action = Reply.find("Action");
  const bool Acts = Action != Reply.end();
  // Points into Reply; null when the reply has no actions or none of them is a paste.
  const TJson* Paste = Acts && Action->contains("Paste") ? &(*Action)["Paste"] : nullptr;
  if (Step == "Output" && Type == "Output" && Paste == nullptr)
    throw EAddinClient("an \"Output\" step is answered \"Output\" without a paste item");
  if (Paste != nullptr && Type != "Output" && Type != "Complete")
    throw EAddinClient("a paste item comes with the reply type \"" + Type + "\"");
  // The control's suffix does not matter: "ZV.RemoveFields.1" counts as RemoveFields.
  const bool Removing = CommandOf(ControlId) == "RemoveFields";
  if (!Removing && ((Paste != nullptr && Paste->contains("removefield")) || (Acts && Action->contains("RemoveFields"))))
    throw EAddinClient("field codes are removed by a command other than RemoveFields");
  if (Paste != nullptr) CheckPasteFile(*Paste);
}

// The add-in pastes the file; it must hold the item's text, line by line.
void TAddinClient::CheckPasteFile(const TJson& Paste) const {
  const std::string File = FDataRoot + "temp.rtf";
  // The paths are compared as text before anything is opened, so another spelling of the same path
  // is refused.
  if (Paste["file"] != File) throw EAddinClient("the paste file is " + JsonText(Paste["file"]) + ", not \"" + File + "\"");
  std::ifstream In(File, std::ios::binary);
  if (!In) throw EAddinClient("cannot read the paste file \"" + File + "\"");
  const std::string Content{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  // Comparing by lines ignores the kind of line break and one at the end: "a\nb" matches
  // "a\r\nb\r\n". Click calls this check before the document applies the reply, so a mismatch
  // leaves the document unchanged.
  if (Lines(Content) != Lines(TextOf(Paste, "text")))
    throw EAddinClient("the paste file does not hold the text of the paste item " + JsonText(Paste["code"]));
}

}  // namespace zv::addin
