/*
 * Runs the reference exporters end to end: style files and references go in, and the tests check
 * the written file, the formatted text or the returned flag. The fixture saves two styles into the
 * user's style folder, so an exporter can find them by bare name or by full path. In the working
 * cases a test sets the style, then a destination where the exporter takes one, and calls
 * ExportData. The last tests cover the refusals: no style, no destination, an exporter without an
 * export and an unknown format type.
 */
#include "format/formatters/exporters.h"

#include "core/files/file_io.h"
#include "core/files/file_utils.h"
#include "core/files/paths.h"
#include "core/runtime/exceptions.h"
#include "format/formatters/citation_test_util.h"
#include "model/config/cfg_file_info_matrix.h"

#include <gtest/gtest.h>

#include <string>

namespace zv {
namespace {

using test::Ref;

const WString kEntry = u"[1]\tSmith J. A study[J]. Journal, 2001, 12: 34-56.";

// The numbered fixture style as the user's style "Numbered", the author-date
// citations as "Dates".
class ExportersTest : public test::CitationTest {
 protected:
  void SetUp() override {
    CitationTest::SetUp();
    const TCfgFileInfoMatrix& Styles = CfgFileInfoMatrix(cftStyle);
    // The user's style folder has to exist before the two SaveToFile calls below write into it.
    Styles.EnsurePathUser();
    test::FixtureStyle("numbered.xml")->SaveToFile(Styles.FileNameUser(u"Numbered"));
    test::AuthorDateCitationStyle()->SaveToFile(Styles.FileNameUser(u"Dates"));
    Add(Ref(1).Titled(u"A study").By(u"Smith, John").In(2001).With(u"_journal", u"Journal").With(u"_volume", u"12")
            .With(u"_pages", u"34-56"));
  }
  // Gives the raw bytes, so byte order marks and zero bytes stay visible to the tests. It takes
  // the same bare name as Dest, which turns that name into the full path an exporter needs.
  std::string Written(const std::string& Name) { return Home.ReadFile(Name); }
  WString Dest(const std::string& Name) { return Utf8ToW(Home.Path() + "/" + Name); }
};

TEST_F(ExportersTest, ABibliographyIntoRtfAndTextFiles) {
  TKVRefsFmtFileExporter Rtf(Refs);
  Rtf.SetStyleName(u"Numbered");
  // A bare name is resolved to the user's file, and StyleName returns that full path.
  EXPECT_EQ(Rtf.StyleName(), CfgFileInfoMatrix(cftStyle).FileNameUser(u"Numbered"));
  // Nothing but the destination's extension asks for RTF here, and its mixed case must still be
  // recognised.
  Rtf.SetDestFileName(Dest("list.Rtf"));
  ASSERT_TRUE(Rtf.ExportData());
  const std::string RtfText = Written("list.Rtf");
  EXPECT_EQ(RtfText.rfind("{\\rtf1", 0), 0u) << RtfText;
  EXPECT_NE(RtfText.find("Smith J"), std::string::npos);

  struct Case {
    TKVFileEncodingType Type;
    bool BOM;
    // The first bytes expected in the file. The UTF-16 case is built with an explicit length of 4,
    // because its last byte is zero and would otherwise end the string: FF FE is the mark, then 5B
    // 00 is the bracket in little-endian order.
    std::string Start;
  } Cases[] = {
      {fetUTF8, true, "\xEF\xBB\xBF[1]"},
      {fetUTF8, false, "[1]"},
      {fetUnicode, true, std::string("\xFF\xFE[\0", 4)},
  };
  for (const Case& C : Cases) {
    TKVRefsFmtFileExporter Text(Refs);
    Text.SetStyleName(u"Numbered");
    // Each case writes the same file, so the second one, without a mark, also shows that the
    // earlier content is replaced and not appended to.
    Text.SetDestFileName(Dest("list.txt"));
    Text.EncodeType = C.Type;
    Text.EncodeBOM = C.BOM;
    ASSERT_TRUE(Text.ExportData());
    // The formatted text is the same for each encoding; only the bytes in the file differ.
    EXPECT_EQ(Text.Formatted(), kEntry);
    EXPECT_EQ(Written("list.txt").substr(0, C.Start.size()), C.Start) << int(C.Type) << C.BOM;
  }
}

TEST_F(ExportersTest, ACitationOfCopiedReferencesFromAStyleFile) {
  TReferences Plain(true, false);
  TReference& A = *Plain.NewItem();
  A.SetAuthor(u"Smith, John");
  A.SetYear(2001);
  TReference& B = *Plain.NewItem();
  B.SetAuthor(u"Wang, Li");
  B.SetYear(1999);
  TKVRefsFmtFileExporter Export(Plain);
  // Here the style is named by its full path instead of its bare name, and both forms must be
  // accepted.
  Export.SetStyleName(CfgFileInfoMatrix(cftStyle).FileNameUser(u"Dates"));
  // Switches from the bibliography, which the other tests get without setting a type, to one
  // citation of all the references in list order.
  Export.FormatType = ftCit;
  Export.SetDestFileName(Dest("cite.txt"));
  ASSERT_TRUE(Export.ExportData());
  EXPECT_EQ(Export.Formatted(), u"(Smith 2001; Wang 1999)");
}

TEST_F(ExportersTest, TheClipboardFormIsThePasteFile) {
  TKVRefsFmtClipboardExporter Clip(Refs);
  Clip.SetStyleName(u"Numbered");
  ASSERT_TRUE(Clip.ExportData());
  std::string Pasted;
  // The clipboard exporter is given no destination; its RTF is found in this file of the
  // application data folder.
  ASSERT_TRUE(KVFileToStr(AppDataPath() + u"temp.rtf", Pasted, false));
  EXPECT_EQ(Pasted.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(Pasted.find("Smith J"), std::string::npos);
}

TEST_F(ExportersTest, NothingIsExportedWithoutAStyleOrADestination) {
  TKVRefsFmtFileExporter Export(Refs);
  Export.SetStyleName(u"Missing");
  Export.SetDestFileName(Dest("none.txt"));
  // A style that can't be found leaves the name empty, and this is what makes the export below
  // refuse before it creates a file.
  EXPECT_EQ(Export.StyleName(), u"");
  EXPECT_FALSE(Export.ExportData());
  EXPECT_FALSE(WideFileExists(Dest("none.txt")));
  TKVRefsFmtClipboardExporter Clip(Refs);
  EXPECT_FALSE(Clip.ExportData());
  TKVRefsFmtFileExporter NoDest(Refs);
  NoDest.SetStyleName(u"Numbered");
  EXPECT_FALSE(NoDest.ExportData());
}

// Every exporter of references has nothing to do before and after its export;
// the base has no export of its own and the spreadsheet exporter exports nothing.
TEST_F(ExportersTest, TheStepsOfTheExporterClasses) {
  TKVReferencesExporter Base(Refs);
  TKVXLSReferencesExporter Xls(Refs);
  Xls.SetDestFileName(Dest("list.xls"));
  TKVRefsFmtFileExporter File(Refs);
  File.SetStyleName(u"Numbered");
  File.SetDestFileName(Dest("list.txt"));
  struct Case {
    const char* Name;
    // A reference to the base class, so one loop can call the three different exporters through
    // their virtual methods.
    TKVExporter& Exporter;
    bool Abstract;
    bool Exported;
  } Cases[] = {
      {"references", Base, true, false},
      {"spreadsheet", Xls, false, false},
      {"file", File, false, true},
  };
  for (const Case& C : Cases) {
    EXPECT_FALSE(C.Exporter.BeforeExportData()) << C.Name;
    EXPECT_FALSE(C.Exporter.AfterExportData()) << C.Name;
    if (!C.Abstract) {
      EXPECT_EQ(C.Exporter.ExportData(), C.Exported) << C.Name;
      continue;
    }
    try {
      C.Exporter.ExportData();
      // Reached only if the base class returns normally, which would mean that the missing export
      // went unnoticed.
      ADD_FAILURE() << C.Name << " exported";
    } catch (const EAbstractError& E) {
      EXPECT_EQ(E.Message(), u"Abstract Error");
    }
  }
  // The spreadsheet exporter had a destination, so the missing file shows that it really wrote
  // nothing.
  EXPECT_FALSE(WideFileExists(Dest("list.xls")));
}

TEST_F(ExportersTest, AnUnknownFormatTypeIsAnError) {
  TKVRefsFmtFileExporter Export(Refs);
  Export.SetStyleName(u"Numbered");
  Export.FormatType = static_cast<TKVFormatType>(7);
  TKVTextProducer Out;
  // GetFormatted is called directly with a producer, so no destination is needed and the error
  // comes from the formatting step itself.
  EXPECT_THROW(Export.GetFormatted(&Out), EKV);
}

}  // namespace
}  // namespace zv
