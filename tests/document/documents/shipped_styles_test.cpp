// Every shipped style formats a document's citations and list as the data
// root holds it: the shipped field definitions, word lists and the pinyin
// map the build generates.

#include "document/documents/kv_document.h"

#include "addin_client/rtf_text.h"
#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "document/citations/citation_test_util.h"
#include "document/fake_services.h"
#include "document/services/host_manager.h"
#include "format/names/name_lists.h"
#include "format/names/name_parser.h"
#include "format/names/pinyin.h"
#include "model/config/cfg_file_info_matrix.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zv::test {
namespace {

// A file that cannot be read is reported with its path, but the function still returns, so the
// test runs on with whatever was read.
std::string Shipped(const std::string& RelativePath) {
  std::string Bytes;
  EXPECT_TRUE(KVFileToStr(Utf8ToW(ZV_SHIPPED_DATA_DIR + RelativePath), Bytes, false)) << RelativePath;
  return Bytes;
}

class ShippedStylesTest : public CitationTest {
 protected:
  void SetUp() override {
    CitationTest::SetUp();
    // These two files are decoded from UTF-8 and written through the eight-bit writer, while the
    // three below are passed on as the bytes they were read as.
    for (const char* Name : {"FieldDefsSys.dat", "UnicodeMap.dat"})
      KVStrToFile8(ConfigPath() + Utf8ToW(Name), Utf8ToW(Shipped(std::string("Config/") + Name)), true);
    for (const char* Name : {"NameTitleList.dat", "NameParticleList.dat", "CasePref.dat"})
      KVStrToFile(ConfigPath() + Utf8ToW(Name), Shipped(std::string("Config/") + Name), false);
    // Comes after the files are in place: tables loaded by an earlier test are dropped here, so
    // that the shipped ones are read instead.
    Reset();
    ASSERT_TRUE(Styles.EnsurePathData());
    Host = std::make_shared<TFakeHostManager>();
    SetHostManager(Host);
  }
  void TearDown() override {
    SetHostManager(nullptr);
    // Repeated on the way out, or later tests in the same process would go on working with the
    // shipped tables.
    Reset();
    CitationTest::TearDown();
  }
  static void Reset() {
    ResetMetaDataMgr();
    ResetPinyinTranslator();
    ResetNameParser();
    ResetNameTitles();
    ResetNameParticles();
  }

  // The style laid out as the set-up does: read from its source, written by the style file.
  void LayOut(const std::string& Name) {
    const auto Source = Create<TStyleConfigFile>();
    Source->LoadFromString(Utf8ToW(Shipped("Styles/" + Name + ".kvs")), Utf8ToW(Name));
    Source->SaveToFile(Styles.FileNameSys(Utf8ToW(Name)));
  }

