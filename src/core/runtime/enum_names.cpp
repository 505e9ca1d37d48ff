/*
 * Cuts the stringified enumerator list into trimmed names and uses each position as the value in
 * both lookups, so the enumerators must count up from 0 without initializers.
 */
#include "core/runtime/enum_names.h"

#include "core/runtime/text.h"

namespace zv {

TEnumNames::TEnumNames(const char* List) {
  WString Current;
  for (const char* P = List;; ++P) {
    if (*P == ',' || *P == '\0') {
      FNames.push_back(Trim(Current));
      Current.clear();
      if (*P == '\0') break;
    } else {
      Current += static_cast<char16_t>(*P);
    }
  }
}

const WString& TEnumNames::Name(int Value) const {
  // Static because the result is a reference.
  static const WString Empty;
  return Value >= 0 && Value < Count() ? FNames[Value] : Empty;
}

int TEnumNames::IndexOf(WStringView Name) const {
  for (int I = 0; I < Count(); ++I)
    if (FNames[I] == Name) return I;
  return -1;
}

}  // namespace zv
