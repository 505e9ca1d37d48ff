/*
 * Prepares and writes the bibliography: templates are parsed and names, numbers and publishers
 * made ready, then each group is written between its layout start and end, entry by entry through
 * evaluated template fields. The steps share the current style layer, its counterpart for the
 * other language and FOutputTranslated, so SwitchStyleLayer must run again after any step that may
 * have moved to another reference. The layout start must come before the layout end, which reuses
 * the layer kept in FLayoutLayer. A twin style runs the whole output twice.
 */
#include "format/formatters/bib_formater.h"

#include "core/messages/pixel_to_point.h"
#include "core/protocol/field_codes.h"
#include "core/protocol/pub_utils.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "format/formatters/text_measure.h"
#include "format/templates/field_dependences.h"
#include "format/templates/template_parse.h"
#include "model/style/style_numbering.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {

bool IsTwin(const TKVStyleDualLanguageSetting& D) { return D.Enabled && D.OutputType == scdltTwin; }

}  // namespace

void TBibFormater::DoPrepare() {
  TKVCustomFormater::DoPrepare();
  DoStyleLayerTemplateFields();
  DoPrepareBefore();
  // Author and journal names are needed this early only as sort keys. The writing prepares them
  // again for each entry, so other sort types can do without them here.
  const bool SortByFields = NeedSortByField();
  if (SortByFields) {
    BuildAuthorNamesIndex();
    DoAuthorNames2();
  }
  DoEditorNames();
  for (int32_t I = 0; I < Groups()->Count(); ++I) {
    const TFmtReferences& Refs = Groups()->Items(I).References();
    for (int32_t J = 0; J < Refs.Count(); ++J) {
      TFmtReference& Ref = *Refs.Items(J);
      SwitchStyleLayer(&Ref);
      DoAnonymousWorks(Ref);
      DoPageNumbering(Ref);
      DoVolumeNumbering(Ref);
      if (SortByFields) DoJournalNames(Ref);
      DoReplacePublisher(Ref);
    }
  }
}

void TBibFormater::DoPrepareBefore() {
  for (int32_t I = 0; I < Groups()->Count(); ++I) {
    const TFmtReferences& Refs = Groups()->Items(I).References();
    for (int32_t J = 0; J < Refs.Count(); ++J) Refs.Items(J)->DoTranslateNames();
  }
}

bool TBibFormater::DoExecute() {
  FIsOutputSecondList = false;
  bool Result = DoInternalExecute();
  // The second list is written only if the first one wrote some group, and its result becomes the
  // result of the whole call.
  if (Result && IsTwin(FStyle->DualLanguageOptions)) {
    FIsOutputSecondList = true;
    Result = DoInternalExecute();
  }
  return Result;
}

