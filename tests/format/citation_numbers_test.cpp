/*
 * Runs CitationNumbersFormat on the number items of one in-text citation and compares the result
 * as rendered text. Build turns a case's specs into items that record where their brackets and
 * number stand, Compress formats those items in place, and Render joins what is left. The groups
 * and references belong to the fixture, since an item only points to its group. A case that cites
 * a group therefore needs AddGroup first, in the order of the indices its specs use.
 */
#include "format/templates/citation_numbers.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zv {
namespace {

// One cited reference as the in-text formatter builds it: text outside the
// brackets, the brackets (each an item of its own) and the number item.
struct TNumSpec {
  int32_t NumGroup = 0;
  // One-based place within the group: Build stores it as both ends of the sub-number range, so 2
  // prints as "b".
  int32_t Sub = 1;
  // The group of a reference inside a numbered group, by its index in the case's groups.
  int Group = -1;
  WStringView Lead = {};
  WStringView Trail = {};
  bool Brackets = true;
  // When false, "n. d." stands in place of the number and no bracket position is recorded, so the
  // brackets are mere text.
  bool HasNumber = true;
};

TNumSpec N(int32_t Number) { return {.NumGroup = Number}; }
TNumSpec Sub(int32_t Number, int32_t SubNumber, int Group) {
  return {.NumGroup = Number, .Sub = SubNumber, .Group = Group};
}

void AddText(TFmtBibNumItem& Item, WStringView Text) { Item.Fields.Add().Text = Text; }

// The way the in-text formatter writes an item's number: a range or the
// number, or in a group the group number (unless omitted) and the
// sub-number letters.
std::string Number(const TFmtBibNumItem& Item) {
  // Holds for 1 to 26: 1 gives 'a' and 4 gives 'd'.
  const auto Letter = [](int32_t N) { return std::string(1, static_cast<char>('a' + N - 1)); };
  // Outside a group the two ends count only if they form a range. A lone N(7) is built with both
  // ends at 1, so its text has to come from NumGroup.
  if (!Item.IsInGroupRef)
    return Item.NumStart < Item.NumStop ? std::to_string(Item.NumStart) + "-" + std::to_string(Item.NumStop)
                                        : std::to_string(Item.NumGroup);
  std::string Out = Item.IsOmitGroupNum ? "" : std::to_string(Item.NumGroup);
  // Each item still marked as part of a group gets a letter, so "[4]" for a whole group can appear
  // only after the formatter has cleared IsInGroupRef.
  Out += Letter(Item.NumStart);
  if (Item.NumStart < Item.NumStop) Out += "-" + Letter(Item.NumStop);
  return Out;
}

// The items joined by ", ", their positions checked against their items.
std::string Render(const TFmtBibNumItems& Items) {
  std::string Out;
  for (int32_t I = 0; I < Items.Count(); ++I) {
    const TFmtBibNumItem& Item = Items.Items(I);
    // Only Fields is written below, so items nested in Children would be missing from the text.
    EXPECT_EQ(Item.Children.Count(), 0);
    if (I > 0) Out += ", ";
    for (int K = 0; K < Item.Fields.Count(); ++K) {
      const TKVStyleTemplateField& Field = *Item.Fields.GetItem(K);
      if (Field.FieldType != scftBibNum) {
        Out += WToUtf8(Field.Text);
        continue;
      }
      // If the formatter takes a bracket out in front of the number, PosBibNum has to move along
      // with the number field.
      EXPECT_EQ(K, Item.PosBibNum) << Out;
      Out += Number(Item);
    }
    // A negative position means there is no such bracket. Any other must still point at one, so a
    // removed bracket may not leave its old index behind.
    if (Item.PosBracketStart >= 0) {
      EXPECT_EQ(Item.Fields.GetItem(Item.PosBracketStart)->Text, u"[") << Out;
    }
    if (Item.PosBracketStop >= 0) {
      EXPECT_EQ(Item.Fields.GetItem(Item.PosBracketStop)->Text, u"]") << Out;
    }
  }
  return Out;
}

class CitationNumbersTest : public ::testing::Test {
 protected:
  // A group with that many references; a mirror of Main when given.
  TFmtRefGroup& AddGroup(int Refs, TFmtRefGroup* Main = nullptr) {
    // Held by pointer because the vector may move its elements: AddGroup(2, &Main) grows Groups
    // before it stores Main, and the items built later keep group addresses too.
    TFmtRefGroup& G = *Groups.emplace_back(std::make_unique<TFmtRefGroup>());
    for (int I = 0; I < Refs; ++I) {
      TItemPtr<TFmtReference>& R = References.emplace_back(MakeItem<TFmtReference>());
      // The size after the insertion, so IDs start at 1 and are unique across all groups of a
      // test: groups of 3 and 5 get 1 to 3 and 4 to 8.
      R->SetID(static_cast<int32_t>(References.size()));
      G.References().AddItem(R.get());
    }
    G.IsMirror = Main != nullptr;
    G.MirrorMain = Main;
    return G;
  }
  void Build(TFmtBibNumItems& Items, const std::vector<TNumSpec>& Specs) {
    for (const TNumSpec& S : Specs) {
      TFmtBibNumItem& Item = Items.AddNew();
      Item.NumGroup = S.NumGroup;
      // Equal ends mean a single number, not a range.
      Item.NumStart = Item.NumStop = S.Sub;
      Item.IsInGroupRef = S.Group >= 0;
      if (S.Group >= 0) Item.Group = Groups[S.Group].get();
      if (!S.Lead.empty()) AddText(Item, S.Lead);
      if (S.Brackets) {
        // The count before adding is the index the new field gets. With the lead "see " the
        // bracket is at 1, the number at 2 and the closing bracket at 3.
        Item.PosBracketStart = Item.Fields.Count();
        AddText(Item, u"[");
      }
      if (S.HasNumber) {
        Item.PosBibNum = Item.Fields.Count();
        Item.Fields.Add().FieldType = scftBibNum;
      } else {
        // Takes back the position set just above, as the bracket before "n. d." must not be merged
        // with a neighbour's.
        Item.PosBracketStart = -1;
        AddText(Item, u"n. d.");
      }
      if (S.Brackets) {
        if (S.HasNumber) Item.PosBracketStop = Item.Fields.Count();
        AddText(Item, u"]");
      }
      if (!S.Trail.empty()) AddText(Item, S.Trail);
    }
  }
  std::string Compress(const std::vector<TNumSpec>& Specs, int32_t RngIntv) {
    TFmtBibNumItems Items;
    Build(Items, Specs);
    CitationNumbersFormat(Items, RngIntv);
    return Render(Items);
  }

