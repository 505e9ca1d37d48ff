/*
 * Turns an index into letters, last one first.
 */
#include "format/templates/year_letters.h"

namespace zv {

WString YearLetterText(int32_t Index) {
  WString Letters;
  // 28 gives "b", then 27 / 26 = 1 puts "a" before it.
  for (int64_t N = Index; N > 0; N = (N - 1) / 26)
    Letters.insert(Letters.begin(), static_cast<char16_t>(u'a' + (N - 1) % 26));
  return Letters;
}

}  // namespace zv