bool TBibFormater::DoInternalExecute() {
  TFmtRefGroups& G = *Groups();
  const TKVStyleGroupOptions* O = FStyle->GroupOptions.Enabled ? &FStyle->GroupOptions : nullptr;
  const TKVStyleDualLanguageSetting& D = FStyle->DualLanguageOptions;
  DoExecuteBefore();
  DoCalculateLayoutStartLength();
  // DoPrepare builds the index only for a sort by fields, while WriteEntryFields runs the name
  // passes for every entry, so it is built here in every case.
  BuildAuthorNamesIndex();
  bool Written = false;
  for (int32_t J = 0; J < G.Count(); ++J) {
    DoExecuteProgress(J, G.Count() - 1);
    TFmtRefGroup& Group = G.Items(J);
    if (Group.IsMirror) continue;
    DoExecuteParaLayoutStart(J);
    const TFmtReferences& Refs = Group.References();
    if (Refs.Count() == 0) continue;
    DoExecuteLayoutStart(*Refs.Items(0), Group);
    WriteText(Group.Prefix, &FBufferedFont);
    for (int32_t K = 0; K < Refs.Count(); ++K) {
      TFmtReference& Ref = *Refs.Items(K);
      // Set before the layer switch, as in the second half of a double output. In a twin style
      // with scdloAuthorFirst the first list compares with scdloTranslatedFirst and gives false,
      // the second compares with scdloAuthorFirst and gives true; scdloTranslatedFirst reverses
      // both.
      FOutputTranslated =
          (D.IsSingleOutputTwice() && D.OutputOrder == scdloTranslatedFirst && Ref.HasTranslatedInfo()) ||
          (IsTwin(D) && D.OutputOrder == (FIsOutputSecondList ? scdloAuthorFirst : scdloTranslatedFirst));
      SwitchStyleLayer(&Ref);
      // A group of one gets no inner number; in larger groups the numbers start at 1, since K
      // starts at 0.
      if (O && O->Numbering != scgnNone && Refs.Count() > 1) {
        WriteText(O->NumberingPrefix.Text, &O->NumberingPrefix.Font);
        WriteText(GetNumberingString(O->Numbering, K + 1), &FBufferedFont);
        WriteText(O->NumberingSuffix.Text, &O->NumberingSuffix.Font);
      }
      // Text still in the buffer belongs before the entry, so it goes out before the bookmark
      // opens. The flush before BookmarkEnd keeps the end of the entry inside in the same way.
      FlushProducerBuffer();
      Producer()->BookmarkBegin(WToUtf8(BookmarkGenNameBib(Ref.UID())));
      TKVStyleTemplateFields* Fields = &EntryTemplate(Ref);
      DependencesFieldsEvaluate(Ref, *Fields, false);
      DoExecuteWriteBibFieldsBefore(J, K, *Fields);
      WriteEntryFields(Ref, Group, *Fields);
      if (D.IsSingleOutputTwice() && Ref.HasTranslatedInfo()) {
        FOutputTranslated = !FOutputTranslated;
        SwitchStyleLayer(&Ref);
        Fields = &EntryTemplate(Ref);
        // The template's statuses are those of its last evaluation, which need not be this reference's.
        DependencesFieldsEvaluate(Ref, *Fields, false);
        if (D.IsSingleAbreast()) DoWriteEnter();
        WriteText(D.TranslatedPrefix.Text, &D.TranslatedPrefix.Font);
        WriteEntryFields(Ref, Group, *Fields);
        WriteText(D.TranslatedSuffix.Text, &D.TranslatedSuffix.Font);
      }
      if (O && K < Refs.Count() - 1) {
        // A lone period still waiting in the buffer is dropped, so that a separator such as a
        // semicolon does not follow it. This works only before the flush below.
        if (!O->Separator.Text.empty() && FBufferedText == u".") FBufferedText.clear();
        WriteText(O->Separator.Text, &O->Separator.Font);
      }
      FlushProducerBuffer();
      Producer()->BookmarkEnd();
    }
    WriteText(Group.Suffix, &FBufferedFont);
    TFmtReference& Last = *Refs.Items(Refs.Count() - 1);
    // The entries may have left another layer current, and the suffix fields are written for the
    // last reference.
    SwitchStyleLayer(&Last);
    DoExecuteLayoutEnd(Last, Group);
    Written = true;
  }
  DoExecuteParaLayoutEnd();
  return Written;
}

// Returns the layer's own template, not a copy. References of the same type share it and its field
// statuses, so DependencesFieldsEvaluate must run for a reference before its fields are written.
TKVStyleTemplateFields& TBibFormater::EntryTemplate(TFmtReference& ARef) {
  return FStyleLayer->GetCurrent().Bibliography.Templates.GetItemByTypeName(ARef.MetaTemplateName()).Fields;
}

void TBibFormater::WriteEntryFields(TFmtReference& ARef, const TFmtRefGroup& AGroup, TKVStyleTemplateFields& Fields) {
  DoAuthorNames2();
  // The name preparation leaves the last reference's layer current.
  SwitchStyleLayer(&ARef);
  DoJournalNames(ARef);
  for (int I = 0; I < Fields.Count(); ++I) {
    TKVStyleTemplateField& Field = *Fields.GetItem(I);
    if (Field.Status != scfsSkip) DoWriteField(ARef, AGroup, Field);
  }
}

void TBibFormater::DoWriteEnter() {
  const TKVStyleFont Plain;
  WriteText(u"\r\n", &Plain);
}

