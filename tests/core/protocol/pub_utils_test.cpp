/*
 * Checks four helpers at their edges: a floating remainder, trimming characters off the right end,
 * the most-recent-first list and the paste file. The two paste tests make the data root first,
 * since the file they read or block lies beneath it.
 */
#include "core/protocol/pub_utils.h"

#include "core/runtime/exceptions.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>

namespace zv {
namespace {

class PubUtilsTest : public test::HomeTest {};

TEST_F(PubUtilsTest, DoubleModKeepsTheSignOfTheDividend) {
  EXPECT_DOUBLE_EQ(DoubleMod(7.5, 2), 1.5);
  EXPECT_DOUBLE_EQ(DoubleMod(-7.5, 2), -1.5);
  EXPECT_DOUBLE_EQ(DoubleMod(7.5, -2), 1.5);
  // 1 / 0.1 rounds to exactly 10 in double arithmetic, so a remainder taken from that quotient is
  // 0.
  EXPECT_EQ(DoubleMod(1, 0.1), 0.0);  // fmod gives 0.0999…
  EXPECT_TRUE(std::isfinite(DoubleMod(1e300, 7)));  // the quotient is beyond 64 bits
  EXPECT_THROW(DoubleMod(1, 0), EZeroDivide);
}

TEST_F(PubUtilsTest, ExcludeCharRight) {
  // The trailing blank and tab go although the set does not name them; the inner comma stays
  // because trimming stops at J.
  EXPECT_EQ(ExcludeCharRight(u"Smith, J.;, \t", u".,;"), u"Smith, J");
  EXPECT_EQ(ExcludeCharRight(u"..", u"."), u"");
  EXPECT_EQ(ExcludeCharRight(u"a.b", u""), u"a.b");
}

TEST_F(PubUtilsTest, RecentListMostRecentFirst) {
  TWideStringList List;
  List.SetText(u"a\nb\nc\nd\n");
  int Changes = 0;
  List.OnChange = [&](TWideStringList&) { ++Changes; };
  AddTextToListItems(u"d", List, 10, 0);
  EXPECT_EQ(List.Text(), u"d\na\nb\nc\n");
  EXPECT_EQ(Changes, 1);
  AddTextToListItems(u"", List, 10, 0);
  EXPECT_EQ(Changes, 1);
  // Eight names on top of d, a, b, c make twelve; the limit of 10 drops b and c, leaving a at
  // index 9.
  for (const char16_t* Name : {u"n0", u"n1", u"n2", u"n3", u"n4", u"n5", u"n6", u"n7"})
    AddTextToListItems(Name, List, 10, 0);
  EXPECT_EQ(List.Count(), 10);
  EXPECT_EQ(List.Strings(0), u"n7");
  EXPECT_EQ(List.Strings(9), u"a");
}

TEST_F(PubUtilsTest, PasteFileLines) {
  Home.MakeDataRoot();
  RTFToClipboard("{\\rtf1\r\na\rb\n\nc}");
  EXPECT_EQ(Home.ReadFile("ZorvikWpsAddin/temp.rtf"), "{\\rtf1\na\nb\n\nc}\n");
  RTFToClipboard("");
  EXPECT_EQ(Home.ReadFile("ZorvikWpsAddin/temp.rtf"), "");
}

TEST_F(PubUtilsTest, PasteFileThatCannotBeCreated) {
  Home.MakeDataRoot();
  // A directory in the file's place makes creating it fail.
  ASSERT_EQ(mkdir((Home.Path() + "/ZorvikWpsAddin/temp.rtf").c_str(), 0700), 0);
  EXPECT_THROW(RTFToClipboard("x"), EFCreateError);
}

}  // namespace
}  // namespace zv
