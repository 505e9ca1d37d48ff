// An office suite reads what the RTF producer writes: fonts, colours, nested
// tags, a hanging indent and bookmarks come back from LibreOffice's flat ODF.

#include "core/runtime/text_conv.h"
#include "format/output/code_page.h"
#include "format/output/producers.h"
#include "support/office_reader.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zv {
namespace {

// "0.3335in", "12pt", "0.847cm" in points.
double ToPoints(const std::string& Length) {
  // atof stops at the unit, so "0.3335in" gives 0.3335, which becomes 24.012 points. A length in
  // neither inches nor centimetres is taken as points already.
  const double V = std::atof(Length.c_str());
  if (Length.ends_with("in")) return V * 72;
  if (Length.ends_with("cm")) return V * 72 / 2.54;
  return V;
}

TEST(OfficeReadTest, LibreOfficeReadsTheProducedRtf) {
  SetAnsiCodePage(1252);
  TKVRtfProducerEx P;
  P.UseDefaultFont = true;
  // A placeholder that the producer replaces with real fonts: the checks below find Times New
  // Roman for Latin text and 宋体 for Chinese.
  P.SetDefaultFontName(u"Plain Name");
  P.SetDefaultFontNameLocal(u"Plain Name");
  // Counted in half points: 24 is read back as 12pt.
  P.SetDefaultFontSizeRTF(24);

  TKVStyleFont Plain;
  TKVStyleFont Red;
  // The low byte is red, so this value comes back as #ff0000.
  Red.Color = 0x0000FF;
  TKVStyleLayoutParagraph Entry;
  Entry.HangingIndent = 24;
  Entry.Alignment = sclalLeft;

  P.WriteParagraph(Entry);
  P.BookmarkBegin("_kvbA");
  P.WriteText(u"[1] ", &Plain);
  // Mixes two scripts in one call. The producer splits the run so that each part gets its own
  // font, which is why the spans "Wang " and "王小明" are looked up separately.
  P.WriteText(u"Wang \u738B\u5C0F\u660E", &Red);
  // The tags must turn into formatting, but the braces and the backslash must arrive as plain
  // characters and not start an RTF group or control word.
  P.WriteText(u", <b>bold <i>both</i></b> {\\field x}", &Plain);
  P.BookmarkEnd();
  P.WriteParagraph(Entry);
  P.BookmarkBegin("_kvbB");
  P.WriteText(u"[2] Smith", &Plain);
  P.BookmarkEnd();

  const test::TempHome Home;
  const std::string Fodt = test::RtfToFlatOdf(WToUtf8(P.GetResult()), Home.Path());
  ASSERT_FALSE(Fodt.empty()) << "LibreOffice made no flat ODF (libreoffice-writer-nogui installed?)";
  const test::TOdfDocument Doc(Fodt);
  ASSERT_TRUE(Doc.Loaded());

  std::vector<std::string> Paragraphs;
  for (pugi::xml_node N : Doc.Select("//office:text/text:p")) Paragraphs.push_back(test::TOdfDocument::TextOf(N));
  // WriteParagraph starts with a paragraph break, so an empty paragraph comes before the two
  // entries, whose texts are at 1 and 2.
  ASSERT_EQ(Paragraphs.size(), 3u);
  EXPECT_EQ(Paragraphs[1], "[1] Wang 王小明, bold both {\\field x}");
  EXPECT_EQ(Paragraphs[2], "[2] Smith");

  struct Span {
    std::string Text, Style;
  };
  std::vector<Span> Spans;
  for (pugi::xml_node N : Doc.Select("//text:p[2]//text:span"))
    Spans.push_back({test::TOdfDocument::TextOf(N), N.attribute("text:style-name").value()});
  auto StyleOf = [&](const std::string& Text) {
    for (const Span& S : Spans)
      if (S.Text == Text) return S.Style;
    // Records the failure and returns an empty style name, so the remaining checks still run.
    ADD_FAILURE() << "no span \"" << Text << "\"";
    return std::string();
  };
  const std::string Latin = StyleOf("Wang ");
  EXPECT_EQ(Doc.StyleProperty(Latin, "style:font-name"), "Times New Roman");
  EXPECT_EQ(Doc.StyleProperty(Latin, "fo:color"), "#ff0000");
  EXPECT_EQ(Doc.StyleProperty(Latin, "fo:font-size"), "12pt");
  const std::string Cjk = StyleOf("王小明");
  // The font may be given under either attribute, so both values are joined and searched.
  const std::string CjkFont = Doc.StyleProperty(Cjk, "style:font-name") + Doc.StyleProperty(Cjk, "style:font-name-asian");
  EXPECT_NE(CjkFont.find("宋体"), std::string::npos) << CjkFont;
  EXPECT_EQ(Doc.StyleProperty(Cjk, "fo:color"), "#ff0000");
  const std::string Bold = StyleOf("bold ");
  EXPECT_EQ(Doc.StyleProperty(Bold, "fo:font-weight"), "bold");
  // The italic of the nested tag must not reach back to the bold text before it.
  EXPECT_EQ(Doc.StyleProperty(Bold, "fo:font-style"), "");
  const std::string Both = StyleOf("both");
  EXPECT_EQ(Doc.StyleProperty(Both, "fo:font-weight"), "bold");
  EXPECT_EQ(Doc.StyleProperty(Both, "fo:font-style"), "italic");

  // XPath counts from 1, so this is the paragraph at index 1 above.
  const std::string Para = Doc.Select("//office:text/text:p[2]").at(0).attribute("text:style-name").value();
  // The tolerance absorbs the rounding of converted lengths, such as 24.012 for 24 points.
  EXPECT_NEAR(ToPoints(Doc.StyleProperty(Para, "fo:margin-left")), 24, 0.1);
  EXPECT_NEAR(ToPoints(Doc.StyleProperty(Para, "fo:text-indent")), -24, 0.1);

  std::vector<std::string> Bookmarks;
  for (pugi::xml_node N : Doc.Select("//*[self::text:bookmark-start or self::text:bookmark-end]"))
    Bookmarks.push_back(std::string(N.name()) + " " + N.attribute("text:name").value());
  // Each bookmark has to close before the next one opens.
  EXPECT_EQ(Bookmarks, (std::vector<std::string>{"text:bookmark-start _kvbA", "text:bookmark-end _kvbA",
                                                 "text:bookmark-start _kvbB", "text:bookmark-end _kvbB"}));
}

}  // namespace
}  // namespace zv
