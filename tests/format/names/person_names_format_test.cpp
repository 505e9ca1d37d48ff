/*
 * Checks how parsed author lists become output lines under a bibliography style. NameOutputTest
 * holds one style and one list: Format parses the authors into the list, then fills NamesFmt with
 * names and separators in turn, and Suffix with the et-al. text. Lines renders both as one string
 * for comparing. Tests change the style step by step and format again into the same object, so
 * earlier settings and results are still present at later steps. The remaining tests cover single
 * names, bilingual pairs and the comparison of formatted lists.
 */
#include "format/names/person_names_format.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "format/names/names_test_util.h"

#include <gtest/gtest.h>

#include <string>

namespace zv {
namespace {

using test::NamesTest;
using test::Parsed;

// The formatted lines joined by "|", separators in brackets, then the suffix.
std::string Lines(const TFmtPersonNames& N) {
  std::string S;
  for (int32_t I = 0; I < N.NamesFmt.Count(); ++I) {
    const std::string Line = WToUtf8(N.NamesFmt.Strings(I));
    S += (I ? "|" : "") + (N.IsSeparator(I) ? "[" + Line + "]" : Line);
  }
  // The suffix follows the plus sign directly, so its own leading blank stays visible: " et al."
  // shows as "+ et al.".
  return N.Suffix.empty() ? S : S + " +" + WToUtf8(N.Suffix);
}

// One-letter surnames in order, so that a shortened list shows at once which names were kept.
const WString kEight = u"A, a; B, b; C, c; D, d; E, e; F, f; G, g; H, h";

class NameOutputTest : public NamesTest {
 protected:
  void SetUp() override {
    NamesTest::SetUp();
    // Leaves the given names out, so that the lines show surnames alone and the tests can
    // concentrate on separators and shortening.
    Option.NameFormat_Initials = scniLastName;
    Option.Separator1.SepBetween = u", ";
    Option.Separator1.SepBeforeLast = u" & ";
  }
  // Returns the number of names shown, not of lines: four names give 4, though NamesFmt then holds
  // seven lines. AbbrevFirst chooses between the style's AbbrevFirst and AbbrevThereAfter rules.
  int32_t Format(WStringView Authors, bool AbbrevFirst = true) {
    Names.Names.Parse(Authors);
    return PersonNamesFormat(Names, Option, AbbrevFirst, false);
  }
  TKVStyleAuthorLists Option;
  TFmtPersonNames Names;
};

TEST_F(NamesTest, FormatsOneNameByTheStyle) {
  struct Case {
    WString Name;
    // scncNormal raises first letters in ASCII only, so "émile" stays as it is, and it leaves
    // particles alone. scncAllUpper leaves the particle alone as well: "LUDWIG van BEETHOVEN".
    TSCNameCapitalization Cap;
    // When the choice drops the given names, as scniLastName and scniUndefined do, the comma after
    // the surname goes too. Initials are raised beyond ASCII: "łukasz" gives "Ł.".
    TSCNameInitial Initial;
    TSCNameOrder Order;
    // scntpAfterDot puts a comma before the title and scntpAfter only a blank: "Smith, J., Jr."
    // against "Smith, J. Jr.".
    TSCNameTitlePos TitlePos;
    WString Formatted;
  } Cases[] = {
      {u"o'neil, john ronald", scncNormal, scniAbbrevDotSpace, scnoSurnameCommaFirst, scntpBefore, u"O'Neil, J. R."},
      {u"van Beethoven, Ludwig", scncAllUpper, scniFullName, scnoGivennameFirst, scntpBefore, u"LUDWIG van BEETHOVEN"},
      {u"de la cruz-garcía, jean-paul", scncNormal, scniFullName, scnoSurnameFirst, scntpBefore,
       u"de la Cruz-García Jean-Paul"},
      {u"smith, john ronald", scncNormal, scniFullNameMinus, scnoGivennameFirst, scntpBefore, u"John-Ronald Smith"},
      {u"smith, john ronald", scncNormal, scniAbbrevMinus, scnoSurnameCommaFirst, scntpBefore, u"Smith, J-R"},
      {u"smith, john ronald", scncNormal, scniAbbrevDotMinus, scnoSurnameCommaFirst, scntpBefore, u"Smith, J.-R."},
      {u"smith, john ronald", scncNormal, scniAbbrev, scnoSurnameCommaFirst, scntpBefore, u"Smith, JR"},
      {u"smith, john ronald", scncNormal, scniAbbrevSpace, scnoSurnameFirst, scntpBefore, u"Smith J R"},
      {u"smith, xiao ming", scncNormal, scniLastNamePinyin, scnoSurnameFirst, scntpBefore, u"Smith Xiaoming"},
      {u"Nowak, łukasz", scncNormal, scniAbbrevDotSpace, scnoSurnameCommaFirst, scntpBefore, u"Nowak, Ł."},
      {u"émile zola", scncNormal, scniFullName, scnoGivennameFirst, scntpBefore, u"émile Zola"},
      {u"smith, john", scncSurnameUpper, scniFullName, scnoSurnameCommaFirst, scntpBefore, u"SMITH, john"},
      {u"smith, john", scncSmallCaps, scniFullName, scnoGivennameFirst, scntpBefore, u"john smith"},
      {u"Smith, John Ronald", scncAsIs, scniLastName, scnoGivennameFirst, scntpBefore, u"Smith"},
      {u"Smith, John", scncNormal, scniUndefined, scnoSurnameCommaFirst, scntpBefore, u"Smith"},
      // titles
      {u"Smith, J., Jr.", scncAsIs, scniAbbrevDot, scnoSurnameCommaFirst, scntpAfterDot, u"Smith, J., Jr."},
      {u"Smith, J., Jr.", scncAsIs, scniAbbrevDot, scnoSurnameCommaFirst, scntpBefore, u"Jr. Smith, J."},
      {u"Smith, J., Jr.", scncAsIs, scniAbbrevDot, scnoSurnameCommaFirst, scntpAfter, u"Smith, J. Jr."},
      {u"Smith, J., Jr.", scncAsIs, scniAbbrevDot, scnoSurnameCommaFirst, scntpNone, u"Smith, J."},
      // CJK and literal names keep their own form
      {u"张三丰", scncAllUpper, scniAbbrevDot, scnoSurnameCommaFirst, scntpAfter, u"张三丰"},
      {u"张三丰", scncNormal, scniLastNameAsian, scnoGivennameFirst, scntpAfter, u"张"},
      {u"\"World Health Organization\"", scncAllUpper, scniAbbrevDot, scnoGivennameFirst, scntpAfter,
       u"World Health Organization"},
  };
  for (const Case& C : Cases) {
    TPersonNames N;
    N.Parse(C.Name);
    EXPECT_EQ(PersonNameFormat(N.Names(0), C.Cap, C.Initial, C.Order, C.TitlePos), C.Formatted)
        << WToUtf8(C.Name) << " " << WToUtf8(EnumNames(C.Initial).Name(C.Initial));
  }
}

TEST(SimpleTitleCaseTest, RaisesOnlyAsciiLettersAfterBlanksAndHyphens) {
  struct Case {
    // Lowering reaches further than raising: the Í in "GARCÍA" becomes í, but the é that starts
    // "émile" is not made a capital.
    WString Text, TitleCase;
  } Cases[] = {{u"jean-paul sartre", u"Jean-Paul Sartre"},
               {u"DE LA CRUZ-GARCÍA", u"De La Cruz-García"},
               {u"émile", u"émile"},
               {u"łukasz", u"łukasz"},
               {u"", u""}};
  for (const Case& C : Cases) EXPECT_EQ(SimpleTitleCase(C.Text), C.TitleCase) << WToUtf8(C.Text);
}

TEST_F(NameOutputTest, SeparatorsStandBetweenTheNames) {
  struct Case {
    WString Authors;
    int32_t Shown;
    // A pair takes SepBeforeLast alone; SepBetween appears from three names on.
    std::string Lines;
  } Cases[] = {
      {u"A, a", 1, "A"},
      {u"A, a; B, b", 2, "A|[ & ]|B"},
      {u"A, a; B, b; C, c; D, d", 4, "A|[, ]|B|[, ]|C|[ & ]|D"},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(Format(C.Authors), C.Shown) << WToUtf8(C.Authors);
    EXPECT_EQ(Lines(Names), C.Lines) << WToUtf8(C.Authors);
  }

  // the second pair from past the first one's end, normalised in the style itself
  Option.Separator1.NumEnd = 2;
  // Gives the second pair a start directly after the first pair's end of 2. Formatting moves that
  // end to 3 in Option itself, so three names still take the first pair, and four take the second
  // for all their separators.
  Option.Separator2.NumStart = 3;
  Option.Separator2.SepBetween = u"; ";
  Option.Separator2.SepBeforeLast = u"; and ";
  Format(u"A, a; B, b; C, c");
  EXPECT_EQ(Lines(Names), "A|[, ]|B|[ & ]|C");
  EXPECT_EQ(Option.Separator1.NumEnd, 3);
  Format(u"A, a; B, b; C, c; D, d");
  EXPECT_EQ(Lines(Names), "A|[; ]|B|[; ]|C|[; and ]|D");
}

TEST_F(NameOutputTest, EtAlAndKeepLastShortenLongLists) {
  // Text from an earlier run. It survives while both shortening rules are off, but is gone once
  // KeepLastAuthor is enabled, as the Lines check below shows no suffix.
  Names.Suffix = u"left";
  EXPECT_EQ(Format(kEight), 8);
  EXPECT_EQ(Names.NamesFmtCount, 8);
  EXPECT_EQ(Names.Suffix, u"left");

  Option.KeepLastAuthor.Enabled = true;
  Option.KeepLastAuthor.TextInserted = u",... ";
  // Eight names become the first six and the last: G is dropped, and the inserted text takes the
  // place of the separator before H.
  EXPECT_EQ(Format(kEight), 7);
  EXPECT_EQ(Lines(Names), "A|[, ]|B|[, ]|C|[, ]|D|[, ]|E|[, ]|F|[,... ]|H");
  EXPECT_EQ(Format(u"A, a; B, b; C, c"), 3);
  EXPECT_EQ(Lines(Names), "A|[, ]|B|[ & ]|C");

  // the et-al. rule wins over keeping the last name
  Option.AbbrevFirst.Enabled = true;
  // The rule applies from this many names on, so five names are still written in full and eight
  // are cut to NumList. SepBeforeLast then stands before the last name shown, here C.
  Option.AbbrevFirst.NumMore = 6;
  Option.AbbrevFirst.NumList = 3;
  Option.AbbrevFirst.Text = u"et al.";
  EXPECT_EQ(Format(kEight), 3);
  EXPECT_EQ(Lines(Names), "A|[, ]|B|[ & ]|C +et al.");
  EXPECT_EQ(Names.NamesFmtCount, 3);
  EXPECT_EQ(Format(u"A, a; B, b; C, c; D, d; E, e"), 5);
  EXPECT_EQ(Names.Suffix, u"");
  // later citations take the other et-al. rule, here disabled
  EXPECT_EQ(Format(kEight, false), 7);
  Option.AbbrevThereAfter = Option.AbbrevFirst;
  Option.AbbrevThereAfter.NumList = 1;
  EXPECT_EQ(Format(kEight, false), 1);
  EXPECT_EQ(Lines(Names), "A +et al.");
}

TEST_F(NameOutputTest, RulesThatCannotHoldRaiseWhereTheyApply) {
  Option.AbbrevFirst.Enabled = true;
  Option.AbbrevFirst.NumMore = 6;
  // A rule that lists more names than it needs to start is accepted until a list is long enough to
  // use it, so two authors pass and eight raise.
  Option.AbbrevFirst.NumList = 7;
  EXPECT_EQ(Format(u"A, a; B, b"), 2);
  EXPECT_THROW(Format(kEight), EAssertionFailed);
  // Switched off because the et-al. rule is looked at first and would raise before KeepLastAuthor
  // is reached.
  Option.AbbrevFirst.Enabled = false;
  Option.KeepLastAuthor.Enabled = true;
  // Nine names to list cannot be taken from eight authors.
  Option.KeepLastAuthor.NumberListAuthors = 9;
  EXPECT_THROW(Format(kEight), EAssertionFailed);
}

TEST_F(NameOutputTest, AnEmptyListChangesNothing) {
  Names.NamesFmt.Add(u"kept");
  Names.NamesFmtCount = 1;
  // An empty list returns 0 before the output is touched, so a caller that reuses the object still
  // finds the old lines and count.
  EXPECT_EQ(Format(u""), 0);
  EXPECT_EQ(Lines(Names), "kept");
  EXPECT_EQ(Names.NamesFmtCount, 1);
}

TEST_F(NameOutputTest, TheFirstNameHasItsOwnOrderAndAnotherOptionMayFormat) {
  Option.NameFormat_Initials = scniFullName;
  Option.NameFormat_NameOrderFirst = scnoSurnameCommaFirst;
  Option.NameFormat_NameOrderOther = scnoGivennameFirst;
  Format(u"Smith, John; Doe, Anna; Roe, Ben");
  EXPECT_EQ(Lines(Names), "Smith, John|[, ]|Anna Doe|[ & ]|Ben Roe");

  TKVStyleAuthorLists Other;
  Other.NameFormat_Capitalization = scncAllUpper;
  Other.NameFormat_Initials = scniLastName;
  // Must not appear in the result. The other option decides how each name looks, as SMITH and DOE
  // show, while separators, et-al. limits and suffix still come from Option.
  Other.Separator1.SepBeforeLast = u" and ";
  Option.AbbrevFirst.Enabled = true;
  Option.AbbrevFirst.NumMore = 3;
  Option.AbbrevFirst.NumList = 2;
  Option.AbbrevFirst.Text = u" et al.";
  const TKVStyleDualLanguageSetting NoDualLanguage;
  EXPECT_EQ(PersonNamesFormat(Names, nullptr, Option, &Other, true, NoDualLanguage), 2);
  EXPECT_EQ(Lines(Names), "SMITH|[ & ]|DOE + et al.");
}

TEST_F(NameOutputTest, BilingualNamesPairInEitherOrder) {
  Option.NameFormat_Initials = scniFullName;
  Option.NameFormat_NameOrderFirst = scnoGivennameFirst;
  Option.NameFormat_NameOrderTranslated = scnoSurnameCommaFirst;
  Names.Names.Parse(u"张三丰; Smith, John");
  TFmtPersonNames Translated;
  // Pairs with Names by position, so both lists need the same order of authors.
  Translated.Names.Parse(u"Zhang, San feng;Smith, John");
  TKVStyleDualLanguageSetting Dual;
  Dual.Enabled = true;
  // Prefix and suffix go with the translated name wherever it stands, so with the translation
  // first the line begins with the blank of " (".
  Dual.TranslatedPrefix.Text = u" (";
  Dual.TranslatedSuffix.Text = u")";
  struct Case {
    TSCDualLangOutputOrder Order;
    // scdlsMixedAuthorCross joins both forms in one line, and scdlsMixedAuthorTied leaves the
    // translated form out. A joined pair counts as one name, so the result is 2 in each case.
    TSCDualLangSingleOption Single;
    std::string Lines;
  } Cases[] = {
      {scdloAuthorFirst, scdlsMixedAuthorCross, "张三丰 (Zhang, San feng)|[ & ]|Smith, John (Smith, John)"},
      {scdloTranslatedFirst, scdlsMixedAuthorCross, " (Zhang, San feng)张三丰|[ & ]| (Smith, John)Smith, John"},
      {scdloAuthorFirst, scdlsMixedAuthorTied, "张三丰|[ & ]|Smith, John"},
  };
  for (const Case& C : Cases) {
    Dual.OutputOrder = C.Order;
    Dual.SingleOption = C.Single;
    EXPECT_EQ(PersonNamesFormat(Names, &Translated, Option, nullptr, true, Dual), 2);
    EXPECT_EQ(Lines(Names), C.Lines);
  }

  // as translated names: their own order, never paired
  Option.TranslatedCombinePosition = cpTranslatedNameFirst;
  // The last argument selects the order for translated names: true gives "Smith, John", false
  // "John Smith". TranslatedCombinePosition does not bring the pairing back.
  EXPECT_EQ(PersonNamesFormat(Names, &Translated, Option, true, true), 2);
  EXPECT_EQ(Lines(Names), "张三丰|[ & ]|Smith, John");
  EXPECT_EQ(PersonNamesFormat(Names, &Translated, Option, true, false), 2);
  EXPECT_EQ(Lines(Names), "张三丰|[ & ]|John Smith");
}

TEST_F(NamesTest, FormattedNamesCompareByTextOrByParse) {
  TFmtPersonNames A, B;
  A.Names.Parse(u"Smith, John");
  B.Names.Parse(u"SMITH, JOHN");
  A.NamesFmt.Add(u"Smith J");
  B.NamesFmt.Add(u"SMITH J");
  A.NamesFmtCount = B.NamesFmtCount = 1;
  // Neither comparison regards case, in the parsed names or in the formatted lines.
  EXPECT_TRUE(A.SameTo(B));
  EXPECT_TRUE(A.Like(B));
  // A different suffix alone is enough to make both comparisons fail.
  B.Suffix = u"et al.";
  EXPECT_FALSE(A.SameTo(B));
  EXPECT_FALSE(A.Like(B));
  TFmtPersonNames C;
  C.Assign(B);
  EXPECT_TRUE(C.Like(B));
  EXPECT_TRUE(C.SameTo(B));
  // The count is compared in its own right: the lines and suffix are still equal, yet Like fails.
  C.NamesFmtCount = 2;
  EXPECT_FALSE(C.Like(B));
}

}  // namespace
}  // namespace zv
