/*
 * Exercises record lists and the relation lists of a record. The first constructor flag makes a
 * list own its records, the second keeps an index by ID. AddItem takes over the caller's
 * reference, while AddItems into an owning list copies the records. Much of the checking is about
 * who releases a record and about keeping the index in step with the list.
 */
#include "model/items/categorized_items.h"

#include "model/items/kv_relations.h"
#include "model/items/reference.h"
#include "model/items/items_test_util.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::ItemsTest;

// Returns a record with one reference that the caller must hand on, here to an owning list.
TReference* NewRef(int32_t ID, const WString& Title) {
  TReference* R = MakeItem<TReference>().release();
  R->SetID(ID);
  R->SetTitle(Title);
  return R;
}

WString Titles(const TCategorizedItems& L) {
  WString S;
  for (auto E = L.GetEnumerator(); E.MoveNext();) S += E.Current()->Title();
  return S;
}

TEST_F(ItemsTest, ARecordSharedByTwoListsSurvivesTheFirstRelease) {
  TCategorizedItems A(true, true), B(true, false);
  TReference* Shared = NewRef(1, u"s");
  A.AddItem(Shared);
  // Each owning list releases once, so the second one needs a reference of its own before the add.
  Shared->_AddRef();
  B.AddItem(Shared);
  A.Clear();
  EXPECT_EQ(B.Items(0), Shared);
  EXPECT_EQ(Shared->RefCount(), 1);
  Shared->SetValues(u"_abstract", u"kept");
  B.Delete(0);
  EXPECT_EQ(B.Count(), 0);
}

TEST_F(ItemsTest, AnOwningListCopiesFromListsButHoldsWhatIsAddedItself) {
  TCategorizedItems Source(true, false), Copies(true, true), Views(false, false);
  Source.AddItem(NewRef(1, u"a"));
  Source.AddItem(NewRef(2, u"b"));
  Copies.AddItems(Source);
  Views.AddItems(Source);
  // Changing the copy must not reach the source; the non-owning list, in contrast, holds the very
  // same pointers.
  Copies.Items(0)->SetTitle(u"changed");
  EXPECT_EQ(Titles(Source), u"ab");
  EXPECT_EQ(Titles(Copies), u"changedb");
  EXPECT_EQ(Views.Items(1), Source.Items(1));
  EXPECT_NE(dynamic_cast<TReference*>(Copies.Items(1)), nullptr);

  TReference* Own = NewRef(3, u"c");
  EXPECT_EQ(Copies.AddItem(Own), Own);
  EXPECT_EQ(Copies.FindByID(3), Own);
  // Adding a list to itself doubles its three records once and does not chase its own growing end.
  Copies.AddItems(Copies);
  EXPECT_EQ(Titles(Copies), u"changedbcchangedbc");
}

TEST_F(ItemsTest, TheIDIndexFollowsDeleteAndRehash) {
  TCategorizedItems L(true, true);
  L.AddItem(NewRef(5, u"first"));
  L.AddItem(NewRef(5, u"second"));
  L.AddItem(NewRef(6, u"third"));
  // With equal IDs the index points at the record added last.
  EXPECT_EQ(L.FindByID(5)->Title(), u"second");
  L.Delete(1);
  EXPECT_EQ(L.FindByID(5), nullptr);  // the index dropped the ID, the list still has one
  L.Rehash();
  EXPECT_EQ(L.FindByID(5)->Title(), u"first");
  // Deleting at an index out of range is ignored, whereas Items throws for one.
  L.Delete(7);
  L.Delete(-1);
  EXPECT_EQ(L.Count(), 2);

  TCategorizedItems Unhashed(true, false);
  Unhashed.AddItem(NewRef(6, u"other"));
  // Matching is by ID: the other record with ID 6 removes "third", although they are different
  // objects.
  L.DeleteItems(Unhashed);
  EXPECT_EQ(Titles(L), u"first");

  // Deleting a record the index does not point at leaves the other's entry.
  TCategorizedItems Twins(true, true);
  Twins.AddItem(NewRef(5, u"old"));
  Twins.AddItem(NewRef(5, u"new"));
  Twins.Delete(0);
  ASSERT_NE(Twins.FindByID(5), nullptr);
  EXPECT_EQ(Twins.FindByID(5)->Title(), u"new");
}

TEST_F(ItemsTest, ListsWalkMoveAndFind) {
  TCategorizedItems L(true, false);
  EXPECT_FALSE(L.GetEnumerator().MoveNext());
  for (const WString T : {u"a", u"b", u"c"}) L.AddItem(NewRef(-1, T));
  // The target is the index after removal: moving a to 2 puts it last, giving bca.
  L.Move(0, 2);
  EXPECT_EQ(Titles(L), u"bca");
  L.Move(L.Items(2), 0);
  EXPECT_EQ(Titles(L), u"abc");
  EXPECT_THROW(L.Move(nullptr, 0), EAssertionFailed);
  EXPECT_THROW(L.Items(3), EKV);

  const TGUID G = CreateGUID();
  L.Items(1)->SetUID(G);
  EXPECT_EQ(L.FindByUID(G), L.Items(1));
  EXPECT_EQ(L.FindByUID(CreateGUID()), nullptr);
  EXPECT_TRUE(L.IsDirty());
  // The list's dirty state comes from its records, so clearing each of them clears the list.
  for (auto E = L.GetEnumerator(); E.MoveNext();) E.Current()->Unchanged();
  EXPECT_FALSE(L.IsDirty());
}

// An owning link list holds one reference of each linked record.
TEST_F(ItemsTest, LinksReleaseTheirRecordsOnceAndRememberStoredRemovals) {
  auto Owner = MakeItem<TReference>();
  Owner->SetOwnsRelations(true);
  TKVRelationItems& Links = Owner->Relations();
  Links.Add(MakeItem<TNote>().release());
  Links.Add(MakeItem<TFile>().release());
  Links.Add(MakeItem<TDirectory>().release()).SetState(rsNew);
  // Rebuilds the flags from the kinds of record now linked: note, file and directory.
  Owner->ResetRelationFlags();
  EXPECT_EQ(Owner->RelationFlags(), CRelFlagsMasks[itNote] | CRelFlagsMasks[itFile] | CRelFlagsMasks[itDir]);
  EXPECT_TRUE(Links.IsDirty());
  Links.Unchanged();
  EXPECT_FALSE(Links.IsDirty());

  Links.Delete(0, true);  // stored: kept among the removals
  EXPECT_EQ(Links.DeletedCount(), 1);
  EXPECT_TRUE(Owner->IsRelationsDirty());
  Links.Delete(0, false);  // not kept: its record goes with it
  EXPECT_EQ(Links.DeletedCount(), 1);

  auto Copy = MakeItem<TReference>();
  Copy->SetOwnsRelations(true);
  Copy->Assign(*Owner);
  ASSERT_EQ(Copy->Relations().Count(), 1);
  // An owning copy gets its own linked records, so both sides can release theirs independently.
  EXPECT_NE(Copy->Relations().Items(0).KVItem(), Links.Items(0).KVItem());
  EXPECT_EQ(Copy->Relations().DeletedCount(), 1);
  // Making the record new drops its relations and marks it as needing a save.
  Owner->MakeNew(true);
  EXPECT_EQ(Owner->Relations().Count(), 0);
  EXPECT_TRUE(Owner->IsDirty());
}

}  // namespace
}  // namespace zv
