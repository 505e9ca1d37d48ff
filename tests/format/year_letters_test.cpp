/*
 * Checks that positive indexes turn into letters counted without a zero digit, and that zero and
 * below give an empty text.
 */
#include "format/templates/year_letters.h"

#include <gtest/gtest.h>

#include <limits>

namespace zv {
namespace {

// 26 + 26 * 26 is 702, the last two-letter index.
TEST(YearLettersTest, LettersGoOnPastZ) {
  struct Case {
    int32_t Index;
    const char16_t* Letters;
  } Cases[] = {
      {std::numeric_limits<int32_t>::min(), u""},
      {0, u""},
      {1, u"a"},
      {26, u"z"},
      {27, u"aa"},
      {52, u"az"},
      {53, u"ba"},
      {702, u"zz"},
      {703, u"aaa"},
      {std::numeric_limits<int32_t>::max(), u"fxshrxw"},
  };
  for (const Case& C : Cases) EXPECT_EQ(YearLetterText(C.Index), C.Letters) << C.Index;
}

}  // namespace
}  // namespace zv
