/*
 * Tests fields whose text carries formatting runs, each a code with a start counted from 1 and a
 * length. Runs come from a text form or from calls that mark a range, and are written back in the
 * same form. Together with the field's plain text they give tagged text, and edits of that text
 * move, stretch or cut them. The last tests cover the relations between two runs and the search
 * for a run at a position, which remembers where it stopped.
 */
#include "format/text/marked_fields.h"

#include "core/runtime/text_conv.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zv {
namespace {

// Every field as "name;runs" for a compact comparison.
std::vector<WString> Lines(const TMarkedFields& F) {
  std::vector<WString> R;
  for (int I = 0; I < F.Count(); ++I) R.push_back(F.GetMarkedFields(I).ToWideString());
  return R;
}

TEST(MarkedFieldsTest, TextFormRoundTrip) {
  TMarkedFields F;
  const WString Text = u"title;sub|2|1\tb|1|4\t\r\nauthor;i|1|3\t\r\n";
  F.LoadFromWideString(Text);
  EXPECT_EQ(F.GetToWideString(), Text);
  F.Add().FieldName = u"year";  // a field without runs is not written
  EXPECT_EQ(F.GetToWideString(), Text);
  EXPECT_EQ(F.GetMarkedFieldByName(u"author"), &F.GetMarkedFields(1));
  EXPECT_EQ(F.GetMarkedFieldByName(u"Author"), nullptr);
  EXPECT_EQ(F.GetMarkedFieldByName(u""), nullptr);
  // Even when asked to add a missing field, the lookup refuses an empty name, as the count below
  // confirms.
  EXPECT_EQ(F.GetMarkedFieldByName(u"", true), nullptr);
  EXPECT_EQ(F.GetMarkedFieldByName(u"pages", true)->FieldName, u"pages");
  // title, author, year and the pages field that the lookup has just added.
  EXPECT_EQ(F.Count(), 4);
}

// Text that does not fit mostly ends the loading quietly, with what was read before it kept. While
// a field is still unknown a blank splits its line just as a semicolon does, so "title b|1|2"
// loads but "my title;b|1|2" gives nothing. Codes are compared without case, names with it: B|1|2
// repeats b|1|2, while Title is a second field.
TEST(MarkedFieldsTest, LoadingRules) {
  struct Case {
    const char* Name;
    WString Text;
    std::vector<WString> Fields;
  } Cases[] = {
      {"empty value", u"", {}},
      {"field without runs", u"title;", {}},
      {"blank in the name of a new field", u"my title;b|1|2", {}},
      {"blank in the runs of a new field", u"title;i| 2|1", {}},
      {"a known field splits at ; only", u"title;b|1|2\r\ntitle;i| 2|1", {u"title;b|1|2\ti|2|1\t"}},
      {"a line without ; splits at blanks", u"title b|1|2", {u"title;b|1|2\t"}},
      {"a run listed twice loads once", u"title;b|1|2\tB|1|2\tb|1|2\t", {u"title;b|1|2\t"}},
      {"two lines of a field add up", u"title;b|1|2\ntitle;i|1|2\tb|1|2", {u"title;b|1|2\ti|1|2\t"}},
      {"stops at an empty line", u"title;b|1|2\r\n\r\nauthor;b|1|1", {u"title;b|1|2\t"}},
      {"stops at an empty entry", u"title;b|1|2\t\ti|1|1", {u"title;b|1|2\t"}},
      {"names are case-sensitive", u"title;b|1|2\rTitle;i|1|1", {u"title;b|1|2\t", u"Title;i|1|1\t"}},
  };
  for (const Case& C : Cases) {
    TMarkedFields F;
    F.LoadFromWideString(C.Text);
    EXPECT_EQ(Lines(F), C.Fields) << C.Name;
  }
}

TEST(MarkedFieldsTest, MalformedRunsStopLoading) {
  // In turn: a start below 1, no length, a start that is no number, a length of 0, and a part too
  // many.
  for (const WString Text : {u"title;b|0|4", u"title;b|1", u"title;b|x|4", u"title;b|1|0", u"title;b|1|2|3"}) {
    TMarkedFields F;
    try {
      F.LoadFromWideString(Text);
      ADD_FAILURE() << WToUtf8(Text) << " loaded";
    } catch (const EMarkedField& E) {
      EXPECT_EQ(E.Message(), u"Value is not valid") << WToUtf8(Text);
    }
  }
  TMarkedFields F;
  // Loading is not undone by the exception: title, read before the bad line, stays, and year after
  // it is never reached.
  EXPECT_THROW(F.LoadFromWideString(u"title;b|1|2\r\nauthor;b|0|1\r\nyear;b|1|1"), EMarkedField);
  EXPECT_NE(F.GetMarkedFieldByName(u"title"), nullptr);
  EXPECT_EQ(F.GetMarkedFieldByName(u"year"), nullptr);
}

// Tags must nest, so a run that crosses the end of another is closed and opened again. With b on
// 1..4 and i on 3..6 of "abcdef", i is closed before b ends after "d" and reopened for "ef". Of
// two runs with the same range longer than one character, the later one becomes the outer tag.
TEST(MarkedFieldsTest, UBBTextNestsTheTags) {
  struct Case {
    WString Plain, Runs, Tagged;
  } Cases[] = {
      {u"bold text", u"b|1|4", u"<b>bold</b> text"},
      {u"H2O", u"sub|2|1", u"H<sub>2</sub>O"},
      {u"abcdef", u"b|1|4\ti|3|4", u"<b>ab<i>cd</i></b><i>ef</i>"},
      {u"abcdef", u"b|1|3\ti|2|3\tu|3|3", u"<b>a<i>b<u>c</u></i></b><i><u>d</u></i><u>e</u>f"},
      {u"abc", u"b|1|3\ti|1|3", u"<i><b>abc</b></i>"},
      {u"abcd", u"b|1|4\ti|2|2", u"<b>a<i>bc</i>d</b>"},
      // one-character runs go inside the runs that open or close with them
      {u"ab", u"b|1|2\ti|1|1", u"<b><i>a</i>b</b>"},
      {u"ab", u"i|2|1\tb|1|2", u"<b>a<i>b</i></b>"},
      {u"ab", u"B|1|1", u"<B>a</B>b"},
      {u"", u"b|1|1", u""},
  };
  for (const Case& C : Cases) {
    TMarkedFields F;
    // Loading does not need the plain text; the ranges meet it only when the tags are made.
    F.LoadFromWideString(u"title;" + C.Runs);
    TMarkedField& Field = F.GetMarkedFields(0);
    Field.SetPlainText(C.Plain);
    EXPECT_EQ(Field.GetUBBText(), C.Tagged) << WToUtf8(C.Runs);
  }
}

TEST(MarkedFieldsTest, UBBTextFailures) {
  TMarkedFields F;
  // In title both runs have code b and the second lies inside the first, so b would be opened
  // twice. In author the run 2..6 reaches past the three characters set below. Either is accepted
  // on loading and fails in GetUBBText, each with its own exception type.
  F.LoadFromWideString(u"title;b|1|5\tb|3|1\r\nauthor;b|2|5");
  TMarkedField& Overlap = *F.GetMarkedFieldByName(u"title");
  Overlap.SetPlainText(u"abcde");
  try {
    Overlap.GetUBBText();
    ADD_FAILURE() << "overlapping runs of one code";
  } catch (const EMarkedField& E) {
    EXPECT_EQ(E.Message(), u"UBBCode Stack Error");
  }
  TMarkedField& PastTheEnd = *F.GetMarkedFieldByName(u"author");
  PastTheEnd.SetPlainText(u"abc");
  EXPECT_THROW(PastTheEnd.GetUBBText(), EAssertionFailed);
}

// Counts what the fields report to their collection.
class TCountingFields : public TMarkedFields {
 public:
  int Changes = 0;
  std::vector<WString> Values;

