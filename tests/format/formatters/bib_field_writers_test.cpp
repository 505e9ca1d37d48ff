/*
 * Formats single bibliography entries with TEndnoteFormater and checks how individual template
 * fields come out. A test builds a style from a short template that names just the fields it looks
 * at, puts one reference in a TRefWorld and runs the formatter. Where the text alone matters,
 * Entry does the run and returns it. Where fonts matter too, the test connects the formatter to
 * the fixture's recording producer and reads its runs. Either way, style, groups and producer are
 * set before Execute, and GetResult is read after it.
 */
#include "format/formatters/endnote_formater.h"

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "format/formatters/formatter_test_util.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::FormatterTest;
using test::Ref;
using test::TRecordingProducer;
using test::TRefWorld;

// One entry in plain text: no title, no paragraph marks, no bookmarks.
class BibFieldWritersTest : public FormatterTest {
 protected:
  // A one-layer style whose entries are written by Form (test::AddItems).
  std::unique_ptr<TStyleConfigFile> EntryStyle(WStringView Form) {
    auto Style = Create<TStyleConfigFile>();
    TKVStyleFormatReferences& R = Style->GetDefaultLayer().References;
    R.Enabled = true;
    R.Position = scfpEndnote;
    test::AddTemplate(R.Bibliography.Templates, u"Journal Article", Form);
    return Style;
  }
  WString Entry(TStyleConfigFile& Style, const test::TRefSpec& Spec) {
    TRefWorld One;
    One.Single(Spec);
    TKVTextProducer Out;
    // The formatter is given the addresses of the style, groups and producer, so it is declared
    // after the locals and destroyed before them.
    auto F = Create<TEndnoteFormater>();
    F->FOmitParaLayout = true;
    F->FStyle = &Style;
    F->SetGroups(&One.Groups);
    F->SetProducer(&Out);
    // ASSERT_TRUE returns without a value and cannot be used in a function that returns one, so a
    // failed run is reported and the text is still read.
    EXPECT_TRUE(F->Execute());
    return F->GetResult();
  }
  TRecordingProducer Recorded;
};

TEST_F(BibFieldWritersTest, JournalNamesByTheStylesAbbreviationAndCase) {
  // One tab-separated line: the full name, then three abbreviations. The lookup also accepts an
  // abbreviation: "JP" under scjaAbbrev1 finds this line, takes "J Phys" and, with AddPeriod,
  // becomes "J. Phys.".
  KVStrToFile8(ConfigPath() + u"JournalListUser.dat", u"Journal of Physics\tJ Phys\tJ. P.\tJP\t\r\n", true);
  Home.WriteFile(test::kConfigDir + "CasePref.dat", "of\r\n");
  struct Case {
    TSCJournalAbbrev Abbrev;
    bool AddPeriod;
    TSCJournalCapitalization Capitalization;
    // Limits the journal settings to journal articles: the Book row asks for abbreviation and
    // capitalization, yet its name stays unchanged.
    bool JournalsOnly;
    WString Template, Journal, Written;
    // Whether the italic abbreviation font is expected. It goes with a name that was really
    // abbreviated, so scjaFull and an unlisted name expect upright text.
    bool AbbrevFont;
  } Cases[] = {
      {scjaAsIs, false, scjcHandling, false, u"Journal Article", u"journal of physics", u"Journal of Physics", false},
      {scjaAsIs, false, scjcAllUppercase, false, u"Journal Article", u"journal of physics", u"JOURNAL OF PHYSICS",
       false},
      {scjaAbbrev1, false, scjcAsIs, false, u"Journal Article", u"journal of physics", u"J Phys", true},
      {scjaAbbrev1, true, scjcAsIs, false, u"Journal Article", u"JP", u"J. Phys.", true},
      {scjaAbbrev3, false, scjcAsIs, false, u"Journal Article", u"J Phys", u"JP", true},
      {scjaFull, false, scjcAsIs, false, u"Journal Article", u"JP", u"Journal of Physics", false},
      {scjaAbbrev1, false, scjcHandling, true, u"Book", u"journal of physics", u"journal of physics", false},
      {scjaAbbrev1, false, scjcAsIs, false, u"Journal Article", u"Unknown", u"Unknown", false},
  };
  for (const Case& C : Cases) {
    auto Style = EntryStyle(u"{_journal}");
    test::AddTemplate(Style->GetDefaultLayer().References.Bibliography.Templates, u"Book", u"{_journal}");
    Style->JournalAbbrev = C.Abbrev;
    Style->JournalAbbrevAddPeriod = C.AddPeriod;
    Style->JournalCapitalization = C.Capitalization;
    Style->JournalAbbrevJournalsOnly = C.JournalsOnly;
    Style->JournalAbbrevUseFont = true;
    Style->JournalAbbrevFont.Italic = true;
    TRefWorld One;
    One.Single(Ref(1).Titled(u"T").Of(C.Template).With(u"_journal", C.Journal));
    auto F = Create<TEndnoteFormater>();
    F->FOmitParaLayout = true;
    F->FStyle = Style.get();
    F->SetGroups(&One.Groups);
    // The recorder outlives the loop pass; once cleared, its first run is the one of this case.
    Recorded.Clear();
    F->SetProducer(&Recorded);
    ASSERT_TRUE(F->Execute());
    F->GetResult();
    ASSERT_FALSE(Recorded.Runs.empty());
    EXPECT_EQ(Recorded.Runs[0].Text, C.Written) << WToUtf8(C.Journal);
    EXPECT_EQ(Recorded.Runs[0].Italic, C.AbbrevFont) << WToUtf8(C.Journal);
  }
}

