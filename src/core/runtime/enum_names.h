#pragma once
// ZV_ENUM defines a sized enumeration of consecutive values together with the
// table of its declared names, for code that stores or parses values by name.

#include "core/runtime/wstring.h"

#include <vector>

namespace zv {

class TEnumNames {
 public:
  // Splits the stringified enumerator list "a, b, c".
  explicit TEnumNames(const char* List);
  int Count() const { return static_cast<int>(FNames.size()); }
  const WString& Name(int Value) const;  // empty for a value out of range
  // The value whose name equals Name exactly, or -1.
  int IndexOf(WStringView Name) const;

 private:
  std::vector<WString> FNames;
};

}  // namespace zv

#define ZV_ENUM(Name, Underlying, ...)                               \
  enum Name : Underlying { __VA_ARGS__ };                            \
  inline const ::zv::TEnumNames& EnumNames(Name) {                   \
    static const ::zv::TEnumNames Names(#__VA_ARGS__);               \
    return Names;                                                    \
  }
