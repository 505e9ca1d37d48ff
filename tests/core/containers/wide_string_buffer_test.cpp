/*
 * Checks how TWideStringBuffer grows, counts and clears, in UTF-16 units.
 */
#include "core/containers/wide_string_buffer.h"

#include "core/runtime/exceptions.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(WideStringBuffer, GrowsByAtLeastTheDelta) {
  TWideStringBuffer B;
  EXPECT_EQ(B.AsString(), u"");
  B.Add(WString(3000, u'x'));
  EXPECT_EQ(B.Capacity(), 3000);
  B.Add(u"y");
  // Storage grows by 2048 units, or by the missing amount if that is more: 3000 + 2048 = 5048.
  EXPECT_EQ(B.Capacity(), 5048);
  // The count takes just the first of the two units.
  B.Add(u"\u00E9\u00E9", 1);
  EXPECT_EQ(B.Length(), 3002);
  EXPECT_EQ(B.AsString().substr(2999), u"xy\u00E9");
  B.Clear();
  EXPECT_EQ(B.Capacity(), 0);
  B.Add(u"ab");
  EXPECT_EQ(B.Capacity(), 2048);
  EXPECT_EQ(B.AsString(), u"ab");
  EXPECT_THROW(B.Add(u"a", -1), EKV);
}

}  // namespace
}  // namespace zv
