/*
 * Exercises the shared reference set of a document: taking in selections, counting the users of a
 * record and releasing them again. Selections built in memory go in through Add and come out
 * through Delete, and the tests then read back order, Index and RefCount. Records are matched by
 * UID, so adding a known UID raises a count instead of appending a record.
 */
#include "document/citations/addin_references.h"

#include "document/citations/citation_test_util.h"

#include <gtest/gtest.h>

#include <vector>

namespace zv::test {
namespace {

using AddinReferencesTest = CitationTest;

// Checks numbering along the way: a record's Index has to equal its position, also after a
// deletion has moved it.
std::vector<WString> Authors(const TAddinReferences& Refs) {
  std::vector<WString> Result;
  for (int32_t I = 0; I < Refs.GetCount(); ++I) {
    EXPECT_EQ(Refs.GetItems(I)->Index, I);
    Result.push_back(Refs.GetItems(I)->Author());
  }
  return Result;
}

TEST_F(AddinReferencesTest, AKnownUIDKeepsItsFirstValuesAndCountsItsUsers) {
  TAddinReferences Shared;
  const auto First = Selection({Ref(1).By(u"Smith, J"), Ref(2).By(u"  ")});
  TFmtReferences& Added = Shared.Add(*First);
  ASSERT_EQ(Added.Count(), 2);
  EXPECT_FALSE(Added.Items(0)->IsAnonymous);
  EXPECT_TRUE(Added.Items(1)->IsAnonymous);
  EXPECT_NE(Added.Items(0), First->Items(0)) << "the set holds its own copies";

  // Ref(1) is known, so its new author is dropped and its count goes from 1 to 2, while Ref(3) is
  // appended at index 2. NewlyAddedRefs follows the order of the selection, so its item 1 is
  // shared record 0.
  const auto Again = Selection({Ref(3).By(u"Li, W"), Ref(1).By(u"Changed, X")});
  Shared.Add(*Again);
  EXPECT_EQ(Authors(Shared), (std::vector<WString>{u"Smith, J", u"  ", u"Li, W"}));
  EXPECT_EQ(Shared.NewlyAddedRefs().Items(1), Shared.GetItems(0));
  EXPECT_EQ(Shared.GetItems(0)->RefCount(), 2);
  EXPECT_EQ(Shared.GetItems(2)->RefCount(), 1);

  int32_t Index = -1;
  EXPECT_TRUE(Shared.FindItem(*Again->Items(0), Index));
  EXPECT_EQ(Index, 2);
  EXPECT_FALSE(Shared.FindItem(*Selection({Ref(9)})->Items(0), Index));
}

TEST_F(AddinReferencesTest, DeleteReleasesByCountAndRenumbers) {
  TAddinReferences Shared;
  Shared.Add(*Selection({Ref(1).By(u"A"), Ref(2).By(u"B"), Ref(3).By(u"C")}));
  Shared.Add(*Selection({Ref(1).By(u"A")}));

  // One user of A goes: A stays; B's only user goes: B leaves and C moves up.
  Shared.Delete(*Selection({Ref(1), Ref(2), Ref(7)}));
  EXPECT_EQ(Authors(Shared), (std::vector<WString>{u"A", u"C"}));
  EXPECT_EQ(Shared.GetItems(0)->RefCount(), 1);

  Shared.Delete(*Selection({Ref(1)}));
  EXPECT_EQ(Authors(Shared), std::vector<WString>{u"C"});
  int32_t Index = -1;
  EXPECT_FALSE(Shared.FindItem(*Selection({Ref(1)})->Items(0), Index)) << "a UID that left is new again";
}

TEST_F(AddinReferencesTest, ClearFreesRecordsThatStillHaveUsers) {
  TAddinReferences Shared;
  for (int I = 0; I < 3; ++I) Shared.Add(*Selection({Ref(1), Ref(2)}));
  TFmtRefGroup Group;
  Shared.GetItems(0)->Groups().push_back(&Group);
  Shared.RemoveGroupFromRefs(Group);
  EXPECT_TRUE(Shared.GetItems(0)->Groups().empty());

  Shared.Clear();
  EXPECT_EQ(Shared.GetCount(), 0);
  // The count restarts at 1, not at 4, because Clear dropped the record together with its three
  // users.
  EXPECT_EQ(Shared.Add(*Selection({Ref(1)})).Items(0)->RefCount(), 1);
}

}  // namespace
}  // namespace zv::test
