/*
 * Builds short lists of references, formats their authors as a citation would show them, runs
 * AmbiguousCitationsResolve over the list and compares the marks it leaves on the references. The
 * marks are flattened into one string, so a table row needs just settings, specs and expected
 * text. Authors have to be parsed and formatted before the resolver runs, because the cases turn
 * on lists that read alike once shown. The last test goes the other way: it sets marks by hand and
 * checks how HandleRefAmbAuthorsAndInitials turns them into new name formatting.
 */
#include "format/disambiguation/ambiguous_citations.h"

#include "core/runtime/text_conv.h"
#include "format/names/person_names_format.h"
#include "format/refs/refs_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zv {
namespace {

using test::RefsTest;

// The defaults let a row state just what differs: two specs with an author alone share the year
// 2001 and the title "Title". Author holds names separated by semicolons. The members are views,
// so the strings must outlive the spec; the rows pass literals.
struct TRefSpec {
  WStringView Author;
  int32_t Year = 2001;
  WStringView Title = u"Title";
  WStringView ShortTitle = {};
};

// Surnames alone, and from three authors on the first one with «et al.».
void CitationAuthorLists(TKVStyleAuthorLists& Lists) {
  Lists.NameFormat_Initials = scniLastName;
  Lists.AbbrevFirst.Enabled = true;
  // NumMore is the number of authors at which the list is cut, NumList the number then kept: three
  // authors show as "Smith et al.", while two stay whole as "Smith & Jones".
  Lists.AbbrevFirst.NumMore = 3;
  Lists.AbbrevFirst.NumList = 1;
  Lists.AbbrevFirst.Text = u" et al.";
  Lists.Separator1.SepBetween = u", ";
  Lists.Separator1.SepBeforeLast = u" & ";
}

// The marks set, per reference: "y" year letter, "g" initials group, "a"
// authors, "t:" title; "-" for none.
std::string Marks(const TFmtReferences& Refs) {
  std::string Out;
  for (int32_t I = 0; I < Refs.Count(); ++I) {
    const TFmtReference& R = *Refs.Items(I);
    std::string One;
    const auto Add = [&One](const std::string& Token) { One += (One.empty() ? "" : " ") + Token; };
    // Zero or an empty title means no mark and adds nothing. The order of these tests fixes the
    // token order that the expected strings rely on, as in "g1 a2" or "y1 t:Same".
    if (R.AmbYearLetter) Add("y" + std::to_string(R.AmbYearLetter));
    if (R.AmbAddInitial) Add("g" + std::to_string(R.AmbAddInitial));
    if (R.AmbAuthors) Add("a" + std::to_string(R.AmbAuthors));
    if (!R.AmbTitle.empty()) Add("t:" + WToUtf8(R.AmbTitle));
    // The dash holds the place of an unmarked reference, so position in the string equals position
    // in the list.
    Out += (I ? " | " : "") + (One.empty() ? std::string("-") : One);
  }
  return Out;
}

class AmbiguityTest : public RefsTest {
 protected:
  // Both comparisons are on but no remedy is, so Amb marks nothing until a test enables one, such
  // as year letters.
  void SetUp() override {
    RefsTest::SetUp();
    CitationAuthorLists(Lists);
    Amb.CheckYear = true;
    Amb.CheckAuthor = true;
    Amb.CurrInitial = scniLastName;
  }
  // The references with their authors formatted as the citation shows them.
  void AddRefs(const std::vector<TRefSpec>& Specs) {
    for (const TRefSpec& S : Specs) {
      TFmtReference& R = *static_cast<TFmtReference*>(Refs.NewItem());
      // The new item is already counted here, so IDs run from 1.
      R.SetID(Refs.Count());
      R.SetAuthor(WString(S.Author));
      R.SetYear(S.Year);
      R.SetTitle(WString(S.Title));
      // An empty ShortTitle leaves the field unset, which is how a row tests the fallback to the
      // full title.
      if (!S.ShortTitle.empty()) R.SetValues(u"_short_title", WString(S.ShortTitle));
      // Parsing must come first: formatting works from the parsed names and produces the shown
      // ones, cut by the rules in Lists.
      R.AuthorNames.Names.Parse(R.Author());
      PersonNamesFormat(R.AuthorNames, Lists, true, false);
    }
  }

