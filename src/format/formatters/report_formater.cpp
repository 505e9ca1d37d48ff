/*
 * Lists the required bibliography fields that are empty in the cited references and writes the
 * findings through the producer. Preparing makes one item per occurrence, executing checks the
 * items and writes the title and counts, and GetResult appends a line per missing field. The
 * citation places come from outside between those last two steps, because they are matched to the
 * items by UID.
 */
#include "format/formatters/report_formater.h"

#include "core/messages/translation.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"
#include "model/meta/meta_data_mgr.h"
#include "model/style/style_numbering.h"

namespace zv {

namespace {

const WString kLineBreak = u"\r\n";

}  // namespace

void TReportFormater::DoPrepare() {
  TKVCustomFormater::DoPrepare();
  // Clearing also resets the incorrect count, which DoExecute only ever raises.
  FReportItems.Clear();
  for (int32_t I = 0; I < Groups()->Count(); ++I) {
    const TFmtReferences& Refs = Groups()->Items(I).References();
    for (int32_t J = 0; J < Refs.Count(); ++J) {
      const TFmtReference& Ref = *Refs.Items(J);
      TReportItem& Item = FReportItems.Add();
      Item.GroupIndex = I;
      Item.RefIndex = J;
      Item.UID = Ref.UID();
      Item.TypeName = Ref.MetaTemplateName();
      Item.Desc = Format(u"(%s, %d)", {Ref.Author(), Ref.Year()});
    }
  }
}

// The template is looked up in the layer chosen for this reference, so SwitchStyleLayer must run
// first. Only fields of type scftField that are marked as required can be missed; texts and
// optional fields pass.
bool TReportFormater::DoCheckFields(TFmtReference& ARef, TReportItem& AItem) {
  bool Result = true;
  SwitchStyleLayer(&ARef);
  const TKVStyleTemplateFields& Fields =
      FStyleLayer->References.Bibliography.Templates.GetItemByTypeName(ARef.MetaTemplateName()).Fields;
  for (int I = 0; I < Fields.Count(); ++I) {
    const TKVStyleTemplateField& Field = *Fields.GetItem(I);
    if (Field.FieldType != scftField || !Field.Required || !ARef.GetValues(Field.Text).empty()) continue;
    AItem.MissedFields.Add(Field.Text);
    Result = false;
  }
  return Result;
}

// The checks run before anything is written because the count lines need their totals. Occurrences
// are counted, not distinct references: one incomplete reference cited in two groups adds 2 to
// both counts.
bool TReportFormater::DoExecute() {
  for (int32_t I = 0; I < FReportItems.Count(); ++I) {
    TReportItem& Item = FReportItems.Items(I);
    TFmtReference& Ref = *Groups()->Items(Item.GroupIndex).References().Items(Item.RefIndex);
    if (!DoCheckFields(Ref, Item)) FReportItems.AddIncorrect();
  }
  TKVStyleFont F;
  F.Bold = true;
  F.Size = 60;
  F.Color = 255;
  TKVStyleLayoutParagraph P;
  P.Alignment = sclalCenter;
  TKVCustomProducer& Out = *Producer();
  Out.WriteParagraph(P);
  Out.WriteText(_(u"Proofread Report"), &F);
  // The same font object serves the title and the body, so it may change only after the title has
  // been written.
  F.Bold = false;
  F.Size = 20;
  F.Color = 0;
  Out.WriteText(kLineBreak, &F);
  P.Alignment = sclalLeft;
  Out.WriteParagraph(P);
  const WString Lines[] = {
      Format(_(u"The current use style is [%s]"), {FStyle->Title()}),
      Format(_(u"Reference in current document is %d"), {FReportItems.Count()}),
      Format(_(u"There is %d reference which contain incorrect field."), {FReportItems.IncorrectCount()}),
  };
  for (const WString& Line : Lines) {
    Out.WriteText(Line, &F);
    Out.WriteText(kLineBreak, &F);
  }
  return true;
}

void TReportFormater::FillCitationResult(const TCitationReportInfoMap& ACitationResultMap) {
  const TKVStyleTemplates& Citation = FStyle->GetDefaultLayer().References.Citation.Templates;
  // A style without in-text templates (footnotes only) shows no numbers.
  FStyleHasBibNum = Citation.Count() > 0 && FieldsHasBibNumber(Citation.GetItem(0).Fields);
  for (int32_t I = 0; I < FReportItems.Count(); ++I) {
    TReportItem& Item = FReportItems.Items(I);
    const TCitationReportInfo* Info = nullptr;
    // An item whose UID is not in the map keeps its empty place, and GetResult then prints its
    // line without one.
    if (ACitationResultMap.Find(Item.UID, Info) && Info) Item.CitationOutput = CitationPlace(Item, *Info);
  }
}

// The first matching case decides: group options, then numbered in-text templates, then the
// citation text alone, or with the author and year when the citation holds several groups.
// FStyleHasBibNum must already be set, as FillCitationResult does.
WString TReportFormater::CitationPlace(const TReportItem& AItem, const TCitationReportInfo& AInfo) const {
  const TKVStyleLayer& Layer = FStyleLayer ? *FStyleLayer : FStyle->GetDefaultLayer();
  const WString Place =
      Layer.References.GetGenFootnotes() ? Format(_(u"in page %d :"), {AInfo.CitationPage}) : WString();
  const WString& C = AInfo.CitationText;
  const TKVStyleGroupOptions& O = FStyle->GroupOptions;
  const TKVStyleCitation& Citation = FStyle->GetDefaultLayer().References.Citation;
  WString Output;
  if (O.Enabled)
    Output = Copy(C, 1, (Length(C) + 1) / 2) + O.NumberingPrefix.Text + GetNumberingString(O.Numbering, AItem.RefIndex + 1) +
             O.NumberingSuffix.Text;
  else if (FStyleHasBibNum)
    Output = Format(u"%s%d%s", {Citation.Prefix.Text, AInfo.BibNum, Citation.Suffix.Text});
  else if (AInfo.CitationGroupCount == 1)
    Output = C;
  else
    Output = C + Format(_(u" Refernce %s "), {AItem.Desc});
  return Place + Output;
}

// Writes behind the title and counts that DoExecute left in the producer, so those steps must have
// run before. Complete items are passed over.
WString TReportFormater::GetResult() {
  const TKVStyleFont F;
  TKVCustomProducer& Out = *Producer();
  for (int32_t I = 0; I < FReportItems.Count(); ++I) {
    const TReportItem& Item = FReportItems.Items(I);
    if (Item.MissedFields.Count() == 0) continue;
    Out.WriteText(Format(_(u"Refernce %s : "), {Item.CitationOutput}), &F);
    const TMetaTemplate& Template = MetaRef().GetTemplates(Item.TypeName);
    for (int K = 0; K < Item.MissedFields.Count(); ++K) {
      const WString& Title = Template.GetFields(Item.MissedFields.Strings(K)).Title();
      Out.WriteText(Format(_(u"Field (%s) Missed; "), {_(Title)}), &F);
      Out.WriteText(kLineBreak, &F);
    }
  }
  // The count was taken by DoExecute, so this line appears only when no item was listed above.
  if (FReportItems.IncorrectCount() == 0) Out.WriteText(_(u"All references are correct"), &F);
  return TKVCustomFormater::GetResult();
}

}  // namespace zv
