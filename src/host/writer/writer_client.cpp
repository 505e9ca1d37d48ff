#include "host/writer/writer_client.h"

#include "core/log/debug_log.h"
#include "core/messages/system_ui.h"
#include "core/messages/translation.h"
#include "core/messages/warnings.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "core/text/guid_text.h"
#include "host/net/percent_encoding.h"
#include "host/writer/translated_zv_fields.h"

#include <mutex>
#include <utility>

namespace zv {

namespace {

constexpr char16_t kNotStarted[] = u"KivrelWeb is not started. Please start it first";
constexpr char16_t kCannotEdit[] = u"Fail to locate the record in current database or be modifying  in Zorvik.";

struct TStyleChooserSlot {
  std::mutex Lock;
  TStyleChooser Chooser;
};

TStyleChooserSlot& ChooserSlot() {
  static TStyleChooserSlot S;
  return S;
}

[[noreturn]] void InvalidCast(WStringView What, WStringView Kind) {
  throw EInvalidCast(Format(u"Invalid cast: %s in the writer service's reply is not %s", {What, Kind}));
}

WString Quoted(std::string_view Name) { return u"\"" + Utf8ToW(Name) + u"\""; }

// Member Name of Object (What, for the messages), which must be a JSON object that has it.
const TJSONObject& MemberOf(const TJSONObject& Object, const char* Name, WStringView What = u"the reply") {
  if (!Object.is_object()) InvalidCast(What, u"an object");
  const auto It = Object.find(Name);
  if (It == Object.end()) throw EWriterServiceError(u"The writer service's reply has no " + Quoted(Name));
  return *It;
}

const TJSONObject& DataOf(const TJSONObject& Reply) { return MemberOf(Reply, "data"); }

WString TextOf(const TJSONObject& Value, std::string_view Name) {
  if (!Value.is_string()) InvalidCast(Quoted(Name), u"a text");
  return Utf8ToW(Value.get_ref<const std::string&>());
}

// A reply whose JSON text is "{}": nothing was found.
bool IsNothing(const TJSONObject& Reply) { return Reply.is_object() && Reply.empty(); }

bool HasControlCharacter(WStringView S) {
  for (const char16_t C : S)
    if (C < 0x20 || (C >= 0x7F && C <= 0x9F)) return true;
  return false;
}

// Document data becomes one path segment and never more.
std::string PathSegment(WStringView Value, WStringView What) {
  if (Value.empty())
    throw EWriterServiceError(Format(u"Cannot ask the writer service: the %s is empty", {What}));
  if (HasControlCharacter(Value))
    throw EWriterServiceError(Format(u"Cannot ask the writer service: the %s holds a control character", {What}));
  return PercentEncoded(Value);
}

// The service's form of a GUID: lower case, without braces.
std::string GUIDText(const TGUID& G) { return WToUtf8(AsciiLowerCase(Copy(GUIDToString(G), 2, 36))); }

// "/db/<database>/ref/<GUID>", the GUID in braces where the service asks for them.
std::string RecordPath(WStringView DBID, const TGUID& UID, bool Braced) {
  const std::string Id = GUIDText(UID);
  return "/db/" + PathSegment(DBID, u"database ID") + "/ref/" + (Braced ? "{" + Id + "}" : Id);
}

// One record object as a new reference of database DBID.
TItemPtr<TFmtReference> ParseJsonReference(const WString& DBID, const TJSONObject& Json) {
  if (!Json.is_object()) InvalidCast(u"a record", u"an object");
  const TKVTranslatedZVFieldsMap& Map = TranslatedZVFieldsMap();
  TItemPtr<TFmtReference> Ref = MakeItem<TFmtReference>();
  const auto Key = Json.find("key");
  const WString Kind = Key != Json.end() && !Key->is_null() ? TextOf(*Key, "key") : WString(u"Generic");
  Ref->SetValues(u"template", Map.GetTemplateName(Kind));
  const WString Prefix = Kind + u"_";
  for (const auto& Member : Json.items()) {
    const WString Name = Utf8ToW(Member.key());
    if (Member.value().is_null())
      Ref->SetValues(Name, WString());
    else if (Member.key() == "articleHashId")
      Ref->SetValues(u"uid", TextOf(Member.value(), Member.key()));
    else
      Ref->SetValues(Map.GetTranslatedField(Prefix + Name), TextOf(Member.value(), Member.key()));
  }
  Ref->DBUID = DBID;
  return Ref;
}

}  // namespace

void SetStyleChooser(TStyleChooser Chooser) {
  TStyleChooserSlot& S = ChooserSlot();
  std::lock_guard<std::mutex> Guard(S.Lock);
  S.Chooser = std::move(Chooser);
}

THostManager::THostManager(uint16_t Port)
    : FHost(WriterServiceClientSettings(Port)),
      FBaseAddress(Format(u"http://%s:%d", {Utf8ToW(kWriterServiceAddress), Port})),
      FSelectedReferences(std::make_unique<TFmtReferences>(true, true)) {}

TJSONObject THostManager::FetchJson(std::string_view Url) {
  const std::string Target = std::string(kWriterServicePrefix) + std::string(Url);
  DbgInfo(FBaseAddress + Utf8ToW(Target), u"THostManager.HostGet");
  const THttpReply Reply = FHost.Get(Target);
  TJSONObject Value = ParseJSON(Reply.Body);
  if (Value.is_discarded()) throw EWriterServiceError(u"The writer service's reply is not JSON");
  DbgInfo(Reply.Text(), u"THostManager.HostGet response");
  return Value;
}

TJSONObject THostManager::HostGet(std::string_view Url) {
  try {
    return FetchJson(Url);
  } catch (const EKV&) {
    Warn(_(kNotStarted), iWarm);
  }
}

std::optional<TJSONObject> THostManager::HostPost(std::string_view Url, const TFormFields& Fields) {
  WString Log = Utf8ToW(Url);
  for (const auto& [Name, Value] : Fields) Log += u"\n" + Name + u"=" + Value;
  DbgInfo(Log, u"THostManager.HostPost");
  const THttpReply Reply = FHost.PostForm(std::string(kWriterServicePrefix) + std::string(Url), Fields);
  DbgInfo(Reply.Text(), u"THostManager.HostPost response");
  if (Reply.Body == "{}") return std::nullopt;
  return DataOf(ParseJSON(Reply.Body));
}

int32_t THostManager::GetReferenceSelectionCount() {
  const TJSONObject Reply = HostGet("/ref/selected/count");
  if (!DataOf(Reply).is_number()) InvalidCast(u"\"data\"", u"a number");
  // Raises EConvertError for a fraction or a count beyond 32 bits.
  return TJSONObjectHelper(Reply).Get_ValueI(u"data");
}

void THostManager::GetCurrentDBID() { FDBID = TextOf(DataOf(HostGet("/db/current")), "data"); }

TFmtReferences& THostManager::GetSelectedReferences() {
  GetCurrentDBID();
  const TJSONObject Reply = HostGet("/ref/selected");
  const TJSONObject& Data = DataOf(Reply);
  if (!Data.is_array()) InvalidCast(u"\"data\"", u"an array");
  // Built aside, so that a record that cannot be read leaves no half list.
  auto Refs = std::make_unique<TFmtReferences>(true, true);
  for (const TJSONObject& Record : Data) Refs->AddItem(ParseJsonReference(FDBID, Record).release());
  Refs->ClearHugeItems();
  FSelectedReferences = std::move(Refs);
  return *FSelectedReferences;
}

void THostManager::Activate() {
  try {
    FetchJson("/app/activate");
  } catch (...) {
    // Bringing the reference manager to the front is a courtesy: no failure stops the command.
  }
}

bool THostManager::EditReference(TFmtReference& Ref) {
  const TJSONObject Reply = HostGet(RecordPath(Ref.DBUID, Ref.UID(), true) + "/edit");
  const TJSONObject& Data = DataOf(Reply);
  if (!Data.is_boolean()) InvalidCast(u"\"data\"", u"true or false");
  if (!Data.get<bool>()) {
    DlgWarning(_(kCannotEdit));
    DbgInfo(Ref.ID(), u"failed to edit ref, id: ");
  }
  UpdateReference(Ref);
  return true;
}

TItemPtr<TFmtReference> THostManager::FindSpecReference(const WString& Author, const WString& Title, int32_t Year) {
  TFormFields Fields;
  for (auto& Field : TFormFields{{u"author", Author}, {u"title", Title}, {u"Year", IntToStr(Year)}})
    if (!Field.second.empty()) Fields.push_back(std::move(Field));
  const std::optional<TJSONObject> Found = HostPost("/ref/find", Fields);
  if (!Found || IsNothing(*Found)) return nullptr;
  const TJSONObject& Record = MemberOf(*Found, "data", u"\"data\"");
  const TGUID UID = WideStringToGUID(TextOf(MemberOf(Record, "uid", u"\"data\".\"data\""), "uid"));
  return ParseJsonReference(FDBID, DataOf(HostGet(RecordPath(FDBID, UID, false) + "/fields/NoField")));
}

WString THostManager::GetReferenceField(const TFmtReference& Ref, const WString& FieldName) {
  const TJSONObject Reply =
      HostGet(RecordPath(Ref.DBUID, Ref.UID(), false) + "/fields/" + PathSegment(FieldName, u"field name"));
  if (IsNothing(Reply)) return WString();
  const TJSONObject& Data = DataOf(Reply);
  const WString Prefix = TextOf(MemberOf(Data, "key", u"\"data\""), "key") + u"_";
  const TKVTranslatedZVFieldsMap& Map = TranslatedZVFieldsMap();
  for (const auto& Member : Data.items())
    if (Map.GetTranslatedField(Prefix + Utf8ToW(Member.key())) == FieldName)
      return Member.value().is_null() ? WString() : TextOf(Member.value(), Member.key());
  return WString();
}

WString THostManager::SelectStyle() {
  TStyleChooser Chooser;
  {
    TStyleChooserSlot& S = ChooserSlot();
    std::lock_guard<std::mutex> Guard(S.Lock);
    Chooser = S.Chooser;
  }
  return Chooser ? Chooser() : WString();
}

void THostManager::ShowSearchWindow(const WString&) { HostGet("/ref/search/msword"); }

bool THostManager::UpdateReference(TFmtReference& Ref) {
  const TJSONObject Reply = HostGet(RecordPath(Ref.DBUID, Ref.UID(), false) + "/fields/NoField");
  if (IsNothing(Reply)) return false;
  const TItemPtr<TFmtReference> Stored = ParseJsonReference(Ref.DBUID, DataOf(Reply));
  Ref.Assign(*Stored);
  return true;
}

}  // namespace zv
