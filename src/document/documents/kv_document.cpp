#include "document/documents/kv_document.h"

#include "core/files/file_utils.h"
#include "core/protocol/net_mode.h"
#include "document/citations/cmt_citation_manager.h"
#include "document/citations/ref_citation_manager.h"
#include "document/documents/base_application.h"
#include "document/ole_document.h"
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

}  // namespace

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
  const WString FileName = Styles.FileExists(Name, &IsUser) ? Styles.FileName(Name, IsUser) : Styles.FileNameSys(kDefaultStyle);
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
  FRefSys->DecideEnabled();
  FCommentSys->DecideEnabled();
  if (UpdateOleDoc) FOleDoc->SetStyleName(AStyleName);
  return Result;
}

bool TKVDocument::DoFormat() {
  Enumerate(true);
  HandleBrokenCitation();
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

}  // namespace zv
