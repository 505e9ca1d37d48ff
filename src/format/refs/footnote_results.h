#pragma once
// The footnotes a footnote formatter produced for one citation field, each
// with its number, and the text by which the field tells whether they changed.

#include "core/containers/owned_list.h"
#include "core/runtime/wstring.h"

#include <cstdint>

namespace zv {

struct TKVFootnoteResult {
  // The footnote number as the style renders it.
  WString Numbering;
  // The footnote's RTF.
  WString Output;
};

class TKVFootnoteResults {
 public:
  TKVFootnoteResults() = default;
  TKVFootnoteResults(const TKVFootnoteResults&) = delete;
  TKVFootnoteResults& operator=(const TKVFootnoteResults&) = delete;

  // A new empty result at the end.
  TKVFootnoteResult& Add() { return FList.Add(std::make_unique<TKVFootnoteResult>()); }
  // The results go; HangingIndent and AutoNumbering stay.
  void Clear() { FList.Clear(); }
  // Raises "List index out of bounds" outside the list.
  TKVFootnoteResult& Items(int32_t Index) const { return FList[Index]; }
  int32_t Count() const { return FList.Count(); }
  void Assign(const TKVFootnoteResults& Source);
  // "<hanging indent>,<count>" CR LF, then each result's number, a blank and its output.
  WString ToString() const;

  int32_t HangingIndent = 0;
  bool AutoNumbering = false;

 private:
  TOwnedList<TKVFootnoteResult> FList;
};

}  // namespace zv
