#pragma once
// A type-checked Format over "%[index:][-][width][.precision]type" with the
// types d, u, x, s, f, g and "%%". A specifier that does not fit its argument
// raises EConvertError; a format text from a file can never read memory.

#include "core/runtime/wstring.h"

#include <cstdint>
#include <initializer_list>
#include <variant>

namespace zv {

class FormatArg {
 public:
  FormatArg(int V) : FValue(static_cast<int64_t>(V)) {}
  FormatArg(long V) : FValue(static_cast<int64_t>(V)) {}
  FormatArg(long long V) : FValue(static_cast<int64_t>(V)) {}
  FormatArg(unsigned V) : FValue(static_cast<int64_t>(V)) {}
  FormatArg(unsigned long V) : FValue(static_cast<int64_t>(V)) {}
  FormatArg(unsigned long long V) : FValue(static_cast<int64_t>(V)) {}
  FormatArg(double V) : FValue(V) {}
  FormatArg(WStringView V) : FValue(V) {}
  FormatArg(const WString& V) : FValue(WStringView(V)) {}
  FormatArg(const char16_t* V) : FValue(WStringView(V)) {}

  const std::variant<int64_t, double, WStringView>& Value() const { return FValue; }

 private:
  // Views stay valid: the arguments live until the end of the Format call's full expression.
  std::variant<int64_t, double, WStringView> FValue;
};

WString Format(WStringView Fmt, std::initializer_list<FormatArg> Args);

}  // namespace zv
