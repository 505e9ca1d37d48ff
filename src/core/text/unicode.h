#pragma once
// Questions about single UTF-16 code units: Unicode general category and the
// fixed CJK ranges. Each unit is taken as the code point of the same value.

#include "core/runtime/wstring.h"

#include <cstdint>

namespace zv {

// General categories, numbered as the system stores and compares them.
enum TCharCategory : uint8_t {
  gcCn, gcLu, gcLl, gcLt, gcLm, gcLo, gcMn, gcMc, gcMe, gcNd,
  gcNl, gcNo, gcPc, gcPd, gcPs, gcPe, gcPi, gcPf, gcPo, gcSm,
  gcSc, gcSk, gcSo, gcZs, gcZl, gcZp, gcCc, gcCf, gcCs, gcCo
};

// A set of categories, one bit per category number.
using TCharCategorySet = uint32_t;
constexpr TCharCategorySet CategoryBit(TCharCategory Category) { return TCharCategorySet(1) << Category; }

TCharCategory CharCategory(char16_t C);
bool CategoryLookup(char16_t C, TCharCategorySet CS);

bool IsCased(char16_t C);
bool IsLetter(char16_t C);
bool IsLower(char16_t C);
// Letters, the apostrophe, "-", U+00B7 and the combining marks U+0300 to U+036F.
bool IsNameLetter(char16_t C);
bool IsSurrogate(char16_t C);
bool IsSurrogateHigh(char16_t C);
bool IsSurrogateLow(char16_t C);
bool IsWhiteSpace(char16_t C);
bool IsWhiteSpaceOrControl(char16_t C);
bool IsOpenPunctuation(char16_t C);
bool IsClosePunctuation(char16_t C);
bool IsCJKChar(char16_t C);
// Every unit is CJK (or "-" when AllowHyphen); true for the empty text.
bool IsCJKNameString(WStringView S, bool AllowHyphen);
// At least one unit is CJK; false for the empty text.
bool IsCJKString(WStringView S);
// The simple upper-case mapping of C, or C when there is none within 16 bits.
char16_t ToUpper(char16_t C);

}  // namespace zv
