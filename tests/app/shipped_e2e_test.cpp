// The shipped data root end to end: the host lays it out itself, the add-in
// cites records of every kind from the writer service and formats them with
// each shipped style, and LibreOffice reads the pasted bibliography.

#include "addin_client/rtf_text.h"
#include "app/host_process.h"
#include "support/office_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace zv::test {
namespace {

using addin::TJson;

class ShippedHostTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (HasFatalFailure()) return;
    // The shipped records speak the names of the shipped maps, which the host
    // lays out once the fixtures' are gone.
    for (const char* Map : {"TranslatedZVFields.dat", "TranslatedZVTemplate.dat"})
      std::filesystem::remove(DataRoot + "Config/" + Map);
  }

  // The writer service over the shipped records with the record of that ID
  // selected; without one, every record.
  void StartShippedWriter(const std::string& Id = "") {
    TJson Records = TJson::parse(ReadFixture("writer/shipped_records.json"));
    TJson Selected = TJson::array();
    for (const TJson& Record : Records["records"])
      if (Id.empty() || Record["articleHashId"] == Id) Selected.push_back(Record["articleHashId"]);
    Records["selected"] = Selected;
    StartWriter(Records.dump());
  }
};

// The lines of Text without its tabs, which flat ODF keeps as elements of their own.
std::vector<std::string> LinesWithoutTabs(std::string Text) {
  std::erase(Text, '\t');
  std::vector<std::string> Lines;
  std::istringstream In(Text);
  for (std::string Line; std::getline(In, Line);) Lines.push_back(Line);
  return Lines;
}

struct TStyleCase {
  const char* Style;
  // The citation of every record as the document shows it; for a footnote
  // style, its first footnote.
  const char* Citation;
  // Entries of the list as an office suite reads them (tabs left out); none: the style has no list.
  std::vector<std::string> Entries;
};

const TStyleCase kStyles[] = {
    {"Author-Date",
     "(Brown 2018; Doe 2014; Lee 2017; Meier 2015; Ng 2016; Roe 2013; Service 2022; Smith and Berg 2019; "
     "张三 and 李四 2020; 王五 2021)",
     {"Smith, J. and A. Berg. 2019. Soil moisture and crop yield. Journal of Field Studies 12(3): 45–67.",
      "张三 and 李四. 2020. 土壤水分与作物产量. 农业学报 8(1): 1–10.", "王五. 2021. “灌溉制度研究”. 博士, 农业大学."}},
    {"Numbered",
     "[1–10]",
     {" [2]张三, 李四. 土壤水分与作物产量. 农业学报. 2020;8(1):1–10.",
      "[10]Roe M, inventors; Drip Inc., assignee. Valve for drip lines. US patent US1234567."}},
    {"Footnotes", "John Smith and Anna Berg, “Soil moisture and crop yield”, Journal of Field Studies 12, no. 3, 2019.", {}},
    // The Chinese authors' pinyin comes from the map the build generates.
    {"Numbered-Bilingual",
     "[1-10]",
     {" [2]张三, 李四 (San Zhang, Si Li). 土壤水分与作物产量 (Soil moisture and crop yield in China)[J]. "
      "农业学报 (Acta Agriculturae), 2020, 8(1): 1-10.",
      " [5]王五 (Wu Wang). 灌溉制度研究 (A study of irrigation schedules)[D]. 北京: 农业大学, 2021."}},
};

void PrintTo(const TStyleCase& Case, std::ostream* Out) { *Out << Case.Style; }

class ShippedStyleTest : public ShippedHostTest, public ::testing::WithParamInterface<TStyleCase> {};

