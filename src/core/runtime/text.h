#pragma once
// Text operations the algorithms are written in: 1-based positions on UTF-16
// units with clamping (never a throwing substr), trimming, integers, case folds.

#include "core/runtime/wstring.h"

#include <cstdint>

namespace zv {

// Count units from the 1-based Index; Index below 1 starts at 1, runs past the end are cut.
WString Copy(WStringView S, int Index, int Count);
// 1-based position of the first Sub in S at or after Offset; 0 when absent or Sub is empty.
int Pos(WStringView Sub, WStringView S, int Offset = 1);
inline int Length(WStringView S) { return static_cast<int>(S.size()); }

// Trimming drops every unit up to U+0020 (control characters included).
WString Trim(WStringView S);
WString TrimLeft(WStringView S);
WString TrimRight(WStringView S);

WString IntToStr(int64_t Value);
// Hexadecimal, upper case, zero-padded to at least Digits digits.
WString IntToHex(uint64_t Value, int Digits);
// Decimal with optional sign, or hexadecimal after "$" or "0x"; leading blanks allowed.
bool TryStrToInt(WStringView S, int32_t& Value);
bool TryStrToInt64(WStringView S, int64_t& Value);
// Raises EConvertError "'S' is not a valid integer value".
int32_t StrToInt(WStringView S);
int64_t StrToInt64(WStringView S);
int32_t StrToIntDef(WStringView S, int32_t Default);

// Case of the ASCII letters only.
WString AsciiUpperCase(WStringView S);
WString AsciiLowerCase(WStringView S);
bool AsciiSameText(WStringView A, WStringView B);
int AsciiCompareText(WStringView A, WStringView B);

// Unicode simple case mappings (surrogate pairs included).
WString WideUpperCase(WStringView S);
WString WideLowerCase(WStringView S);
// The Unicode simple case fold: the platform's case-insensitive comparison.
WString WideCaseFold(WStringView S);
char32_t CaseFoldChar(char32_t C);
bool WideSameText(WStringView A, WStringView B);
int WideCompareText(WStringView A, WStringView B);
// Ordinal comparison by UTF-16 unit: negative, zero or positive.
int CompareStr(WStringView A, WStringView B);

// Replaces every occurrence of From (which must not be empty) by To.
WString ReplaceAll(WStringView S, WStringView From, WStringView To);
bool StartsWith(WStringView S, WStringView Prefix);
bool EndsWith(WStringView S, WStringView Suffix);

}  // namespace zv
