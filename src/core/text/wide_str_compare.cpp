/*
 * Runs both comparisons through one loop, which folds each pair of units before comparing them.
 */
#include "core/text/wide_str_compare.h"

namespace zv {

namespace {

char16_t UnitAt(WStringView S, int I) { return static_cast<size_t>(I) < S.size() ? S[I] : u'\0'; }

char16_t AsciiUpper(char16_t C) { return C >= u'a' && C <= u'z' ? static_cast<char16_t>(C - 32) : C; }

template <typename Fold>
int Compare(WStringView Str1, WStringView Str2, int MaxLen, Fold F) {
  for (int I = 0; I < MaxLen; ++I) {
    const char16_t A = F(UnitAt(Str1, I)), B = F(UnitAt(Str2, I));
    // The end of the shorter text reads as zero: "a" against "ab" gives 0 - 0x62 = -98.
    if (A != B) return static_cast<int>(A) - static_cast<int>(B);
    // Units behind a common zero are never compared.
    if (A == u'\0') break;
  }
  return 0;
}

}  // namespace

int WStrLComp(WStringView Str1, WStringView Str2, int MaxLen) {
  return Compare(Str1, Str2, MaxLen, [](char16_t C) { return C; });
}

int WStrLIComp(WStringView Str1, WStringView Str2, int MaxLen) { return Compare(Str1, Str2, MaxLen, AsciiUpper); }

}  // namespace zv
