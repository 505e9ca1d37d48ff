#pragma once
// A stand-in for the host in the add-in client's tests: answers each POST with
// the next of its canned answers, made from the request, and keeps the requests.

#include "addin_client/peer_json.h"
#include "host/net/http_server.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace zv::addin::test {

using TAnswer = std::function<std::string(const TJson& Request)>;

// The paste file under the test's HOME, where the client looks for it.
inline std::string PasteFile() { return std::string(std::getenv("HOME")) + "/ZorvikWpsAddin/temp.rtf"; }

// A paste item of RTF as the host hands it out.
inline TJson PasteItem(std::string Code, std::string Text, bool FootNode = false, bool RemoveField = false) {
  TJson Item = TJson::object();
  Item["code"] = std::move(Code);
  Item["text"] = std::move(Text);
  Item["isrtf"] = true;
  Item["footnode"] = FootNode;
  Item["file"] = PasteFile();
  if (RemoveField) Item["removefield"] = true;
  return Item;
}

// A reply as the host writes it: Action (unless null) first, then the eight
// members with the request's "command", "id" and "docid". The paste file gets
// the text of the paste item, as the host writes it.
inline TAnswer Reply(std::string Type, TJson Action = nullptr, std::string Msg = "", std::string MsgType = "",
                     std::string Info = "") {
  return [=](const TJson& Request) {
    TJson Out = TJson::object();
    if (!Action.is_null()) {
      if (Action.contains("Paste"))
        std::ofstream(PasteFile(), std::ios::binary | std::ios::trunc) << Action["Paste"]["text"].get<std::string>() << '\n';
      Out["Action"] = Action;
    }
    Out["success"] = true;
    Out["type"] = Type;
    Out["msg"] = Msg;
    Out["msgtype"] = MsgType;
    for (const char* Echoed : {"command", "id", "docid"}) Out[Echoed] = Request.value(Echoed, "");
    Out["info"] = Info;
    return Out.dump();
  };
}

// The same text whatever the request.
inline TAnswer Raw(std::string Text) {
  return [Text = std::move(Text)](const TJson&) { return Text; };
}

class TCannedHost {
 public:
  explicit TCannedHost(std::vector<TAnswer> Answers)
      : FAnswers(std::move(Answers)),
        FServer({}, [this](const THttpRequest& Req, THttpResponse& Res) { Handle(Req, Res); },
                [](const WString&, THttpResponse& Res) { Res.Status = 500; }) {
    FServer.Start();
  }

  uint16_t Port() const { return FServer.Port(); }
  std::vector<TJson> Requests() const {
    std::lock_guard<std::mutex> Lock(FLock);
    return FRequests;
  }

 private:
  // Runs out of answers with status 500.
  void Handle(const THttpRequest& Req, THttpResponse& Res) {
    std::lock_guard<std::mutex> Lock(FLock);
    FRequests.push_back(TJson::parse(Req.Body));
    if (FRequests.size() > FAnswers.size()) {
      Res.Status = 500;
      return;
    }
    Res.Headers = {{"Content-Type", "application/json; charset=UTF-8"}};
    Res.Body = FAnswers[FRequests.size() - 1](FRequests.back());
    // As the host does: the reply stands in the reason phrase too while it is short.
    if (Res.Body.size() <= kReasonLimit) Res.Reason = Res.Body;
  }

  static constexpr size_t kReasonLimit = 8 * 1024;

  mutable std::mutex FLock;
  std::vector<TAnswer> FAnswers;
  std::vector<TJson> FRequests;
  THttpServer FServer;
};

}  // namespace zv::addin::test