TEST_F(BibFieldWritersTest, TitlesFollowTheCapitalization) {
  // The words are given in the spelling to keep: "dna" becomes "DNA" in both capitalizing modes,
  // and "of" stays small under sccHandling. With sccAsIs the list has no effect.
  Home.WriteFile(test::kConfigDir + "CasePref.dat", "of\r\nDNA\r\n");
  struct Case {
    TSCCapitalization Capitalization;
    WString Written;
  } Cases[] = {
      {sccAsIs, u"the theory of dna. a study"},
      {sccHandling, u"The Theory of DNA. A Study"},
      {sccSentence, u"The theory of DNA. A study"},
  };
  for (const Case& C : Cases) {
    ResetCasePreferences();
    auto Style = EntryStyle(u"{title}/{_secondary_title}");
    Style->GetDefaultLayer().References.Bibliography.TitleCapitalization = C.Capitalization;
    // The secondary title stays "the book" in all three modes, because TitleCapitalization governs
    // {title} alone.
    EXPECT_EQ(Entry(*Style, Ref(1).Titled(u"the theory of dna. a study").With(u"_secondary_title", u"the book")),
              C.Written + u"/the book")
        << int(C.Capitalization);
  }
}

TEST_F(BibFieldWritersTest, YearDateAndPublisher) {
  auto Style = EntryStyle(u"{year}/{_date}/{_publisher}/{_pages}");
  EXPECT_EQ(Entry(*Style, Ref(1).In(2001).With(u"_date", u"2001-05-03").With(u"_publisher", u"ACM").With(u"_pages", u"7")),
            u"2001/2001-05-03/ACM/7");
}

TEST_F(BibFieldWritersTest, EditorsAndOtherNamesByTheirLists) {
  auto Style = EntryStyle(u"{_secondary_author}/{_tertiary_author}/{_subsidiary_author}");
  TKVStyleBibliography& B = Style->GetDefaultLayer().References.Bibliography;
  B.EditorLists.AbbrevFirst.Enabled = true;
  // Two names reach NumMore, so the list is cut to NumList names: "Smith, John; Wang, Li" becomes
  // "John Smith et al.".
  B.EditorLists.AbbrevFirst.NumList = 1;
  B.EditorLists.AbbrevFirst.NumMore = 2;
  B.EditorLists.AbbrevFirst.Text = u" et al.";
  // Small capitals are set in the author lists only, which makes them a mark of the lists that
  // wrote a name.
  B.AuthorLists.NameFormat_Capitalization = scncSmallCaps;
  auto F = Create<TEndnoteFormater>();
  TRefWorld One;
  One.Single(Ref(1)
                 .With(u"_secondary_author", u"Smith, John; Wang, Li")
                 .With(u"_tertiary_author", u"Brown, Ann; Green, Bo")
                 .With(u"_subsidiary_author", u"White, Cy; Black, Di"));
  F->FOmitParaLayout = true;
  F->FStyle = Style.get();
  F->SetGroups(&One.Groups);
  F->SetProducer(&Recorded);
  ASSERT_TRUE(F->Execute());
  // Tertiary names are shortened by the editor lists but written by the author
  // lists: in small capitals, without the et-al. text.
  EXPECT_EQ(test::WithoutBookmarks(F->GetResult()), u"John Smith et al./Ann Brown/Cy White et al.");
  for (const auto& Run : Recorded.Runs) EXPECT_EQ(Run.SmallCaps, Run.Text == u"Ann Brown") << WToUtf8(Run.Text);
}

