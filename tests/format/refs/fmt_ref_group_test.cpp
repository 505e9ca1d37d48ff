/*
 * Checks groups of references and the list that holds them: saving and loading as XML, lookup,
 * sorting and ownership. The flag given to TFmtRefGroups decides much of the behaviour: with true
 * the list owns its groups and takes them as unique_ptr, with false it merely points at groups
 * that live elsewhere. Using the wrong kind of Add, or loading into a pointing list, raises an
 * assertion error. The references come from NewRef or from XML payloads.
 */
#include "format/refs/fmt_ref_group.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "core/text/guid_text.h"
#include "core/xml/xml_document.h"
#include "format/refs/refs_test_util.h"

#include <gtest/gtest.h>

#include <vector>

namespace zv {
namespace {

using test::Payload;
using test::PayloadItem;
using test::RefsTest;

// References made without a UID argument share the same default one, so a test that looks records
// up by UID must pass its own.
TItemPtr<TFmtReference> NewRef(int32_t ID, WStringView UID = u"{00000000-0000-0000-0000-000000000001}") {
  TItemPtr<TFmtReference> R = MakeItem<TFmtReference>();
  R->SetID(ID);
  R->SetUID(WideStringToGUID(UID));
  R->SetAuthor(u"Smith, J");
  return R;
}

TEST_F(RefsTest, GroupsWithReferencesAreSaved) {
  TItemPtr<TFmtReference> A = NewRef(1), B = NewRef(2);
  TFmtRefGroups Groups(true);
  // This group has no references, so saving leaves it out, prefix included.
  Groups.Add(std::make_unique<TFmtRefGroup>()).Prefix = u"ignored";
  TFmtRefGroup& G = Groups.Add(std::make_unique<TFmtRefGroup>());
  // The control character is dropped on saving, and the XML reads "see " with nothing after the
  // space.
  G.Prefix = u"see \x01";
  G.Suffix = u", p. 3";
  G.References().AddItem(A.get());
  G.References().AddItem(B.get());
  EXPECT_EQ(Groups.RefCount(), 2);

  TXmlDocument Doc(u"Citation");
  Groups.SaveXML(Doc.Root());
  const WString Text = Doc.ToString();
  EXPECT_EQ(Text.find(u"ignored"), WString::npos);
  EXPECT_EQ(Text.rfind(u"<Citation><Group><Prefix>see </Prefix><Suffix>, p. 3</Suffix><References><Item><ID>1</ID>", 0),
            0u)
      << WToUtf8(Text);
  EXPECT_EQ(Doc.Root().FindNodes(u"Item").size(), 2u);

  TXmlDocument Custom(u"Citation");
  // A callback replaces the writing of the References element. Prefix and Suffix are still written
  // before it runs, so it adds just its own content to the group's node.
  Groups.SaveXML(Custom.Root(), [](TFmtRefGroup& Group, TXmlNode Node) {
    Node.NodeNewUnicode(u"Refs").AddAttribute(u"Count", Group.References().Count());
  });
  EXPECT_EQ(Custom.ToString(),
            u"<Citation><Group><Prefix>see </Prefix><Suffix>, p. 3</Suffix><Refs Count=\"2\"/></Group></Citation>\n");
}

TEST_F(RefsTest, GroupsLoadInDocumentOrder) {
  TXmlDocument Doc;
  Doc.FromString(u"<Citation><Group><Prefix>see </Prefix><References>" + PayloadItem(1, u"Smith, J", u"", u"") +
                 PayloadItem(2, u"Doe, A", u"", u"") +
                 u"</References></Group><Group><Suffix>!</Suffix><Refs/></Group></Citation>");
  TFmtRefGroups Groups(true);
  Groups.LoadXML(Doc.Root());
  ASSERT_EQ(Groups.Count(), 2);
  EXPECT_EQ(Groups.Items(0).Prefix, u"see ");
  ASSERT_EQ(Groups.Items(0).References().Count(), 2);
  EXPECT_EQ(Groups.Items(0).References().FindByID(2)->GetValues(u"author"), u"Doe, A");
  EXPECT_EQ(Groups.Items(1).Suffix, u"!");
  EXPECT_EQ(Groups.Items(1).References().Count(), 0);
  Groups.FreeReferences();
  EXPECT_EQ(Groups.RefCount(), 0);

  int Seen = 0;
  TFmtRefGroups None(true);
  // The callback gets the group by reference to its unique_ptr. One that does not move the group
  // out leaves the list without it, so two groups are seen here and none is kept.
  None.LoadXML(Doc.Root(), [&Seen](std::unique_ptr<TFmtRefGroup>&, TXmlNode Node) {
    Seen += Node.IsElement(u"Group");
  });
  EXPECT_EQ(Seen, 2);
  EXPECT_EQ(None.Count(), 0);

  TFmtRefGroups Kept(true);
  Kept.LoadXML(Doc.Root(), [&Kept](std::unique_ptr<TFmtRefGroup>& Group, TXmlNode) {
    // Suffix is already filled in when the callback runs, so it can be used to choose. Just the
    // second group has one, and moving it into the list hands over ownership.
    if (!Group->Suffix.empty()) Kept.Add(std::move(Group));
  });
  ASSERT_EQ(Kept.Count(), 1);
  EXPECT_EQ(Kept.Items(0).References().Count(), 0);
}

// Loading is all or nothing. The first group is sound and the second fails on its last item, yet
// neither is added and the earlier group stays.
TEST_F(RefsTest, ABrokenItemLeavesTheGroupsAsTheyWere) {
  TXmlDocument Doc;
  Doc.FromString(u"<Citation><Group><References>" + PayloadItem(1, u"Smith, J", u"", u"") +
                 u"</References></Group><Group><References>" + PayloadItem(2, u"Doe, A", u"", u"") +
                 u"<Item><ID>3</ID></Item></References></Group></Citation>");
  TFmtRefGroups Groups(true);
  Groups.Add(std::make_unique<TFmtRefGroup>()).Prefix = u"kept";
  EXPECT_THROW(Groups.LoadXML(Doc.Root()), EReferencesPayload);
  ASSERT_EQ(Groups.Count(), 1);
  EXPECT_EQ(Groups.Items(0).Prefix, u"kept");

  TFmtRefGroups Pointing(false);
  // A pointing list could not own the groups it would have to create. The ownership check is
  // reported rather than the broken item.
  EXPECT_THROW(Pointing.LoadXML(Doc.Root()), EAssertionFailed);
}

// The result is the intersection of the references' own group lists: {A, B} and {B, C} leave {B}.
// With no references it is empty.
TEST_F(RefsTest, GroupsSharedByAllReferences) {
  TFmtRefGroup A, B, C, G;
  EXPECT_TRUE(G.GetGroupsOfRefs().empty());
  TItemPtr<TFmtReference> R1 = NewRef(1), R2 = NewRef(2);
  R1->Groups() = {&A, &B};
  R2->Groups() = {&B, &C};
  G.References().AddItem(R1.get());
  EXPECT_EQ(G.GetGroupsOfRefs(), (std::vector<TFmtRefGroup*>{&A, &B}));
  G.References().AddItem(R2.get());
  EXPECT_EQ(G.GetGroupsOfRefs(), std::vector<TFmtRefGroup*>{&B});
  G.ClearReferences();
  EXPECT_TRUE(G.GetGroupsOfRefs().empty());
}

TEST_F(RefsTest, FindReferenceTakesTheFirstGroupsRecord) {
  const WString UID = u"{00000000-0000-0000-0000-0000000000AB}";
  TItemPtr<TFmtReference> Other = NewRef(1), InSecond = NewRef(2, UID), InThird = NewRef(3, UID);
  TFmtRefGroups Groups(true);
  // One reference per group, in this order, so the matching UID sits in the second and third
  // groups and the earlier one must win.
  for (TFmtReference* R : {Other.get(), InSecond.get(), InThird.get()})
    Groups.Add(std::make_unique<TFmtRefGroup>()).References().AddItem(R);
  EXPECT_EQ(Groups.FindReference(WideStringToGUID(UID)), InSecond.get());
  EXPECT_EQ(Groups.FindReference(WideStringToGUID(u"{00000000-0000-0000-0000-0000000000AC}")), nullptr);
}

TEST_F(RefsTest, SortResultsReorderTheList) {
  TFmtRefGroups Owning(true);
  std::vector<TFmtRefGroup*> G;
  for (int I = 0; I < 3; ++I) G.push_back(&Owning.Add(std::make_unique<TFmtRefGroup>()));
  TM3Array Results;
  for (TFmtRefGroup* Group : {G[2], G[0], G[1]}) Results.Add(Group);
  // An owning list accepts a rearrangement of its own groups and renumbers Index to match the new
  // positions. The groups keep their addresses, so the pointers in G remain usable.
  Owning.ApplySortResults(Results);
  for (int I = 0; I < 3; ++I) {
    EXPECT_EQ(&Owning.Items(I), Results.Get(I));
    EXPECT_EQ(Owning.Items(I).Index, I);
  }

  TM3Array Broken;
  Broken.Add(G[0]);
  Broken.Add(G[0]);
  Broken.Add(G[1]);
  // The count is right, but G[0] appears twice and G[2] is missing. Accepting this would lose one
  // group and own another twice, so it is refused before the order changes.
  EXPECT_THROW(Owning.ApplySortResults(Broken), EAssertionFailed);
  EXPECT_EQ(&Owning.Items(0), G[2]);

  TFmtRefGroups Pointing(false);
  Pointing.Add(*G[1]);
  TM3Array Two;
  Two.Add(G[0]);
  Two.Add(G[2]);
  // A pointing list is simply replaced by the results: it held G[1] and now holds G[0] and G[2].
  Pointing.ApplySortResults(Two);
  ASSERT_EQ(Pointing.Count(), 2);
  EXPECT_EQ(&Pointing.Items(1), G[2]);
  EXPECT_EQ(G[2]->Index, 0);  // a pointing list leaves the numbers alone
}

TEST_F(RefsTest, GroupListPositionsAndOwnership) {
  TFmtRefGroups Owning(true);
  TFmtRefGroup& First = Owning.Add(std::make_unique<TFmtRefGroup>());
  TFmtRefGroup& Front = Owning.Insert(std::make_unique<TFmtRefGroup>(), 0);
  EXPECT_EQ(Owning.IndexOf(&First), 1);
  EXPECT_EQ(Owning.IndexOf(&Front), 0);
  EXPECT_THROW(Owning.Items(2), EKV);
  EXPECT_THROW(Owning.Insert(std::make_unique<TFmtRefGroup>(), 3), EKV);
  TFmtRefGroup Outside;
  // Outside lives on the stack, so an owning list must not take it.
  EXPECT_THROW(Owning.Add(Outside), EAssertionFailed);
  // Deleting a group that is not in the list does nothing.
  Owning.Delete(&Outside);
  Owning.Delete(&Front);
  EXPECT_EQ(Owning.Count(), 1);

  TFmtRefGroups Pointing(false);
  Pointing.Add(First);
  EXPECT_THROW(Pointing.Add(std::make_unique<TFmtRefGroup>()), EAssertionFailed);
  Pointing.Clear();
  EXPECT_EQ(Owning.IndexOf(&First), 0);  // still alive
}

}  // namespace
}  // namespace zv
