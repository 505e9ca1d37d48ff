#pragma once
// Labels of numbers in a style's numbering kinds: letters, Roman numerals and
// the Unicode enclosed numbers, decimal outside each table.

#include "core/runtime/wstring.h"
#include "model/style/style_consts.h"

#include <cstdint>

namespace zv {

// Entry ANumber of the kind's table, or ANumber in decimal for scntNormal and
// for numbers outside 1 to the table's length.
WString GetNumberingString(TSCNumberType ANumbering, int32_t ANumber);
WString GetNumberingString(TSCGroupNumbering ANumbering, int32_t ANumber);

}  // namespace zv
