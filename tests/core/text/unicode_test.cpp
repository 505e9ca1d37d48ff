/*
 * Pins the classification of single UTF-16 units, along with the string checks and upper-casing
 * that go with it. Tables pair a unit with the expected category or answer, and failures print the
 * unit in hexadecimal.
 */
#include "core/text/unicode.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(Unicode, CategoriesFollowTheSystemNumbering) {
  // There is one row for each number from 0 to 29. The numbers are checked besides the enumerators
  // because reordering the enumeration would still pass a comparison by name.
  struct Case {
    char16_t C;
    TCharCategory Expected;
    int Number;
  } Cases[] = {
      {0x0378, gcCn, 0}, {u'A', gcLu, 1},    {u'a', gcLl, 2},    {0x01C5, gcLt, 3},  {0x02B0, gcLm, 4},
      {0x4E00, gcLo, 5}, {0x0301, gcMn, 6},  {0x0903, gcMc, 7},  {0x20DD, gcMe, 8},  {u'7', gcNd, 9},
      {0x2160, gcNl, 10}, {0x00B2, gcNo, 11}, {u'_', gcPc, 12},  {u'-', gcPd, 13},   {u'(', gcPs, 14},
      {u')', gcPe, 15},  {0x201C, gcPi, 16}, {0x201D, gcPf, 17}, {u'.', gcPo, 18},   {u'+', gcSm, 19},
      {u'$', gcSc, 20},  {u'^', gcSk, 21},   {0x00A9, gcSo, 22}, {0x00A0, gcZs, 23}, {0x2028, gcZl, 24},
      {0x2029, gcZp, 25}, {0x0007, gcCc, 26}, {0x200B, gcCf, 27}, {0xD800, gcCs, 28}, {0xE000, gcCo, 29},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(CharCategory(C.C), C.Expected) << std::hex << int(C.C);
    EXPECT_EQ(int(CharCategory(C.C)), C.Number);
  }
  // Category bits combine with | into a set, and the lookup asks whether the unit's category is in
  // it: a is gcLl and matches, 1 is gcNd and does not.
  EXPECT_TRUE(CategoryLookup(u'a', CategoryBit(gcLu) | CategoryBit(gcLl)));
  EXPECT_FALSE(CategoryLookup(u'1', CategoryBit(gcLu) | CategoryBit(gcLl)));
}

TEST(Unicode, Predicates) {
  using Pred = bool (*)(char16_t);
  // The name is stored beside the function pointer so that a failure can say which predicate was
  // wrong. The rows sit on boundaries: a name letter may be an apostrophe, a combining accent or a
  // middle dot but not a full stop, and the zero-width U+200B is not white space.
  struct Case {
    const char* Name;
    Pred P;
    char16_t C;
    bool Expected;
  } Cases[] = {
      {"IsNameLetter", IsNameLetter, u'\'', true},   {"IsNameLetter", IsNameLetter, 0x0301, true},
      {"IsNameLetter", IsNameLetter, 0x00B7, true},  {"IsNameLetter", IsNameLetter, u'.', false},
      {"IsNameLetter", IsNameLetter, u'5', false},   {"IsWhiteSpace", IsWhiteSpace, 0x00A0, true},
      {"IsWhiteSpace", IsWhiteSpace, 0x3000, true},  {"IsWhiteSpace", IsWhiteSpace, 0x0085, true},
      {"IsWhiteSpace", IsWhiteSpace, 0x200B, false}, {"IsWhiteSpaceOrControl", IsWhiteSpaceOrControl, 0x0001, true},
      {"IsCJKChar", IsCJKChar, 0x3001, true},        {"IsCJKChar", IsCJKChar, 0xAC00, true},
      {"IsCJKChar", IsCJKChar, 0xD7FF, true},        {"IsCJKChar", IsCJKChar, 0x302A, false},
      {"IsCJKChar", IsCJKChar, 0xFF0C, false},       {"IsCased", IsCased, 0x01C5, true},
      {"IsCased", IsCased, 0x4E00, false},           {"IsSurrogate", IsSurrogate, 0xDC00, true},
      {"IsSurrogateHigh", IsSurrogateHigh, 0xDBFF, true}, {"IsSurrogateHigh", IsSurrogateHigh, 0xDC00, false},
      {"IsSurrogateLow", IsSurrogateLow, 0xDC00, true},   {"IsOpenPunctuation", IsOpenPunctuation, 0x300C, true},
      {"IsClosePunctuation", IsClosePunctuation, 0x300D, true},
  };
  for (const auto& C : Cases) EXPECT_EQ(C.P(C.C), C.Expected) << C.Name << " " << std::hex << int(C.C);
}

TEST(Unicode, StringsAndUpperCase) {
  // The flag decides whether a hyphen may stand between the CJK characters.
  EXPECT_TRUE(IsCJKNameString(u"\u738b-\u674e", true));
  EXPECT_FALSE(IsCJKNameString(u"\u738b-\u674e", false));
  // Empty texts split the two checks: the name check finds nothing to object to, while IsCJKString
  // needs at least one CJK character and is content with one among Latin letters.
  EXPECT_TRUE(IsCJKNameString(u"", false));
  EXPECT_FALSE(IsCJKString(u""));
  EXPECT_TRUE(IsCJKString(u"Li \u738b"));
  EXPECT_EQ(ToUpper(u'a'), u'A');
  EXPECT_EQ(ToUpper(0x00E9), 0x00C9);
  EXPECT_EQ(ToUpper(u'1'), u'1');
  EXPECT_EQ(ToUpper(0xD801), 0xD801);  // a lone surrogate unit has no mapping
}

}  // namespace
}  // namespace zv
