/*
 * Sorts reference groups by each kind of sort field and sort type, first directly on hand-built
 * groups and then through the group manager of a whole document. The direct cases mark each group
 * with its input position, sort, and read the marks back as a string of digits. The document cases
 * send citation fields and vary the style, which decides whether the groups go by sort fields, by
 * appearance, or stay as they are.
 */
#include "document/citations/group_sorter.h"

#include "document/citations/citation_test_util.h"
#include "document/citations/ref_citation_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv::test {
namespace {

// A reference of the sort cases: its formatted author names ("" between two
// names is a separator entry), year, year letter and other values; none
// stands for an empty group.
struct TSortRef {
  TSortRef& In(int32_t AYear, int32_t ALetter = 0) {
    Year = AYear;
    Letter = ALetter;
    return *this;
  }
  TSortRef& Titled(WString Value) {
    Title = std::move(Value);
    return *this;
  }
  TSortRef& OfVolume(WString Value) {
    Volume = std::move(Value);
    return *this;
  }

  std::vector<WString> Names;
  int32_t Year = 0;
  int32_t Letter = 0;
  WString Title;
  WString Volume;
};
// Starts a case's reference; a default TSortRef has no names and so stands for the empty group.
TSortRef By(std::vector<WString> Names) {
  TSortRef R;
  R.Names = std::move(Names);
  return R;
}

class GroupSorterTest : public CitationTest {
 protected:
  // One owning group per reference, an empty entry giving an empty group;
  // each group's Prefix names its place in the input.
  void Build(const std::vector<TSortRef>& Specs) {
    for (const TSortRef& S : Specs) {
      TFmtRefGroup& G = World.Groups.Add(std::make_unique<TFmtRefGroup>());
      G.Prefix = IntToStr(World.Groups.Count() - 1);
      // The group is already in the list with its mark, so an empty one still shows up in the
      // sorted order.
      if (S.Names.empty()) continue;
      TFmtReference& R = World.Add(Ref(World.Groups.Count()).In(S.Year).Titled(S.Title).With(u"_volume", S.Volume));
      R.AmbYearLetter = S.Letter;
      int32_t Shown = 0;
      for (const WString& Name : S.Names) {
        const bool Separator = Name.empty();
        // A separator is an entry of its own, told from a name by its marker object. {"A", "",
        // "B"} gives three entries here, but two parsed names and a shown count of 2.
        R.AuthorNames.NamesFmt.AddObject(Separator ? u", " : Name, Separator ? TFmtPersonNames::SeparatorItem() : nullptr);
        if (!Separator) R.AuthorNames.Names.Add().Parse(Name, false);
        Shown += Separator ? 0 : 1;
      }
      R.AuthorNames.NamesFmtCount = Shown;
      G.References().AddItem(&R);
    }
  }
  // One digit per group, so a case must stay within ten groups to be readable; "10" means the
  // second input group now comes first.
  std::string Order() const {
    std::string Result;
    for (int32_t I = 0; I < World.Groups.Count(); ++I) Result += WToUtf8(World.Groups.Items(I).Prefix);
    return Result;
  }
  // Appends to the shared list without clearing it, so a case that sorts more than once has to
  // clear SortOrder itself.
  TKVStyleTemplateFields& Fields(std::initializer_list<std::pair<TSCFieldType, WString>> Items) {
    for (const auto& [Kind, Name] : Items) AddItem(SortOrder, Kind, Name);
    return SortOrder;
  }