void TBibFormater::DoExecuteLayoutStart(TFmtReference& ARef, TFmtRefGroup& AGroup) {
  SwitchStyleLayer(&ARef);
  // Kept for DoExecuteLayoutEnd: the entries switch FStyleLayer, but the suffix has to come from
  // the same layer as the prefix, that of the group's first reference.
  FLayoutLayer = FStyleLayer;
  const TSCBibNumberSpacing Spacing = FStyle->GetDefaultLayer().GetCurrent().Bibliography.NumberSpacing;
  if (Spacing == scbnsBefore && FStyleHasBibNum) WriteNumberBlanks(AGroup, true);
  TKVStyleTemplateFields& Fields = FLayoutLayer->GetCurrent().Bibliography.PrefixFields;
  // When the start is to be omitted, everything up to and including the number is passed over, and
  // also a single blank right after it. For "[", number, " ", tab only the tab is written.
  bool Passed = !FOmitLayoutStartBeforeBibNumber;
  bool AfterNumber = false;
  for (int I = 0; I < Fields.Count(); ++I) {
    TKVStyleTemplateField& Field = *Fields.GetItem(I);
    if (!Passed) {
      Passed = AfterNumber = Field.FieldType == scftBibNum;
      continue;
    }
    const bool BlankAfterNumber = AfterNumber && Field.FieldType == scftText && Field.Text == u" ";
    AfterNumber = false;
    if (!BlankAfterNumber) DoWriteField(ARef, AGroup, Field);
  }
  if (Spacing == scbnsAfter && FStyleHasBibNum) WriteNumberBlanks(AGroup, false);
}

void TBibFormater::WriteNumberBlanks(const TFmtRefGroup& AGroup, bool Leading) {
  TKVStyleTemplateFields& Fields = FLayoutLayer->GetCurrent().Bibliography.PrefixFields;
  if (Fields.Count() == 0) return;
  // Pads the number to the width of the longest one: with FMaxBibNumLength 3 and number 7 two
  // blanks are written. A longer number gives a negative count, which is raised to 0.
  const int Count = FMaxBibNumLength - Length(IntToStr(AGroup.BibNum));
  FlushProducerBuffer();
  WriteText(WString(std::max(Count, 0), u' '), &Fields.GetItem(Leading ? 0 : Fields.Count() - 1)->Font);
  FlushProducerBuffer();
}

void TBibFormater::DoExecuteLayoutEnd(TFmtReference& ARef, TFmtRefGroup& AGroup) {
  TKVStyleTemplateFields& Fields = FLayoutLayer->GetCurrent().Bibliography.SuffixFields;
  for (int I = 0; I < Fields.Count(); ++I) DoWriteField(ARef, AGroup, *Fields.GetItem(I));
}

// Returns the width of the prefix in points, measured with the largest numbers of the list so that
// every entry fits the same indent. The stored length is reset first, and 0 is returned without a
// layer or a hanging indent.
int32_t TBibFormater::DoCalculateLayoutStartLength() {
  TKVStyleFormat& Default = FStyle->GetDefaultLayer().GetCurrent();
  Default.Layout.Para.LayoutStartLength = 0;
  if (!FStyleLayer || !Default.Layout.EnableHangingIndent) return 0;
  int32_t MaxRecNum = 0;
  int32_t MaxBibNum = 0;
  for (int32_t I = 0; I < Groups()->Count(); ++I) {
    const TFmtRefGroup& Group = Groups()->Items(I);
    MaxBibNum = std::max(MaxBibNum, Group.BibNum);
    for (int32_t J = 0; J < Group.References().Count(); ++J)
      MaxRecNum = std::max(MaxRecNum, Group.References().Items(J)->ID());
  }
  double W = 0;
  TKVStyleTemplateFields& Fields = Default.Bibliography.PrefixFields;
  for (int I = 0; I < Fields.Count(); ++I) {
    TKVStyleTemplateField& Field = *Fields.GetItem(I);
    switch (Field.FieldType) {
      case scftText:
        W = AddTextWidth(W, Field.Text, Field.Font);
        break;
      case scftTab:
        // A tab depends on the width reached so far, so the fields have to be added up in their
        // written order.
        W = NextTabStop(W);
        break;
      case scftRecNum:
        W += TextWidthInPoints(IntToStr(MaxRecNum), Field.Font);
        break;
      case scftBibNum:
        W += TextWidthInPoints(IntToStr(MaxBibNum), Field.Font);
        break;
      default:
        break;
    }
  }
  return static_cast<int32_t>(std::nearbyint(W));
}