  const TCfgFileInfoMatrix& Styles = CfgFileInfoMatrix(cftStyle);
  std::shared_ptr<TFakeHostManager> Host;
  TFakeApplication App;
};

// Each style's paste items as the add-in keeps them: "list" and the citation
// fields by their place in the document ("2#1": the second footnote of the second).
struct TStyleCase {
  // Serves both as the file name of the shipped style and as the name it is loaded under.
  const char* Name;
  std::vector<std::string> Pasted;
};

// Entries are "label|text" in the order of pasting. Author-Date sorts its list by author, so Meier
// precedes Smith; Numbered goes by first citation, so Smith is 1, Meier 2, the Chinese article 3,
// and the second citation reads [2–3]. In Footnotes no list is expected; the third note is written
// out because other sources come between it and the first, and the fourth, straight after the same
// source, becomes "Ibid."
const TStyleCase kStyles[] = {
    {"Author-Date",
     {"list|\nReferences\nMeier, A. 2015. Field methods. Berlin: Feldverlag.\n"
      "Smith, J. and A. Berg. 2019. Soil moisture and crop yield. Journal of Field Studies 12: 45–67.\n"
      "王小明 and 李四. 2020. 土壤水分. 农业学报 8: 1–10.\n",
      "1|(Smith and Berg 2019)", "2|(Meier 2015; 王小明 and 李四 2020)", "3|(Smith and Berg 2019)",
      "4|(Smith and Berg 2019)"}},
    {"Numbered",
     {"list|\nReferences\n[1]\tSmith J, Berg A. Soil moisture and crop yield. Journal of Field Studies. 2019;12:45–67.\n"
      "[2]\tMeier A. Field methods. Berlin: Feldverlag; 2015.\n[3]\t王小明, 李四. 土壤水分. 农业学报. 2020;8:1–10.\n",
      "1|[1]", "2|[2–3]", "3|[1]", "4|[1]"}},
    {"Footnotes",
     {"1#0|John Smith and Anna Berg, “Soil moisture and crop yield”, Journal of Field Studies 12, 2019.",
      "2#0|Anton Meier, Field methods, Berlin: Feldverlag, 2015.", "2#1|王小明 and 李四, “土壤水分”, 农业学报 8, 2020.",
      "3#0|John Smith and Anna Berg, “Soil moisture and crop yield”, Journal of Field Studies 12, 2019.", "4#0|Ibid."}},
    // The Chinese authors' pinyin comes from the generated map (the readings of 小, 明 and 李).
    {"Numbered-Bilingual",
     {"list|\n参考文献\n[1]\tSmith J, Berg A. Soil moisture and crop yield[J]. Journal of Field Studies, 2019, 12: 45-67.\n"
      "[2]\tMeier A. Field methods[M]. Berlin: Feldverlag, 2015.\n"
      "[3]\t王小明, 李四 (Xiao ming Wang, Si Li). 土壤水分[J]. 农业学报, 2020, 8: 1-10.\n",
      "1|[1]", "2|[2-3]", "3|[1]", "4|[1]"}},
};

TEST_F(ShippedStylesTest, EveryStyleFormatsCitationsAndItsList) {
  // The pages are given with a hyphen. Author-Date and Numbered print them with an en dash and
  // Numbered-Bilingual keeps the hyphen, so the expected texts also check each style's page range
  // mark.
  const TRefSpec Article = Ref(1)
                               .By(u"Smith, John; Berg, Anna")
                               .In(2019)
                               .Titled(u"Soil moisture and crop yield")
                               .With(u"_journal", u"Journal of Field Studies")
                               .With(u"_volume", u"12")
                               .With(u"_pages", u"45-67");
  // The type is named here alone; the other two references leave it out and come out as journal
  // articles.
  const TRefSpec Book = Ref(2)
                            .Of(u"Book")
                            .By(u"Meier, Anton")
                            .In(2015)
                            .Titled(u"Field methods")
                            .With(u"_place_published", u"Berlin")
                            .With(u"_publisher", u"Feldverlag");
  // These names have no comma between family and given name, so the parser must split them itself:
  // 王小明 becomes the family name Wang and the given name Xiao ming.
  const TRefSpec Chinese = Ref(3)
                               .By(u"王小明; 李四")
                               .In(2020)
                               .Titled(u"土壤水分")
                               .With(u"_journal", u"农业学报")
                               .With(u"_volume", u"8")
                               .With(u"_pages", u"1-10");
  const auto Citation = [](std::initializer_list<const TRefSpec*> Refs) {
    WString Groups;
    // Each reference gets a group of its own, so the second citation has two groups and the styles
    // have to join them into one text.
    for (const TRefSpec* R : Refs) Groups += DataGroup(DataItem(*R));
    return u"<Citation>" + Groups + u"</Citation>";
  };
  for (const TStyleCase& C : kStyles) {
    SCOPED_TRACE(C.Name);
    LayOut(C.Name);
    Side = TAddinSide();
    // Field IDs are new for each style, so the codes are mapped back to places in the document
    // before anything is compared.
    std::map<std::string, std::string> Labels = {{" ADDIN ZV.Bib", "list"}};
    const WString Fields[] = {Citation({&Article}), Citation({&Book, &Chinese}), Citation({&Article}),
                              Citation({&Article})};
    for (int I = 1; I <= 4; ++I)
      Labels[" ADDIN ZV.Ref." + Side.AddField("ZV.Ref", I, Fields[I - 1])] = std::to_string(I);
    // A new document for each style, so that no kept list or numbering of the previous style
    // affects the result.
    TKVDocument Document(App, Create<TLinuxWordDocument>());
    Document.LoadStyle(Utf8ToW(C.Name), false, false);
    EXPECT_EQ(Document.Style().Name(), Utf8ToW(C.Name));
    NetMode().SetRequestContent(Utf8ToW(Side.Request()));
    Document.OleFormat();

    std::vector<std::string> Written;
    const TJSONObject Items = Pasted();
    for (const auto& [Code, Item] : Items.items()) {
      // The part before "#" is the citation's code and the rest its footnote: a code ending in
      // "#1" on the second citation gives the label "2#1". Without a mark the whole code is looked
      // up. A code that is not in Labels gets an empty label, so an unexpected item fails the
      // comparison rather than being skipped.
      const size_t Mark = Code.find('#');
      const std::string Label = Labels[Code.substr(0, Mark)] + (Mark == std::string::npos ? "" : Code.substr(Mark));
      // Reading the RTF back leaves plain text, so fonts and other formatting are not compared
      // here.
      Written.push_back(Label + "|" + addin::ReadRtf(Item.at("text").get<std::string>()).Text);
    }
    EXPECT_EQ(Written, C.Pasted);
    // Emptied so that the next style's Pasted() holds just that style's items.
    NetMode().PasteQueue().Clear();
  }
}

// The shipped styles require author, year and title in their lists, so the
// proofreading report names a reference that lacks one.
TEST_F(ShippedStylesTest, TheReportNamesAReferenceWithoutATitle) {
  ConfigAddinUser().GenerateReport = true;
  // The title is missing and the journal is given: one required field is absent while the record
  // is otherwise usable.
  const TRefSpec Untitled = Ref(1).By(u"Smith, John").In(2019).With(u"_journal", u"Journal of Field Studies");
  const TRefSpec Complete = Ref(2).By(u"Meier, Anton").In(2015).Titled(u"Field methods");
  // Footnotes is included although it pastes no list: its report must still name the missing
  // title.
  for (const char* Name : {"Author-Date", "Numbered", "Footnotes", "Numbered-Bilingual"}) {
    SCOPED_TRACE(Name);
    LayOut(Name);
    Side = TAddinSide();
    Side.AddField("ZV.Ref", 1, u"<Citation>" + DataGroup(DataItem(Untitled)) + u"</Citation>");
    Side.AddField("ZV.Ref", 2, u"<Citation>" + DataGroup(DataItem(Complete)) + u"</Citation>");
    TKVDocument Document(App, Create<TLinuxWordDocument>());
    Document.LoadStyle(Utf8ToW(Name), false, false);
    NetMode().SetRequestContent(Utf8ToW(Side.Request()));
    Document.OleFormat();
    const std::string Report = addin::ReadRtf(Pasted().at(" ADDIN ZV.Rep").at("text").get<std::string>()).Text;
    for (const char* Line : {"Reference in current document is 2", "There is 1 reference which contain incorrect field.",
                             "Field (Title) Missed;"})
      EXPECT_NE(Report.find(Line), std::string::npos) << Line << " in " << Report;
    // The author is present in both references, so a report that listed required fields without
    // looking at their values would fail here.
    EXPECT_EQ(Report.find("Field (Author) Missed;"), std::string::npos) << Report;
    NetMode().PasteQueue().Clear();
  }
}

}  // namespace
}  // namespace zv::test
