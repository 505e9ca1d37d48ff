/*
 * Makes one footnote per citation group: the base formatter writes a group's fields, then the
 * layout end takes the producer's output as a numbered result and empties the producer for the
 * next group. Before a reference's fields are written, it is compared with the note before, which
 * for the first group is FPrevGroups as the caller set it. A repeat is written as the style's
 * replacement text.
 */
#include "format/formatters/footnote_formater.h"

#include "format/disambiguation/repeated_refs.h"
#include "model/style/style_numbering.h"

namespace zv {

bool TFootnoteFormater::CanExecute() {
  if (!TBibFormater::CanExecute()) return false;
  KV_ASSERT(FStyle->GetDefaultLayer().GetCurrent().GetGenFootnotes());
  return true;
}

void TFootnoteFormater::DoPrepareBefore() {
  TBibFormater::DoPrepareBefore();
  FStyleHasBibNum = true;
}

int32_t TFootnoteFormater::DoCalculateLayoutStartLength() {
  FResults.HangingIndent = TBibFormater::DoCalculateLayoutStartLength();
  return FResults.HangingIndent;
}

void TFootnoteFormater::DoExecuteLayoutEnd(TFmtReference& ARef, TFmtRefGroup& AGroup) {
  TBibFormater::DoExecuteLayoutEnd(ARef, AGroup);
  TKVFootnoteResult& Result = FResults.Add();
  // Without a BibNum of 1 or more the group's place counts, so Index 0 gives number 1.
  Result.Numbering = GetNumberingString(FStyle->GetDefaultLayer().References.Citation.NumberType,
                                        AGroup.BibNum >= 1 ? AGroup.BibNum : AGroup.Index + 1);
  Result.Output = GetResult();
  Producer()->Clear();
}

void TFootnoteFormater::DoExecuteWriteBibFieldsBefore(int32_t IdxGrp, int32_t IdxRef, TKVStyleTemplateFields& Fields) {
  // From a citation's second group on, the note before is the group before in it.
  if (IdxGrp > 0) FPrevGroups = Groups();
  TKVStyleFormat& Default = FStyle->GetDefaultLayer().GetCurrent();
  if (!Default.GetGenFootnotes() || !FPrevGroups || Groups()->Count() == 0 || FPrevGroups->Count() == 0 ||
      Groups()->Items(0).PageNumber != FPrevGroups->Items(0).PageNumber)
    return;
  TFmtRefGroup& Group = Groups()->Items(IdxGrp);
  TFmtReference& Ref = *Group.References().Items(IdxRef);
  // A leading number and the texts right after it are written here and then marked as skipped, so
  // the number still stands before a replacement text: of number, text, field, the loop takes the
  // first two.
  if (Fields.Count() > 0 && Fields.GetItem(0)->FieldType == scftBibNum) {
    for (int I = 0; I < Fields.Count(); ++I) {
      TKVStyleTemplateField& Field = *Fields.GetItem(I);
      if (I > 0 && Field.FieldType != scftText) break;
      // What the evaluation left out stays out, as it would in the entry.
      if (Field.Status != scfsSkip) DoWriteField(Ref, Group, Field);
      Field.Status = scfsSkip;
    }
  }
  const TKVStyleFootnoteRepeated& R = Default.Footnotes.Repeated;
  const TKVStyleText* T = nullptr;
  // The whole-reference test comes first; the source test runs only when it does not apply.
  if (R.ConsecutiveRef == scfcrReplace && IsRefConsecutive(*Groups(), FPrevGroups, IdxGrp, IdxRef)) {
    for (int I = 0; I < Fields.Count(); ++I) Fields.GetItem(I)->Status = scfsSkip;
    T = &R.ConsecutiveRefText;
  } else if (R.ConsecutiveSource == scfcsReplace && HandleIbidRef(*Groups(), FPrevGroups, IdxGrp, IdxRef, Fields)) {
    T = &R.ConsecutiveSourceText;
  } else {
    return;
  }
  WriteText(T->Text, &T->Font);
}

}  // namespace zv
