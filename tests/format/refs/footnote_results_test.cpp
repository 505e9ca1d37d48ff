/*
 * Checks the text form of a result list, that assigning replaces what the target held, and that
 * clearing drops the results but keeps the indent.
 */
#include "format/refs/footnote_results.h"

#include "core/runtime/exceptions.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(FootnoteResultsTest, TextShowsIndentCountAndEveryResult) {
  TKVFootnoteResults Results;
  Results.HangingIndent = 360;
  EXPECT_EQ(Results.ToString(), u"360,0\r\n");
  Results.HangingIndent = 0;
  Results.Add() = {u"1", u"A"};
  Results.Add() = {u"2", u"B"};
  EXPECT_EQ(Results.ToString(), u"0,2\r\n1 A2 B");

  TKVFootnoteResults Copy;
  Copy.Add() = {u"9", u"Z"};
  Results.AutoNumbering = true;
  Copy.Assign(Results);
  EXPECT_EQ(Copy.ToString(), Results.ToString());
  EXPECT_TRUE(Copy.AutoNumbering);

  Results.HangingIndent = 12;
  // The indent of 12 outlives Clear, and Copy, filled earlier, still has both results.
  Results.Clear();
  EXPECT_EQ(Results.ToString(), u"12,0\r\n");
  EXPECT_THROW(Results.Items(0), EKV);
  EXPECT_EQ(Copy.Items(1).Output, u"B");
}

}  // namespace
}  // namespace zv
