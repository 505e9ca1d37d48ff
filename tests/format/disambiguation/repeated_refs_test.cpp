/*
 * Checks how the reference cited just before a given one is found, and what is built on that:
 * whether a reference repeats it, and which leading template fields can then be left out. A
 * citation is modelled as a list of groups, and a reference is addressed by group index and index
 * within the group. Records are made in the fixture's list first and then put into the groups of
 * the current citation and of the one before it. The outcome depends on the size and place of the
 * groups, so the first test varies positions over one fixed layout.
 */
#include "format/disambiguation/repeated_refs.h"

#include "core/runtime/exceptions.h"
#include "format/refs/refs_test_util.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace zv {
namespace {

using test::RefsTest;

class RepeatedRefsTest : public RefsTest {
 protected:
  // A reference record; the same ID is the same work.
  TFmtReference* Ref(int32_t ID, WStringView Title = u"Title", WStringView Volume = u"3") {
    TFmtReference& R = *static_cast<TFmtReference*>(Records.NewItem());
    R.SetID(ID);
    R.SetAuthor(u"Smith, J");
    R.SetTitle(WString(Title));
    R.SetValues(u"_volume", WString(Volume));
    return &R;
  }
  static void AddGroup(TFmtRefGroups& Groups, std::initializer_list<TFmtReference*> Refs) {
    // The list takes ownership of the new group, which is then filled through the returned
    // reference. An empty Refs leaves a group without references, which some cases need.
    TFmtRefGroup& G = Groups.Add(std::make_unique<TFmtRefGroup>());
    for (TFmtReference* R : Refs) G.References().AddItemPtr(R);
  }
  // Maps null to 0, an ID that no record here has, so the table can write 0 for "no previous
  // reference".
  static int32_t IDOf(const TFmtReference* R) { return R ? R->ID() : 0; }

  TFmtReferences Records{true, false};
};

TEST_F(RepeatedRefsTest, ThePreviousReference) {
  TFmtReference* A = Ref(1);
  TFmtReference* B = Ref(2);
  TFmtReference* C = Ref(3);
  TFmtReference* D = Ref(4);
  TFmtRefGroups Prev(true);
  AddGroup(Prev, {A});
  AddGroup(Prev, {B, C});
  TFmtRefGroups Curr(true);
  AddGroup(Curr, {D});
  AddGroup(Curr, {A, B});
  AddGroup(Curr, {C});
  AddGroup(Curr, {});
  AddGroup(Curr, {D});
  // By ID, Prev is {1}, {2, 3} and Curr is {4}, {1, 2}, {3}, {}, {4}. Position 0, 0 therefore
  // looks back to 3, the end of Prev, while group 2 looks back to 1, the start of the group before
  // it.
  struct Case {
    const char* Name;
    const TFmtRefGroups* GroupsPrev;
    int32_t IdxGrp;
    int32_t IdxRef;
    int32_t Expected;
  } Cases[] = {
      {"a first group of one: the last reference of the citation before", &Prev, 0, 0, 3},
      {"no citation before", nullptr, 0, 0, 0},
      {"the first of a group of several has none", &Prev, 1, 0, 0},
      {"in a group of several, the one before it", &Prev, 1, 1, 1},
      {"a group of one after others: the first reference of the group before", &Prev, 2, 0, 1},
      {"after an empty group: none", &Prev, 4, 0, 0},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(IDOf(GetPreviousRef(Curr, C.GroupsPrev, C.IdxGrp, C.IdxRef)), C.Expected) << C.Name;

  TFmtRefGroups Empty(true);
  EXPECT_EQ(GetPreviousRef(Curr, &Empty, 0, 0), nullptr);
  // An empty first group in the citation before gives none, although its last group holds record
  // 1.
  TFmtRefGroups EmptyFirst(true);
  AddGroup(EmptyFirst, {});
  AddGroup(EmptyFirst, {A});
  EXPECT_EQ(GetPreviousRef(Curr, &EmptyFirst, 0, 0), nullptr);
  // A position outside the citation is an error and not "none": group 1 has references 0 and 1,
  // and the five groups end at index 4.
  EXPECT_THROW(GetPreviousRef(Curr, &Prev, 1, 2), EKV);
  EXPECT_THROW(GetPreviousRef(Curr, &Prev, 5, 0), EKV);
}

TEST_F(RepeatedRefsTest, AReferenceCitedTwiceInARowIsConsecutive) {
  TFmtReference* A = Ref(1);
  // A second record object with the same ID, so the test shows that a repeat is not judged by the
  // record's address.
  TFmtReference* Again = Ref(1);
  TFmtRefGroups Prev(true);
  AddGroup(Prev, {A});
  TFmtRefGroups Curr(true);
  AddGroup(Curr, {Again});
  AddGroup(Curr, {Ref(2)});
  EXPECT_TRUE(IsRefConsecutive(Curr, &Prev, 0, 0));
  EXPECT_FALSE(IsRefConsecutive(Curr, nullptr, 0, 0));
  EXPECT_FALSE(IsRefConsecutive(Curr, &Prev, 1, 0));
}

// The template: author, ". ", title, ", vol. ", _volume.
TEST_F(RepeatedRefsTest, LeadingFieldsThatRepeatThePreviousReferenceAreLeftOut) {
  struct Case {
    const char* Name;
    WStringView Title;
    WStringView Volume;
    bool WithPrevious;
    bool SkipTitle;
    bool Expected;
    // One letter for each template item, S for skipped and N for normal. In "SSSNN" the author, ".
    // " and title go, while ", vol. " and the volume stay. Text between two fields goes only with
    // the field after it: in "SNNNN" the ". " stays because the title does.
    std::string Skipped;
  } Cases[] = {
      {"same author, other title: the author alone", u"Other", u"3", true, false, true, "SNNNN"},
      {"same author and title, other volume: up to the title", u"Title", u"4", true, false, true, "SSSNN"},
      {"all repeated", u"Title", u"3", true, false, true, "SSSSS"},
      {"a skipped field is not compared", u"Other", u"3", true, true, true, "SSSSS"},
      {"the first reference of the first citation", u"Title", u"3", false, false, false, "NNNNN"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TFmtRefGroups Prev(true);
    AddGroup(Prev, {Ref(1)});
    TFmtRefGroups Curr(true);
    // The IDs differ, 1 against 2, so the fields left out depend on equal content and not on the
    // same work being cited again.
    AddGroup(Curr, {Ref(2, C.Title, C.Volume)});
    TKVStyleTemplateFields Fields;
    for (const WStringView Name : {u"author", u". ", u"title", u", vol. ", u"_volume"}) {
      TKVStyleTemplateField& Item = Fields.Add();
      Item.FieldType = Name.starts_with(u'_') || Name == u"author" || Name == u"title" ? scftField : scftText;
      Item.Text = Name;
      Item.Status = scfsNormal;
    }
    // Item 2 is the title. Skipped beforehand, its differing text "Other" does not end the run of
    // repeated fields, and the equal volume behind it is left out as well.
    if (C.SkipTitle) Fields.GetItem(2)->Status = scfsSkip;
    EXPECT_EQ(HandleIbidRef(Curr, C.WithPrevious ? &Prev : nullptr, 0, 0, Fields), C.Expected);
    std::string Skipped;
    for (int I = 0; I < Fields.Count(); ++I) Skipped += Fields.GetItem(I)->Status == scfsSkip ? 'S' : 'N';
    EXPECT_EQ(Skipped, C.Skipped);
  }
}

}  // namespace
}  // namespace zv
