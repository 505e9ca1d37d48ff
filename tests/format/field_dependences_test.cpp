/*
 * Checks how the items of a template are chosen for writing or skipping, from the data of one
 * reference and from conditions on other items. A case is a list of item specs; Build turns them
 * into template fields, DependencesFieldsEvaluate settles their status and plural flag, and
 * Statuses renders the outcome as a string. A condition may name its target by index or by field
 * name, point at a later item or close a cycle. The reference is shared within a test, so changes
 * to its options last until the test changes them again.
 */
#include "format/templates/field_dependences.h"

#include "core/runtime/text_conv.h"
#include "format/refs/refs_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv {
namespace {

using test::RefsTest;

// Item gives the target by index; while it is -1, Field may give it by name. Relation belongs to
// the dependence that carries it and joins it to the result of those before it: a false one
// followed by a true "or" is true.
struct TDepSpec {
  TSCDependentCondition Condition = scdcVisible;
  int32_t Item = -1;
  WStringView Field = {};
  TSCDependentRelation Relation = scdrAnd;
};

// Text is the field's name for a field item and the literal words for a text item. Plural is the
// other wording, used when the item's one dependence is on a plural field.
struct TItemSpec {
  TSCFieldType Type = scftText;
  WStringView Text = {};
  std::vector<TDepSpec> Deps = {};
  WStringView Plural = {};
};

TItemSpec F(WStringView Name, std::vector<TDepSpec> Deps = {}) {
  return {.Type = scftField, .Text = Name, .Deps = std::move(Deps)};
}
TItemSpec T(std::vector<TDepSpec> Deps = {}, WStringView Plural = {}) {
  return {.Text = u"x", .Deps = std::move(Deps), .Plural = Plural};
}
// The member not passed keeps its default, -1 or an empty name, so a dependence made here has one
// way to find its target.
TDepSpec On(TSCDependentCondition Condition, int32_t Item) { return {.Condition = Condition, .Item = Item}; }
TDepSpec On(TSCDependentCondition Condition, WStringView Field) { return {.Condition = Condition, .Field = Field}; }
TDepSpec Or(TSCDependentCondition Condition, int32_t Item) {
  return {.Condition = Condition, .Item = Item, .Relation = scdrOr};
}

// Appends to what Fields already holds, so indexes in the specs count from the start of Fields and
// not from the start of Items.
void Build(TKVStyleTemplateFields& Fields, const std::vector<TItemSpec>& Items) {
  for (const TItemSpec& Spec : Items) {
    TKVStyleTemplateField& Item = Fields.Add();
    Item.FieldType = Spec.Type;
    Item.Text = Spec.Text;
    Item.PluralText = Spec.Plural;
    for (const TDepSpec& DS : Spec.Deps) {
      TKVStyleDependence& D = Item.Dependences.Add();
      D.Condition = DS.Condition;
      D.DependedItem = DS.Item;
      D.DependedField = DS.Field;
      D.Relation = DS.Relation;
    }
  }
}

// "N" written, "S" skipped, "?" unknown; "p" after a plural one.
std::string Statuses(const TKVStyleTemplateFields& Fields) {
  std::string Out;
  for (int I = 0; I < Fields.Count(); ++I) {
    const TKVStyleTemplateField& Item = *Fields.GetItem(I);
    if (!Out.empty()) Out += ' ';
    // A status other than normal or skip shows as "?", so an item left undecided cannot pass for
    // either.
    Out += Item.Status == scfsNormal ? "N" : Item.Status == scfsSkip ? "S" : "?";
    if (Item.UsePlural) Out += 'p';
  }
  return Out;
}

class DependencesTest : public RefsTest {
 protected:
  void SetUp() override {
    RefsTest::SetUp();
    Ref = static_cast<TFmtReference*>(Refs.NewItem());
    Ref->SetAuthor(u"Smith, J; Doe, A");
    Ref->AuthorNames.Names.Parse(Ref->Author());
    Ref->SetYear(2001);
    Ref->SetValues(u"_volume", u"3");
    Ref->SetValues(u"_editors", u"Roe, R; Poe, P");
    Ref->CitPages = u"12-15";
  }
  // Builds new fields for each call, so no status or resolved index carries over between cases.
  // The reference does carry over, with its options.
  std::string Evaluate(const std::vector<TItemSpec>& Items, bool InCitation = false) {
    TKVStyleTemplateFields Fields;
    Build(Fields, Items);
    DependencesFieldsEvaluate(*Ref, Fields, InCitation);
    return Statuses(Fields);
  }

