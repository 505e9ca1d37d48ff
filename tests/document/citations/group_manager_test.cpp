/*
 * Builds documents out of citation fields and checks which groups become mirrors of others, and
 * what insertion, deletion and groups made in the editor do to the shared references and the group
 * list. A case puts fields on the add-in side and sends them, which rebuilds the citations,
 * references and groups; it then reads the group list or changes it through the citation manager.
 * The mirror layout is compared as one string per group, so a case states its expectation as a
 * short list.
 */
#include "document/citations/group_manager.h"

#include "document/citations/citation_test_util.h"
#include "document/citations/ref_citation_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv::test {
namespace {

class GroupManagerTest : public CitationTest {
 protected:
  void SetUp() override {
    CitationTest::SetUp();
    // Set before the first Send, because the rebuild copies the citation manager's layer format
    // type into the style only when there is one.
    System.Style = Style.get();
  }
  // A citation field whose data holds one group of the given references.
  std::string Cite(int Index, std::initializer_list<int32_t> IDs) {
    WString Items;
    // Author and year follow from the ID (1 gives "Author 1", 2001), so a reference cited in two
    // fields carries the same data in both.
    for (const int32_t ID : IDs) Items += DataItem(Ref(ID).By(u"Author " + IntToStr(ID)).In(2000 + ID));
    return Side.AddField("ZV.Ref", Index, u"<Citation>" + DataGroup(Items) + u"</Citation>");
  }
  // Each group as "-" (no mirror) or the position of the group it mirrors.
  std::vector<std::string> Mirrors() {
    TFmtRefGroups& Groups = System.Groups.Groups();
    std::vector<std::string> Result;
    for (int32_t I = 0; I < Groups.Count(); ++I) {
      const TFmtRefGroup& G = Groups.Items(I);
      // Checked on every call: a group's Index is its position in the list, and the mirror flag is
      // set exactly when there is a main group.
      EXPECT_EQ(G.Index, I);
      EXPECT_EQ(G.IsMirror, G.MirrorMain != nullptr);
      Result.push_back(G.IsMirror ? std::to_string(Groups.IndexOf(G.MirrorMain)) : "-");
    }
    return Result;
  }

