/*
 * Runs the report formatter over the shared groups and writes its result into the last report
 * field. DoFormat hands the groups to the formatter, and DoOutput reads them back from it to add
 * where each reference is cited, so formatting has to come first. Both steps ask the user setting
 * again.
 */
#include "document/systems/report_manager.h"

#include "core/protocol/citation_report_info.h"
#include "document/citations/citation.h"
#include "document/editor/field_data.h"
#include "document/editor/ole_document.h"
#include "document/systems/list_field.h"
#include "format/output/producers.h"
#include "model/settings/addin_config.h"
#include "model/style/style_config_file.h"

#include <deque>

namespace zv {

TReportManager::TReportManager(IFormatManagerEnvironment& AEnv)
    : TFormatManager(AEnv), FFormater(Create<TReportFormater>()), FProducer(OleDoc().CreateProducer()) {}

void TReportManager::DeleteField() { FEnv.GetFormatFields().DeleteReportFields(); }

bool TReportManager::DoFormat() {
  if (!ConfigAddinUser().GenerateReport) return false;
  FFormater->SetGroups(&FEnv.GetRefGroups());
  FFormater->FStyle = FEnv.GetStyle();
  FFormater->SetProducer(FProducer.get());
  return FFormater->Execute();
}

void TReportManager::DoOutput() {
  if (!ConfigAddinUser().GenerateReport) {
    // Report fields are not touched here; TFormatSystem::DoFormat deletes them while the setting
    // is off.
    ClipBoardFieldDataProvider().SaveClipboarData(u"{ADDINZV.Rep}", u" ");
    return;
  }
  // Must come before GetResult, so that the citation details reach the formatter before its text
  // is taken.
  FillCitationResult();
  if (!FormatSuccess()) return;
  TKVOleFieldsOfDocument& Fields = FEnv.GetFormatFields();
  WriteLastListField(Fields, Fields.ReportFields(), &TKVOleFieldsOfDocument::NewReportField, FFormater->GetResult());
}

// Each cited reference with the first citation citing it; a later group of the
// same reference replaces the earlier record.
void TReportManager::FillCitationResult() {
  TFmtRefGroups* Groups = FFormater->Groups();
  // The formatter has no groups until DoFormat has run with the report switched on.
  if (Groups == nullptr) return;
  TStyleConfigFile* Style = FEnv.GetStyle();
  const bool InFootnotes = Style != nullptr && Style->GetDefaultLayer().References.GetGenFootnotes();
  TCitationReportInfoMap Map(4093);
  // The map keeps pointers to these records. A deque leaves its elements in place when it grows at
  // the end, where a vector could move them and leave the pointers dangling.
  std::deque<TCitationReportInfo> Infos;
  for (int32_t I = 0; I < Groups->Count(); ++I) {
    const TFmtRefGroup& Group = Groups->Items(I);
    const TFmtReferences& Refs = Group.References();
    for (int32_t J = 0; J < Refs.Count(); ++J) {
      const TFmtReference& Ref = *Refs.Items(J);
      TCitation* Citation = FEnv.FindCitation(Ref.UID());
      // A reference without a citation gets no record.
      if (Citation == nullptr) continue;
      TCitationReportInfo& Info = Infos.emplace_back();
      Info.CitationText = Citation->OutputText();
      Info.BibNum = Group.BibNum;
      Info.CitationGroupCount = Citation->Groups().Count();
      // The page is given only when the style generates footnotes; otherwise it is 0.
      Info.CitationPage = InFootnotes ? Citation->Field().FPageNumber : 0;
      Map.Add(Ref.UID(), &Info);
    }
  }
  // Called while Infos is still alive, since the map's pointers end with it.
  FFormater->FillCitationResult(Map);
}

}  // namespace zv
