/*
 * Turns a citation's groups into field text with a formatter borrowed from the container, so every
 * run hands over groups, template choice and producer again. Groups arrive from XML or from cached
 * data. Formatting restores this citation's options into the shared references, sorts the groups
 * and then executes. Output has to follow a successful format, since it takes its text from that
 * same formatter, and it keeps the recorder's plain text beside the field result.
 */
#include "document/citations/ref_citation.h"

#include "document/citations/group_sorter.h"
#include "document/editor/ole_document.h"
#include "format/formatters/citation_formater.h"
#include "model/style/style_config_file.h"

#include <utility>

namespace zv {

TRefCitation::TRefCitation(ICitationContainer& Container, TKVOleField& Field)
    : TCitation(Container, Field),
      FFormater(Container.GetCitationFormater()),
      FProducer(std::make_unique<TKVPlainTextRecorder>(Container.GetOleDoc().CreateProducer())) {}

bool TRefCitation::Format() {
  FContainer.PrepareFormat();
  return TCitation::Format();
}

void TRefCitation::ExtraInfosAdd(const TFmtReferences& Refs) {
  for (int32_t I = 0; I < Refs.Count(); ++I) FExtraInfos.emplace_back().LoadFromItem(*Refs.Items(I));
}

// Both lists are rebuilt together in group order, so entry N of FExtraArr is the JSON of entry N
// of FExtraInfos. With groups of 2 and 3 references, the second group starts at entry 2.
void TRefCitation::ExtraInfosBackup() {
  FExtraArr = TJSONObject::array();
  FExtraInfos.clear();
  for (int32_t G = 0; G < FGroups.Count(); ++G) {
    const TFmtReferences& Refs = FGroups.Items(G).References();
    for (int32_t I = 0; I < Refs.Count(); ++I) {
      TCitationExtraInfo& Info = FExtraInfos.emplace_back();
      Info.LoadFromItem(*Refs.Items(I));
      FExtraArr.push_back(Info.Json());
    }
  }
}

// Clearing comes first and covers every reference, so one without an entry in FExtraInfos also
// loses what another citation left in it.
void TRefCitation::ExtraInfosRestore() {
  for (int32_t G = 0; G < FGroups.Count(); ++G) {
    const TFmtReferences& Refs = FGroups.Items(G).References();
    for (int32_t I = 0; I < Refs.Count(); ++I) Refs.Items(I)->ClearExtraInfo();
  }
  // Entries are matched by UID, not by position, so sorting in between does no harm; an entry
  // whose reference has left the groups is skipped.
  for (const TCitationExtraInfo& Info : FExtraInfos)
    if (TFmtReference* R = FGroups.FindReference(Info.UID)) Info.SaveToItem(*R);
}

void TRefCitation::Sort() {
  TStyleConfigFile* Style = FFormater.FStyle;
  if (Style == nullptr) return;
  TKVStyleLayer& Layer = Style->GetDefaultLayer();
  TKVStyleFormat& Current = Layer.GetCurrent();
  if (Current.GetGenFootnotes()) {
    SortGroups(FGroups, scstByAppearance, &Current.Bibliography.SortOrder);
    return;
  }
  TKVStyleCitation& Citation = Layer.References.Citation;
  SortGroups(FGroups, Citation.GetSortType(), &Citation.SortOrder);
}

bool TRefCitation::DoFormatCitation() {
  ExtraInfosRestore();
  FFormater.SetGroups(&FGroups);
  FFormater.SetUseSecondTemplates(FUseSecondaryTemplates);
  FFormater.SetProducer(FProducer.get());
  if (!FFormater.CanExecute()) return false;
  // Sorting waits for CanExecute, so a refused format leaves the group order as it was.
  Sort();
  FFormater.DoPrepare();
  FField->GetFieldFont(FFormater.FCurrentPositionFontName, FFormater.FCurrentPositionFontSize);
  return FFormater.DoExecute();
}

WString TRefCitation::DoOutputCitation() {
  // The formatter belongs to the container and may hold another citation's producer by now.
  FFormater.SetProducer(FProducer.get());
  if (!FormatSuccess()) return WString();
  const WString Text = FFormater.GetResult();
  FField->WriteResult(Text, true);
  FOutputText = FProducer->PureText();
  return Text;
}

void TRefCitation::DoLoadData(TXmlNode Root) {
  // Either attribute name is accepted and only the value "1" counts; saving writes the short name
  // alone, and leaves it out for false.
  FUseSecondaryTemplates = Root.GetAttribute(u"SecTmpl") == u"1" || Root.GetAttribute(u"SecondaryTemplates") == u"1";
  // The flag goes into the cached record too, because DoLoadCached reads it from there instead of
  // from the XML.
  Reading()->SecondaryTemplates = FUseSecondaryTemplates;
  FGroups.LoadXML(Root, [this](std::unique_ptr<TFmtRefGroup>& Group, TXmlNode Node) {
    LoadRefsAndAddGroup(std::move(Group), Node);
  });
}

void TRefCitation::DoLoadCached(const TKVCitationData& Data) {
  FUseSecondaryTemplates = Data.SecondaryTemplates;
  LoadCachedGroups(Data);
}

void TRefCitation::DoSaveData(TXmlNode Root) {
  if (FUseSecondaryTemplates) Root.AddAttribute(u"SecTmpl", u"1");
  FGroups.SaveXML(Root);
}

bool TRefCitation::GetHandleGroups() {
  const TStyleConfigFile* Style = FContainer.GetStyle();
  return Style != nullptr && Style->GroupOptions.Enabled;
}

bool TRefCitation::GetHandleMirrorGroups() {
  TStyleConfigFile* Style = FContainer.GetStyle();
  if (Style == nullptr) return false;
  const TKVStyleFormatReferences& References = Style->GetDefaultLayer().References;
  return !References.GetGenFootnotes() || References.Footnotes.Repeated.ConsecutiveRef == scfcrOmit;
}

}  // namespace zv
