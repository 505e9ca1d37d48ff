/*
 * Tests the map from a field to the field that holds its translation. The map is read from a file
 * in the configuration folder on first use, after the default pairs are written there if the file
 * is missing, and is then kept until reset. The fixture therefore resets it before and after each
 * test.
 */
#include "format/text/translated_fields.h"

#include "core/files/cipher_key.h"
#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zv {
namespace {

class TranslatedFieldsTest : public test::HomeTest {
 protected:
  void SetUp() override { ResetTranslatedFieldsMap(); }
  void TearDown() override { ResetTranslatedFieldsMap(); }
  WString FileName() const { return ConfigPath() + u"TranslatedFieldsDef.dat"; }
};

TEST_F(TranslatedFieldsTest, FirstUseWritesTheDefaultPairs) {
  Home.MakeDataRoot();
  const TKVTranslatedFieldsMap& Map = TranslatedFieldsMap();
  WString Text;
  ASSERT_TRUE(KVFileToStrW(FileName(), Text, true));
  EXPECT_EQ(Text,
            u"author,_translated_author\r\ntitle,_translated_title\r\n_journal,_tertiary_title\r\n"
            u"_place_published,_translated_place_published\r\n_publisher,_translated_publisher\r\n"
            u"_tertiary_author,_translated_tertiary_author\r\n_tertiary_title,_translated_tertiary_title\r\n"
            u"_secondary_title,_translated_secondary_title\r\n_secondary_author,_translated_secondary_author");
  struct Case {
    WString Field, Translated;
  } Cases[] = {{u"Title", u"_translated_title"},
               {u"_journal", u"_tertiary_title"},
               {u"_SECONDARY_AUTHOR", u"_translated_secondary_author"},
               {u"year", u""},
               {u"", u""}};
  for (const Case& C : Cases) {
    EXPECT_EQ(Map.GetTranslatedField(C.Field), C.Translated);
    EXPECT_EQ(Map.HasTranslatedField(C.Field), !C.Translated.empty());
  }
  // The reverse question is asked about the translated name and respects case, unlike the lookups
  // above.
  EXPECT_TRUE(Map.IsTranslatedField(u"_tertiary_title"));
  EXPECT_FALSE(Map.IsTranslatedField(u"_Tertiary_Title"));
  EXPECT_FALSE(Map.IsTranslatedField(u"title"));
}

TEST_F(TranslatedFieldsTest, ReadsAnExistingFileOnce) {
  Home.MakeDataRoot();
  // Either line end separates pairs, and a line without a comma adds none.
  KVStrToFileW(FileName(), u"title,_tt\nabstract,_ta\rkeywords", true);
  EXPECT_EQ(TranslatedFieldsMap().GetTranslatedField(u"abstract"), u"_ta");
  // The defaults do not fill in for pairs that an existing file lacks.
  EXPECT_EQ(TranslatedFieldsMap().GetTranslatedField(u"author"), u"");
  EXPECT_EQ(TranslatedFieldsMap().GetTranslatedField(u"keywords"), u"");
  // The map is already loaded, so the new content must not show.
  KVStrToFileW(FileName(), u"title,_other", true);
  EXPECT_EQ(TranslatedFieldsMap().GetTranslatedField(u"title"), u"_tt");
}

// No reset stands between the steps: a failed load must leave nothing behind, so that the next
// call tries again and the last one succeeds.
TEST_F(TranslatedFieldsTest, FailuresKeepNoMap) {
  // without a configuration folder nothing can be written
  EXPECT_THROW(TranslatedFieldsMap(), EKV);
  Home.MakeDataRoot();
  Home.WriteFile("ZorvikWpsAddin/Config/TranslatedFieldsDef.dat", "not enciphered");
  EXPECT_THROW(TranslatedFieldsMap(), EDecodeFileError);
  KVStrToFileW(FileName(), u"title,_tt", true);
  // The key goes only after the file is written, so the reading is what fails.
  unsetenv("ZV_CIPHER_KEY");
  EXPECT_THROW(TranslatedFieldsMap(), ECipherKeyError);
  setenv("ZV_CIPHER_KEY", test::kTestCipherKey, 1);
  EXPECT_EQ(TranslatedFieldsMap().GetTranslatedField(u"title"), u"_tt");
}

}  // namespace
}  // namespace zv
