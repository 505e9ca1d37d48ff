#pragma once
// The scripted add-in client: a stand-in for the office suite's JavaScript
// add-in and its open document. It posts ribbon queries and the steps of each
// command to the host over HTTP with the snapshot of its document, checks every
// reply, and carries out the reply's document actions on its document.
// A client serves one thread at a time; a second client can ask the ribbon
// while the first waits for a dialog.

#include "addin_client/addin_document.h"
#include "addin_client/peer_json.h"

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zv::addin {

struct TClientSettings {
  std::string Address = "127.0.0.1";  // an IPv4 or IPv6 address as text
  uint16_t Port = 7799;
  std::string DocId = "1";
  // Where the host writes the paste file "temp.rtf"; empty: "$HOME/ZorvikWpsAddin/".
  std::string DataRoot;
  // For the connect, for sending and for each read; a step that waits for a
  // dialog gets its reply within it.
  std::chrono::milliseconds Timeout{30000};
  // Between two "Wait" requests, and how many of them one command may send.
  std::chrono::milliseconds PollInterval{100};
  int MaxPolls = 600;
  // Keeps one connection for its requests while the host keeps it, as a
  // browser's fetch does; otherwise every request goes on a new connection
  // and asks for it to be closed.
  bool KeepAlive = false;
};

struct THttpAnswer {
  int Status = 0;
  std::string ContentType;
  std::string Body;
};

struct TExchange {
  TJson Request, Reply;
  // From sending the request to the end of its reply.
  std::chrono::steady_clock::duration RoundTrip{};
};

// What one command did.
struct TCommandRun {
  std::vector<TExchange> Exchanges;
  bool Cancelled = false;  // a confirmation was answered no: the command stopped there

  // {"steps": the requests' steps, "types": the replies' types, "msg" and
  // "msgtype" of the last reply, "cancelled"}.
  TJson Summary() const;
};

class TAddinClient {
 public:
  // Raises EAddinClient when Settings.Address is no IP address.
  explicit TAddinClient(TClientSettings Settings, TAddinDocument Document = TAddinDocument());
  ~TAddinClient();
  TAddinClient(const TAddinClient&) = delete;
  TAddinClient& operator=(const TAddinClient&) = delete;

  TAddinDocument& Document() { return FDocument; }
  const TAddinDocument& Document() const { return FDocument; }
  // Called with the text of every request and of its reply, before the reply is checked.
  void SetObserver(std::function<void(const std::string& Request, const std::string& Reply)> Observer);

  // Runs the ribbon command of ControlId ("ZV.InsertCitation") from its
  // "Command" step on, sending the step each reply names, until a reply says
  // "Complete" or "String". The steps "DocInfo", "CurrentField" and
  // "CurrentBibUID" carry the document's snapshot. Every reply's actions are
  // carried out and its message shown; each "Confirm" message takes the next
  // answer of Confirms, and a no ends the command. Raises EAddinClient, naming
  // the command and step, for an unreachable host, a reply off the protocol,
  // an action the document cannot carry out, a "Confirm" beyond Confirms or an
  // answer left over, a step asked for twice in a row ("Wait" and "Output"
  // aside), an "Output" step answered "Output" without a paste item, or more
  // "Wait" steps than the settings allow.
  TCommandRun Click(const std::string& ControlId, const std::vector<bool>& Confirms = {});
  // A ribbon query ("label", "supertip", "menu", "count", "enabled", "index",
  // "clipboard", "stop"); answers its "info". Raises EAddinClient as Click
  // does, and for a reply with document actions or a type other than "String".
  std::string Query(const std::string& Command, const std::string& ControlId = "");
  // Posts Body as it stands and answers what came back, unchecked. Raises
  // EAddinClient only when no HTTP reply came.
  THttpAnswer PostRaw(const std::string& Body);

 private:
  struct TConnection;

  TJson Exchange(const TJson& Request);
  // One exchange on the connection in FConnection; false when a Reused one
  // turned out closed before the reply began.
  bool Send(boost::beast::http::request<boost::beast::http::string_body>& Req, bool Reused, THttpAnswer& Answer);
  void CheckStep(const std::string& ControlId, const std::string& Step, const TJson& Reply) const;
  void CheckPasteFile(const TJson& Paste) const;

  TClientSettings FSettings;
  std::string FDataRoot;
  std::unique_ptr<TConnection> FConnection;
  std::chrono::steady_clock::duration FLastRoundTrip{};
  TAddinDocument FDocument;
  std::function<void(const std::string&, const std::string&)> FObserver;
};

}  // namespace zv::addin
