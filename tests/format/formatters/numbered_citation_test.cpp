/*
 * Checks how citations by number are written: joining numbers into ranges, lettering the members
 * of a group, and placing brackets, prefixes and fonts. A test builds groups with Group or Mirror,
 * and CiteGroups prepares the formatter with the current style and writes them as one citation.
 * Preparation comes after the groups and style settings are in place, so that it sees them. Most
 * tests compare the plain text; two look at the separate runs to check fonts.
 */
#include "core/runtime/exceptions.h"
#include "format/formatters/citation_formater.h"
#include "format/formatters/citation_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv {
namespace {

using test::CitationTest;

// Each run with its sub- and superscript.
class TScriptProducer : public test::TRecordingProducer {
 public:
  void WriteText(WStringView Text, const TKVStyleFont* Font) override {
    // The base class records the run first, then one script mark is added, so that Scripts and
    // Runs can be read with the same index. A missing font counts as no script.
    TRecordingProducer::WriteText(Text, Font);
    Scripts.push_back(Font && Font->Superscript ? "^" : Font && Font->Subscript ? "_" : "");
  }
  std::vector<std::string> Scripts;
};

// «[1-3, 5]»: the numbers of the bibliography between brackets, ranges from two on.
class NumberedCitationTest : public CitationTest {
 protected:
  void SetUp() override {
    CitationTest::SetUp();
    NewStyle();
  }
  // Separate from SetUp so that the table tests can drop the settings of the previous case.
  void NewStyle() {
    Style = test::FixtureStyle("numbered.xml");
    TKVStyleCitation& C = Citation();
    C.UseNumberRange = true;
    C.Separator.Text = u", ";
  }
  TKVStyleCitation& Citation() { return Style->GetDefaultLayer().References.Citation; }
  void SetTemplate(WStringView Form) {
    TKVStyleTemplates& T = Citation().Templates;
    // The fixture's own template has to go first, or the citation could still be written with it.
    T.Clear();
    test::AddTemplate(T, u"Generic", Form);
  }
  // A group of the bibliography with one new reference per ID.
  TFmtRefGroup& Group(int32_t BibNum, std::initializer_list<int32_t> IDs) {
    static const char16_t* const Authors[] = {u"Adams, A", u"Brown, B", u"Clark, C", u"Davis, D", u"Evans, E"};
    TFmtRefGroup& G = World->Group({});
    // ID modulo 5 picks the author, so ID 1 is Brown and ID 5 is Adams. The year is 2000 plus the
    // ID, which keeps author and year together unique.
    for (int32_t ID : IDs) G.References().AddItem(&Add(ID, Authors[ID % 5], 2000 + ID));
    G.BibNum = BibNum;
    return G;
  }
  // A mirror of Main holding the references of Main at these positions.
  TFmtRefGroup& Mirror(TFmtRefGroup& Main, std::initializer_list<int32_t> Positions) {
    // The references are shared with Main and not copied. No BibNum is set here, because a mirror
    // takes its number from the main group.
    TFmtRefGroup& G = World->Group({});
    for (int32_t P : Positions) G.References().AddItem(Main.References().Items(P));
    G.IsMirror = true;
    G.MirrorMain = &Main;
    return G;
  }
  // The citation of these groups in a pass prepared now.
  WString CiteGroups(std::initializer_list<TFmtRefGroup*> Groups) {
    // Prepared again on each call, so a change to the style between two citations takes effect.
    Prepare(*Style);
    TFmtRefGroups& C = *Citations.emplace_back(std::make_unique<TFmtRefGroups>(false));
    for (TFmtRefGroup* G : Groups) C.Add(*G);
    return Write(C);
  }

