/*
 * Runs the endnote list formatter with complete styles and checks the text, fonts and paragraph
 * layouts that reach a recording producer. Each test fills a world with references and groups, has
 * the fixture hand style, groups and producer to the formatter, and reads the result back, often
 * cut into entries. One formatter serves all runs of a test, so options set on it stay in force
 * for later cases. A run also writes back into its inputs, such as the hanging length in the style
 * and the numbers in the groups, and several tests check those values.
 */
#include "format/formatters/endnote_formater.h"

#include "core/files/paths.h"
#include "format/formatters/formatter_test_util.h"
#include "format/names/pinyin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace zv {
namespace {

using test::FormatterTest;
using test::Ref;
using test::TRecordingProducer;
using test::TRefWorld;
using test::WithoutBookmarks;

// The entries of a recorded list, split at its paragraphs, without the empty ones.
std::vector<WString> Entries(WStringView Text) {
  // Text after the last paragraph mark counts as an entry too. With a title, "¶References¶[1]…¶"
  // gives the title at index 0 and the first reference at index 1. Styles without a title have the
  // first reference at index 0.
  std::vector<WString> Result;
  const WString Plain = WithoutBookmarks(Text);
  size_t Start = 0;
  for (size_t Stop; (Stop = Plain.find(u'\u00B6', Start)) != WString::npos; Start = Stop + 1)
    if (Stop > Start) Result.push_back(Plain.substr(Start, Stop - Start));
  if (Start < Plain.size()) Result.push_back(Plain.substr(Start));
  return Result;
}

class EndnoteFormaterTest : public FormatterTest {
 protected:
  // All three inputs are set anew for each run, so a test can change style, world or producer
  // between cases. Execute empties the producer itself, so Out needs no clearing.
  bool Execute(TStyleConfigFile& Style, TRefWorld& W, TKVCustomProducer& P) {
    F->FStyle = &Style;
    F->SetGroups(&W.Groups);
    F->SetProducer(&P);
    return F->Execute();
  }
  // The result of a run into the recording producer.
  WString Run(TStyleConfigFile& Style) {
    // A failed run is reported but does not stop the test, and the text is still returned.
    EXPECT_TRUE(Execute(Style, World, Out));
    return F->GetResult();
  }
  // Adds the reference to the world but to no group, so the caller must group it before it can
  // appear in the list. Journal, volume and pages are fixed, which leaves ID, author and year as
  // the differences between entries.
  TFmtReference& Article(int32_t ID, WStringView Author, int32_t Year = 2001) {
    return World.Add(Ref(ID)
                         .Titled(u"Title " + IntToStr(ID))
                         .By(WString(Author))
                         .In(Year)
                         .With(u"_journal", u"Journal")
                         .With(u"_volume", u"12")
                         .With(u"_pages", u"34-56"));
  }

