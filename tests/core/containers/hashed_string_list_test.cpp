/*
 * Checks that THashedWideStringList finds entries by whole line and by name, and that its answers
 * stay right while lines are added, deleted and inserted and case sensitivity is switched. A
 * lookup gives the entry's list index, or -1.
 */
#include "core/containers/hashed_string_list.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(HashedStringList, LooksUpNamesAndLinesWithoutCase) {
  THashedWideStringList L;
  EXPECT_EQ(L.IndexOf(u"x"), -1);
  for (const WString S : {u"a=1", u"B=2", u"plain", u"=empty name", u"\u00C9t\u00E9=3"}) L.Add(S);
  struct Case {
    WString Key;
    int Name, Line;
  } Cases[] = {
      {u"A", 0, -1}, {u"b", 1, -1}, {u"plain", -1, 2}, {u"PLAIN", -1, 2}, {u"", 3, -1},
      {u"\u00E9T\u00C9", 4, -1}, {u"B=2", -1, 1}, {u"b=2", -1, 1},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(L.IndexOfName(C.Key), C.Name);
    EXPECT_EQ(L.IndexOf(C.Key), C.Line);
  }
  // "B=2" moves from index 1 to 0 here, so the positions behind the hash must follow.
  L.Delete(0);
  EXPECT_EQ(L.IndexOfName(u"b"), 0);
  EXPECT_EQ(L.IndexOfName(u"a"), -1);
  L.Insert(0, u"c=9");
  EXPECT_EQ(L.IndexOf(u"PLAIN"), 2);
  EXPECT_EQ(L.Values(u"C"), u"9");  // inherited access goes through the hash too
}

TEST(HashedStringList, CaseSensitiveMatchesOnlyTheSameCase) {
  THashedWideStringList L;
  L.Add(u"Key=v");
  L.Add(u"Line");
  EXPECT_EQ(L.IndexOfName(u"key"), 0);
  L.SetCaseSensitive(true);
  EXPECT_EQ(L.IndexOfName(u"key"), -1);
  EXPECT_EQ(L.IndexOfName(u"Key"), 0);
  EXPECT_EQ(L.IndexOf(u"line"), -1);
  EXPECT_EQ(L.IndexOf(u"Line"), 1);
  L.SetCaseSensitive(false);
  EXPECT_EQ(L.IndexOf(u"line"), 1);
}

TEST(HashedStringList, SeparatorForTheHashIsAlwaysEquals) {
  THashedWideStringList L;
  L.NameValueSeparator = u':';
  L.Add(u"a:1");
  L.Add(u"b=2");
  EXPECT_EQ(L.IndexOfName(u"a"), -1);
  EXPECT_EQ(L.IndexOfName(u"b"), 1);
}

}  // namespace
}  // namespace zv
