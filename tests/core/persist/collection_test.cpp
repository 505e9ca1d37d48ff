/*
 * Checks the order and index rules of TItemCollection with one-letter items, so that the joined
 * names show the whole order at once.
 */
#include "core/persist/collection.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

class TNamedItem : public TCollectionItem {
 public:
  WString Name;
};

class TNamedItems : public TItemCollection<TNamedItem> {
 public:
  WString Names() const {
    WString S;
    for (int I = 0; I < Count(); ++I) S += Items(I).Name;
    return S;
  }
};

TNamedItems Make(WStringView Names) {
  TNamedItems L;
  for (char16_t C : Names) L.Add().Name = WString(1, C);
  return L;
}

// The new index counts in the finished list. For 0 to 2, A is taken out of ABCD, leaving BCD, and
// put in at 2: BCAD.
TEST(CollectionTest, MoveKeepsTheOrderOfTheOthers) {
  struct Case {
    int Cur, New;
    WStringView Expected;
  } Cases[] = {{2, 0, u"CABD"}, {0, 2, u"BCAD"}, {3, 1, u"ADBC"}, {1, 1, u"ABCD"}, {0, 3, u"BCDA"}};
  for (const Case& C : Cases) {
    TNamedItems L = Make(u"ABCD");
    L.Move(C.Cur, C.New);
    EXPECT_EQ(L.Names(), C.Expected) << C.Cur << "->" << C.New;
  }
}

TEST(CollectionTest, InsertAndIndexOf) {
  TNamedItems L = Make(u"AC");
  L.Insert(1).Name = u"B";
  // An index equal to the count is allowed and appends.
  L.Insert(3).Name = u"D";
  EXPECT_EQ(L.Names(), u"ABCD");
  EXPECT_EQ(L.IndexOf(L.Items(2)), 2);
  const TNamedItem Stranger;
  EXPECT_EQ(L.IndexOf(Stranger), -1);
  // With four items 9 lies past the end for Insert, and 4 is no valid target for Move, whose last
  // place is 3.
  EXPECT_THROW(L.Insert(9), EAssertionFailed);
  EXPECT_THROW(L.Move(0, 4), EAssertionFailed);
}

}  // namespace
}  // namespace zv
