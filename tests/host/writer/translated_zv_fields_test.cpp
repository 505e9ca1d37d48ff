/*
 * Checks how two tab-separated map files become lookups and when loading them fails. Each test
 * writes its own files, then asks the shared map, which loads on first use and keeps its content
 * until it is reset. The reset before and after each test keeps one test's lines out of the next.
 * A key without an entry comes back unchanged, so several cases expect the key itself as the
 * answer.
 */
#include "host/writer/translated_zv_fields.h"

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/runtime/text_conv.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

class TranslatedZVFieldsTest : public test::HomeTest {
 protected:
  void SetUp() override {
    Home.MakeDataRoot();
    ResetTranslatedZVFieldsMap();
  }
  void TearDown() override { ResetTranslatedZVFieldsMap(); }

  static void Write(const WString& File, WStringView Text) { KVStrToFile8(ConfigPath() + File, Text, true); }
};

TEST_F(TranslatedZVFieldsTest, FieldLinesMapWithinTheirSection) {
  // A lone CR ends a line as LF does: without that, the title and Author lines would run together
  // and "Journal Article_author" would have no entry.
  Write(u"TranslatedZVFields.dat",
        u"title\tbefore any section\r\n"
        u"$--------\tJournal Article\n"
        u"title\ttitle\r"
        u" Author \t author \tthird cell\n"
        u"abstract\t_abstract\n"
        u"abstract\t_summary\n"
        u"notes\t_notes\n"
        u"notes\t\n"
        u"lonely\n"
        u"\n"
        u"$--------\tBook\n"
        u"TITLE\tbook title\n"
        u"$--------\n"
        u"pages\t_pages\n");
  // The empty value for "thesis" removes the Thesis line before it, so the lookup gives "Thesis"
  // back and not "Thesis1".
  Write(u"TranslatedZVTemplate.dat", u"Journal Article\tJournal\nThesis\tThesis1\nthesis\t\nBook\tBook\tx\n");
  const TKVTranslatedZVFieldsMap& Map = TranslatedZVFieldsMap();
  struct FieldCase {
    WString Key, Field;
    bool Has;  // HasTranslatedField
  };
  const FieldCase Fields[] = {
      {u"_title", u"before any section", true},
      {u"Journal Article_title", u"title", true},
      {u"JOURNAL ARTICLE_Title", u"title", true},  // keys ignore case
      {u"Journal Article_author", u"author", true},   // cells trimmed, the third ignored
      {u"Journal Article_abstract", u"_summary", true},  // the later line wins
      {u"Journal Article_notes", u"Journal Article_notes", false},  // an empty value removes the key
      {u"Journal Article_lonely", u"Journal Article_lonely", false},
      {u"Book_title", u"book title", true},
      // A section line without a name is one cell and opens nothing.
      {u"Book_pages", u"_pages", true},
      {u"Generic_title", u"Generic_title", false},
  };
  for (const FieldCase& C : Fields) {
    EXPECT_EQ(Map.GetTranslatedField(C.Key), C.Field) << WToUtf8(C.Key);
    EXPECT_EQ(Map.HasTranslatedField(C.Key), C.Has) << WToUtf8(C.Key);
  }
  struct Case {
    WString Key, Field;
  };
  const Case Templates[] = {{u"journal article", u"Journal"}, {u"Thesis", u"Thesis"}, {u"Book", u"Book"},
                            {u"Generic", u"Generic"}};
  for (const Case& C : Templates) EXPECT_EQ(Map.GetTemplateName(C.Key), C.Field) << WToUtf8(C.Key);
}

TEST_F(TranslatedZVFieldsTest, AMapThatCannotBeLoadedIsTriedAgainOnTheNextUse) {
  const auto Message = [](WStringView File) {
    return u"Config file broken:\r\n\r\n" + WString(File) + u"\r\n\r\nyou need to reinstall";
  };
  struct Step {
    const char16_t* Fields;  // nullptr: no file
    const char16_t* Templates;
    WString Failure;         // empty: the map loads
  };
  // Files stay in place between steps. With both absent the message names the fields file, so that
  // one is read first; step two then fails on the template file alone.
  const Step Steps[] = {
      {nullptr, nullptr, Message(u"TranslatedZVFields.dat")},
      {u"$--------\tBook\ntitle\tbook title\n", nullptr, Message(u"TranslatedZVTemplate.dat")},
      {u"$--------\tBook\ntitle\tbook title\n", u"Book\tBook\n", u""},
  };
  for (const Step& S : Steps) {
    if (S.Fields) Write(u"TranslatedZVFields.dat", S.Fields);
    if (S.Templates) Write(u"TranslatedZVTemplate.dat", S.Templates);
    try {
      EXPECT_EQ(TranslatedZVFieldsMap().GetTranslatedField(u"Book_title"), u"book title");
      // Reached only if the map loaded, so a step that should have failed is caught here.
      EXPECT_EQ(S.Failure, u"");
    } catch (const EDecodeFileError& E) {
      EXPECT_EQ(E.Message(), S.Failure);
    }
  }
}

TEST_F(TranslatedZVFieldsTest, AFileThatIsNotEncipheredIsBroken) {
  // The text would be a well-formed line and the template file is written the usual way, so only
  // the missing encipherment can cause the throw.
  Home.WriteFile("ZorvikWpsAddin/Config/TranslatedZVFields.dat", "title\ttitle\n");
  Write(u"TranslatedZVTemplate.dat", u"Book\tBook\n");
  EXPECT_THROW(TranslatedZVFieldsMap(), EDecodeFileError);
}

}  // namespace
}  // namespace zv
