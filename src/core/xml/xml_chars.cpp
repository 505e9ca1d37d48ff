#include "core/xml/xml_chars.h"

#include <algorithm>

namespace zv {

namespace {

bool IsNameStartChar(char32_t C) {
  return (C >= u'A' && C <= u'Z') || C == u'_' || (C >= u'a' && C <= u'z') || (C >= 0xC0 && C <= 0xD6) ||
         (C >= 0xD8 && C <= 0xF6) || (C >= 0xF8 && C <= 0x2FF) || (C >= 0x370 && C <= 0x37D) ||
         (C >= 0x37F && C <= 0x1FFF) || (C >= 0x200C && C <= 0x200D) || (C >= 0x2070 && C <= 0x218F) ||
         (C >= 0x2C00 && C <= 0x2FEF) || (C >= 0x3001 && C <= 0xD7FF) || (C >= 0xF900 && C <= 0xFDCF) ||
         (C >= 0xFDF0 && C <= 0xFFFD) || (C >= 0x10000 && C <= 0xEFFFF);
}

bool IsNameChar(char32_t C) {
  return IsNameStartChar(C) || C == u'-' || C == u'.' || (C >= u'0' && C <= u'9') || C == 0xB7 ||
         (C >= 0x300 && C <= 0x36F) || (C >= 0x203F && C <= 0x2040);
}

bool IsHighSurrogate(char16_t U) { return U >= 0xD800 && U <= 0xDBFF; }
bool IsLowSurrogate(char16_t U) { return U >= 0xDC00 && U <= 0xDFFF; }

}  // namespace

bool IsValidXmlName(WStringView Name) {
  if (Name.empty()) return false;
  for (size_t I = 0; I < Name.size(); ++I) {
    const bool First = I == 0;
    char32_t C = Name[I];
    if (IsHighSurrogate(Name[I]) && I + 1 < Name.size() && IsLowSurrogate(Name[I + 1])) {
      C = 0x10000 + ((char32_t{Name[I]} - 0xD800) << 10) + (char32_t{Name[I + 1]} - 0xDC00);
      ++I;
    } else if (IsHighSurrogate(Name[I]) || IsLowSurrogate(Name[I])) {
      return false;
    }
    if (!(First ? IsNameStartChar(C) : IsNameChar(C))) return false;
  }
  return true;
}

WString DropXmlControlChars(WStringView Text) {
  WString Out(Text);
  std::erase_if(Out, [](char16_t U) { return U < 0x20 && U != u'\t' && U != u'\n' && U != u'\r'; });
  return Out;
}

}  // namespace zv
