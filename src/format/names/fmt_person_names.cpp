/*
 * Copies formatted name lists and compares them: SameTo looks at the parsed names, Like at the
 * lines made from them.
 */
#include "format/names/fmt_person_names.h"

#include "core/runtime/text.h"

namespace zv {

// The byte's value is never read; its address alone is the mark.
void* TFmtPersonNames::SeparatorItem() {
  static char Marker;
  return &Marker;
}

void TFmtPersonNames::Assign(const TFmtPersonNames& Source) {
  if (&Source == this) return;
  AnonymousText = Source.AnonymousText;
  Names.Assign(Source.Names);
  NamesFmt.Assign(Source.NamesFmt);
  NamesFmtCount = Source.NamesFmtCount;
  Suffix = Source.Suffix;
}

bool TFmtPersonNames::SameTo(const TFmtPersonNames& ANames) const {
  return Names.SameTo(ANames.Names) && Suffix == ANames.Suffix && AnonymousText == ANames.AnonymousText;
}

bool TFmtPersonNames::Like(const TFmtPersonNames& ANames) const {
  // The count goes first, so lists of different length skip the text comparison.
  return NamesFmtCount == ANames.NamesFmtCount && WideSameText(NamesFmt.Text(), ANames.NamesFmt.Text()) &&
         Suffix == ANames.Suffix && AnonymousText == ANames.AnonymousText;
}

}  // namespace zv