// One citation of all ten records, inserted and then switched to the style
// through the style browser.
TEST_P(ShippedStyleTest, CitesEveryKindAndPastesAListThatAnOfficeSuiteReads) {
  const TStyleCase& Case = GetParam();
  StartShippedWriter();
  StartHost(R"({"dialogs": [{"form": "SelectStyle", "style": ")" + std::string(Case.Style) + "\"}]}");
  addin::TAddinClient C = Client();
  C.Click("ZV.InsertCitation");
  EXPECT_EQ(Types(C.Click("ZV.StyleMenuMore")).back(), "Complete");
  ASSERT_FALSE(C.Document().Fields().empty());
  const addin::TDocItem& Citation = *C.Document().Fields()[0];
  const addin::TDocItem* Bib = C.Document().FindField(" ADDIN ZV.Bib");
  if (Case.Entries.empty()) {
    EXPECT_EQ(Bib, nullptr);
    ASSERT_EQ(Citation.Footnotes.size(), 10u);
    EXPECT_EQ(addin::ReadRtf(Citation.Footnotes[0]).Text, Case.Citation);
    StopHost();
    return;
  }
  EXPECT_EQ(Citation.Text(), Case.Citation);
  ASSERT_NE(Bib, nullptr);

  const std::string Fodt = RtfToFlatOdf(Bib->Result, Home.Path());
  ASSERT_FALSE(Fodt.empty()) << "LibreOffice made no flat ODF (libreoffice-writer-nogui installed?)";
  const TOdfDocument Doc(Fodt);
  ASSERT_TRUE(Doc.Loaded());
  std::vector<std::string> Paragraphs;
  const std::vector<pugi::xml_node> Nodes = Doc.Select("//office:text/text:p");
  for (pugi::xml_node N : Nodes) Paragraphs.push_back(TOdfDocument::TextOf(N));
  // A blank line, the heading and an entry per record, as the add-in shows them.
  EXPECT_EQ(Paragraphs, LinesWithoutTabs(Bib->Text()));
  ASSERT_EQ(Paragraphs.size(), 12u);
  for (const std::string& Entry : Case.Entries)
    EXPECT_NE(std::find(Paragraphs.begin(), Paragraphs.end(), Entry), Paragraphs.end()) << Entry;

  for (size_t I = 2; I < Nodes.size(); ++I) {
    const std::string Style = Nodes[I].attribute("text:style-name").value();
    const std::string Margin = Doc.StyleProperty(Style, "fo:margin-left");
    EXPECT_TRUE(!Margin.empty() && Margin.find_first_of("123456789") != std::string::npos) << Paragraphs[I];
    EXPECT_EQ(Doc.StyleProperty(Style, "fo:text-indent"), "-" + Margin) << Paragraphs[I];
  }

  // Chinese text runs in the CJK font, the rest in the style's; the fonts of
  // the first run that holds Text.
  const auto FontOf = [&](const std::string& Text) {
    for (pugi::xml_node Span : Doc.Select("//text:span"))
      if (Contains(TOdfDocument::TextOf(Span), Text)) {
        const std::string Name = Span.attribute("text:style-name").value();
        return Doc.StyleProperty(Name, "style:font-name") + "|" + Doc.StyleProperty(Name, "style:font-name-asian");
      }
    return std::string("no span \"" + Text + "\"");
  };
  EXPECT_NE(FontOf("张三").find("宋体"), std::string::npos) << FontOf("张三");
  EXPECT_NE(FontOf("Soil moisture").find("Times New Roman"), std::string::npos) << FontOf("Soil moisture");
  StopHost();
}

INSTANTIATE_TEST_SUITE_P(Styles, ShippedStyleTest, ::testing::ValuesIn(kStyles), [](const auto& Info) {
  std::string Name = Info.param.Style;
  std::erase(Name, '-');
  return Name;
});

// A comment on the Chinese article: its text where the cursor is, and
// Author-Date, the fallback, lists the article at the end.
TEST_F(ShippedHostTest, ACommentIsListedAtTheEndWithAuthorDate) {
  StartShippedWriter("6b1d7a2f-3c4e-4d6f-9a81-92b3c4d5e6f7");
  StartHost(R"({"boxes": [{"input": "Worth reading"}]})");
  addin::TAddinClient C = Client();
  EXPECT_EQ(Types(C.Click("ZV.InsertComment")), TJson::parse(R"(["CurrentField","DocInfo","Complete"])"));
  EXPECT_EQ(FieldTexts(C),
            (std::vector<std::string>{"Worth reading", "\nComments\n张三 and 李四. 2020. 土壤水分与作物产量.\n"}));
  StopHost();
}

}  // namespace
}  // namespace zv::test