 protected:
  void DoItemChanged(TMarkedField&) override { ++Changes; }
  void DoItemFieldValueChanged(TMarkedField&, const WString& AFieldName, const WString& AValue) override {
    Values.push_back(AFieldName + u"=" + AValue);
  }
};

// One field goes through a chain of edits, each starting from the runs the one before left, so a
// changed step shifts all later expectations.
TEST(MarkedFieldsTest, EditsKeepRunsInStepWithTheText) {
  TCountingFields F;
  TMarkedField& Field = F.MarkField(u"title", u"b", 1, 2);
  Field.SetPlainText(u"abcdefgh");
  Field.Mark(u"B", 3, 2);  // touching runs of one code merge
  EXPECT_EQ(Field.ToWideString(), u"title;b|1|4\t");
  Field.Mark(u"b", 7, 1);
  Field.Mark(u"i", 2, 6);
  // Fills the gap 5..6 between b on 1..4 and b on 7, and the three become one run of 7.
  Field.Mark(u"b", 5, 2);
  EXPECT_EQ(Field.ToWideString(), u"title;b|1|7\ti|2|6\t");
  EXPECT_TRUE(Field.IsMarked(u"b", 2, 6));
  EXPECT_FALSE(Field.IsMarked(u"i", 1, 2));
  EXPECT_TRUE(Field.HasStyle(u"I", 7));
  EXPECT_FALSE(Field.HasStyle(u"i", 8));

  // Cuts 3..4 out of b on 1..7. The front keeps its place in the list and the rest, 5..7, is added
  // at the end.
  Field.UnMark(u"b", 3, 2);
  EXPECT_EQ(Field.ToWideString(), u"title;b|1|2\ti|2|6\tb|5|3\t");
  // Without a code every run loses 6..8: i shrinks from 2..7 to 2..5, b from 5..7 to 5 alone.
  Field.ClearFormat(6, 3);
  EXPECT_EQ(Field.ToWideString(), u"title;b|1|2\ti|2|4\tb|5|1\t");
  // Inserting at 3 leaves b on 1..2 alone, since it ends before that, stretches i, which spans the
  // place, by 2, and moves the last b from 5 to 7.
  Field.InsertText(u"XY", 3);
  EXPECT_EQ(Field.GetPlainText(), u"abXYcdefgh");
  EXPECT_EQ(Field.ToWideString(), u"title;b|1|2\ti|2|6\tb|7|1\t");
  Field.DeleteText(3, 4);  // b|7|1 moves next to b|1|2 and merges
  EXPECT_EQ(Field.GetPlainText(), u"abefgh");
  EXPECT_EQ(Field.ToWideString(), u"title;b|1|3\ti|2|2\t");
  // Only inserting and deleting report a new value; the SetPlainText at the start does not.
  EXPECT_EQ(F.Values, (std::vector<WString>{u"title=abXYcdefgh", u"title=abefgh"}));
  EXPECT_EQ(F.Changes, 10);
  Field.ClearFormat();
  EXPECT_EQ(F.GetToWideString(), u"");

  EXPECT_THROW(Field.Mark(u"b", 0, 1), EMarkedField);
  EXPECT_THROW(Field.Mark(u"", 1, 1), EMarkedField);
  EXPECT_THROW(F.MarkField(u"", u"b", 1, 1), EMarkedField);
  TMarkedItems Other;
  TMarkedItem& Foreign = Other.Add();
  Foreign.UBBCode = u"b";
  Foreign.Start = Foreign.Len = 1;
  TMarkedItem& Own = Field.MarkedItems().Add();
  // After this both runs have the same values, so belonging to different collections is what makes
  // the comparison fail.
  Own.Assign(Foreign);
  EXPECT_THROW(Own.IsIncludedIn(Foreign), EMarkedField);
}

TEST(MarkedFieldsTest, RangePredicatesOfTwoRuns) {
  // B is the run 3..6; the codes differ, which the predicates do not look at.
  struct Case {
    const char* Name;
    int32_t Start, Len;
    // Equal runs also count as included and containing. Crossed means sharing some units with
    // neither inside the other, as 1..4 does with 3..6. Closed means touching without a gap, as
    // 1..2 does, and 1..1 is separate because unit 2 lies between.
    bool Equal, IncludedIn, Contain, Crossed, Closed, Seperate;
  } Cases[] = {
      {"equal", 3, 4, true, true, true, false, false, false},
      {"nested", 4, 2, false, true, false, false, false, false},
      {"nested at the start", 3, 2, false, true, false, false, false, false},
      {"around", 2, 6, false, false, true, false, false, false},
      {"crossing from before", 1, 4, false, false, false, true, false, false},
      {"crossing at the last unit", 6, 3, false, false, false, true, false, false},
      {"touching before", 1, 2, false, false, false, false, true, false},
      {"touching after", 7, 1, false, false, false, false, true, false},
      {"separate", 1, 1, false, false, false, false, false, true},
      {"separate after", 8, 5, false, false, false, false, false, true},
  };
  TMarkedItems Runs;
  TMarkedItem& B = Runs.Add();
  B.LoadFromWideString(u"i|3|4");
  for (const Case& C : Cases) {
    // A joins the collection of B, as runs of different collections are refused.
    TMarkedItem& A = Runs.Add();
    A.UBBCode = u"b";
    A.Start = C.Start;
    A.Len = C.Len;
    EXPECT_EQ(A.IsEqual(B), C.Equal) << C.Name;
    EXPECT_EQ(A.IsIncludedIn(B), C.IncludedIn) << C.Name;
    EXPECT_EQ(A.IsContain(B), C.Contain) << C.Name;
    EXPECT_EQ(A.IsCrossed(B), C.Crossed) << C.Name;
    EXPECT_EQ(A.IsClosed(B), C.Closed) << C.Name;
    EXPECT_EQ(A.IsSeperate(B), C.Seperate) << C.Name;
    // Each relation read from the other side.
    EXPECT_EQ(B.IsEqual(A), C.Equal) << C.Name;
    // Containment swaps when the operands do: B contains A when A is included in B. The other
    // relations read the same from both sides.
    EXPECT_EQ(B.IsContain(A), C.IncludedIn) << C.Name;
    EXPECT_EQ(B.IsCrossed(A), C.Crossed) << C.Name;
    EXPECT_EQ(B.IsClosed(A), C.Closed) << C.Name;
  }
}

TEST(MarkedFieldsTest, RangePredicatesRefuseRunsTheyCannotCompare) {
  TMarkedItems Runs, Other;
  TMarkedItem& A = Runs.Add();
  A.LoadFromWideString(u"b|1|2");
  TMarkedItem& Foreign = Other.Add();
  // Same code and range as A, so only the collection can be the reason for the refusal.
  Foreign.LoadFromWideString(u"b|1|2");
  TMarkedItem& Empty = Runs.Add();
  Empty.UBBCode = u"b";
  // Len is not set, which leaves this run without a range.
  Empty.Start = 1;
  const TMarkedItem* Operands[] = {&Foreign, &Empty};
  // A member function pointer held this way takes the object as its first argument, so one loop
  // can call all six.
  const std::function<bool(const TMarkedItem&, const TMarkedItem&)> Predicates[] = {
      &TMarkedItem::IsEqual,   &TMarkedItem::IsIncludedIn, &TMarkedItem::IsContain,
      &TMarkedItem::IsCrossed, &TMarkedItem::IsClosed,     &TMarkedItem::IsSeperate};
  for (const TMarkedItem* Operand : Operands) {
    for (const auto& Predicate : Predicates) {
      try {
        Predicate(A, *Operand);
        ADD_FAILURE() << "compared with " << WToUtf8(Operand->ToWideString());
      } catch (const EMarkedField& E) {
        EXPECT_EQ(E.Message(), u"Item is not valid to operate");
      }
    }
  }
}

TEST(MarkedFieldsTest, SearchByPositionGoesOnFromTheLastRunFound) {
  TMarkedItems Runs;
  Runs.LoadFromWideString(u"b|1|4	i|2|2	b|3|5	B|3|1	");
  Runs.Add().UBBCode = u"b";  // no range: never found
  const struct {
    bool First;
    int64_t Position;
    const char16_t* Found;  // nullptr: none
  } Searches[] = {
      {true, 3, u"b|1|4"}, {false, 3, u"b|3|5"}, {false, 3, u"B|3|1"}, {false, 3, nullptr},
      {false, 3, nullptr}, {true, 3, u"b|1|4"},  {true, 8, nullptr},   {true, 7, u"b|3|5"},
  };
  // The rows depend on their order, because AtItem goes on behind the last run found. Position 3
  // lies in b|1|4, b|3|5 and B|3|1, found one after another; then there is none until AtItemFirst
  // starts over.
  for (const auto& S : Searches) {
    const TMarkedItem* Run = S.First ? Runs.AtItemFirst(u"b", S.Position) : Runs.AtItem(u"b", S.Position);
    EXPECT_EQ(Run ? Run->ToWideString() : WString(u"none"), S.Found ? WString(S.Found) : WString(u"none"));
  }
}

TEST(MarkedFieldsTest, SearchByPositionSurvivesADeleteBeforeIt) {
  TMarkedItems Runs;
  Runs.LoadFromWideString(u"b|1|4	i|2|2	b|3|5	");
  ASSERT_NE(Runs.AtItemFirst(u"i", 3), nullptr);
  // The run found was at index 1 and moves to 0, and b|3|5 moves from 2 to 1. A search that went
  // on from the old index would skip it.
  Runs.Delete(0);
  const TMarkedItem* Run = Runs.AtItem(u"b", 3);
  EXPECT_EQ(Run ? Run->ToWideString() : WString(u"none"), u"b|3|5");
}

}  // namespace
}  // namespace zv
