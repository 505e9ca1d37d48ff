#pragma once
// Bounded comparison of zero-terminated UTF-16 strings; the end of a view
// counts as its terminating zero.

#include "core/runtime/wstring.h"

namespace zv {

// 0 when equal for MaxLen units or up to a common zero, else the difference
// of the first unequal units (as unsigned 16-bit values).
int WStrLComp(WStringView Str1, WStringView Str2, int MaxLen);
// The same with only "a" to "z" raised to "A" to "Z".
int WStrLIComp(WStringView Str1, WStringView Str2, int MaxLen);

}  // namespace zv
