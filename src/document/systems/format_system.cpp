/*
 * Drives the list, citation and report managers over one shared set of references and groups.
 * AfterEnumerate rebuilds that set from the document's fields, NewSession later drops citations
 * whose field has gone, and formatting and output work on what is left. The style has one active
 * layer format type at a time, so each of these steps that depends on it first switches it to this
 * system's kind. Formatting also needs an installed reference manager, as large fields are fetched
 * before any manager runs.
 */
#include "document/systems/format_system.h"

#include "core/runtime/reset_on_exit.h"
#include "core/runtime/text.h"
#include "document/citations/citation.h"
#include "document/editor/ole_document.h"
#include "document/services/host_manager.h"
#include "format/output/producers.h"
#include "model/kv_consts.h"
#include "model/settings/addin_config.h"
#include "model/style/style_config_file.h"

#include <unordered_set>

namespace zv {

namespace {

bool FieldsName(const TKVStyleTemplateFields& Fields, WStringView Name) {
  for (int I = 0; I < Fields.Count(); ++I) {
    const TKVStyleTemplateField& Field = *Fields.GetItem(I);
    // Only entries of type scftField count; another entry with the same text does not.
    if (Field.FieldType == scftField && Field.Text == Name) return true;
  }
  return false;
}

// Some layer's bibliography of the References format names the field in a
// template, its prefix or its suffix fields.
bool StyleUsesField(TStyleConfigFile& Style, WStringView Name) {
  for (int I = 0; I < Style.Layers.Count(); ++I) {
    // Reads References directly rather than GetCurrent, so the active layer format type does not
    // matter here.
    const TKVStyleBibliography& Bib = Style.Layers.GetItem(I)->References.Bibliography;
    if (FieldsName(Bib.PrefixFields, Name) || FieldsName(Bib.SuffixFields, Name)) return true;
    for (int J = 0; J < Bib.Templates.Count(); ++J)
      if (FieldsName(Bib.Templates.GetItem(J).Fields, Name)) return true;
  }
  return false;
}

}  // namespace

TAnonymousAuthorsRestore::~TAnonymousAuthorsRestore() {
  FA.RestoreAnonymousAuthors();
  if (FB) FB->RestoreAnonymousAuthors();
}

TFormatSystem::TFormatSystem(TInitKey, IFormatSystemEnvironment& AEnv, TCitationManagerClass ACitMgrClass)
    : FEnv(AEnv), FCitMgrClass(ACitMgrClass) {}

// Kept out of the constructor because the virtual CreateFormaterCt and CreateFormaterFN would not
// reach a derived class's overrides there.
void TFormatSystem::Init(TInitKey) {
  FFormaterCt = CreateFormaterCt();
  FFormaterFN = CreateFormaterFN();
  FProducerFN = FEnv.GetOleDoc().CreateProducer();
  FFormaterFN->SetProducer(FProducerFN.get());
  FBibMgr = std::make_unique<TBibManager>(*this);
  FBibMgr->SetProgress(FEnv.GetProgress());
  FReportMgr = std::make_unique<TReportManager>(*this);
  FCitationMgr = FCitMgrClass(*this);
  FGroupMgr = std::make_unique<TGroupManager>(*this);
}

TFormatSystem::~TFormatSystem() = default;

bool TFormatSystem::Format() {
  // Its destructor runs after both steps, and also when one of them throws.
  const TAnonymousAuthorsRestore Restore(*this);
  return TFormatable::Format();
}

void TFormatSystem::RestoreAnonymousAuthors() {
  for (int32_t I = 0; I < FAddinRefs.GetCount(); ++I) FAddinRefs.GetItems(I)->RestoreAnonymousAuthor();
}

void TFormatSystem::ActivateCorrespondingStyleLayerFormatType() {
  if (TStyleConfigFile* Style = FEnv.GetStyle()) Style->LayerFormatType = FCitationMgr->LayerFormatType();
}

void TFormatSystem::FormatBib(bool Full) {
  if (Full)
    FBibMgr->Format();
  else
    FBibMgr->DoFormatEx();
}

bool TFormatSystem::DoFormat() {
  UpdateRefHugeFieldsAsNeeded();
  ActivateCorrespondingStyleLayerFormatType();
  if (!ConfigAddinUser().GenerateReport) FReportMgr->DeleteField();
  FBibMgr->DoFormatEx();
  FCitationMgr->DoFormatEx();
  if (KeepsReport()) FReportMgr->DoFormatEx();
  // True whatever the managers return: the list and report managers check their own success before
  // they write.
  return true;
}

void TFormatSystem::DoOutput() {
  ActivateCorrespondingStyleLayerFormatType();
  FBibMgr->DoOutputEx();
  FCitationMgr->DoOutputEx();
  if (KeepsReport()) FReportMgr->DoOutputEx();
}

void TFormatSystem::DecideEnabled() {
  TStyleConfigFile* Style = FEnv.GetStyle();
  KV_ASSERT(Style != nullptr);
  // Puts the style's former type back on every exit, including the early return below.
  const TResetOnExit<TSCLayerFormatType> Reset(Style->LayerFormatType, Style->LayerFormatType);
  Style->LayerFormatType = FCitationMgr->LayerFormatType();
  SetEnabled(Style->GetDefaultLayer().GetCurrent().Enabled);
  if (!Enabled()) return;
  SetEnabled(Style->Layers.Count() > 0);
  // Stops at the first layer that fails: with three layers and no template in the second, the
  // third is not looked at.
  for (int I = 0; I < Style->Layers.Count() && Enabled(); ++I) {
    const TKVStyleTemplates& Templates = Style->Layers.GetItem(I)->GetCurrent().Bibliography.Templates;
    if (Templates.Count() == 0 || Templates.GetItem(0).Fields.Count() == 0) SetEnabled(false);
  }
  if (Enabled()) HandleFootnoteRequireDefaultFont();
}

void TFormatSystem::HandleFootnoteRequireDefaultFont() {
  if (!FEnv.GetOleEditorInfo().GetFootnoteRequireDefaultFont()) return;
  if (!FEnv.GetStyle()->GetDefaultLayer().GetCurrent().GetGenFootnotes()) return;
  // The default font settings belong to the RTF producer; another kind of producer is left alone.
  auto* Producer = dynamic_cast<TKVRtfProducer*>(FProducerFN.get());
  if (Producer == nullptr) return;
  WString Name;
  int32_t Size = 0;
  FEnv.GetOleDoc().GetFootnoteFont(Name, Size);
  // An empty font name switches the default font off.
  Producer->UseDefaultFont = !Name.empty();
  Producer->SetDefaultFontName(Name);
  Producer->SetDefaultFontSizeRTF(Size);
}

void TFormatSystem::AfterEnumerate() {
  // All three are emptied before the first field is added, so nothing from an earlier enumeration
  // remains. A citation that ends up without groups is reported but stays in the list.
  FCitationMgr->Clear();
  FAddinRefs.Clear();
  FGroupMgr->Clear();
  ActivateCorrespondingStyleLayerFormatType();
  for (TKVOleField& Field : GetFormatFields().CitationFields())
    if (FCitationMgr->AddCitation(Field).Groups().Count() == 0) FEnv.BrokenCitationDetected();
}

void TFormatSystem::NewSession() {
  const TKVOleFields& Fields = GetFormatFields().CitationFields();
  // Neither list changed since the last sweep: every citation's field is still listed.
  if (FSweptFields == &Fields && FSweptFieldsRevision == Fields.Revision() &&
      FSweptCitationsRevision == FCitationMgr->Revision())
    return;
  // Fields are compared by address only, so one that has gone is never read.
  std::unordered_set<const TKVOleField*> Listed;
  for (const TKVOleField& Field : Fields) Listed.insert(&Field);
  // Runs backwards because a deletion shifts later entries: removing index 3 of 5 moves index 4 to
  // 3, which was already checked.
  for (int32_t I = FCitationMgr->GetCount() - 1; I >= 0; --I) {
    TCitation& Citation = FCitationMgr->GetItems(I);
    if (!Listed.contains(&Citation.Field())) FCitationMgr->DeleteCitation(Citation);
  }
  FSweptFields = &Fields;
  FSweptFieldsRevision = Fields.Revision();
  // Read after the deletions, so a revision change they cause does not trigger another sweep next
  // time.
  FSweptCitationsRevision = FCitationMgr->Revision();
}

void TFormatSystem::Unformat() {
  for (int32_t I = 0; I < FCitationMgr->GetCount(); ++I)
    FCitationMgr->GetItems(I).Field().WriteResult(u"{#" + IntToStr(I + 1) + u"}", false);
  FBibMgr->DeleteField();
  FReportMgr->DeleteField();
}

void TFormatSystem::UpdateReferences(bool& Confirmed) {
  for (int32_t I = 0; I < FAddinRefs.GetCount(); ++I) {
    TFmtReference& Ref = *FAddinRefs.GetItems(I);
    // UpdateReference overwrites Ref from the stored record, so the DBUID is saved first and put
    // back.
    const WString DBUID = Ref.DBUID;
    if (HostManager().UpdateReference(Ref)) {
      Ref.DBUID = DBUID;
      // The next formatting fetches again those large fields the style names.
      Ref.ClearHugeItems();
    } else {
      // Never set to false here, so the caller must initialise it.
      Confirmed = true;
    }
  }
  FCitationMgr->SaveAllData();
}

void TFormatSystem::UpdateRefHugeFieldsAsNeeded() {
  // Comes before the style check, so the host is needed even without a style; with no manager
  // installed, HostManager throws and the formatting ends here.
  HostManager().EnsureHost();
  TStyleConfigFile* Style = FEnv.GetStyle();
  if (Style == nullptr) return;
  for (const WStringView Name : CRefHugeFields) {
    // Each field costs one request per reference: two named fields and 50 references make 100
    // requests, so unnamed fields are skipped.
    if (!StyleUsesField(*Style, Name)) continue;
    for (int32_t I = 0; I < FAddinRefs.GetCount(); ++I) {
      TFmtReference& Ref = *FAddinRefs.GetItems(I);
      Ref.SetValues(WString(Name), HostManager().GetReferenceField(Ref, WString(Name)));
    }
  }
}

}  // namespace zv