  // Declared before Groups and so destroyed after them, as the groups were handed pointers to
  // these references.
  std::vector<TItemPtr<TFmtReference>> References;
  std::vector<std::unique_ptr<TFmtRefGroup>> Groups;
};

// The last number minus the first must reach RngIntv: 1 to 3 spans 2, so it is a range at 2 and
// written out at 3. Interval 0 gives the same "[1-2]" as 1 would. Runs follow the cited order, so
// 3, 1, 2 becomes "3, 1-2" and is not sorted.
TEST_F(CitationNumbersTest, RangesAreKeptFromTheirIntervalOn) {
  struct Case {
    std::vector<TNumSpec> Items;
    int32_t RngIntv;
    std::string Expected;
  } Cases[] = {
      {{N(1), N(2), N(3), N(5)}, 1, "[1-3, 5]"},
      {{N(1), N(2), N(3), N(5)}, 2, "[1-3, 5]"},
      {{N(1), N(2), N(3), N(5)}, 3, "[1, 2, 3, 5]"},
      {{N(1), N(2), N(5)}, 1, "[1-2, 5]"},
      {{N(1), N(2), N(5)}, 2, "[1, 2, 5]"},
      {{N(3), N(1), N(2)}, 1, "[3, 1-2]"},
      {{N(7)}, 1, "[7]"},
      {{N(1), N(2)}, 0, "[1-2]"},
      {{}, 1, ""},
      {{{.NumGroup = 1, .Brackets = false}, {.NumGroup = 2, .Brackets = false}, {.NumGroup = 3, .Brackets = false}},
       1,
       "1-3"},
  };
  for (const Case& C : Cases) EXPECT_EQ(Compress(C.Items, C.RngIntv), C.Expected) << C.Expected;
}

// Each case cites only part of its group, so the letters stay: 6a to 6c are three of five
// references. The interval applies to letters as it does to numbers.
TEST_F(CitationNumbersTest, ReferencesOfAGroupBecomeSubNumbers) {
  AddGroup(3);
  AddGroup(5);
  struct Case {
    std::vector<TNumSpec> Items;
    int32_t RngIntv;
    std::string Expected;
  } Cases[] = {
      {{Sub(4, 1, 0), Sub(4, 2, 0)}, 1, "[4a-b]"},
      {{Sub(4, 1, 0), Sub(4, 2, 0)}, 2, "[4a, b]"},
      {{Sub(4, 1, 0), Sub(4, 3, 0)}, 1, "[4a, c]"},
      {{Sub(4, 2, 0)}, 1, "[4b]"},
      {{Sub(6, 1, 1), Sub(6, 2, 1), Sub(6, 3, 1)}, 1, "[6a-c]"},
      {{Sub(6, 1, 1), Sub(6, 2, 1), Sub(6, 3, 1)}, 3, "[6a, b, c]"},
      {{N(2), Sub(4, 1, 0), Sub(4, 2, 0), N(5)}, 1, "[2, 4a-b, 5]"},
      {{Sub(4, 1, 0), Sub(4, 2, 0), Sub(6, 4, 1)}, 2, "[4a, b, 6d]"},
  };
  for (const Case& C : Cases) EXPECT_EQ(Compress(C.Items, C.RngIntv), C.Expected) << C.Expected;
}

TEST_F(CitationNumbersTest, AGroupCitedWholeIsItsNumber) {
  TFmtRefGroup& Main = AddGroup(3);
  AddGroup(2, &Main);
  AddGroup(2);
  // a mirror counts the references of the group it repeats
  EXPECT_EQ(Compress({Sub(4, 1, 0), Sub(4, 2, 0), Sub(4, 3, 0)}, 1), "[4]");
  // The interval does not hold back a whole group: at 3 the partly cited group above stays "6a, b,
  // c", but this one still becomes its number.
  EXPECT_EQ(Compress({Sub(4, 1, 0), Sub(4, 2, 0), Sub(4, 3, 0)}, 3), "[4]");
  // The mirror has two references of its own, but its main group has three, so two cited ones are
  // not the whole.
  EXPECT_EQ(Compress({Sub(4, 1, 1), Sub(4, 2, 1)}, 1), "[4a-b]");
  EXPECT_EQ(Compress({Sub(4, 1, 1), Sub(4, 2, 1), Sub(4, 3, 1)}, 1), "[4]");
  // Once reduced to its number, the group joins its plain neighbours: 3, 4, 5.
  EXPECT_EQ(Compress({N(3), Sub(4, 1, 0), Sub(4, 2, 0), Sub(4, 3, 0), N(5)}, 1), "[3-5]");
  EXPECT_EQ(Compress({N(3), Sub(4, 1, 2), Sub(4, 2, 2)}, 1), "[3-4]");
}

// An item with text outside its brackets stays apart on both sides: 3 does not join "see [2]",
// although the text stands before the 2. Items further off still merge, as 1 and 2 do before "[3]
// p. 5". The third case cites all of its group, yet the text inside the run keeps it from becoming
// "[4]".
TEST_F(CitationNumbersTest, TextOutsideTheBracketsKeepsThem) {
  AddGroup(3);
  struct Case {
    const char* Name;
    std::vector<TNumSpec> Items;
    std::string Expected;
  } Cases[] = {
      {"a neighbour with a text before its bracket",
       {N(1), {.NumGroup = 2, .Lead = u"see "}, N(3)},
       "[1], see [2], [3]"},
      {"a text after the last bracket", {N(1), N(2), {.NumGroup = 3, .Trail = u" p. 5"}}, "[1-2], [3] p. 5"},
      {"a group whose sub-numbers keep their brackets keeps those towards its neighbours",
       {N(3), Sub(4, 1, 0), {.NumGroup = 4, .Sub = 2, .Group = 0, .Lead = u"see "}, Sub(4, 3, 0)},
       "[3], [4a], see [4b], [4c]"},
      {"an item without a number", {N(1), {.NumGroup = 2, .HasNumber = false}, N(3)}, "[1], [n. d.], [3]"},
  };
  for (const Case& C : Cases) EXPECT_EQ(Compress(C.Items, 1), C.Expected) << C.Name;
}

TEST_F(CitationNumbersTest, PositionsOutsideTheItemsRaiseAndChangeNothing) {
  TFmtBibNumItems Items;
  Build(Items, {N(1), N(2)});
  // A built item has three fields, at 0 to 2, so 7 lies outside.
  Items.Items(1).PosBracketStop = 7;
  EXPECT_THROW(CitationNumbersFormat(Items, 1), EAssertionFailed);
  EXPECT_EQ(Items.Count(), 2);
  // With the true index of the closing bracket restored, the same list must format as if the
  // failed call had never happened.
  Items.Items(1).PosBracketStop = 2;
  CitationNumbersFormat(Items, 1);
  EXPECT_EQ(Render(Items), "[1-2]");
}

}  // namespace
}  // namespace zv