  // As a member of the derived fixture it is built after the base's Doc, which it refers to, and
  // destroyed before it.
  TTestSystem System{*Doc, NewCitationManager<TRefCitationManager>};
};

// In {1}, {1, 2}, {1} the third group could mirror either of the others and takes group 0; the
// second mirrors nothing, as group 0 lacks reference 2. {2, 1} mirrors {1, 2}, so the order within
// a group does not count.
TEST_F(GroupManagerTest, AGroupMirrorsTheEarliestGroupHoldingAllItsReferences) {
  struct Case {
    std::vector<std::vector<int32_t>> Citations;
    std::vector<std::string> Mirrors;
  } Cases[] = {
      {{{1}, {1, 2}, {1}}, {"-", "-", "0"}},
      {{{1, 2}, {1}}, {"-", "0"}},
      {{{1}, {2, 1}}, {"-", "-"}},
      {{{1, 2}, {2, 1}, {3}}, {"-", "0", "-"}},
  };
  for (const Case& C : Cases) {
    // Drops the previous case's fields. The system is kept, since Send forces a new enumeration
    // that clears its citations, references and groups.
    Side = TAddinSide();
    int Index = 0;
    for (const std::vector<int32_t>& IDs : C.Citations) {
      WString Items;
      for (const int32_t ID : IDs) Items += DataItem(Ref(ID).By(u"A"));
      Side.AddField("ZV.Ref", ++Index, u"<Citation>" + DataGroup(Items) + u"</Citation>");
    }
    Send(System);
    EXPECT_EQ(Mirrors(), C.Mirrors) << C.Mirrors.size();
  }
}

TEST_F(GroupManagerTest, InsertedGroupsMirrorLikeLoadedOnes) {
  Cite(1, {1, 2});
  Send(System);
  WString ID;
  // The selected reference has the same UID as the loaded reference 1, so the list stays at two
  // references while that one's count and group list grow to 2.
  System.Manager->InsertCitation(*Selection({Ref(1).By(u"Author 1")}), ID, u"");
  EXPECT_EQ(Mirrors(), (std::vector<std::string>{"-", "0"}));
  EXPECT_EQ(System.Refs.GetCount(), 2) << "the inserted reference is the shared one";
  EXPECT_EQ(System.Refs.GetItems(0)->RefCount(), 2);
  EXPECT_EQ(System.Refs.GetItems(0)->Groups().size(), 2u);
}

TEST_F(GroupManagerTest, FootnoteGroupsMirrorOnlyOnTheSamePage) {
  TKVStyleFormatReferences& R = Style->GetDefaultLayer().References;
  R.Position = scfpFootnote;
  R.Footnotes.Repeated.ConsecutiveRef = scfcrOmit;
  Cite(1, {1});
  Cite(2, {1});
  Cite(3, {1});
  Send(System);
  // The snapshot carries no page numbers, so they are put on the fields already read, and Rebuild
  // regroups without reading the request again. With pages 1, 2, 2 the third group mirrors group
  // 1, not the earlier group 0 on another page.
  const int32_t Pages[] = {1, 2, 2};
  int32_t I = 0;
  for (TKVOleField& Field : Doc->RefFields().CitationFields()) Field.FPageNumber = Pages[I++];
  System.Rebuild();
  EXPECT_EQ(Mirrors(), (std::vector<std::string>{"-", "-", "1"}));

  // Repeated footnotes written out in full: no mirrors at all.
  R.Footnotes.Repeated.ConsecutiveRef = scfcrReplace;
  System.Rebuild();
  EXPECT_EQ(Mirrors(), (std::vector<std::string>{"-", "-", "-"}));
}

TEST_F(GroupManagerTest, DeletedGroupsLeaveTheirReferencesAndMirrors) {
  // With live formatting on, deleting a citation takes its groups along.
  System.LiveFormat = true;
  Cite(1, {1});
  Cite(2, {2, 3});
  Cite(3, {1});
  Send(System);
  ASSERT_EQ(Mirrors(), (std::vector<std::string>{"-", "-", "0"}));
  // Fetched before any deletion, because the third citation moves from position 2 to 1 once the
  // first is gone.
  TCitation& Third = System.Manager->GetItems(2);
  TFmtRefGroup& ThirdGroup = Third.Groups().Items(0);

  // Removes the main group of a mirror. The third group must stand on its own, and reference 1
  // stays with a count of 1, as that group still cites it.
  System.Manager->DeleteCitation(System.Manager->GetItems(0));
  EXPECT_FALSE(ThirdGroup.IsMirror);
  EXPECT_EQ(ThirdGroup.MirrorMain, nullptr);
  TFmtReference& A = *System.Refs.GetItems(0);
  EXPECT_EQ(A.RefCount(), 1);
  EXPECT_EQ(A.Groups(), std::vector<TFmtRefGroup*>{&ThirdGroup});
  EXPECT_EQ(System.Groups.Groups().Count(), 2);

  // This was the last use of reference 1, so it leaves the shared list; references 2 and 3 move up
  // and are renumbered to 0 and 1.
  System.Manager->DeleteCitation(Third);
  ASSERT_EQ(System.Refs.GetCount(), 2);
  EXPECT_EQ(System.Refs.GetItems(0)->Author(), u"Author 2");
  EXPECT_EQ(System.Refs.GetItems(1)->Index, 1);
  EXPECT_EQ(System.Manager->GetCount(), 1);
}

TEST_F(GroupManagerTest, WithoutLiveFormattingADeletedCitationsGroupsStay) {
  Cite(1, {1});
  Send(System);
  TFmtRefGroup& Group = System.Groups.Groups().Items(0);
  System.Manager->DeleteCitation(System.Manager->GetItems(0));
  EXPECT_EQ(System.Groups.Groups().Count(), 1);
  EXPECT_EQ(Group.Citation, nullptr) << "the group no longer points at the freed citation";
}

TEST_F(GroupManagerTest, EditorMadeGroupsAreTakenOverInTheirOrder) {
  Cite(1, {1, 2});
  Cite(2, {3});
  Send(System);
  TCitation& Citation = System.Manager->GetItems(0);
  TFmtRefGroup& Old = Citation.Groups().Items(0);
  TFmtReference* B = Old.References().Items(1);
  // The pointer is taken first because this removes the reference from the group's list; the new
  // groups below cite it again.
  Old.References().Delete(1);
  // The editor's groups, nobody's until the group manager takes them.
  auto* Moved = std::make_unique<TFmtRefGroup>().release();
  Moved->References().AddItem(B);
  Citation.Groups().Add(*Moved);
  Citation.Groups().Add(*std::make_unique<TFmtRefGroup>().release());
  auto* Second = std::make_unique<TFmtRefGroup>().release();
  Second->References().AddItem(B);
  // Made last but placed second: the citation now holds Old, Second, Moved and the empty group.
  Citation.Groups().Insert(*Second, 1);

  System.Groups.AddNewGroups(Citation.Groups());
  EXPECT_EQ(Citation.Groups().Count(), 3) << "the empty group is freed";
  TFmtRefGroups& All = System.Groups.Groups();
  // Two loaded groups plus the two new ones with references. The new ones follow in the citation's
  // order, Second before Moved, not in the order they were made.
  ASSERT_EQ(All.Count(), 4);
  EXPECT_EQ(&All.Items(2), Second);
  EXPECT_EQ(&All.Items(3), Moved);
  for (int32_t I = 0; I < All.Count(); ++I) EXPECT_EQ(All.Items(I).Index, I);
}

}  // namespace
}  // namespace zv::test