  TFmtReferences Refs{true, false};
  TFmtReference* Ref = nullptr;
};

// The reference has two authors, a year, a volume, two editors and cited
// pages «12-15»; it has no issue.
TEST_F(DependencesTest, EachConditionOverEachKindOfDependedItem) {
  struct Case {
    const char* Name;
    std::vector<TItemSpec> Items;
    // One mark per item, in order. A target that names nothing counts as invisible, empty and
    // plural, so index 9 gives S for visible, N for empty, S for single and N for plural. A
    // written text item counts as not empty and single. For numbers, the volume "3" is single,
    // while two names or the pages "12-15" are plural.
    std::string Expected;
  } Cases[] = {
      {"field items are written when not empty",
       {F(u"author"), F(u"_issue"), F(u"year"), {.Type = scftCitedPages}, F(u"_volume")},
       "N S N N N"},
      {"visible and invisible follow the depended field",
       {F(u"_volume"), F(u"_issue"), T({On(scdcVisible, 0)}), T({On(scdcVisible, 1)}), T({On(scdcInvisible, 0)}),
        T({On(scdcInvisible, 1)})},
       "N S N S S N"},
      {"empty and not empty read the depended field",
       {F(u"_volume"), F(u"_issue"), T({On(scdcNotEmpty, 0)}), T({On(scdcNotEmpty, 1)}), T({On(scdcEmpty, 0)}),
        T({On(scdcEmpty, 1)})},
       "N S N S S N"},
      {"single and plural count the field's items",
       {F(u"author"), F(u"_volume"), F(u"_editors"), {.Type = scftCitedPages}, T({On(scdcSingle, 0)}),
        T({On(scdcSingle, 1)}), T({On(scdcPlural, 0)}), T({On(scdcPlural, 1)}), T({On(scdcPlural, 2)}),
        T({On(scdcPlural, 3)})},
       "N N N N S N N S N N"},
      {"a depended field is found by name",
       {T({On(scdcNotEmpty, u"_volume")}), F(u"_issue"), F(u"_volume"), T({On(scdcVisible, u"_issue")})},
       "N S N S"},
      {"no depended item: a name or index that names nothing",
       {T({On(scdcVisible, 9)}), T({On(scdcInvisible, -1)}), T({On(scdcNotEmpty, u"_nothing")}),
        T({On(scdcEmpty, 9)}), T({On(scdcSingle, 9)}), T({On(scdcPlural, 9)})},
       "S N S N S N"},
      {"a depended item that is no field item",
       {T({On(scdcVisible, 9)}), T(), T({On(scdcVisible, 0)}), T({On(scdcInvisible, 0)}), T({On(scdcNotEmpty, 1)}),
        T({On(scdcEmpty, 1)}), T({On(scdcSingle, 1)}), T({On(scdcPlural, 1)})},
       "S N S N N S N S"},
      {"and needs every dependence, or any",
       {F(u"_volume"), F(u"_issue"), T({On(scdcVisible, 0), On(scdcVisible, 1)}),
        T({On(scdcVisible, 1), Or(scdcVisible, 0)}), T({On(scdcVisible, 0), Or(scdcVisible, 1)}),
        T({On(scdcVisible, 1), Or(scdcVisible, 1), On(scdcVisible, 0)})},
       "N S S N N S"},
      {"an empty field item looks at no dependence", {F(u"_issue", {Or(scdcVisible, 1)}), F(u"_volume")}, "S N"},
      {"a field item's own dependences", {F(u"_volume", {On(scdcNotEmpty, 2)}), F(u"year"), F(u"_issue")}, "S N S"},
  };
  for (const Case& C : Cases) EXPECT_EQ(Evaluate(C.Items), C.Expected) << C.Name;
}

TEST_F(DependencesTest, ARelationThatCannotChangeTheResultIsNotEvaluated) {
  TKVStyleTemplateFields Fields;
  // Visible or ..., and hidden and ...: the second dependence is never read,
  // so its field name is never resolved.
  Build(Fields, {F(u"_volume"), F(u"_issue"),
                 T({On(scdcVisible, 0), {.Condition = scdcVisible, .Field = u"_issue", .Relation = scdrOr}}),
                 T({On(scdcVisible, 1), {.Condition = scdcVisible, .Field = u"_volume"}})});
  DependencesFieldsEvaluate(*Ref, Fields, false);
  EXPECT_EQ(Statuses(Fields), "N S N S");
  // Looking up a field name stores the index found in DependedItem, so a value still at -1 shows
  // that the second dependence was not read.
  EXPECT_EQ(Fields.GetItem(2)->Dependences.GetItems(1).DependedItem, -1);
  EXPECT_EQ(Fields.GetItem(3)->Dependences.GetItems(1).DependedItem, -1);
  // Becomes item 4, after the four above. Its first dependence, on the empty _issue, is false, so
  // the "or" can still change the result: _volume is looked up and its index 0 is stored.
  Build(Fields, {T({On(scdcVisible, 1), {.Condition = scdcVisible, .Field = u"_volume", .Relation = scdrOr}})});
  DependencesFieldsEvaluate(*Ref, Fields, false);
  EXPECT_EQ(Fields.GetItem(4)->Dependences.GetItems(1).DependedItem, 0);
}

TEST_F(DependencesTest, LaterItemsAreEvaluatedWhenDependedOn) {
  // Item 0 needs item 2 before it has been reached. No item is named _issue, so item 2 is skipped,
  // and item 0 with it.
  EXPECT_EQ(Evaluate({T({On(scdcVisible, 2)}), F(u"_volume"), T({On(scdcNotEmpty, u"_issue")})}), "S N S");
  // Two steps forward: the empty _issue hides item 1, and item 0, which asks for item 1 to be
  // invisible, is written.
  EXPECT_EQ(Evaluate({T({On(scdcInvisible, 1)}), T({On(scdcVisible, 2)}), F(u"_issue")}), "N S S");
  // a chain as long as a style could make runs without native recursion
  constexpr int kChain = 100000;
  TKVStyleTemplateFields Fields;
  for (int I = 0; I < kChain; ++I) {
    TKVStyleDependence& D = Fields.Add().Dependences.Add();
    D.DependedItem = I + 1;
  }
  // Item 100000 wants _volume, at 100001, to be empty. It holds "3", so this item is skipped, and
  // the skip has to travel back through the whole chain to item 0.
  Fields.Add().Dependences.Add().Condition = scdcEmpty;
  Fields.GetItem(kChain)->Dependences.GetItems(0).DependedItem = kChain + 1;
  Fields.Add().FieldType = scftField;
  Fields.GetItem(kChain + 1)->Text = u"_volume";
  DependencesFieldsEvaluate(*Ref, Fields, false);
  EXPECT_EQ(Fields.GetItem(0)->Status, scfsSkip);
  // An item halfway shows that the links in between are settled too, not just the one asked for
  // first.
  EXPECT_EQ(Fields.GetItem(kChain / 2)->Status, scfsSkip);
}

TEST_F(DependencesTest, ACycleOfDependencesEnds) {
  struct Case {
    const char* Name;
    std::vector<TItemSpec> Items;
    // An item reached again while it is still being evaluated counts as no target, hence as
    // invisible. In the last row item 1 asks for 3, 3 for 2, and 2 for 1 again, so 2 is skipped; 3
    // is then written through its "or" on _volume, and 1 follows it.
    std::string Expected;
  } Cases[] = {
      {"an item that depends on itself", {T({On(scdcVisible, 0)}), T({On(scdcInvisible, 1)})}, "S N"},
      {"two items on each other: the one reached again counts as none",
       {T({On(scdcVisible, 1)}), T({On(scdcVisible, 0)})},
       "S S"},
      {"the same through invisibility", {T({On(scdcInvisible, 1)}), T({On(scdcInvisible, 0)})}, "S N"},
      {"a cycle through three items ends where it began",
       {F(u"_volume"), T({On(scdcVisible, 3)}), T({On(scdcVisible, 1)}), T({On(scdcVisible, 2), Or(scdcVisible, 0)})},
       "N N S N"},
  };
  for (const Case& C : Cases) EXPECT_EQ(Evaluate(C.Items), C.Expected) << C.Name;
}

TEST_F(DependencesTest, PluralTextThroughOneDependenceOnAPluralField) {
  struct Case {
    const char* Name;
    std::vector<TItemSpec> Items;
    // The condition need not ask for a plural: visible or not empty will do, as long as it is the
    // item's sole dependence and its target is a field item with several values. Two authors give
    // "Np", one volume "N".
    std::string Expected;
  } Cases[] = {
      {"two authors, one volume, cited pages «12-15»",
       {F(u"author"), F(u"_volume"), {.Type = scftCitedPages}, T({On(scdcVisible, 0)}, u"s"),
        T({On(scdcVisible, 1)}, u"s"), T({On(scdcVisible, 2)}, u"s")},
       "N N N Np N Np"},
      {"not with two dependences, on a text item, or without a dependence",
       {F(u"author"), T({On(scdcVisible, 0), On(scdcVisible, 0)}, u"s"), T({}, u"s"), T({On(scdcVisible, 2)}, u"s")},
       "N N N N"},
      {"a field name resolved for the plural", {T({On(scdcNotEmpty, u"author")}, u"s"), F(u"author")}, "Np N"},
  };
  for (const Case& C : Cases) EXPECT_EQ(Evaluate(C.Items), C.Expected) << C.Name;

  // the flag of an item that is skipped for the next reference does not stay
  TKVStyleTemplateFields Fields;
  // The same fields are evaluated twice on purpose. The first pass sets the plural flag on item 1;
  // once the authors are omitted, the second must clear it with the item skipped, or the result
  // would read "S Sp".
  Build(Fields, {F(u"author"), T({On(scdcVisible, 0)}, u"s")});
  DependencesFieldsEvaluate(*Ref, Fields, false);
  Ref->OmitAuthors = true;
  DependencesFieldsEvaluate(*Ref, Fields, false);
  EXPECT_EQ(Statuses(Fields), "S S");
}

TEST_F(DependencesTest, OnlyACitationOmitsAuthorAndYearByItsOptions) {
  const std::vector<TItemSpec> Items = {F(u"author"), F(u"year")};
  Ref->CitOmitAuthors = true;
  // Stays on to the end of the test, so the year is skipped in the two checks made for a citation
  // and written in the three made outside one.
  Ref->CitOmitYear = true;
  EXPECT_EQ(Evaluate(Items, true), "S S");
  EXPECT_EQ(Evaluate(Items, false), "N N");
  Ref->CitOmitAuthors = false;
  // Unlike the citation option cleared above, this one also applies outside a citation.
  Ref->OmitAuthors = true;
  EXPECT_EQ(Evaluate(Items, false), "S N");
  // an anonymous work writes its anonymous text in the authors' place
  Ref->OmitAuthors = false;
  Ref->SetAuthor(u"");
  EXPECT_EQ(Evaluate(Items, false), "S N");
  // The author string is still empty, but the field now has something to write, so it is no longer
  // skipped.
  Ref->AuthorNames.AnonymousText = u"Anon.";
  EXPECT_EQ(Evaluate(Items, true), "N S");
}

}  // namespace
}  // namespace zv
