#pragma once
// TFmtPersonNames: one kind of names of a formatted reference (its authors,
// editors ...): the parsed names and what name output made of them.

#include "core/runtime/string_list.h"
#include "core/runtime/wstring.h"
#include "format/names/person_name.h"

#include <cstdint>

namespace zv {

class TFmtPersonNames {
 public:
  TFmtPersonNames() = default;
  TFmtPersonNames(const TFmtPersonNames&) = delete;
  TFmtPersonNames& operator=(const TFmtPersonNames&) = delete;

  // The object of a separator line of NamesFmt; name lines carry none.
  static void* SeparatorItem();
  bool IsSeparator(int32_t Index) const { return NamesFmt.Objects(Index) == SeparatorItem(); }

  void Assign(const TFmtPersonNames& Source);
  // The same parsed names, suffix and anonymous text.
  bool SameTo(const TFmtPersonNames& ANames) const;
  // The same count shown, formatted lines (letter case aside), suffix and anonymous text.
  bool Like(const TFmtPersonNames& ANames) const;

  // Written in place of the names of an anonymous work.
  WString AnonymousText;
  TPersonNames Names;
  // The formatted names in order with separator lines between them.
  TWideStringList NamesFmt;
  // The names shown, separators not counted.
  int32_t NamesFmtCount = 0;
  // Written after the names («et al.»).
  WString Suffix;
};

}  // namespace zv