  TRefWorld World;
  TKVStyleTemplateFields SortOrder;
};

TEST_F(GroupSorterTest, ByAuthorThenYearThenYearLetterWithStableTiesAndEmptyGroupsLast) {
  Build({By({u"Smith, J"}).In(2003), TSortRef(), By({u"Li, W"}).In(2001), By({u"smith, j"}).In(2001, 2),
         By({u"Smith, J"}).In(2001, 1), By({u"Smith, J"}).In(2001, 1)});
  // Li (2) comes first. The 2001 Smiths follow by year letter: 4 and 5 tie on letter 1 and keep
  // their input order, then 3 with letter 2. Smith 2003 (0) and the empty group (1) close the
  // list. Were case to count, "smith, j" would not stand between the other Smiths.
  SortGroups(World.Groups, scstByFields, &Fields({{scftField, u"author"}, {scftField, u"year"}}));
  EXPECT_EQ(Order(), "245301");
  for (int32_t I = 0; I < World.Groups.Count(); ++I) EXPECT_EQ(World.Groups.Items(I).Index, I);
}

// The inputs are chosen so that a wrong comparison shows. Volumes 10, 9 and x sort as 10, 9 and 0,
// giving "210", where plain text would put "10" before "9". For the other authors, Kim sorts
// before Lee, giving "201"; starting from Zhu instead would give "210".
TEST_F(GroupSorterTest, EachKindOfSortField) {
  struct Case {
    TSCFieldType Kind;
    WString Name;
    std::vector<TSortRef> Refs;
    std::string Order;
  } Cases[] = {
      // integers as numbers, text that is no number as 0
      {scftField, u"_volume", {By({u"A"}).OfVolume(u"10"), By({u"A"}).OfVolume(u"9"), By({u"A"}).OfVolume(u"x")}, "210"},
      // text without regard to case; a text item names a field too
      {scftText, u"title", {By({u"A"}).Titled(u"beta"), By({u"A"}).Titled(u"Alpha"), By({u"A"}).Titled(u"ALPHA")}, "120"},
      {scftAuthorCount, u"", {By({u"A", u"", u"B", u"", u"C"}), By({u"Z"}), By({u"Y", u"", u"X"})}, "120"},
      {scftAuthorFirst, u"", {By({u"Wang", u"", u"Abe"}), By({u"Li", u"", u"Zhu"})}, "10"},
      // the names from the last name after the first on; a single name has none
      {scftAuthorOthers, u"", {By({u"Abe", u"", u"Zhu", u"", u"Kim"}), By({u"Zoe", u"", u"Lee"}), By({u"Abe"})}, "201"},
      // a kind that names no value keeps the order
      {scftTab, u"", {By({u"B"}), By({u"A"})}, "01"},
  };
  for (const Case& C : Cases) {
    // Marks are taken from the group count, so clearing the groups restarts them at 0 for the next
    // case.
    World.Groups.Clear();
    SortOrder.Clear();
    Build(C.Refs);
    SortGroups(World.Groups, scstByFields, &Fields({{C.Kind, C.Name}}));
    EXPECT_EQ(Order(), C.Order) << WToUtf8(C.Name) << " " << static_cast<int>(C.Kind);
  }
}

TEST_F(GroupSorterTest, SortTypesAndMissingSortFields) {
  Build({By({u"B"}).In(2002), By({u"A"}).In(2001), By({u"C"}).In(2003)});
  // The bibliography numbers run against the input order, so sorting by them reverses the list and
  // cannot be mistaken for no sorting.
  World.Groups.Items(0).BibNum = 3;
  World.Groups.Items(1).BibNum = 2;
  World.Groups.Items(2).BibNum = 1;
  SortGroups(World.Groups, scstDontSort, &SortOrder);
  EXPECT_EQ(Order(), "012");
  SortGroups(World.Groups, scstByFields, &SortOrder);
  EXPECT_EQ(Order(), "012") << "an empty field list finds every group equal";
  SortGroups(World.Groups, scstByBibliography, nullptr);
  EXPECT_EQ(Order(), "012") << "no field list at all: nothing is compared";
  // Sorting by bibliography number needs a field list to be passed but reads nothing from it: the
  // empty one is enough.
  SortGroups(World.Groups, scstByBibliography, &SortOrder);
  EXPECT_EQ(Order(), "210");
  // A value outside the handled sort types raises an assertion error instead of leaving the groups
  // unsorted.
  EXPECT_THROW(SortGroups(World.Groups, static_cast<TSCSortType>(9), &SortOrder), EAssertionFailed);
}

class BibliographyOrderTest : public CitationTest {
 protected:
  void SetUp() override {
    CitationTest::SetUp();
    System.Style = Style.get();
    Style->GetDefaultLayer().References.Bibliography.SetSortType(scstByFields);
    // The number serves as both field index and reference ID. The authors run against it, so
    // appearance gives 10, 20, 30 and author order gives 30, 20, 10.
    const std::pair<int, WString> Fields[] = {{30, u"Adams, A"}, {10, u"Cole, C"}, {20, u"Brown, B"}};
    for (const auto& [Index, Author] : Fields)
      Side.AddField("ZV.Ref", Index, u"<Citation>" + DataGroup(DataItem(Ref(Index).By(Author))) + u"</Citation>");
    Send(System);
  }
  // Reads the first reference of each group, so every group must hold at least one.
  std::vector<int32_t> Order() {
    std::vector<int32_t> IDs;
    for (int32_t I = 0; I < System.Groups.Groups().Count(); ++I)
      IDs.push_back(System.Groups.Groups().Items(I).References().Items(0)->ID());
    return IDs;
  }

  TTestSystem System{*Doc, NewCitationManager<TRefCitationManager>};
};

TEST_F(BibliographyOrderTest, TheStyleDecidesTheOrderOfTheDocumentsGroups) {
  TKVStyleFormatReferences& R = Style->GetDefaultLayer().References;
  // A new citation stands first in the document: its field has no index yet.
  WString ID;
  // Insertion appends the group without sorting, so 5 stands last here although its citation is
  // first in the manager's list.
  System.Manager->InsertCitation(*Selection({Ref(5).By(u"Zorn, Z")}), ID, u"");
  EXPECT_EQ(Order(), (std::vector<int32_t>{10, 20, 30, 5}));
  EXPECT_EQ(&System.Manager->GetItems(0).Field(), Doc->RefFields().CitationFields().Last());
  // The formatters' preparation formats the names the sort compares.
  System.PrepareCitationFormat();

  const struct Case {
    TSCFormatPosition Position;
    TSCSortType SortType;
    bool SortFields;
    std::vector<int32_t> Order;
  } Cases[] = {
      {scfpEndnote, scstByFields, true, {30, 20, 10, 5}},
      {scfpEndnote, scstByFields, false, {5, 10, 20, 30}},  // no sort fields: by appearance
      {scfpFootnote, scstByFields, true, {5, 10, 20, 30}},  // footnotes: by appearance
      {scfpEndnote, scstByFields, true, {30, 20, 10, 5}},
      {scfpEndnote, scstDontSort, true, {30, 20, 10, 5}},
  };
  // Every case sorts the list the previous one left. The fourth repeats the first to restore
  // author order, so the last can show that scstDontSort keeps it rather than returning to order
  // of appearance.
  for (const Case& C : Cases) {
    R.Position = C.Position;
    R.Bibliography.SetSortType(C.SortType);
    R.Bibliography.SortOrder.Clear();
    if (C.SortFields) AddField(R.Bibliography.SortOrder, u"author");
    System.Groups.Sort();
    EXPECT_EQ(Order(), C.Order) << C.Position << " " << C.SortType << " " << C.SortFields;
  }
  // Without a style there is nothing to sort by, and Sort must leave the order alone.
  System.Style = nullptr;
  System.Groups.Sort();
  EXPECT_EQ(Order(), (std::vector<int32_t>{30, 20, 10, 5}));
}

}  // namespace
}  // namespace zv::test