TEST_F(BibFieldWritersTest, ThesisDegreeInTheTranslatedOutput) {
  struct Case {
    // When off, the degree is written as it stands, even with scdlsFullEnglish.
    bool Enabled;
    TSCDualLangSingleOption Option;
    WString Volume, Written;
  } Cases[] = {
      {true, scdlsFullEnglish, u"\u535A\u58EB\u5B66\u4F4D\u8BBA\u6587", u"Doctoral dissertation"},
      {true, scdlsFullEnglish, u"\u7855\u58EB\u5B66\u4F4D\u8BBA\u6587", u"\u7855\u58EB\u5B66\u4F4D\u8BBA\u6587"},
      {true, scdlsMixedAuthorTied, u"\u535A\u58EB", u"\u535A\u58EB(Doctoral dissertation)"},
      {false, scdlsFullEnglish, u"\u535A\u58EB", u"\u535A\u58EB"},
  };
  for (const Case& C : Cases) {
    auto Style = EntryStyle(u"{_volume}");
    test::AddTemplate(Style->GetDefaultLayer().References.Bibliography.Templates, u"Thesis", u"{_volume}");
    TKVStyleDualLanguageSetting& D = Style->DualLanguageOptions;
    D.Enabled = C.Enabled;
    D.SingleOption = C.Option;
    D.TranslatedPrefix.Text = u"(";
    D.TranslatedSuffix.Text = u")";
    // The one degree given a translation. The first row starts with the same two characters as the
    // short form and is replaced whole; the second names another degree and stays as it is. The
    // mixed option keeps the original and adds the translation between prefix and suffix.
    D.TranslatedDoctor = u"Doctoral dissertation";
    EXPECT_EQ(Entry(*Style, Ref(1).Of(u"Thesis").With(u"_volume", C.Volume)), C.Written) << WToUtf8(C.Volume);
  }
}

TEST_F(BibFieldWritersTest, TranslatedAuthorsEndWithTheOtherLanguagesEtAl) {
  struct Case {
    bool DefaultLayer;
    WString Written;
  } Cases[] = {
      {false, u"San Zhang et al."},
      {true, u"Zhang, S. et al."},
  };
  for (const Case& C : Cases) {
    auto Style = EntryStyle(u"{_translated_author}");
    Style->EnableMultiLang = true;
    TKVStyleLayer& English = Style->GetDefaultLayer();
    English.LangID = u"English";
    TKVStyleLayer& Chinese = Style->Layers.Add();
    Chinese.LangID = u"Chinese";
    Chinese.References.Enabled = true;
    test::AddTemplate(Chinese.References.Bibliography.Templates, u"Journal Article", u"{_translated_author}");
    // Both layers list one of two names, so their et-al. endings differ in the text alone.
    const auto EtAl = [](TKVStyleAuthorLists& L, WStringView Text) {
      L.AbbrevFirst.Enabled = true;
      L.AbbrevFirst.NumList = 1;
      L.AbbrevFirst.NumMore = 2;
      L.AbbrevFirst.Text = Text;
    };
    EtAl(English.References.Bibliography.AuthorLists, u" et al.");
    English.References.Bibliography.AuthorLists.NameFormat_NameOrderTranslated = scnoSurnameCommaFirst;
    English.References.Bibliography.AuthorLists.NameFormat_Initials = scniAbbrevDot;
    EtAl(Chinese.References.Bibliography.AuthorLists, u"\u7B49");
    // Chooses the layer whose name format is used: the Chinese one gives "San Zhang", the default
    // one "Zhang, S.". The ending is the English " et al." in both cases. No translated author is
    // set, so the romanized names come from the author field.
    Chinese.References.Bibliography.DefaultLayerForTranslatedAuthor = C.DefaultLayer;
    EXPECT_EQ(Entry(*Style, Ref(1).Titled(u"\u4E2D").By(u"\u5F20\u4E09; \u5F20\u5B89")), C.Written);
  }
}

}  // namespace
}  // namespace zv
