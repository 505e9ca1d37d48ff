#include "document/documents/kv_document.h"

#include "core/files/file_utils.h"
#include "core/protocol/field_codes.h"
#include "core/protocol/net_mode.h"
#include "core/runtime/reset_on_exit.h"
#include "document/citations/citation.h"
#include "document/citations/cmt_citation_manager.h"
#include "document/citations/ref_citation_manager.h"
#include "document/documents/base_application.h"
#include "document/editor/ole_document.h"
#include "model/config/cfg_file_info_matrix.h"
#include "model/settings/addin_config.h"

namespace zv {

namespace {

// The system style that stands in while no style is known.
constexpr char16_t kDefaultStyle[] = u"Author-Date";

// The saved position and the update bracket, restored however formatting ends.
class TFormatBracket {
 public:
  explicit TFormatBracket(TKVOleDocument& Doc) : FDoc(Doc) {
    FDoc.BeginUpdate();
    FLocation = FDoc.LocationSave();
  }
  ~TFormatBracket() {
    FDoc.LocationLoad(FLocation);
    FDoc.EndUpdate();
  }
  TFormatBracket(const TFormatBracket&) = delete;
  TFormatBracket& operator=(const TFormatBracket&) = delete;

 private:
  TKVOleDocument& FDoc;
  TKVOleLocation FLocation;
};

// The first citation of Manager whose field has Code; null when none.
TCitation* CitationWithCode(const TCitationManager& Manager, const WString& Code) {
  for (int32_t I = 0; I < Manager.GetCount(); ++I)
    if (Manager.GetItems(I).Field().GetCode() == Code) return &Manager.GetItems(I);
  return nullptr;
}

// Locates the first field of Fields from position Start on that cites UID.
bool LocateFrom(const TKVOleFields& Fields, int32_t Start, const TGUID& UID) {
  auto It = Fields.begin();
  for (int32_t I = 0; I < Start && It != Fields.end(); ++I) ++It;
  for (; It != Fields.end(); ++It)
    if (FieldHasReference(*It, UID)) {
      It->Locate();
      return true;
    }
  return false;
}

}  // namespace

bool FieldHasReference(TKVOleField& Field, const TGUID& UID) {
  const WString Segment = u"</ID><UID>" + GUIDToString(UID) + u"</UID><Title";
  const WString& Data = Field.GetData();
  const size_t At = Data.find(Segment);
  if (At == WString::npos) return false;
  const size_t Next = At + Segment.size();
  return Next < Data.size() && (Data[Next] == u'/' || Data[Next] == u'>');
}

TKVDocument::TKVDocument(TKVBaseApplication& AOwner, std::unique_ptr<TKVOleDocument> AOleDoc)
    : FOwner(AOwner), FOleDoc(std::move(AOleDoc)), FStyle(Create<TFmtStyleConfigFile>()) {
  FCommentSys = Create<TFormatSystem>(*this, NewCitationManager<TCmtCitationManager>);
  FRefSys = Create<TFormatSystem>(*this, NewCitationManager<TRefCitationManager>);
}

TKVDocument::~TKVDocument() = default;

bool TKVDocument::GetLiveFormat() { return FOwner.GetLiveFormat(); }

IKVOleEditorInfo& TKVDocument::GetOleEditorInfo() { return *FOleDoc; }

IProgress* TKVDocument::GetProgress() { return &FOwner; }

void TKVDocument::SetCitationUpdating(bool Value) { FOwner.SetCitationUpdating(Value); }

void TKVDocument::Enumerate(bool AForce) {
  if (FEnumeratedWithinSession) return;
  if (!AForce && GetLiveFormat() && FEnumerated) return;
  FOleDoc->EnumerateAllFields();
  TKVStyleLayer& Layer = FStyle->GetDefaultLayer();
  if (Layer.References.GetGenFootnotes()) FOleDoc->GetFieldExtraPageNumbers(FOleDoc->RefFields().CitationFields());
  if (Layer.Comments.GetGenFootnotes()) FOleDoc->GetFieldExtraPageNumbers(FOleDoc->CommentFields().CitationFields());
  AfterEnumerate();
  // In network mode every reading within a command takes the current snapshot.
  if (!IsNetMode()) {
    FEnumerated = true;
    FEnumeratedWithinSession = true;
  }
}

void TKVDocument::AfterEnumerate() {
  FOleDoc->State().CitationData().BeginReading();
  for (TFormatSystem* System : {FRefSys.get(), FCommentSys.get()}) {
    System->SetOleEditorProp(&FOleDoc->GetOleEditorProp());
    System->AfterEnumerate();
  }
}

bool TKVDocument::HandleBrokenCitation() {
  const bool Result = !FHasBrokenCitation;
  FHasBrokenCitation = false;
  return Result;
}

void TKVDocument::NewSession() {
  FEnumeratedWithinSession = false;
  FHasBrokenCitation = false;
  FOleDoc->NewSession();
  if (GetLiveFormat()) {
    FRefSys->NewSession();
    FCommentSys->NewSession();
  }
}

void TKVDocument::EnumerateForCommand() {
  Enumerate(true);
  HandleBrokenCitation();
}

void TKVDocument::ReplaceStyle(const WString& FileName, WString& Result) {
  // A load that fails leaves the new, partly loaded style in place.
  FStyle = Create<TFmtStyleConfigFile>();
  Result = FStyle->LoadFromFile(FileName);
}

WString TKVDocument::LoadStyle(const WString& AStyleName, bool UpdateOleDoc, bool Reload) {
  WString Result;
  const WString Name = AStyleName.empty() ? FStyle->Name() : AStyleName;
  const TCfgFileInfoMatrix& Styles = CfgFileInfoMatrix(cftStyle);
  bool IsUser = false;
  const bool Found = Styles.FileExists(Name, &IsUser);
  // A style that no folder holds leaves the loaded one in place; only a
  // document without a style takes the system's fallback.
  if (Found || FStyle->Name().empty()) {
    const WString FileName = Found ? Styles.FileName(Name, IsUser) : Styles.FileNameSys(kDefaultStyle);
    const bool Same = AStyleName.empty() ? !FStyle->Name().empty() : AStyleName == FStyle->Name();
    if (Same) {
      const TDateTime T = WideGetFileLastWrite(FileName);
      if (T != FStyleLastWrite || Reload) {
        ReplaceStyle(FileName, Result);
        FStyleLastWrite = T;
      }
    } else if (WideFileExists(FileName)) {
      ReplaceStyle(FileName, Result);
      FStyleLastWrite = WideGetFileLastWrite(FileName);
    }
  }
  FRefSys->DecideEnabled();
  FCommentSys->DecideEnabled();
  if (UpdateOleDoc) FOleDoc->SetStyleName(AStyleName);
  return Result;
}

bool TKVDocument::DoFormat() {
  EnumerateForCommand();
  FRefSys->DoFormatEx();
  FCommentSys->DoFormatEx();
  return true;
}

void TKVDocument::DoOutput() {
  FRefSys->DoOutputEx();
  FCommentSys->DoOutputEx();
}

void TKVDocument::OleFormat() {
  if (FOleDoc->CheckSubDocumentOpened()) return;
  {
    const TFormatBracket Bracket(*FOleDoc);
    const TAnonymousAuthorsRestore Restore(*FRefSys, FCommentSys.get());
    Format();
    FOleDoc->BatchPaste();
  }
  FOleDoc->SetStyleName(FStyle->Name());
}

void TKVDocument::OleInsertCitation(TFmtReferences& References) {
  if (FOleDoc->CheckSubDocumentOpened()) return;
  InsertCitation(References, *FRefSys, WString());
}

void TKVDocument::OleInsertComment(TFmtReferences& References, const WString& Comment) {
  if (FOleDoc->CheckSubDocumentOpened()) return;
  InsertCitation(References, *FCommentSys, Comment);
}

void TKVDocument::InsertCitation(TFmtReferences& References, TFormatSystem& System, const WString& Param) {
  const TKVOleDocumentUpdate Update(*FOleDoc);
  Enumerate(System.CitationMgr().NeedFullFormat());
  HandleBrokenCitation();
  System.DecideEnabled();
  System.ActivateCorrespondingStyleLayerFormatType();
  References.ClearHugeItems();
  if (References.Count() == 0) return;
  const TAnonymousAuthorsRestore Restore(System);
  WString FieldID;
  // A refused insertion (too many references for one field) takes back the
  // field it made: the add-in's document stays as it was.
  const TJSONObject Actions = NetMode().SavedActions();
  try {
    System.CitationMgr().InsertCitation(References, FieldID, Param);
  } catch (...) {
    NetMode().RestoreActions(Actions);
    throw;
  }
  FOleDoc->Touch();
}

// The citation leaves its own manager directly: a field lookup after its
// field was freed would read that field when the document is not read again.
// Without live formatting GetCitation gave the field a second citation
// object; it goes too, or its references would stay in the bibliography.
void TKVDocument::OleDeleteCitation(TCitation& Citation) {
  const TOleFieldType Kind = Citation.Field().FFieldType;
  if (Kind != oftCitation && Kind != oftComment) return FOleDoc->DeleteField(Citation.Field());
  TCitationManager& Manager = (Kind == oftCitation ? FRefSys : FCommentSys)->CitationMgr();
  const WString FieldID = Citation.Field().GetID();
  FOleDoc->DeleteField(Citation.Field());
  Manager.DeleteCitation(Citation);
  Manager.DeleteCitationsOfField(FieldID);
}

void TKVDocument::OleUnformat() {
  if (FOleDoc->CheckSubDocumentOpened()) return;
  EnumerateForCommand();
  FRefSys->Unformat();
  FCommentSys->Unformat();
}

void TKVDocument::OleUpdate() {
  if (FOleDoc->CheckSubDocumentOpened()) return;
  EnumerateForCommand();
  bool Confirmed = false;
  FRefSys->UpdateReferences(Confirmed);
  FCommentSys->UpdateReferences(Confirmed);
}

void TKVDocument::OleSwitchStyle(const WString& AStyleName) {
  const bool WasGrouping = FStyle->GroupOptions.Enabled;
  LoadStyle(AStyleName, true, false);
  if (FStyle->GetDefaultLayer().References.GetGenFootnotes()) {
    // The snapshot's bibliography goes, also when no earlier command read it.
    Enumerate(false);
    FRefSys->BibMgr().DeleteField();
  }
  if (WasGrouping && !FStyle->GroupOptions.Enabled && FRefSys->CitationMgr().BreakAllGroups()) {
    FRefSys->CitationMgr().SaveAllData();
    AfterEnumerate();
  }
  OleFormat();
}

void TKVDocument::OleLocateCitation() {
  const WString RefUID = FOleDoc->GetCurrentBibUID();
  if (RefUID.empty()) return;
  const TGUID UID = StringToGUIDEx(RefUID);
  Enumerate(false);
  const WString& Code = FOleDoc->State().LocateBibCode();
  if (!Code.empty()) {
    TCitation* ByCode = CitationWithCode(FRefSys->CitationMgr(), Code);
    if (ByCode == nullptr) ByCode = CitationWithCode(FCommentSys->CitationMgr(), Code);
    if (ByCode != nullptr && ByCode->HasReference(UID)) {
      ByCode->Field().Locate();
      return;
    }
  }
  TCitation* Found = FRefSys->CitationMgr().FindCitation(UID);
  if (Found == nullptr) Found = FCommentSys->CitationMgr().FindCitation(UID);
  if (Found != nullptr) Found->Field().Locate();
}

bool TKVDocument::OleLocateNext(const TGUID& UID, bool FromTop) {
  if (UID.IsNull()) return false;
  const int32_t Start = FromTop ? 0 : FOleDoc->GetCurrentField()->GetIndex();
  return LocateFrom(FOleDoc->RefFields().CitationFields(), Start, UID) ||
         LocateFrom(FOleDoc->CommentFields().CitationFields(), Start, UID);
}

void TKVDocument::OleRemoveFields() {
  {
    const TResetOnExit<bool> Removing(FOleDoc->FRemovingFields, false);
    FOleDoc->FRemovingFields = true;
    OleFormat();
    FOleDoc->RemoveFields();
  }
  // No citation may keep a field that is gone.
  AfterEnumerate();
}

}  // namespace zv