  TRefWorld World;
  TRecordingProducer Out;
  std::unique_ptr<TEndnoteFormater> F = Create<TEndnoteFormater>();
};

// The four authors of the book are cut to three and "et al". Each bookmark opens after the number
// and its tab, and its name is built from the reference's UID with underscores in place of the
// hyphens.
TEST_F(EndnoteFormaterTest, NumberedListWithTitleBookmarksAndHangingIndent) {
  auto Style = test::FixtureStyle("numbered.xml");
  World.Single(test::StudyOfThings(1));
  World.Single(Ref(2)
                   .Titled(u"A book")
                   .By(u"Brown, A; Green, B; White, C; Black, D")
                   .In(1999)
                   .Of(u"Book")
                   .With(u"_publisher", u"Press")
                   .With(u"_place_published", u"London"));
  EXPECT_EQ(Run(*Style),
            u"\u00B6References"
            u"\u00B6[1]\t{_kvb00000001_0000_0000_0000_000000000000}Smith J, Wang L. A study of things[J]. "
            u"Journal of Tests, 2001, 12: 34-56.{/}"
            u"\u00B6[2]\t{_kvb00000002_0000_0000_0000_000000000000}Brown A, Green B, White C, et al. A book[M]. "
            u"London: Press, 1999.{/}\u00B6");
  // «[», «2» and «]» in 10.5 points: 6, 10 (10.5 pixels round to even) and 6
  // pixels, a quarter point of spacing each, 22.75 points up to the tab stop at 42.
  EXPECT_EQ(Style->GetDefaultLayer().References.Layout.Para.LayoutStartLength, 42);
  ASSERT_EQ(Out.Paras.size(), 4u);
  EXPECT_EQ(Out.Paras[0].LayoutStartLength, 0) << "the title paragraph";
  // Four paragraphs are recorded for two entries: the title, the entries and a closing one. The
  // closing paragraph carries the same start length as the entries.
  for (size_t I = 1; I < Out.Paras.size(); ++I) EXPECT_EQ(Out.Paras[I].LayoutStartLength, 42);
  const auto Journal = std::find_if(Out.Runs.begin(), Out.Runs.end(),
                                    [](const auto& R) { return R.Text == u"Journal of Tests"; });
  ASSERT_NE(Journal, Out.Runs.end());
  EXPECT_TRUE(Journal->Italic);
}

// A tab moves to the first stop strictly beyond the width so far, so 20.2 points reach 21, but
// exactly 20 with stops every 20 points goes on to 40. Spacing is added for each character and not
// for a tab: "{@tab}x" gives 21 + 10 + 0.5 = 31.5. Halves round to the even number, hence 32
// there, 30 for 30.5 and 24 for 23.5.
TEST_F(EndnoteFormaterTest, HangingIndentReachesTheNextTabStop) {
  // Widths in the fixed metric table: «a», «x» and digits half the size,
  // «[» and «]» 0.28 of it.
  struct Case {
    WString PrefixFields;
    int32_t Size;
    double CharSpace, TabStop;
    int32_t Length;
  } Cases[] = {
      {u"ab{@tab}", 20, 0.1, 21, 21},    // 20.2 points
      {u"ab{@tab}", 20, 0, 20, 40},      // exactly one stop: a whole stop further
      {u"ab{@tab}", 20, 0, 0, 20},       // no tab stops
      {u"{@tab}x", 20, 0.5, 21, 32},     // 31.5 points round to even
      {u"{@tab}x", 20, 0.5, 20, 30},     // 30.5 points round to even
      {u"{@num}", 21, 0, 21, 10},        // «1», 10.5 pixels, round to even before the points
      {u"{@rec}\tx", 20, 0, 21, 31},     // «7», then a tab inside a text
      {u"[{@num}]", 21, 0.5, 21, 24},    // 6 + 10 + 6 pixels and 1.5 points
  };
  for (const Case& C : Cases) {
    // The run stores the computed length in the style, so each case loads a fresh one to keep an
    // earlier result from showing through.
    auto Style = test::FixtureStyle("numbered.xml");
    Style->GetDefaultLayer().References.Layout.Font.Size = C.Size;
    TKVStyleTemplateFields& Prefix = Style->GetDefaultLayer().References.Bibliography.PrefixFields;
    Prefix.Clear();
    test::AddItems(Prefix, C.PrefixFields);
    TRefWorld Fresh;
    Fresh.Single(Ref(7).Titled(u"T"));
    F->FOleEditorProp.FCharSpace = C.CharSpace;
    F->FOleEditorProp.FTabStop = C.TabStop;
    ASSERT_TRUE(Execute(*Style, Fresh, Out));
    EXPECT_EQ(Style->GetDefaultLayer().References.Layout.Para.LayoutStartLength, C.Length)
        << WToUtf8(C.PrefixFields);
  }
}

// The 99 stands for a length left by an earlier run. It has to be reset to 0 and not merely left
// uncomputed.
TEST_F(EndnoteFormaterTest, NoHangingIndentWhenTheLayoutHasNone) {
  auto Style = test::FixtureStyle("numbered.xml");
  Style->GetDefaultLayer().References.Layout.EnableHangingIndent = false;
  Style->GetDefaultLayer().References.Layout.Para.LayoutStartLength = 99;
  World.Group({&Article(1, u"Smith, J")});
  Run(*Style);
  EXPECT_EQ(Style->GetDefaultLayer().References.Layout.Para.LayoutStartLength, 0);
}

// Twelve entries make two digits the widest number, so 1 to 9 get one space and 10 gets none. The
// space goes before the whole prefix or after its tab, not inside the brackets. The "S" in the
// expected texts is the start of the author's name and proves that no space was added.
TEST_F(EndnoteFormaterTest, NumbersArePaddedToTheWidestNumber) {
  struct Case {
    TSCBibNumberSpacing Spacing;
    WString First, Ninth, Tenth;
  } Cases[] = {
      {scbnsBefore, u" [1]\t", u" [9]\t", u"[10]\t"},
      {scbnsAfter, u"[1]\t ", u"[9]\t ", u"[10]\tS"},
      {scbnsNone, u"[1]\tS", u"[9]\tS", u"[10]\tS"},
  };
  for (const Case& C : Cases) {
    auto Style = test::FixtureStyle("numbered.xml");
    Style->GetDefaultLayer().References.Bibliography.NumberSpacing = C.Spacing;
    TRefWorld Twelve;
    for (int32_t I = 1; I <= 12; ++I) Twelve.Single(Ref(I).Titled(u"T").By(u"Smith, J"));
    ASSERT_TRUE(Execute(*Style, Twelve, Out));
    const std::vector<WString> E = Entries(F->GetResult());
    // The title comes first and the twelve entries follow, so E[9] and E[10] are the entries
    // numbered 9 and 10.
    ASSERT_EQ(E.size(), 13u);
    EXPECT_EQ(E[1].substr(0, C.First.size()), C.First) << int(C.Spacing);
    EXPECT_EQ(E[9].substr(0, C.Ninth.size()), C.Ninth) << int(C.Spacing);
    EXPECT_EQ(E[10].substr(0, C.Tenth.size()), C.Tenth) << int(C.Spacing);
  }
}

// The prefix is dropped up to and including the number, together with one space directly after it.
// Two spaces therefore leave one, and in "[{@num}] " the bracket follows the number, so "] " stays
// whole. A prefix without a number is dropped completely.
TEST_F(EndnoteFormaterTest, LayoutStartUpToTheNumberCanBeLeftOut) {
  struct Case {
    WString PrefixFields, Start;
  } Cases[] = {
      {u"[{@num}] ", u"] S"},
      {u"{@num} ", u"S"},
      {u"{@num}  ", u" S"},
      {u"[ ]", u"S"},
  };
  for (const Case& C : Cases) {
    auto Style = test::FixtureStyle("numbered.xml");
    TKVStyleTemplateFields& Prefix = Style->GetDefaultLayer().References.Bibliography.PrefixFields;
    Prefix.Clear();
    test::AddItems(Prefix, C.PrefixFields);
    TRefWorld One;
    One.Single(Ref(1).Titled(u"T").By(u"Smith, J"));
    F->FOmitLayoutStartBeforeBibNumber = true;
    // Without the paragraph layout neither the title nor a paragraph mark is written, so the
    // result is the bare entry.
    F->FOmitParaLayout = true;
    ASSERT_TRUE(Execute(*Style, One, Out));
    EXPECT_EQ(WithoutBookmarks(F->GetResult()), C.Start + u"mith J. T[J]. ") << WToUtf8(C.PrefixFields);
  }
}

// The three references share the number 1 and are told apart by letters. The full stop that ends a
// single entry gives way to the separator inside the group and appears once at its end. A group
// with one reference gets no letter.
TEST_F(EndnoteFormaterTest, GroupNumberingLabelsTheReferencesOfAGroup) {
  auto Style = test::FixtureStyle("numbered.xml");
  TKVStyleGroupOptions& O = Style->GroupOptions;
  O.Enabled = true;
  O.Numbering = scgnAsciiLower;
  O.NumberingPrefix.Text = u"(";
  O.NumberingSuffix.Text = u") ";
  O.Separator.Text = u"; ";
  World.Group({&Article(1, u"Smith, J"), &Article(2, u"Wang, L"), &Article(3, u"Brown, A")});
  World.Group({&Article(4, u"Green, B")});
  const std::vector<WString> E = Entries(Run(*Style));
  ASSERT_EQ(E.size(), 3u);
  EXPECT_EQ(E[1],
            u"[1]\t(a) Smith J. Title 1[J]. Journal, 2001, 12: 34-56; (b) Wang L. Title 2[J]. Journal, 2001, 12: "
            u"34-56; (c) Brown A. Title 3[J]. Journal, 2001, 12: 34-56.");
  EXPECT_EQ(E[2], u"[2]\tGreen B. Title 4[J]. Journal, 2001, 12: 34-56.");
}

// The mirror takes the number of its main group and the empty group uses none, so the next entry
// is 2. An empty title still opens its paragraph, which explains the two marks at the start. The
// two skipped groups together leave one extra mark before [2].
TEST_F(EndnoteFormaterTest, MirrorsAndEmptyGroupsWriteNoEntry) {
  auto Style = test::FixtureStyle("numbered.xml");
  Style->GetDefaultLayer().References.Layout.BibTitle.clear();
  TFmtReference& A = Article(1, u"Smith, J");
  TFmtRefGroup& Main = World.Group({&A});
  TFmtRefGroup& Mirror = World.Group({&A});
  Mirror.IsMirror = true;
  Mirror.MirrorMain = &Main;
  World.Group({});
  World.Group({&Article(2, u"Wang, L")});
  EXPECT_EQ(WithoutBookmarks(Run(*Style)), u"\u00B6\u00B6[1]\tSmith J. Title 1[J]. Journal, 2001, 12: 34-56.\u00B6"
                                           u"\u00B6[2]\tWang L. Title 2[J]. Journal, 2001, 12: 34-56.\u00B6");
  EXPECT_EQ(Mirror.BibNum, 1);

  // A list made of nothing but an empty group makes Execute report false, although style and
  // producer are in place.
  TRefWorld Nothing;
  Nothing.Group({});
  F->SetGroups(&Nothing.Groups);
  EXPECT_FALSE(F->Execute()) << "no group was written";
}

// The first value is the index of the last group and not their number: three groups report a total
// of 2, with the current index running from 0 to 2.
TEST_F(EndnoteFormaterTest, ProgressHearsOfEveryGroup) {
  struct TRecorder : IProgress {
    void Close() override {}
    void Update(int32_t Total, int32_t Current) override { Steps.emplace_back(Total, Current); }
    std::vector<std::pair<int32_t, int32_t>> Steps;
  } Progress;
  auto Style = test::FixtureStyle("numbered.xml");
  for (int32_t I = 1; I <= 3; ++I) World.Group({&Article(I, u"Smith, J")});
  F->FProgress = &Progress;
  Run(*Style);
  EXPECT_EQ(Progress.Steps, (std::vector<std::pair<int32_t, int32_t>>{{2, 0}, {2, 1}, {2, 2}}));
}

// The starting number applies to the first entry and the count goes on from there, giving 5 and 6.
TEST_F(EndnoteFormaterTest, NumbersStartAtTheUsersNumber) {
  auto Style = test::FixtureStyle("numbered.xml");
  World.Group({&Article(1, u"Smith, J")});
  World.Group({&Article(2, u"Wang, L")});
  F->FStartingNumber = 5;
  const std::vector<WString> E = Entries(Run(*Style));
  ASSERT_EQ(E.size(), 3u);
  EXPECT_EQ(E[1].substr(0, 4), u"[5]\t");
  EXPECT_EQ(E[2].substr(0, 4), u"[6]\t");
}

// A patent has no template in this style, so the first one is used, with its [J] mark. The patent
// also has no journal, volume or pages, and the ", " after the year stays at the end.
TEST_F(EndnoteFormaterTest, TemplatesByReferenceType) {
  auto Style = test::FixtureStyle("numbered.xml");
  World.Single(Ref(1).Titled(u"Patent").By(u"Smith, J").In(2001).Of(u"Patent"));
  EXPECT_EQ(Entries(Run(*Style))[1], u"[1]\tSmith J. Patent[J]. 2001, ") << "an unknown type takes the first template";

  // With no templates at all there is nothing to fall back on: the run fails and leaves the
  // producer empty.
  Style->GetDefaultLayer().References.Bibliography.Templates.Clear();
  TRecordingProducer Untouched;
  EXPECT_FALSE(Execute(*Style, World, Untouched));
  EXPECT_EQ(Untouched.GetResult(), u"");
}

// The second group has the same single author as the first, so its name is replaced, dropped or
// kept according to the rule. The third group holds two references and is written in full, and it
// also breaks the chain, so the fourth group shows the name again even though its author is the
// same.
TEST_F(EndnoteFormaterTest, RepeatedAuthorsOfOneReferenceGroups) {
  struct Case {
    TSCSubsequentAuthor Rule;
    std::vector<WString> Authors;
  } Cases[] = {
      {scsaText, {u"Smith, J.", u"\u2014\u2014\u2014", u"Smith, J.", u"Smith, J.", u"Smith, J."}},
      {scsaOmit, {u"Smith, J.", u"", u"Smith, J.", u"Smith, J.", u"Smith, J."}},
      {scsaAsIs, {u"Smith, J.", u"Smith, J.", u"Smith, J.", u"Smith, J.", u"Smith, J."}},
  };
  for (const Case& C : Cases) {
    auto Style = test::AuthorDateStyle();
    Style->GetDefaultLayer().References.Bibliography.SubsequentSameAuthor = C.Rule;
    TRefWorld Five;
    const auto Smith = [&](int32_t ID) {
      return &Five.Add(Ref(ID)
                           .Titled(u"T")
                           .By(u"Smith, John")
                           .In(2000 + ID)
                           .With(u"_journal", u"J")
                           .With(u"_volume", u"1")
                           .With(u"_pages", u"2"));
    };
    Five.Group({Smith(1)});
    Five.Group({Smith(2)});
    Five.Group({Smith(3), &Five.Add(Ref(9).Titled(u"U").By(u"Wang, Li").In(2009))});
    Five.Group({Smith(4)});
    ASSERT_TRUE(Execute(*Style, Five, Out));
    const std::vector<WString> E = Entries(F->GetResult());
    ASSERT_EQ(E.size(), 4u);
    EXPECT_EQ(E[0], C.Authors[0] + u" (2001). T. J, 1, 2.");
    EXPECT_EQ(E[1], C.Authors[1] + u" (2002). T. J, 1, 2.") << int(C.Rule);
    // "Smith, J." is nine characters long, so this compares just the first author of the combined
    // entry.
    EXPECT_EQ(E[2].substr(0, 9), C.Authors[2]) << "a group of two breaks the rule for itself";
    EXPECT_EQ(E[3], C.Authors[3] + u" (2004). T. J, 1, 2.") << "and for the group after it";
  }
}

// The title moves into the author's place and is then left out where the title would stand. This
// lasts for the run alone: afterwards the author is empty again and the reference still counts as
// anonymous.
TEST_F(EndnoteFormaterTest, AnonymousWorkIsListedUnderItsTitle) {
  auto Style = test::AuthorDateStyle();
  TFmtReference& Anonymous =
      World.Add(Ref(1).Titled(u"Anonymous title").In(2001).With(u"_journal", u"J").With(u"_volume", u"3").With(u"_pages", u"7"));
  World.Group({&Anonymous});
  World.Single(
      Ref(2).Titled(u"Known").By(u"Smith, John").In(2002).With(u"_journal", u"J").With(u"_volume", u"3").With(u"_pages", u"7"));
  const std::vector<WString> E = Entries(Run(*Style));
  ASSERT_EQ(E.size(), 2u);
  EXPECT_EQ(E[0], u"Anonymous title (2001). J, 3, 7.") << "the title is not written twice";
  EXPECT_EQ(E[1], u"Smith, J. (2002). Known. J, 3, 7.");
  EXPECT_EQ(Anonymous.Author(), u"");
  EXPECT_TRUE(Anonymous.IsAnonymous);
}

// The letter is stored as a number counted from 1, so 2 is written as "b". It must reach the
// producer as a run of its own, since its italics differ from the year before it.
TEST_F(EndnoteFormaterTest, YearLetterInItsFont) {
  auto Style = test::AuthorDateStyle();
  TFmtReference& Lettered = Article(1, u"Smith, John");
  Lettered.AmbYearLetter = 2;
  World.Group({&Lettered});
  EXPECT_EQ(Entries(Run(*Style))[0], u"Smith, J. (2001b). Title 1. Journal, 12, 34-56.");
  const auto Letter = std::find_if(Out.Runs.begin(), Out.Runs.end(), [](const auto& R) { return R.Text == u"b"; });
  ASSERT_NE(Letter, Out.Runs.end());
  EXPECT_TRUE(Letter->Italic);
}

// The translator is reset after the file is removed, so that it has to load the map again and
// cannot use one already in memory. The Chinese author name makes this style ask for pinyin, and
// the exception must pass through Execute instead of being turned into a false result.
TEST_F(EndnoteFormaterTest, AMissingPinyinMapReachesTheCaller) {
  std::filesystem::remove(WToUtf8(ConfigPath() + u"UnicodeMap.dat"));
  ResetPinyinTranslator();
  World.Single(Ref(1).Titled(u"T").By(u"\u5F20\u4E09"));
  auto Style = test::AuthorDateStyle();
  EXPECT_THROW(Execute(*Style, World, Out), EPinyinMapError);
}

}  // namespace
}  // namespace zv
