// Replies of the writer service, served in the process to the host's client
// of it: the input is the body of every reply but the current database's, its
// first byte picking the request. Whatever the body, a request ends with a
// result or with one of the errors the client states; a selection that reads
// holds one reference of that database per record of the reply.
#include "core/protocol/json_helper.h"
#include "core/runtime/exceptions.h"
#include "core/text/guid_text.h"
#include "fuzz_env.h"
#include "host/net/http_server.h"
#include "host/writer/writer_client.h"
#include "support/test_env.h"

#include <memory>
#include <mutex>
#include <string>

namespace zv {
namespace {

const WString kDB = u"Lib";

// Answers the current database with kDB and every other request with Body.
class TReplies {
 public:
  TReplies()
      : FServer({}, [this](const THttpRequest& Req, THttpResponse& Res) { Answer(Req, Res); },
                [](const WString&, THttpResponse&) {}) {
    FServer.Start();
  }
  uint16_t Port() const { return FServer.Port(); }
  void SetBody(std::string Body) {
    std::lock_guard<std::mutex> Guard(FLock);
    FBody = std::move(Body);
  }

 private:
  void Answer(const THttpRequest& Req, THttpResponse& Res) {
    if (Req.Path.ends_with("/db/current")) {
      Res.Body = R"({"data":"Lib"})";
      return;
    }
    std::lock_guard<std::mutex> Guard(FLock);
    Res.Body = FBody;
  }

  std::mutex FLock;
  std::string FBody;
  THttpServer FServer;
};

struct TClient {
  TClient() : Manager(Replies.Port()) {
    fuzz::DataFile("Config/TranslatedZVFields.dat", test::ReadFixture("writer/TranslatedZVFields.txt"), true);
    fuzz::DataFile("Config/TranslatedZVTemplate.dat", test::ReadFixture("writer/TranslatedZVTemplate.txt"), true);
    // The search reads its record from the database of the last selection.
    Replies.SetBody(R"({"data":[]})");
    Manager.GetSelectedReferences();
  }
  TReplies Replies;
  THostManager Manager;
};

// A reference as a citation keeps it: its database and its record's GUID.
TItemPtr<TFmtReference> Cited() {
  TItemPtr<TFmtReference> Ref = MakeItem<TFmtReference>();
  Ref->DBUID = kDB;
  Ref->SetUID(WideStringToGUID(u"0E1D7A2B-3C4D-4E5F-8A9B-0C1D2E3F4A5B"));
  return Ref;
}

// The records of a reply's "data" array; -1 when there is none.
int64_t RecordCount(const std::string& Body) {
  const TJSONObject Reply = ParseJSON(Body);
  if (!Reply.is_object() || !Reply.contains("data") || !Reply["data"].is_array()) return -1;
  return static_cast<int64_t>(Reply["data"].size());
}

void Ask(TClient& C, uint8_t Request, const std::string& Body) {
  switch (Request % 6) {
    case 0:
      C.Manager.GetReferenceSelectionCount();
      break;
    case 1: {
      const TFmtReferences& Refs = C.Manager.GetSelectedReferences();
      if (Refs.Count() != RecordCount(Body)) __builtin_trap();
      for (int32_t I = 0; I < Refs.Count(); ++I)
        if (Refs.Items(I)->DBUID != kDB) __builtin_trap();
      break;
    }
    case 2:
      C.Manager.GetReferenceField(*Cited(), Request & 0x80 ? u"_abstract" : u"title");
      break;
    case 3:
      C.Manager.UpdateReference(*Cited());
      break;
    case 4:
      C.Manager.EditReference(*Cited());
      break;
    default:
      C.Manager.FindSpecReference(u"Smith", u"A title", 2020);
      break;
  }
}

}  // namespace

void fuzz::Run(const uint8_t* Data, size_t Size) {
  if (Size == 0) return;
  static TClient Client;
  const std::string Body(fuzz::Bytes(Data + 1, Size - 1));
  Client.Replies.SetBody(Body);
  try {
    Ask(Client, Data[0], Body);
  } catch (const EKV&) {
    // not started, an invalid cast, a missing member, a number that does not fit
  }
}

}  // namespace zv
