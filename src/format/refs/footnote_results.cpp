/*
 * Copies a list of footnote results and flattens it into one text for comparison.
 */
#include "format/refs/footnote_results.h"

#include "core/runtime/format.h"

namespace zv {

void TKVFootnoteResults::Assign(const TKVFootnoteResults& Source) {
  // Without this check, Clear would empty the source before its results are copied.
  if (&Source == this) return;
  HangingIndent = Source.HangingIndent;
  AutoNumbering = Source.AutoNumbering;
  Clear();
  for (int32_t I = 0; I < Source.Count(); ++I) Add() = Source.Items(I);
}

WString TKVFootnoteResults::ToString() const {
  WString S = Format(u"%d,%d\r\n", {HangingIndent, Count()});
  for (int32_t I = 0; I < Count(); ++I) S += Items(I).Numbering + u' ' + Items(I).Output;
  return S;
}

}  // namespace zv
