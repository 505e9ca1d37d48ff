// A pages value («123-45, 150a») read into ranges and written in each
// page-numbering form: the full and the shortened forms read back to the same
// ranges, the first-page form to the first pages, and the count is the same
// whichever form is written.
#include "format/templates/page_ranges.h"
#include "fuzz_env.h"

namespace zv {

void fuzz::Run(const uint8_t* Data, size_t Size) {
  const TFmtPages Pages = PageNumberingSplit(fuzz::Text(Data, Size));
  TFmtPages FirstPages = Pages;
  for (TFmtPageRange& R : FirstPages) R.Stop = R.Start;
  for (const TSCPageNumbering Numbering : {scpnFull, scpnFirst, scpnAbbrevLast, scpnAbbrevLast2})
    for (const WStringView PgSep : {u"-", u"\u2013", u" to "}) {
      int32_t Count = -1;
      const WString Text = PageNumberingFormat(Pages, Numbering, PgSep, u", ", &Count);
      if (Count != PageNumberingCount(Pages)) __builtin_trap();
      if (PageNumberingSplit(Text) != (Numbering == scpnFirst ? FirstPages : Pages)) __builtin_trap();
    }
}

}  // namespace zv
