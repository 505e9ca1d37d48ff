// A formatted bibliography as RTF: the producer's controls for the layout's
// paragraphs, fonts and bookmarks, and what an office suite reads back.

#include "format/formatters/endnote_formater.h"

#include "format/formatters/formatter_test_util.h"
#include "format/output/code_page.h"
#include "support/office_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zv {
namespace {

using test::FormatterTest;
using test::Ref;
using test::TRefWorld;

// Two references in a numbered style. The second has italic tags, braces and Chinese text, which
// need RTF controls or escapes.
class BibliographyRtfTest : public FormatterTest {
 protected:
  void SetUp() override {
    FormatterTest::SetUp();
    SetAnsiCodePage(1252);
    World.Single(test::StudyOfThings(1));
    World.Single(Ref(2)
                     .Titled(u"<i>Escherichia coli</i> in {braces}")
                     .By(u"\u5F20\u4E09")
                     .In(1999)
                     .With(u"_journal", u"\u671F\u520A")
                     .With(u"_volume", u"3")
                     .With(u"_pages", u"7"));
  }
  std::string Run() {
    auto F = Create<TEndnoteFormater>();
    // FOmitParaLayout is left alone here, since the title, paragraph controls and bookmarks are
    // what the tests look for.
    F->FStyle = Style.get();
    F->SetGroups(&World.Groups);
    F->SetProducer(&Out);
    EXPECT_TRUE(F->Execute());
    return WToUtf8(F->GetResult());
  }

  std::unique_ptr<TStyleConfigFile> Style = test::FixtureStyle("numbered.xml");
  TRefWorld World;
  TKVRtfProducerEx Out;
};

TEST_F(BibliographyRtfTest, EntriesAsRtf) {
  const std::string Rtf = Run();
  const auto Has = [&](const std::string& Part) {
    EXPECT_NE(Rtf.find(Part), std::string::npos) << Part << "\nin\n" << Rtf;
  };
  Has("{\\rtf1\\ansi\\ansicpg1252\\pard\\plain{\\fonttbl{\\f0\\fnil\\fcharset\\fprq2 Times New Roman;}}");
  Has("\\par\\pard\\plain \\qc{\\f0\\fs28\\b\\cf1 References}");
  // RTF measures indents in twentieths of a point and font sizes in halves: 840 is 42 pt, \fs21 is
  // 10.5 pt. The negative \fi pulls the number back to the margin and \tab leads to the indent.
  // The bookmark opens after the tab, so it covers the entry without its number.
  Has("\\par\\pard\\plain \\fi-840\\li840\\ql{\\f0\\fs21\\cf1 [}{\\f0\\fs21\\cf1 1}{\\f0\\fs21\\cf1 ]\\tab }"
      "{\\bkmkstart _kvb00000001_0000_0000_0000_000000000000}{\\f0\\fs21\\cf1 Smith J}{\\f0\\fs21\\cf1 , }"
      "{\\f0\\fs21\\cf1 Wang L}{\\f0\\fs21\\cf1 . }{\\f0\\fs21\\cf1 A study of things}{\\f0\\fs21\\cf1 [J]. }"
      "{\\f0\\fs21\\i\\cf1 Journal of Tests}{\\f0\\fs21\\cf1 , }{\\f0\\fs21\\cf1 2001}{\\f0\\fs21\\cf1 , }"
      "{\\f0\\fs21\\cf1 12}{\\f0\\fs21\\cf1 : }{\\f0\\fs21\\cf1 34-56}{\\f0\\fs21\\cf1 .}"
      "{\\bkmkend _kvb00000001_0000_0000_0000_000000000000}");
  Has("{\\f0\\fs21\\cf1 {\\u24352 ?}{\\u19977 ?}}{\\f0\\fs21\\cf1 . }"
      "{\\f0\\fs21\\cf1 {\\i Escherichia coli} in \\{braces\\}}{\\f0\\fs21\\cf1 [J]. }");
  // The last entry is also followed by a paragraph break with the entry layout, before the brace
  // that closes the document.
  EXPECT_TRUE(Rtf.ends_with("{\\bkmkend _kvb00000002_0000_0000_0000_000000000000}\\par\\pard\\plain \\fi-840\\li840\\ql}"));
}

TEST_F(BibliographyRtfTest, AnOfficeSuiteReadsTheListWithItsIndentAndBookmarks) {
  const std::string Fodt = test::RtfToFlatOdf(Run(), Home.Path());
  ASSERT_FALSE(Fodt.empty()) << "LibreOffice made no flat ODF (libreoffice-writer-nogui installed?)";
  const test::TOdfDocument Doc(Fodt);
  ASSERT_TRUE(Doc.Loaded());
  std::vector<std::string> Paragraphs;
  for (pugi::xml_node N : Doc.Select("//office:text/text:p")) Paragraphs.push_back(test::TOdfDocument::TextOf(N));
  // The title starts with \par, which leaves an empty paragraph at index 0. The size must be
  // certain before the fixed indexes below are read.
  ASSERT_GE(Paragraphs.size(), 4u);
  EXPECT_EQ(Paragraphs[1], "References");
  // Tabs are elements of their own, not text.
  EXPECT_EQ(Paragraphs[2], "[1]Smith J, Wang L. A study of things[J]. Journal of Tests, 2001, 12: 34-56.");
  EXPECT_EQ(Paragraphs[3], "[2]张三. Escherichia coli in {braces}[J]. 期刊, 1999, 3: 7.");

  // XPath counts from 1, so p[3] is Paragraphs[2], the first entry.
  EXPECT_EQ(Doc.Select("//office:text/text:p[3]//text:tab").size(), 1u);

  // "0.5833in", "1.482cm" or "42pt".
  const auto Points = [](const std::string& Length) {
    // atof stops at the unit, which then picks the factor: 1.482 * 72 / 2.54 is about 42. A length
    // in neither inches nor centimetres is taken as points.
    const double V = std::atof(Length.c_str());
    return Length.ends_with("in") ? V * 72 : Length.ends_with("cm") ? V * 72 / 2.54 : V;
  };
  const std::string Entry = Doc.Select("//office:text/text:p[3]").at(0).attribute("text:style-name").value();
  EXPECT_NEAR(Points(Doc.StyleProperty(Entry, "fo:margin-left")), 42, 0.1);
  EXPECT_NEAR(Points(Doc.StyleProperty(Entry, "fo:text-indent")), -42, 0.1);

  std::vector<std::string> Bookmarks;
  for (pugi::xml_node N : Doc.Select("//text:bookmark-start")) Bookmarks.push_back(N.attribute("text:name").value());
  EXPECT_EQ(Bookmarks, (std::vector<std::string>{"_kvb00000001_0000_0000_0000_000000000000",
                                                 "_kvb00000002_0000_0000_0000_000000000000"}));
}

}  // namespace
}  // namespace zv
