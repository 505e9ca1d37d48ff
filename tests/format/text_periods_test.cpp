/*
 * Tests how punctuation is merged where two pieces of text meet, and a character search that
 * counts from 1 and gives 0 for no match.
 */
#include "format/templates/text_periods.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// The first text is shortened in place, and the result says how many leading characters of the
// second to skip. For "p. " and " 12" one of the two blanks goes: the first text stays and 1 is
// returned.
TEST(TextPeriodsTest, PunctuationMergesWhereTwoRunsMeet) {
  struct Case {
    const char16_t* Buff;
    const char16_t* Fllw;
    const char16_t* Kept;
    int Dropped;
  } Cases[] = {
      {u"Author, ", u". 2001", u"Author", 0},
      {u"p. ", u" 12", u"p. ", 1},
      {u"Title.", u". Next", u"Title.", 1},
      {u"Title?", u". Next", u"Title?", 1},
      {u"Title, ", u", x", u"Title,", 1},
      {u"x (", u" .y", u"x (", 2},
      {u"a (", u")", u"a ", 1},
      {u"a;", u")", u"a", 0},
      {u"a", u"b", u"a", 0},
      {u"a.", u"", u"a.", 0},
      {u"x.", u"...", u"x.", 3},
      {u"(", u")", u"", 1},
      {u" ", u". x", u"", 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::PrintToString(WString(C.Buff) + u"|" + C.Fllw));
    WString Buff = C.Buff;
    EXPECT_EQ(TextPeriodsTrim(Buff, C.Fllw), C.Dropped);
    EXPECT_EQ(Buff, C.Kept);
  }
}

TEST(TextPeriodsTest, CharPosWCountsFromOne) {
  struct Case {
    char16_t Ch;
    const char16_t* S;
    int Pos;
  } Cases[] = {
      {u'.', u".,", 1}, {u',', u" .,", 3}, {u'a', u"banana", 2}, {u'x', u"abc", 0},
      {u'x', u"", 0},   {u'\0', u"", 0},  {u'\u738B', u"a\u738B", 2},
  };
  for (const Case& C : Cases) EXPECT_EQ(CharPosW(C.Ch, C.S), C.Pos) << testing::PrintToString(WString(C.S));
}

}  // namespace
}  // namespace zv
