#pragma once
// Page ranges: a pages value («123-45, 150») read into ranges, counted, and
// written again in a style's page-numbering form (full, shortened, first page).

#include "core/runtime/wstring.h"
#include "model/style/style_consts.h"

#include <cstdint>
#include <vector>

namespace zv {

// A letter written before or after the page number is kept in Prefix or
// Suffix; 0 stands for none. Ranges read from text have 1 <= Start <= Stop.
struct TFmtPageRange {
  char16_t Prefix = 0;
  char16_t Suffix = 0;
  int32_t Start = 0;
  int32_t Stop = 0;

  bool operator==(const TFmtPageRange&) const = default;
};

// In the order of the text.
using TFmtPages = std::vector<TFmtPageRange>;

// One range per piece between "," and ";" that holds a page number; a piece
// without digits, or with a number beyond 32 bits, gives none.
TFmtPages PageNumberingSplit(WStringView S);
// The pages the ranges span, added up in 64 bits and capped at the 32-bit range.
int32_t PageNumberingCount(const TFmtPages& Pages);
// The ranges in the form Numbering (scpnFirst, scpnAbbrevLast, scpnAbbrevLast2;
// any other form writes them in full), PgSep between the ends of a range and
// MPgSep between ranges. PageCount, when given, receives PageNumberingCount.
WString PageNumberingFormat(const TFmtPages& Pages, TSCPageNumbering Numbering, WStringView PgSep, WStringView MPgSep,
                            int32_t* PageCount = nullptr);

}  // namespace zv
