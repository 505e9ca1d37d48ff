/*
 * Writes author-date citations with TCitationFormater and compares their text, and in places the
 * fonts of their runs. A test adds references to the document, prepares the formatter for a style
 * with Prepare, and then passes Cite a list of groups, where the inner braces hold the references
 * of one group. The formatter remembers within a pass what it has cited, so the order of Cite
 * calls can change the result. Tests that loop over styles or documents call Fresh before adding
 * their references again.
 */
#include "format/formatters/citation_formater.h"

#include "core/runtime/exceptions.h"
#include "format/formatters/citation_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zv {
namespace {

using test::AuthorDateCitationStyle;
using test::CitationTest;
using test::Ref;

// Unless a test gives another template, the style writes "{author} {year}" between parentheses,
// with "; " between groups.
class AuthorDateCitationTest : public CitationTest {
 protected:
  // Consecutive groups by one author leave it out, joined by «, ».
  void OmitRepeated(TStyleConfigFile& S) {
    TKVStyleCitation& C = S.GetDefaultLayer().References.Citation;
    C.OmitRepeated = true;
    C.OmitRepeated_Sep = u", ";
  }

  std::unique_ptr<TStyleConfigFile> Style = AuthorDateCitationStyle();
};

TEST_F(AuthorDateCitationTest, GroupsBetweenPrefixSeparatorAndSuffixWithEachCitationsOptions) {
  TFmtReference& Smith = Add(1, u"Smith, John", 2001);
  TFmtReference& Wang = Add(2, u"Wang, Li; Zhou, Bo", 1999);
  struct Case {
    const char* Name;
    void (*Options)(TFmtReference&);
    WString Expected;
  } Cases[] = {
      {"none", [](TFmtReference&) {}, u"(Smith 2001; Wang & Zhou 1999)"},
      {"prefix and suffix", [](TFmtReference& R) { R.CitPrefix = u"see "; R.CitSuffix = u", p. 5"; },
       u"(see Smith 2001, p. 5; Wang & Zhou 1999)"},
      {"no author", [](TFmtReference& R) { R.CitOmitAuthors = true; }, u"(2001; Wang & Zhou 1999)"},
      {"no year", [](TFmtReference& R) { R.CitOmitYear = true; }, u"(Smith; Wang & Zhou 1999)"},
  };
  // One preparation serves all the cases: the citation options are set after it and still take
  // effect.
  Prepare(*Style);
  for (const Case& C : Cases) {
    // The same reference is cited in every case, so the options of the case before have to be
    // removed first.
    Smith.ClearExtraInfo();
    C.Options(Smith);
    EXPECT_EQ(Cite({{&Smith}, {&Wang}}), C.Expected) << C.Name;
  }
}

TEST_F(AuthorDateCitationTest, OnlyTheFirstReferenceOfAGroupIsWritten) {
  TFmtReference& Smith = Add(1, u"Smith, John", 2001);
  TFmtReference& Wang = Add(2, u"Wang, Li", 1999);
  Prepare(*Style);
  // Both references share the inner braces and so form one group; {{&Smith}, {&Wang}} would be
  // two.
  EXPECT_EQ(Cite({{&Smith, &Wang}}), u"(Smith 2001)");
}

TEST_F(AuthorDateCitationTest, ARepeatedAuthorIsLeftOutWithTheTextBeforeTheYear) {
  struct Case {
    WString Template, Prefix, Suffix, Expected;
  } Cases[] = {
      {u"{author} {year}", u"(", u")", u"(Smith 2001, 2003; Wang 1999)"},
      // the held-back «)» of the first reference goes too
      {u"{author} ({year})", u"", u"", u"Smith (2001, 2003); Wang (1999)"},
      {u"{author}, {year}", u"[", u"]", u"[Smith, 2001, 2003; Wang, 1999]"},
  };
  // With "{author} ({year})" the first reference writes "Smith (2001" and its closing text waits.
  // The next one has the same author, so ", 2003" follows directly; the bracket comes once the run
  // of repeats ends, before "; Wang (1999)".
  for (const Case& C : Cases) {
    auto S = AuthorDateCitationStyle(C.Template);
    OmitRepeated(*S);
    TKVStyleCitation& Citation = S->GetDefaultLayer().References.Citation;
    Citation.Prefix.Text = C.Prefix;
    Citation.Suffix.Text = C.Suffix;
    Fresh();
    TFmtReference& A = Add(1, u"Smith, John", 2001);
    TFmtReference& B = Add(2, u"Smith, John", 2003);
    TFmtReference& W = Add(3, u"Wang, Li", 1999);
    Prepare(*S);
    EXPECT_EQ(Cite({{&A}, {&B}, {&W}}), C.Expected) << WToUtf8(C.Template);
  }
}

TEST_F(AuthorDateCitationTest, OnlyConsecutiveSingleReferenceGroupsOmitTheAuthor) {
  OmitRepeated(*Style);
  TFmtReference& A = Add(1, u"Smith, John", 2001);
  TFmtReference& B = Add(2, u"Smith, John", 2003);
  TFmtReference& W = Add(3, u"Wang, Li", 1999);
  Prepare(*Style);
  // Wang stands between the two Smiths, so the second is not a direct repeat and keeps its name.
  EXPECT_EQ(Cite({{&A}, {&W}, {&B}}), u"(Smith 2001; Wang 1999; Smith 2003)");
  // The second group holds two references, which is enough to keep its author, although just the
  // first of them is written.
  EXPECT_EQ(Cite({{&A}, {&B, &W}}), u"(Smith 2001; Smith 2003)");
  // the next citation starts anew
  EXPECT_EQ(Cite({{&B}}), u"(Smith 2003)");
}

TEST_F(AuthorDateCitationTest, NoOmitKeepsTheAuthorBesideSuffixesAndCitedPages) {
  auto S = AuthorDateCitationStyle(u"{author} {year}{@pages}");
  OmitRepeated(*S);
  // With this set, a suffix or cited pages on either of the two neighbours keeps the second
  // author. "Smith 2001 x, 2003" would leave open which work the suffix belongs to.
  S->GetDefaultLayer().References.Citation.OmitRepeated_NoOmit = true;
  TKVStyleTemplateFields& T = S->GetDefaultLayer().References.Citation.Templates.GetItem(0).Fields;
  // The last field of the template, the one from {@pages}, is turned into the cited pages here, so
  // CitPages is written right after the year.
  T.GetItem(T.Count() - 1)->FieldType = scftCitedPages;
  struct Case {
    const char* Name;
    WString FirstSuffix, SecondSuffix, FirstPages, SecondPages, Expected;
  } Cases[] = {
      {"nothing", u"", u"", u"", u"", u"(Smith 2001, 2003)"},
      {"a suffix on the first", u" x", u"", u"", u"", u"(Smith 2001 x; Smith 2003)"},
      {"a suffix on the second", u"", u" y", u"", u"", u"(Smith 2001; Smith 2003 y)"},
      {"pages on the first", u"", u"", u": 5", u"", u"(Smith 2001: 5; Smith 2003)"},
      {"pages on the second", u"", u"", u"", u": 7", u"(Smith 2001; Smith 2003: 7)"},
  };
  for (const Case& C : Cases) {
    Fresh();
    TFmtReference& A = Add(1, u"Smith, John", 2001);
    TFmtReference& B = Add(2, u"Smith, John", 2003);
    A.CitSuffix = C.FirstSuffix;
    B.CitSuffix = C.SecondSuffix;
    A.CitPages = C.FirstPages;
    B.CitPages = C.SecondPages;
    Prepare(*S);
    EXPECT_EQ(Cite({{&A}, {&B}}), C.Expected) << C.Name;
  }
}

TEST_F(AuthorDateCitationTest, AuthorsThatOnlyReadAlikeAreOmittedForAmbiguity) {
  TFmtReference& A = Add(1, u"Smith, John", 2001);
  TFmtReference& B = Add(2, u"Smith, Jane", 2003);
  OmitRepeated(*Style);
  Prepare(*Style);
  // Both names are written "Smith", but the authors differ, and by default that keeps the second
  // name.
  EXPECT_EQ(Cite({{&A}, {&B}}), u"(Smith 2001; Smith 2003)");
  // Now the written form decides. The setting is read while the citation is written, so no new
  // Prepare is needed.
  Style->GetDefaultLayer().References.Citation.OmitRepeated_ForAmb = true;
  EXPECT_EQ(Cite({{&A}, {&B}}), u"(Smith 2001, 2003)");
}

TEST_F(AuthorDateCitationTest, WorksThatReadAlikeGetTheirTitles) {
  Style->AmbiguousCitationSetting.AddTitle = scaatShort;
  // Has a short title, which scaatShort prefers; the second reference has none and is told apart
  // by its full title.
  TFmtReference& A = Add(Ref(1).Titled(u"A long title").By(u"Smith, John").In(2001).With(u"_short_title", u"Long"));
  TFmtReference& B = Add(Ref(2).Titled(u"Another title").By(u"Smith, John").In(2001));
  Prepare(*Style);
  EXPECT_EQ(Cite({{&A}, {&B}}), u"(Smith 2001, Long; Smith 2001, Another title)");
}

TEST_F(AuthorDateCitationTest, YearLetters) {
  struct Case {
    // How a repeated author's later works appear: scaylLetter leaves out the repeated year as well
    // ("2001a, b, c"), scaylYearLetter repeats it ("2001a, 2001b, 2001c"), and scaylAsIs adds no
    // letter. Wang shares the year but not the author, and so gets no letter.
    TSCAmbYearLetter Mode;
    bool Omit;
    WString Expected;
  } Cases[] = {
      {scaylLetter, true, u"(Smith 2001a, b, c; Wang 2001)"},
      {scaylLetter, false, u"(Smith 2001a; Smith 2001b; Smith 2001c; Wang 2001)"},
      {scaylYearLetter, true, u"(Smith 2001a, 2001b, 2001c; Wang 2001)"},
      {scaylAsIs, true, u"(Smith 2001, 2001, 2001; Wang 2001)"},
  };
  for (const Case& C : Cases) {
    auto S = AuthorDateCitationStyle();
    S->AmbiguousCitationSetting.AddLetterForYear = C.Mode;
    S->AmbiguousCitationSetting.YearLetterFont.Italic = true;
    if (C.Omit) OmitRepeated(*S);
    Fresh();
    TFmtReference& A = Add(1, u"Smith, John", 2001);
    TFmtReference& B = Add(2, u"Smith, John", 2001);
    TFmtReference& D = Add(3, u"Smith, John", 2001);
    TFmtReference& W = Add(4, u"Wang, Li", 2001);
    Prepare(*S);
    EXPECT_EQ(Cite({{&A}, {&B}, {&D}, {&W}}), C.Expected) << int(C.Mode) << C.Omit;
    // The letter has to be a run of its own in the letter font, while the year beside it stays
    // upright.
    for (const auto& Run : Out.Runs)
      EXPECT_EQ(Run.Italic, Run.Text == u"a" || Run.Text == u"b" || Run.Text == u"c") << WToUtf8(Run.Text);
  }
}

TEST_F(AuthorDateCitationTest, YearLettersPastTheAlphabetContinueWithTwoLetters) {
  Style->AmbiguousCitationSetting.AddLetterForYear = scaylYearLetter;
  TFmtReference& A = Add(1, u"Smith, John", 2001);
  Prepare(*Style);
  // Letters count from 1: 26 is "z", 27 is "aa" and 28 is "ab". The number is set by hand after
  // Prepare, which spares adding 28 works that read alike.
  A.AmbYearLetter = 28;
  EXPECT_EQ(Cite({{&A}}), u"(Smith 2001ab)");
}

TEST_F(AuthorDateCitationTest, TwoDigitYearsKeepTheirSign) {
  Style->GetDefaultLayer().References.Citation.YearFormat = scyfTwoDigits;
  // The last two digits are kept with their leading zero, so 2100 gives '00. A year before the era
  // keeps its minus sign: -45 gives '-45.
  struct Case {
    int32_t Year;
    WString Expected;
  } Cases[] = {{2001, u"(Smith '01)"}, {1999, u"(Smith '99)"}, {2100, u"(Smith '00)"}, {-45, u"(Smith '-45)"}};
  for (const Case& C : Cases) {
    Fresh();
    TFmtReference& A = Add(1, u"Smith, John", C.Year);
    Prepare(*Style);
    EXPECT_EQ(Cite({{&A}}), C.Expected) << C.Year;
  }
}

TEST_F(AuthorDateCitationTest, NamesAreAbbreviatedForTheFirstAndForLaterAppearances) {
  TKVStyleAuthorLists& A = Style->GetDefaultLayer().References.Citation.AuthorLists;
  A.AbbrevFirst.Enabled = true;
  // Three authors stay below this limit of 4 and are all named at first. They reach the later
  // limit of 2, so from the second citation on one name and " et al." remain.
  A.AbbrevFirst.NumMore = 4;
  A.AbbrevFirst.NumList = 1;
  A.AbbrevFirst.Text = u" et al.";
  A.AbbrevThereAfter.Enabled = true;
  A.AbbrevThereAfter.NumMore = 2;
  A.AbbrevThereAfter.NumList = 1;
  A.AbbrevThereAfter.Text = u" et al.";
  TFmtReference& Three = Add(1, u"Smith, John; Wang, Li; Brown, Ann", 2001);
  TFmtReference& Other = Add(2, u"Green, Bob", 1999);
  Prepare(*Style);
  // Asking does not mark the reference as cited; writing the citation does, as the next two lines
  // show.
  EXPECT_TRUE(F->IsFirstAppearance(Three));
  EXPECT_EQ(Cite({{&Three}}), u"(Smith, Wang & Brown 2001)");
  EXPECT_FALSE(F->IsFirstAppearance(Three));
  EXPECT_TRUE(F->IsFirstAppearance(Other));
  EXPECT_EQ(Cite({{&Other}, {&Three}}), u"(Green 1999; Smith et al. 2001)");
  // a new pass starts with nothing cited
  Prepare(*Style);
  EXPECT_EQ(Cite({{&Three}}), u"(Smith, Wang & Brown 2001)");
}

TEST_F(AuthorDateCitationTest, FirstAppearanceReadsTheCitedUIDsAsTheListCompares) {
  // The number is chosen for its hex letters: a UID of digits alone would be the same in lower
  // case and the case rows would prove nothing.
  TFmtReference& A = Add(0xAB, u"Smith, John", 2001);
  Prepare(*Style);
  const WString UID = GUIDToWideString(A.UID());
  struct Case {
    const char* Name;
    WString Entry;
    bool CaseSensitive, First;
  } Cases[] = {
      {"absent", u"{00000002-0000-0000-0000-000000000000}", false, true},
      {"present", UID, false, false},
      {"lower case, compared without case", WideLowerCase(UID), false, false},
      {"lower case, compared with case", WideLowerCase(UID), true, true},
  };
  for (const Case& C : Cases) {
    TWideStringList List;
    List.SetCaseSensitive(C.CaseSensitive);
    // An unrelated entry comes first, so a match has to be found further down the list.
    List.Add(u"{00000009-0000-0000-0000-000000000000}");
    List.Add(C.Entry);
    F->FCitedRefUIDs = &List;
    EXPECT_EQ(F->IsFirstAppearance(A), C.First) << C.Name;
    // The list is changed behind the formatter's back, and the answer must follow its present
    // content rather than an earlier reading.
    List.Clear();
    EXPECT_TRUE(F->IsFirstAppearance(A)) << C.Name << ": an emptied list";
    List.Add(UID);
    EXPECT_FALSE(F->IsFirstAppearance(A)) << C.Name << ": refilled";
  }
  // The list of the last case is gone by now, so its address must be dropped before the formatter
  // is asked again. With no list and nothing yet written, the reference counts as a first
  // appearance.
  F->FCitedRefUIDs = nullptr;
  EXPECT_TRUE(F->IsFirstAppearance(A));
}

TEST_F(AuthorDateCitationTest, TextTakesTheDocumentsFontWhereTheStyleLeavesItOpen) {
  TKVStyleTemplateFields& T = Style->GetDefaultLayer().References.Citation.Templates.GetItem(0).Fields;
  TKVStyleFont& Year = T.GetItem(T.Count() - 1)->Font;
  // Name and size count as the style's own only once their plain flags are off; otherwise the
  // document's values replace them.
  Year.PlainName = false;
  Year.Name = u"Arial";
  Year.SetPlainSize(false);
  Year.Size = 16;
  Year.Bold = true;
  TFmtReference& A = Add(1, u"Smith, John", 2001);
  Prepare(*Style);
  EXPECT_EQ(Cite({{&A}}), u"(Smith 2001)");
  // The runs are the opening bracket, the name, the space, the year and the closing bracket. The
  // count is asserted because the indexes below rely on it.
  ASSERT_EQ(Out.Runs.size(), 5u);
  for (size_t I : {0, 1, 2, 4}) {
    EXPECT_EQ(Out.Runs[I].Name, u"Document Font") << I;
    EXPECT_EQ(Out.Runs[I].Size, 24) << I;
    EXPECT_FALSE(Out.Runs[I].Bold) << I;
  }
  EXPECT_EQ(Out.Runs[3].Text, u"2001");
  EXPECT_EQ(Out.Runs[3].Name, u"Arial");
  EXPECT_EQ(Out.Runs[3].Size, 16);
  EXPECT_TRUE(Out.Runs[3].Bold);
  // the style's own fonts keep their open name and size
  EXPECT_TRUE(T.GetItem(0)->Font.PlainName);
  EXPECT_TRUE(Style->GetDefaultLayer().References.Citation.Prefix.Font.GetPlainSize());
}

TEST_F(AuthorDateCitationTest, SecondaryTemplatesWhenTheStyleHasThem) {
  TKVStyleCitation& C = Style->GetDefaultLayer().References.Citation;
  test::AddTemplate(C.SecondaryTemplates, u"Generic", u"{author}, {year}");
  C.SecondaryPrefix.Text = u"[";
  C.SecondarySuffix.Text = u"]";
  C.SecondarySeparator.Text = u" | ";
  C.SecondaryYearFormat = scyfTwoDigits;
  TFmtReference& A = Add(1, u"Smith, John", 2001);
  TFmtReference& B = Add(2, u"Wang, Li", 1999);
  Prepare(*Style);
  // The second argument asks for the secondary templates. The request is met only if they are
  // enabled and at least one exists; otherwise the primary templates are used with their own
  // prefix, separator and year format.
  EXPECT_EQ(Write(Citation({{&A}, {&B}}), true), u"(Smith 2001; Wang 1999)") << "not enabled";
  C.SecondTemplatesEnabled = true;
  EXPECT_EQ(Write(Citation({{&A}, {&B}}), true), u"[Smith, '01 | Wang, '99]");
  EXPECT_TRUE(F->UseSecondTemplates());
  EXPECT_EQ(Write(Citation({{&A}, {&B}}), false), u"(Smith 2001; Wang 1999)");
  C.SecondaryTemplates.Clear();
  EXPECT_EQ(Write(Citation({{&A}, {&B}}), true), u"(Smith 2001; Wang 1999)") << "none";
  // Still enabled and asked for, but the list is empty, so the formatter reports that the last
  // citation used the primary set.
  EXPECT_FALSE(F->UseSecondTemplates());
}

TEST_F(AuthorDateCitationTest, AnAnonymousWorkIsCitedByItsTitleOnce) {
  Style = AuthorDateCitationStyle(u"{author}, {title}, {year}");
  Style->AnonymousWorks = scawFullTitle;
  TFmtReference& A = Add(Ref(1).Titled(u"Anonymous things").In(2001));
  Prepare(*Style);
  // The title takes the place of the missing author, and the {title} field is then left out so
  // that it does not appear twice.
  EXPECT_EQ(Cite({{&A}}), u"(Anonymous things, 2001)");
  // The reference itself holds the title as its author, in quotation marks, until
  // RestoreAnonymousAuthor empties the field again.
  EXPECT_EQ(A.Author(), u"\"Anonymous things\"") << "until the end of the document's formatting";
  A.CitOmitAuthors = true;
  EXPECT_EQ(Cite({{&A}}), u"(Anonymous things, 2001)") << "the title without the author";
  A.RestoreAnonymousAuthor();
  EXPECT_EQ(A.Author(), u"");
}

TEST_F(AuthorDateCitationTest, AStyleWithoutAuthorsFormatsNoNames) {
  Style = AuthorDateCitationStyle(u"{title} {year}");
  TFmtReference& A = Add(1, u"Smith, John", 2001);
  Prepare(*Style);
  EXPECT_EQ(Cite({{&A}}), u"(Title 1 2001)");
  // The template has no {author} field, so Prepare skips the work of formatting names.
  EXPECT_EQ(A.AuthorNames.NamesFmt.Count(), 0);
  Style->GetDefaultLayer().References.Citation.SecondTemplatesEnabled = true;
  test::AddTemplate(Style->GetDefaultLayer().References.Citation.SecondaryTemplates, u"Generic", u"{author}");
  EXPECT_TRUE(F->HasTemplateField(u"author")) << "an enabled secondary template counts";
}

TEST_F(AuthorDateCitationTest, CanExecuteNeedsEverythingTheCitationIsWrittenFrom) {
  TFmtReference& A = Add(1, u"Smith, John", 2001);
  TFmtRefGroups& One = Citation({{&A}});
  TFmtRefGroups None(false);
  auto NoTemplates = AuthorDateCitationStyle();
  NoTemplates->GetDefaultLayer().References.Citation.Templates.Clear();
  // Every row after the first takes away or empties one thing, so a wrong answer points to a
  // single condition.
  struct Case {
    const char* Name;
    TStyleConfigFile* S;
    TFmtReferences* References;
    TFmtRefGroups* Groups;
    bool Producer, Expected;
  } Cases[] = {
      {"all", Style.get(), &Refs, &One, true, true},
      {"no style", nullptr, &Refs, &One, true, false},
      {"no references", Style.get(), nullptr, &One, true, false},
      {"no groups", Style.get(), &Refs, nullptr, true, false},
      {"an empty citation", Style.get(), &Refs, &None, true, false},
      {"no producer", Style.get(), &Refs, &One, false, false},
      {"no citation template", NoTemplates.get(), &Refs, &One, true, false},
  };
  for (const Case& C : Cases) {
    // A new formatter for each row keeps settings of the row before from filling the gap under
    // test.
    const auto Fresh = Create<TCitationFormater>();
    Fresh->FStyle = C.S;
    Fresh->FReferences = C.References;
    Fresh->SetGroups(C.Groups);
    Fresh->SetProducer(C.Producer ? &Out : nullptr);
    EXPECT_EQ(Fresh->CanExecute(), C.Expected) << C.Name;
  }
}

TEST_F(AuthorDateCitationTest, AnEmptyTemplateWritesNothing) {
  TFmtReference& A = Add(1, u"Smith, John", 2001);
  Prepare(*Style);
  // The template itself remains and just its fields go, after Prepare. The citation can therefore
  // be attempted but yields no text, not even the prefix and suffix.
  Style->GetDefaultLayer().References.Citation.Templates.GetItem(0).Fields.Clear();
  EXPECT_EQ(Cite({{&A}}), u"<empty>");
  EXPECT_EQ(F->GetResult(), u"");
}

TEST_F(AuthorDateCitationTest, PreparationWithoutAStyleOrReferencesDoesNothing) {
  TFmtReference& A = Add(1, u"Smith, John", 2001);
  F->FReferences = &Refs;
  // No style is set at this point; the second call below has a style but no references. Neither
  // may format names, which the empty NamesFmt confirms.
  F->DoPrepareForAll();
  F->FStyle = Style.get();
  F->FReferences = nullptr;
  F->DoPrepareForAll();
  EXPECT_EQ(A.AuthorNames.NamesFmt.Count(), 0);
  // the first citation prepares the document when the pass did not
  F->FReferences = &Refs;
  EXPECT_EQ(Cite({{&A}}), u"(Smith 2001)");
}

}  // namespace
}  // namespace zv
