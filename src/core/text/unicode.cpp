/*
 * Classifies single UTF-16 units, mostly by asking utf8proc for the general category and
 * translating it to the system's own numbering. CharCategory is the one way to a category; the
 * predicates either compare its result or test it against a bit set through CategoryLookup. The
 * surrogate halves and CJK tests use fixed ranges and need no lookup.
 */
#include "core/text/unicode.h"

#include <utf8proc.h>

namespace zv {

namespace {

// Spelled out so that a renumbering in the library cannot shift the system's numbers.
TCharCategory FromUtf8proc(utf8proc_category_t Category) {
  // A value outside the listed ones ends as gcCn, so the result is always a valid category number
  // for CategoryBit.
  switch (Category) {
    case UTF8PROC_CATEGORY_CN: return gcCn;
    case UTF8PROC_CATEGORY_LU: return gcLu;
    case UTF8PROC_CATEGORY_LL: return gcLl;
    case UTF8PROC_CATEGORY_LT: return gcLt;
    case UTF8PROC_CATEGORY_LM: return gcLm;
    case UTF8PROC_CATEGORY_LO: return gcLo;
    case UTF8PROC_CATEGORY_MN: return gcMn;
    case UTF8PROC_CATEGORY_MC: return gcMc;
    case UTF8PROC_CATEGORY_ME: return gcMe;
    case UTF8PROC_CATEGORY_ND: return gcNd;
    case UTF8PROC_CATEGORY_NL: return gcNl;
    case UTF8PROC_CATEGORY_NO: return gcNo;
    case UTF8PROC_CATEGORY_PC: return gcPc;
    case UTF8PROC_CATEGORY_PD: return gcPd;
    case UTF8PROC_CATEGORY_PS: return gcPs;
    case UTF8PROC_CATEGORY_PE: return gcPe;
    case UTF8PROC_CATEGORY_PI: return gcPi;
    case UTF8PROC_CATEGORY_PF: return gcPf;
    case UTF8PROC_CATEGORY_PO: return gcPo;
    case UTF8PROC_CATEGORY_SM: return gcSm;
    case UTF8PROC_CATEGORY_SC: return gcSc;
    case UTF8PROC_CATEGORY_SK: return gcSk;
    case UTF8PROC_CATEGORY_SO: return gcSo;
    case UTF8PROC_CATEGORY_ZS: return gcZs;
    case UTF8PROC_CATEGORY_ZL: return gcZl;
    case UTF8PROC_CATEGORY_ZP: return gcZp;
    case UTF8PROC_CATEGORY_CC: return gcCc;
    case UTF8PROC_CATEGORY_CF: return gcCf;
    case UTF8PROC_CATEGORY_CS: return gcCs;
    case UTF8PROC_CATEGORY_CO: return gcCo;
  }
  return gcCn;
}

// Marks and letter-like numbers (gcNl) are not in the set, so a combining accent alone is not a
// letter.
constexpr TCharCategorySet kLetters =
    CategoryBit(gcLu) | CategoryBit(gcLl) | CategoryBit(gcLt) | CategoryBit(gcLm) | CategoryBit(gcLo);

}  // namespace

TCharCategory CharCategory(char16_t C) { return FromUtf8proc(utf8proc_category(C)); }

// The highest category number is 29, so every category has its own bit in the 32-bit set. For "A"
// the category is gcLu, number 1, and the test looks at bit value 2.
bool CategoryLookup(char16_t C, TCharCategorySet CS) { return (CS & CategoryBit(CharCategory(C))) != 0; }

bool IsCased(char16_t C) { return CategoryLookup(C, CategoryBit(gcLu) | CategoryBit(gcLl) | CategoryBit(gcLt)); }

bool IsLetter(char16_t C) { return CategoryLookup(C, kLetters); }

bool IsLower(char16_t C) { return CharCategory(C) == gcLl; }

bool IsNameLetter(char16_t C) {
  // These three are punctuation by category, so IsLetter would refuse them.
  if (C == u'\'' || C == u'-' || C == 0x00B7) return true;
  // The range admits accents of decomposed names, such as "e" followed by U+0301.
  return IsLetter(C) || (C >= 0x0300 && C <= 0x036F);
}

// Both halves of a pair have category gcCs, so IsLetter and the other category tests answer false
// for characters above U+FFFF.
bool IsSurrogate(char16_t C) { return CharCategory(C) == gcCs; }
bool IsSurrogateHigh(char16_t C) { return C >= 0xD800 && C <= 0xDBFF; }
bool IsSurrogateLow(char16_t C) { return C >= 0xDC00 && C <= 0xDFFF; }

bool IsWhiteSpace(char16_t C) {
  // These are control characters or line and paragraph separators by category, so the gcZs test
  // below would miss them. U+00A0 is gcZs and does count as white space.
  if ((C >= 0x0009 && C <= 0x000D) || C == 0x0085 || C == 0x2028 || C == 0x2029) return true;
  return CharCategory(C) == gcZs;
}

bool IsWhiteSpaceOrControl(char16_t C) { return IsWhiteSpace(C) || CharCategory(C) == gcCc; }

bool IsOpenPunctuation(char16_t C) { return CharCategory(C) == gcPs; }
bool IsClosePunctuation(char16_t C) { return CharCategory(C) == gcPe; }

bool IsCJKChar(char16_t C) {
  // U+3000, the ideographic space, is inside the first range, so it counts both as CJK and as
  // white space. Ideographs above U+FFFF arrive as surrogates and match no range.
  return (C >= 0x3000 && C <= 0x3029) || (C >= 0x3040 && C <= 0x30FF) || (C >= 0x3400 && C <= 0x4DBF) ||
         (C >= 0x4E00 && C <= 0x9FFF) || (C >= 0xAC00 && C <= 0xD7FF) || (C >= 0xF900 && C <= 0xFAFF);
}

bool IsCJKNameString(WStringView S, bool AllowHyphen) {
  for (const char16_t C : S)
    if (!IsCJKChar(C) && !(AllowHyphen && C == u'-')) return false;
  return true;
}

bool IsCJKString(WStringView S) {
  for (const char16_t C : S)
    if (IsCJKChar(C)) return true;
  return false;
}

char16_t ToUpper(char16_t C) {
  const utf8proc_int32_t U = utf8proc_toupper(C);
  // The result must fit one unit; a mapping beyond 16 bits would be cut to an unrelated character,
  // so C is kept instead.
  return U >= 0 && U <= 0xFFFF ? static_cast<char16_t>(U) : C;
}

}  // namespace zv
