#pragma once
// The letter that tells apart works of the same authors and year, as both the
// bibliography and the in-text writers add it to the year.

#include "core/runtime/wstring.h"

#include <cstdint>

namespace zv {

// 1 to 26 give "a" to "z", 27 on "aa", "ab", ... (bijective base 26); the
// empty text below 1 (no letter).
WString YearLetterText(int32_t Index);

}  // namespace zv
