/*
 * Supplies the bibliography list's own steps to TBibFormater: numbering, title, entry paragraphs
 * and progress. DoPrepareBefore fixes the numbers and their greatest width, and DoExecuteBefore
 * settles ambiguous names before it writes the title. Layout is read from the default layer; only
 * the name handling switches to each reference's layer.
 */
#include "format/formatters/endnote_formater.h"

#include "core/runtime/text.h"
#include "format/disambiguation/ambiguous_citations.h"

#include <algorithm>

namespace zv {

void TEndnoteFormater::CalculateBibNumberings() {
  // With per-page numbering the groups keep the numbers they already have.
  if (!FStyle->GetDefaultLayer().GetCurrent().GetIsNumberingPerPage()) DoBibNumberingsContinuous();
}

bool TEndnoteFormater::CanExecute() {
  // The inherited check comes first, and && skips the template test when it fails.
  return TBibFormater::CanExecute() && FStyle->GetDefaultLayer().GetCurrent().Bibliography.Templates.Count() > 0;
}

void TEndnoteFormater::DoPrepareBefore() {
  TBibFormater::DoPrepareBefore();
  FStyleHasBibNum = FieldsHasBibNumber(FStyle->GetDefaultLayer().GetCurrent().Bibliography.PrefixFields);
  // Numbers must be assigned before the maximum is taken. A highest number of 12 gives a length of
  // 2; with no groups the maximum is 0 and the length 1.
  CalculateBibNumberings();
  int32_t MaxBibNum = 0;
  for (int32_t I = 0; I < Groups()->Count(); ++I) MaxBibNum = std::max(MaxBibNum, Groups()->Items(I).BibNum);
  FMaxBibNumLength = Length(IntToStr(MaxBibNum));
}

void TEndnoteFormater::DoExecuteBefore() {
  HandleAmbAuthorsAndInitials();
  DoWriteBibTitle();
}

void TEndnoteFormater::HandleAmbAuthorsAndInitials() {
  TKVStyleAuthorLists Scratch;
  for (int32_t I = 0; I < Groups()->Count(); ++I) {
    const TFmtReferences& Refs = Groups()->Items(I).References();
    for (int32_t J = 0; J < Refs.Count(); ++J) {
      TFmtReference& Ref = *Refs.Items(J);
      // A first call without author lists only tells whether this reference needs work, which
      // spares the others the copy below.
      if (!HandleRefAmbAuthorsAndInitials(Ref, nullptr, scniFullName)) continue;
      SwitchStyleLayer(&Ref);
      // The lists are copied afresh for each reference, so changes made for one reach neither the
      // style nor the next reference.
      Scratch.Assign(FStyleLayer->GetCurrent().Bibliography.AuthorLists);
      HandleRefAmbAuthorsAndInitials(Ref, &Scratch, FStyle->AmbiguousCitationSetting.IncludeNameInitials);
    }
  }
}

void TEndnoteFormater::DoWriteBibTitle() {
  if (FOmitParaLayout || Groups()->Count() == 0) return;
  TKVStyleLayout& Layout = FStyle->GetDefaultLayer().GetCurrent().Layout;
  // The cast gives null for any other producer, which then gets no default font.
  if (auto* Rtf = dynamic_cast<TKVRtfProducer*>(Producer())) {
    Rtf->SetDefaultFontSizeRTF(Layout.Font.Size);
    Rtf->SetDefaultFontName(Layout.Font.Name);
    Rtf->SetDefaultFontNameLocal(Layout.LocaleFontName);
    Rtf->UseDefaultFont = true;
  }
  WriteParagraph(Layout.BibTitlePara);
  if (FIsOutputSecondList) {
    const TKVStyleText& Header = FStyle->DualLanguageOptions.SecondListHeader;
    WriteText(Header.Text, &Header.Font);
  } else {
    WriteText(Layout.BibTitle, &Layout.BibTitleFont);
  }
}

void TEndnoteFormater::DoExecuteParaLayoutStart(int32_t IdxGrp) {
  // Only the first entry goes without a paragraph: three entries get two, which still separate
  // them.
  if (FOmitParaLayout && IdxGrp == 0) return;
  WriteParagraph(FStyle->GetDefaultLayer().GetCurrent().Layout.Para);
}

void TEndnoteFormater::DoExecuteParaLayoutEnd() {
  if (!FOmitParaLayout) WriteParagraph(FStyle->GetDefaultLayer().GetCurrent().Layout.Para);
}

void TEndnoteFormater::DoExecuteProgress(int32_t APosition, int32_t ARange) {
  if (FProgress) FProgress->Update(ARange, APosition);
}

int32_t TEndnoteFormater::DoCalculateLayoutStartLength() {
  const int32_t Length = TBibFormater::DoCalculateLayoutStartLength();
  // Stored in the style object itself, so it outlasts the run. WriteParagraph copies it with
  // Layout.Para, and WriteSubsequentParagraph turns it into the left indent.
  FStyle->GetDefaultLayer().GetCurrent().Layout.Para.LayoutStartLength = Length;
  return Length;
}

}  // namespace zv