  std::unique_ptr<TStyleConfigFile> Style;
};

TEST_F(NumberedCitationTest, NumbersInARowBecomeRangesByTheInterval) {
  struct Case {
    std::vector<int32_t> Numbers;
    // A run becomes a range when its last number minus its first reaches the interval. For 1 to 3
    // the difference is 2, enough for intervals 1 and 2 but not for 3; for 2 and 3 it is 1, enough
    // only for interval 1.
    int32_t Interval;
    TSCNumberType Type;
    // An empty connector gives a plain hyphen. Numbers are not sorted: 5, 1, 2 stays in that order
    // and only 1 and 2 are joined.
    WString Connector, Expected;
  } Cases[] = {
      {{1, 2, 3, 5}, 1, scntNormal, u"", u"[1-3, 5]"},
      {{1, 2, 3, 5}, 2, scntNormal, u"", u"[1-3, 5]"},
      {{1, 2, 3, 5}, 3, scntNormal, u"", u"[1, 2, 3, 5]"},
      {{2, 3}, 1, scntNormal, u"", u"[2-3]"},
      {{2, 3}, 2, scntNormal, u"", u"[2, 3]"},
      {{5, 1, 2}, 1, scntNormal, u"\u2013", u"[5, 1\u20132]"},
      {{1, 2, 3}, 1, scntRomanLower, u"", u"[i-iii]"},
  };
  for (const Case& C : Cases) {
    Fresh();
    NewStyle();
    TKVStyleCitation& Settings = Citation();
    Settings.SetNumberRngInterval(C.Interval);
    Settings.NumberType = C.Type;
    Settings.NumberRngConn = C.Connector;
    TFmtRefGroups Cited(false);
    std::vector<TFmtRefGroup*> Groups;
    for (int32_t N : C.Numbers) Groups.push_back(&Group(N, {N}));
    Prepare(*Style);
    for (TFmtRefGroup* G : Groups) Cited.Add(*G);
    EXPECT_EQ(Write(Cited), C.Expected) << WToUtf8(C.Expected);
  }
}

TEST_F(NumberedCitationTest, ReferencesOfANumberedGroupGetLetters) {
  Style->GroupOptions.Enabled = true;
  Style->GroupOptions.Numbering = scgnAsciiLower;
  TFmtRefGroup& Three = Group(3, {1});
  TFmtRefGroup& Four = Group(4, {2, 3, 4});
  // Its three references get the letters a, b and c by position, but the letters appear only when
  // part of the group is cited.
  EXPECT_EQ(CiteGroups({&Three, &Four}), u"[3-4]") << "a group cited whole";
  // A mirror that holds all the references of its main group counts as the whole group, so no
  // letters are written.
  EXPECT_EQ(CiteGroups({&Mirror(Four, {0, 1, 2})}), u"[4]");
  // Positions 0 and 2 are a and c. They are not neighbours, so they are listed and not joined.
  EXPECT_EQ(CiteGroups({&Mirror(Four, {0, 2})}), u"[4a, c]");
  EXPECT_EQ(CiteGroups({&Mirror(Four, {1, 0})}), u"[4a-b]") << "in the main group's order";
  EXPECT_EQ(CiteGroups({&Three, &Mirror(Four, {2})}), u"[3, 4c]");
  // With grouping off, a partial citation shows just the number of the group.
  Style->GroupOptions.Enabled = false;
  EXPECT_EQ(CiteGroups({&Mirror(Four, {0, 2})}), u"[4]");
}

TEST_F(NumberedCitationTest, AMirrorWithoutItsMainGroupIsAnError) {
  TFmtRefGroup& Broken = Group(0, {1});
  // MirrorMain is left unset, so there is no main group to take a number from, and the formatter
  // has to raise an error.
  Broken.IsMirror = true;
  EXPECT_THROW(CiteGroups({&Broken}), EKV);
}

TEST_F(NumberedCitationTest, BracketsAndTheTextAroundThem) {
  struct Case {
    const char* Name;
    // Numbers share one pair of brackets only while nothing stands between them. Text inside the
    // template repeats with each number. A prefix on 2 parts it from both neighbours, while a
    // suffix on 3 still lets 1 and 2 join but keeps 3 out of their range.
    WString Template, Prefix2, Suffix3, Expected;
  } Cases[] = {
      {"no brackets", u"{@num}", u"", u"", u"1-3, 5"},
      {"parentheses", u"({@num})", u"", u"", u"(1-3, 5)"},
      {"text inside the template", u"Ref. [{@num}]", u"", u"", u"Ref. [1], Ref. [2], Ref. [3], Ref. [5]"},
      {"a citation prefix", u"[{@num}]", u"see ", u"", u"[1], see [2], [3, 5]"},
      {"a citation suffix", u"[{@num}]", u"", u" p. 4", u"[1-2], [3] p. 4, [5]"},
      {"only a closing bracket", u"{@num}]", u"", u"", u"1-3, 5]"},
  };
  for (const Case& C : Cases) {
    Fresh();
    NewStyle();
    SetTemplate(C.Template);
    TFmtRefGroup& G1 = Group(1, {1});
    TFmtRefGroup& G2 = Group(2, {2});
    TFmtRefGroup& G3 = Group(3, {3});
    // Number 4 is left out so that each case has both a run and a gap.
    TFmtRefGroup& G5 = Group(5, {5});
    G2.References().Items(0)->CitPrefix = C.Prefix2;
    G3.References().Items(0)->CitSuffix = C.Suffix3;
    EXPECT_EQ(CiteGroups({&G1, &G2, &G3, &G5}), C.Expected) << C.Name;
  }
}

TEST_F(NumberedCitationTest, TextAroundTheNumberKeepsItsFont) {
  SetTemplate(u"Ref. [{@num}]");
  // The form is cut at the field, so this one item holds both «Ref. » and the opening bracket. The
  // formatter writes the two as separate runs, and each must keep the italics.
  TKVStyleTemplateField& Text = *Citation().Templates.GetItem(0).Fields.GetItem(0);
  Text.Font.Italic = true;
  EXPECT_EQ(CiteGroups({&Group(1, {1})}), u"Ref. [1]");
  // Stops the test here if there are fewer runs, since the lines below index them directly.
  ASSERT_GE(Out.Runs.size(), 2u);
  EXPECT_EQ(Out.Runs[0].Text, u"Ref. ");
  EXPECT_TRUE(Out.Runs[0].Italic);
  EXPECT_EQ(Out.Runs[1].Text, u"[");
  EXPECT_TRUE(Out.Runs[1].Italic);
}

TEST_F(NumberedCitationTest, ConnectorsTakeTheNumbersScript) {
  SetTemplate(u"{@num}");
  Citation().Templates.GetItem(0).Fields.GetItem(0)->Font.Superscript = true;
  Citation().Separator.Font.Bold = true;
  TScriptProducer Scripted;
  TFmtRefGroup& G1 = Group(1, {1});
  TFmtRefGroup& G2 = Group(2, {2});
  TFmtRefGroup& G3 = Group(3, {3});
  TFmtRefGroup& G5 = Group(5, {5});
  // The steps of a citation are written out so that the output goes to the producer that records
  // scripts.
  Prepare(*Style);
  TFmtRefGroups& C = *Citations.emplace_back(std::make_unique<TFmtRefGroups>(false));
  for (TFmtRefGroup* G : {&G1, &G2, &G3, &G5}) C.Add(*G);
  F->SetGroups(&C);
  F->SetProducer(&Scripted);
  ASSERT_TRUE(F->CanExecute());
  F->DoPrepare();
  ASSERT_TRUE(F->DoExecute());
  EXPECT_EQ(F->GetResult(), u"1-3, 5");
  std::vector<std::string> Runs;
  for (size_t I = 0; I < Scripted.Runs.size(); ++I)
    Runs.push_back(WToUtf8(Scripted.Runs[I].Text) + Scripted.Scripts[I] + (Scripted.Runs[I].Bold ? "b" : ""));
  // Each string is the text of a run, then ^ for superscript, then b for bold. The hyphen joins
  // two numbers, so it takes their superscript along with the separator's bold; the comma between
  // 3 and 5 is bold only.
  EXPECT_EQ(Runs, (std::vector<std::string>{"1^", "-^b", "3^", ", b", "5^"}));
}

TEST_F(NumberedCitationTest, GroupsWithoutANumberCountFromTheirPosition) {
  TFmtRefGroup& G = Group(0, {1});
  // A BibNum of 0 means no number, and the zero-based index 6 is then shown as 7.
  G.Index = 6;
  EXPECT_EQ(CiteGroups({&G}), u"[7]");
}

TEST_F(NumberedCitationTest, FieldsBesideTheNumberAreWrittenForEachReference) {
  SetTemplate(u"{author} [{@num}]");
  Citation().AuthorLists.NameFormat_Initials = scniLastName;
  // The author differs for each reference, so 1 and 2 are not joined although they follow each
  // other.
  EXPECT_EQ(CiteGroups({&Group(1, {1}), &Group(2, {2})}), u"Brown [1], Clark [2]");
}

TEST_F(NumberedCitationTest, WithoutNumberRangesEveryGroupIsWrittenInTurn) {
  Citation().UseNumberRange = false;
  // Each group gets the complete template, brackets included, with the separator between them.
  EXPECT_EQ(CiteGroups({&Group(1, {1}), &Group(2, {2}), &Group(3, {3})}), u"[1], [2], [3]");
}

}  // namespace
}  // namespace zv