  TFmtReferences Refs{true, false};
  TKVStyleAuthorLists Lists;
  TKVStyleAmbiguousSetting Amb;
};

TEST_F(AmbiguityTest, CitationsThatReadAlikeGetWhatTellsThemApart) {
  struct Case {
    const char* Name;
    // Receives a fresh setting that compares years and authors, with surnames shown alone; a row
    // changes just what departs from that.
    std::function<void(TKVStyleAmbiguousSetting&)> Settings;
    std::vector<TRefSpec> Refs;
    std::string Expected;
  } Cases[] = {
      {"same author and year: year letters, one counter per author",
       [](TKVStyleAmbiguousSetting& A) { A.AddLetterForYear = scaylLetter; },
       {{u"Smith, J"}, {u"Jones, K"}, {u"Smith, J"}, {u"Jones, K"}, {u"Smith, J"}, {u"Smith, J", 2002}},
       "y1 | y1 | y2 | y2 | y3 | -"},
      {"without comparing authors every work of a year gets a letter",
       [](TKVStyleAmbiguousSetting& A) {
         // With authors ignored, Smith, Jones and Smith of 2001 form one group, and the letters
         // run through it in list order: 1, 2, 3.
         A.AddLetterForYear = scaylYearLetter;
         A.CheckAuthor = false;
       },
       {{u"Smith, J"}, {u"Jones, K"}, {u"Smith, J"}},
       "y1 | y2 | y3"},
      {"without comparing years the same authors get letters over all years",
       [](TKVStyleAmbiguousSetting& A) {
         A.AddLetterForYear = scaylLetter;
         // The years 2001 and 2005 no longer keep the two works apart, so they share one letter
         // counter.
         A.CheckYear = false;
       },
       {{u"Smith, J", 2001}, {u"Smith, J", 2005}},
       "y1 | y2"},
      {"short titles that differ are enough",
       [](TKVStyleAmbiguousSetting& A) {
         // "Alpha" and "Beta" already tell the works apart, so the letters enabled on the next
         // line stay unused.
         A.AddTitle = scaatShort;
         A.AddLetterForYear = scaylLetter;
       },
       {{u"Smith, J", 2001, u"Alpha and more", u"Alpha"}, {u"Smith, J", 2001, u"Beta and more", u"Beta"}},
       "t:Alpha | t:Beta"},
      {"equal titles get letters as well; a missing short title gives the title",
       [](TKVStyleAmbiguousSetting& A) {
         // Both works end up with "Same", the second by way of its full title, so the title does
         // not separate them and letters are added on top.
         A.AddTitle = scaatShort;
         A.AddLetterForYear = scaylLetter;
       },
       {{u"Smith, J", 2001, u"Same", u"Same"}, {u"Smith, J", 2001, u"Same"}},
       "y1 t:Same | y2 t:Same"},
      {"full titles",
       [](TKVStyleAmbiguousSetting& A) { A.AddTitle = scaatFull; },
       {{u"Smith, J", 2001, u"Alpha and more", u"Alpha"}, {u"Smith, J", 2001, u"Beta"}},
       "t:Alpha and more | t:Beta"},
      {"surnames alike, initials differ: one initials group",
       [](TKVStyleAmbiguousSetting& A) { A.IncludeNameInitials = scniAbbrevDot; },
       {{u"Wang, L"}, {u"Wang, M"}, {u"Wang, M", 2002}, {u"Li, X"}, {u"Li, Y"}},
       "g1 | g1 | - | g2 | g2"},
      {"no initials, letters for different authors",
       [](TKVStyleAmbiguousSetting& A) {
         // L. Wang and M. Wang both read "Wang". They are different authors, so the letters also
         // need the flag below; the next row leaves it out and gets no marks.
         A.AddLetterForYear = scaylLetter;
         A.AddLetterForYearDiffAuthor = true;
       },
       {{u"Wang, L"}, {u"Wang, M"}},
       "y1 | y2"},
      {"different authors get no letters unless asked",
       [](TKVStyleAmbiguousSetting& A) { A.AddLetterForYear = scaylLetter; },
       {{u"Wang, L"}, {u"Wang, M"}},
       "- | -"},
      {"first authors alike, second authors differ: two authors shown",
       [](TKVStyleAmbiguousSetting& A) { A.AddAuthors = true; },
       {{u"Smith, J; Jones, K; Brown, L"}, {u"Smith, J; Adams, P; Clark, Q"}, {u"Smith, J; Jones, K; Brown, L", 2002}},
       "a2 | a2 | -"},
      {"authors that differ only in their initials: initials and more authors",
       [](TKVStyleAmbiguousSetting& A) {
         // Both lists are cut to "Smith et al.", and a second name only gives "Jones" twice. It
         // takes the initials K and M to separate them, hence both marks.
         A.AddAuthors = true;
         A.IncludeNameInitials = scniAbbrevDot;
       },
       {{u"Smith, J; Jones, K; Brown, L"}, {u"Smith, J; Jones, M; Brown, L"}},
       "g1 a2 | g1 a2"},
      {"a count of authors only grows",
       [](TKVStyleAmbiguousSetting& A) { A.AddAuthors = true; },
       {{u"Smith, J; Jones, K; Brown, L"}, {u"Smith, J; Jones, K; Clark, M"}, {u"Smith, J; Adams, P; Brown, L"}},
       "a3 | a3 | a3"},
      {"two of a group get more authors instead; the group left with one member is dissolved",
       [](TKVStyleAmbiguousSetting& A) {
         // All three show the single name "Wang". The two longer lists differ in their second
         // author, Chen against Li, so they get a2 and no group number. That leaves L. Wang alone
         // in the initials group, and a group of one has nothing to tell apart, so its number goes
         // too.
         A.AddAuthors = true;
         A.IncludeNameInitials = scniAbbrevDot;
       },
       {{u"Wang, L"}, {u"Wang, M; Chen, X; Zhou, Y"}, {u"Wang, K; Li, Q; Hu, Z"}},
       "- | a2 | a2"},
      {"a literal name that reads like a parsed one",
       [](TKVStyleAmbiguousSetting& A) {
         A.CurrInitial = scniAbbrevDot;
         A.AddLetterForYear = scaylLetter;
         A.AddLetterForYearDiffAuthor = true;
       },
       {{u"\"Smith, J.\""}, {u"Smith, J"}},
       "y1 | y2"},
      {"lists shown with different lengths are not compared",
       [](TKVStyleAmbiguousSetting& A) { A.IncludeNameInitials = scniAbbrevDot; },
       {{u"Wang, L"}, {u"Wang, M; Li, X"}},
       "- | -"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The list is shared by all rows, so it is emptied first; the IDs then start from 1 again.
    Refs.Clear();
    TKVStyleAmbiguousSetting Setting;
    Setting.CheckYear = Setting.CheckAuthor = true;
    Setting.CurrInitial = scniLastName;
    C.Settings(Setting);
    AddRefs(C.Refs);
    // The return value must agree with the marks. A character other than dash, bar and space means
    // that something is marked: "- | -" expects false, "- | a2 | a2" expects true.
    const bool Marked = C.Expected.find_first_not_of("-| ") != std::string::npos;
    EXPECT_EQ(AmbiguousCitationsResolve(Refs, Setting), Marked);
    EXPECT_EQ(Marks(Refs), C.Expected);
  }
}

TEST_F(AmbiguityTest, NothingEnabledOrNothingComparedClearsTheMarks) {
  AddRefs({{u"Smith, J"}, {u"Smith, J"}});
  // Plants leftovers of an earlier run. They must disappear even when the resolver has nothing to
  // do, and they are planted again before the second pass because the first has removed them.
  const auto SetMarks = [this] {
    for (int32_t I = 0; I < Refs.Count(); ++I) {
      Refs.Items(I)->AmbYearLetter = 1;
      Refs.Items(I)->AmbTitle = u"x";
    }
  };
  SetMarks();
  EXPECT_FALSE(AmbiguousCitationsResolve(Refs, Amb));
  EXPECT_EQ(Marks(Refs), "- | -");
  Amb.AddLetterForYear = scaylLetter;
  // Letters are enabled now, but with neither year nor author compared there is no ground for
  // grouping references, so the result is still false.
  Amb.CheckYear = Amb.CheckAuthor = false;
  SetMarks();
  EXPECT_FALSE(AmbiguousCitationsResolve(Refs, Amb));
  EXPECT_EQ(Marks(Refs), "- | -");
  // Comparing authors is enough by itself: the two Smith works are grouped while the year
  // comparison stays off.
  Amb.CheckAuthor = true;
  EXPECT_TRUE(AmbiguousCitationsResolve(Refs, Amb));
  EXPECT_EQ(Marks(Refs), "y1 | y2");
}

TEST_F(AmbiguityTest, MarkedNamesAreFormattedAgain) {
  AddRefs({{u"Smith, J; Jones, K; Brown, L"}, {u"Wang, L"}});
  TFmtReference& More = *Refs.Items(0);
  TFmtReference& Initials = *Refs.Items(1);
  EXPECT_FALSE(HandleRefAmbAuthorsAndInitials(More, nullptr, scniAbbrevDot));
  More.AmbAuthors = 2;
  Initials.AmbAddInitial = 1;
  // With null for the lists the call still answers whether a mark calls for other formatting, but
  // it leaves the names as they are: one shown name, as before.
  EXPECT_TRUE(HandleRefAmbAuthorsAndInitials(More, nullptr, scniAbbrevDot));
  EXPECT_EQ(More.AuthorNames.NamesFmtCount, 1);

  TKVStyleAuthorLists Copy;
  // The call writes the mark into the lists it is given, so it gets a copy and the fixture's rules
  // stay usable for the second reference.
  Copy.Assign(Lists);
  EXPECT_TRUE(HandleRefAmbAuthorsAndInitials(More, &Copy, scniAbbrevDot));
  // Both limits take the value of the mark, 2. Three authors still exceed that, so two names are
  // shown and " et al." is kept apart from them in Suffix.
  EXPECT_EQ(Copy.AbbrevFirst.NumList, 2);
  EXPECT_EQ(Copy.AbbrevFirst.NumMore, 2);
  EXPECT_EQ(Copy.NameFormat_Initials, scniLastName);
  EXPECT_EQ(More.AuthorNames.NamesFmtCount, 2);
  EXPECT_EQ(WToUtf8(More.AuthorNames.NamesFmt.Text()), "Smith\n & \nJones\n");
  EXPECT_EQ(More.AuthorNames.Suffix, u" et al.");

  // A fresh copy drops the limits written by the call above. This reference has just the initials
  // mark, so "Wang" becomes "L. Wang".
  Copy.Assign(Lists);
  EXPECT_TRUE(HandleRefAmbAuthorsAndInitials(Initials, &Copy, scniAbbrevDot));
  EXPECT_EQ(Copy.NameFormat_Initials, scniAbbrevDot);
  EXPECT_EQ(Initials.AuthorNames.NamesFmt.Strings(0), u"L. Wang");
}

}  // namespace
}  // namespace zv
