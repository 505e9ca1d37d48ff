/*
 * Checks how page text is split into ranges, how their pages are counted and how they are written
 * back in a chosen form. The splitter's TFmtPages result feeds both the counting and the
 * formatting tests. It keeps numbers and letters but not the source text, so a skipped piece such
 * as "n.p." cannot return in the output.
 */
#include "format/templates/page_ranges.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace zv {
namespace {

// A larger number drops its whole piece but not its neighbours. The limit also holds after digits
// are filled in: 2147483647-999999999 would end at 2999999999, so nothing is left.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A short last number takes its missing leading digits from the first, so 123-45 ends at 145.
// Reversed ends are swapped after that: 125-23 becomes 125-123, then 123-125. Zero counts as no
// number.
TEST(PageRangesTest, SplitReadsOneRangePerPiece) {
  struct Case {
    const char16_t* Text;
    // Prefix letter, suffix letter, first page, last page; 0 means no letter.
    TFmtPages Pages;
  } Cases[] = {
      {u"", {}},
      {u"12-15; 20", {{0, 0, 12, 15}, {0, 0, 20, 20}}},
      {u"S12", {{u'S', 0, 12, 12}}},
      {u"12a-15", {{0, u'a', 12, 15}}},
      {u"e1001-e1010", {{u'e', 0, 1001, 1010}}},
      {u"125-123", {{0, 0, 123, 125}}},
      {u"123-45", {{0, 0, 123, 145}}},
      {u"1998-9", {{0, 0, 1998, 1999}}},
      {u"125-23", {{0, 0, 123, 125}}},
      {u"pp. iv, 7", {{0, 0, 7, 7}}},
      {u"0-5, 12-, 0", {{0, 0, 5, 5}, {0, 0, 12, 12}}},
      {u"2147483647", {{0, 0, kMax, kMax}}},
      {u"99999999999-3, 5-99999999999, 7", {{0, 0, 7, 7}}},
      {u"2147483647-999999999", {}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::PrintToString(WString(C.Text)));
    EXPECT_EQ(PageNumberingSplit(C.Text), C.Pages);
  }
}

TEST(PageRangesTest, CountAddsUpAndStopsAtTheLargestNumber) {
  EXPECT_EQ(PageNumberingCount({}), 0);
  EXPECT_EQ(PageNumberingCount(PageNumberingSplit(u"12-15; 20")), 5);
  // The sum stops at the limit instead of wrapping to a negative number.
  EXPECT_EQ(PageNumberingCount({{0, 0, 1, kMax}, {0, 0, 1, kMax}}), kMax);
}

// The short forms cut the leading digits both ends share, and scpnAbbrevLast2 keeps at least two:
// 1203-1205 ends in 5 or 05. Ends of unequal length, as in 95-102, stay whole.
TEST(PageRangesTest, FormatWritesEachForm) {
  struct Case {
    const char16_t* Text;
    TSCPageNumbering Numbering;
    const char16_t* Formatted;
  } Cases[] = {
      {u"123-125", scpnFirst, u"123"},
      {u"123-125", scpnAbbrevLast, u"123-5"},
      {u"123-125", scpnAbbrevLast2, u"123-25"},
      {u"123-125", scpnFull, u"123-125"},
      {u"1203-1205", scpnAbbrevLast, u"1203-5"},
      {u"1203-1205", scpnAbbrevLast2, u"1203-05"},
      {u"5-7", scpnAbbrevLast, u"5-7"},
      {u"5-7", scpnAbbrevLast2, u"5-7"},
      {u"95-102", scpnAbbrevLast, u"95-102"},
      {u"95-102", scpnAbbrevLast2, u"95-102"},
      {u"1199-1201", scpnAbbrevLast2, u"1199-201"},
      {u"123456-123999", scpnAbbrevLast, u"123456-999"},
      {u"99999-100001", scpnAbbrevLast, u"99999-100001"},
      {u"99999-100001", scpnAbbrevLast2, u"99999-100001"},
      {u"12a-15", scpnFirst, u"12a"},
      {u"12a-15", scpnAbbrevLast, u"12a-15a"},
      {u"12a-15", scpnAbbrevLast2, u"12a-15a"},
      {u"12a-15", scpnFull, u"12a-15a"},
      {u"S12-15", scpnFull, u"S12-S15"},
      {u"S12-15", scpnAbbrevLast, u"S12-5"},
      {u"S12a-15", scpnFull, u"S12a-S15a"},
      {u"S12", scpnFull, u"S12"},
      {u"12-15; 20, 33-38", scpnAbbrevLast, u"12-5, 20, 33-8"},
      {u"12-15, n.p., 20", scpnFull, u"12-15, 20"},
      {u"12-15", scpnJournal, u"12-15"},
      {u"", scpnFull, u""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::PrintToString(WString(C.Text)) + " " + std::to_string(C.Numbering));
    EXPECT_EQ(PageNumberingFormat(PageNumberingSplit(C.Text), C.Numbering, u"-", u", "), C.Formatted);
  }
}

TEST(PageRangesTest, FormatUsesTheSeparatorsAndReportsTheCount) {
  int32_t Count = -1;
  EXPECT_EQ(PageNumberingFormat(PageNumberingSplit(u"12-15; 20"), scpnFull, u"\u2013", u"; ", &Count),
            u"12\u201315; 20");
  EXPECT_EQ(Count, 5);
}

}  // namespace
}  // namespace zv