double TBibFormater::AddTextWidth(double W, WStringView AText, TKVStyleFont& AFont) {
  // Each tab ends a piece of text: the piece is measured, then the width moves to the next stop.
  // Only the local view is shortened, not the text of the field.
  for (size_t Tab = AText.find(u'\t'); Tab != WStringView::npos; Tab = AText.find(u'\t')) {
    W = NextTabStop(W + TextWidthInPoints(AText.substr(0, Tab), AFont));
    AText.remove_prefix(Tab + 1);
  }
  if (!AText.empty()) W += TextWidthInPoints(AText, AFont);
  return W;
}

double TBibFormater::NextTabStop(double W) const {
  const double T = FOleEditorProp.FTabStop;
  // Without a tab stop a tab adds nothing, which also keeps zero out of the divisions below. A
  // width exactly on a stop moves on by a whole one: with a stop of 36, 36 gives 72, and so does
  // 40.
  if (T == 0) return W;
  if (DoubleMod(W, T) == 0) return W + T;
  return T * (std::trunc(W / T) + 1);
}

double TBibFormater::TextWidthInPoints(WStringView AText, TKVStyleFont& AFont) {
  // The layout's font fills in what the field's font leaves open, and stays in it.
  const TKVStyleFont& LayoutFont = FStyle->GetDefaultLayer().GetCurrent().Layout.Font;
  if (AFont.PlainName) AFont.Name = LayoutFont.Name;
  if (AFont.GetPlainSize()) AFont.Size = LayoutFont.Size;
  TFont Font;
  StyleFontToFont(AFont, &Font);
  const double Pixels = TextMeasurer()->TextWidth(Font, AText);
  // The pixel width is rounded before the conversion to points; the extra character spacing is
  // then added once per character.
  return PixelToPoint(static_cast<int32_t>(std::nearbyint(Pixels))) + FOleEditorProp.FCharSpace * Length(AText);
}

// Chooses or joins a value and its translation. In mixed styles "A" and "B" with " (" and ")" give
// "A (B)", and an empty original gives an empty result even if a translation exists. Otherwise the
// translation replaces the value when translated output is wanted, with the value as fallback.
WString TBibFormater::DoOutputField(const WString& AValue, const WString& ATranslated) {
  const TKVStyleDualLanguageSetting& D = FStyle->DualLanguageOptions;
  if (D.IsSingleMixed()) {
    if (AValue.empty() || ATranslated.empty()) return AValue;
    const WString Translated = D.TranslatedPrefix.Text + ATranslated + D.TranslatedSuffix.Text;
    return D.OutputOrder == scdloTranslatedFirst ? Translated + AValue : AValue + Translated;
  }
  if (D.IsSingleFullEnglish() || FOutputTranslated) return ATranslated.empty() ? AValue : ATranslated;
  return AValue;
}

void TBibFormater::DoStyleLayerTemplateFieldsLayer(TKVStyleLayer& ALayer) {
  TKVStyleBibliography& Bibliography = ALayer.GetCurrent().Bibliography;
  TemplateFieldsParse(Bibliography.PrefixFields);
  TemplateFieldsParseTemplates(Bibliography.Templates);
  TemplateFieldsParse(Bibliography.SuffixFields);
}

bool TBibFormater::NeedSortByField() const {
  // One layer sorted by fields is enough, since the references of all layers stand in one list.
  for (int I = 0; I < FStyle->Layers.Count(); ++I)
    if (FStyle->Layers.GetItem(I)->GetCurrent().Bibliography.GetSortType() == scstByFields) return true;
  return false;
}

TKVStyleLayer& TBibFormater::GetCorrectLayerForAuthor(bool IsTranslated) const {
  // Without a second layer the translated names use the current one, so the result is valid once a
  // layer is current.
  return IsTranslated && FOtherStyleLayer ? *FOtherStyleLayer : *FStyleLayer;
}

}  // namespace zv
