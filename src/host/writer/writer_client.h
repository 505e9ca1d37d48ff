#pragma once
// THostManager: the host's client of the reference manager's writer service.
// It reads the selection and stored records, asks for the record editor and
// the search window, and opens the style browser through the chooser that the
// GUI installs. Not thread-safe beyond the HTTP client's own lock: the request
// steps keep the connection threads and the GUI thread apart.

#include "core/protocol/json_helper.h"
#include "document/services/host_manager.h"
#include "host/net/http_client.h"
#include "host/writer/writer_service.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

// A request that cannot be written from the reference's data (an empty path
// segment, a control character in it), or a reply without a member it needs.
class EWriterServiceError : public EKV {
 public:
  using EKV::EKV;
};

// Shows the style browser and answers the chosen style's name, empty when none.
using TStyleChooser = std::function<WString()>;
// The GUI installs its browser at start-up; until then no style is chosen.
void SetStyleChooser(TStyleChooser Chooser);

// Every GET that fails (no answer within the time-outs, an HTTP error status, a
// reply that is not JSON) raises the warning "KivrelWeb is not started. Please
// start it first", except Activate, which never fails. A reply of an
// unexpected JSON kind raises EInvalidCast. Reading a record needs the
// field-name map (TranslatedZVFieldsMap) and raises what loading it raises.
class THostManager final : public IHostManager {
 public:
  // Port differs from the service's only in tests.
  explicit THostManager(uint16_t Port = kWriterServicePort);

  // 1, without a request.
  int32_t GetNoteSelectionCount() override { return 1; }
  int32_t GetReferenceSelectionCount() override;
  // Notes are not served on this platform: empty, without a request.
  std::string GetSelectedNoteRTF(int32_t) override { return std::string(); }
  // Without their abstracts, notes and cited texts: GetReferenceField fetches those.
  TFmtReferences& GetSelectedReferences() override;
  void Activate() override;
  // The service is neither started, stopped nor probed: the first request that fails tells.
  void CloseHost() override {}
  // A record the reference manager cannot open is reported in a warning box;
  // Ref is refreshed in either case, and the answer is true.
  bool EditReference(TFmtReference& Ref) override;
  void EnsureHost() override {}
  // The search's POST raises EHttpClientError itself; the record is read from
  // the database of the last GetSelectedReferences.
  TItemPtr<TFmtReference> FindSpecReference(const WString& Author, const WString& Title, int32_t Year) override;
  WString GetReferenceField(const TFmtReference& Ref, const WString& FieldName) override;
  WString SelectStyle() override;
  void ShowSearchWindow(const WString& EditorName) override;
  void StartHost() override {}
  bool UpdateReference(TFmtReference& Ref) override;

 private:
  // GET of the service's Url (encoded, after "/writer"), parsed; raises what
  // the client raises, and EWriterServiceError for a reply that is not JSON.
  TJSONObject FetchJson(std::string_view Url);
  // FetchJson with its failures turned into the not-started warning.
  TJSONObject HostGet(std::string_view Url);
  // The "data" of the reply to the form, nothing when the reply reads "{}".
  std::optional<TJSONObject> HostPost(std::string_view Url, const TFormFields& Fields);
  void GetCurrentDBID();

  THttpClient FHost;
  WString FBaseAddress;  // "http://127.0.0.1:port", for the log
  std::unique_ptr<TFmtReferences> FSelectedReferences;
  WString FDBID;
};

}  // namespace zv
