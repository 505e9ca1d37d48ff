/*
 * Exercises the per-item usage data of configuration lists: favorite mark, use count and last use
 * time. The tests write enciphered files under a temporary home, let the list instances load them
 * on first access, change usage through items or the data object, then save and compare the
 * deciphered text. The instances are shared between tests, so ResetConfigLists has to run whenever
 * a file must be read again instead of served from memory. Damaged and oversized files are checked
 * to raise their own exception types.
 */
#include "model/config/config_usage.h"

#include "core/files/file_io.h"
#include "core/persist/collection.h"
#include "core/runtime/text_conv.h"
#include "core/xml/xml_date_time.h"
#include "model/config/config_errors.h"
#include "model/config/config_list.h"
#include "model/config/test_style_list.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zv {
namespace {

using test::TTestStyleList;

// Gives a test one system style list (APA, Sys) and one user style list (Mine), but no usage file,
// so usage starts out empty.
class ConfigUsageTest : public test::HomeTest {
 protected:
  void SetUp() override {
    // The style files must be in place before a test first touches a list. The reset comes last so
    // that nothing loaded earlier hides them.
    Home.MakeDataRoot();
    Home.WriteFile(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
    WriteEnciphered("ZorvikWpsAddin/Styles/index.dat", u"[Item]\nName=APA\n[Item]\nName=Sys\n");
    WriteEnciphered("Docs/KivrelWebWordAddin/Documents/Styles/index.dat", u"[Item]\nName=Mine\n");
    ResetConfigLists();
  }
  void TearDown() override { ResetConfigLists(); }

  static constexpr const char* kUsageFile = "ZorvikWpsAddin/Styles/user.dat";
  WString WPath(const std::string& Relative) const { return Utf8ToW(Home.Path() + "/" + Relative); }
  void WriteEnciphered(const std::string& Relative, const WString& Text) const {
    // The empty file goes first, so the path exists by the time the enciphered text is put there.
    Home.WriteFile(Relative, "");
    KVStrToFile8(WPath(Relative), Text, true);
  }
  WString ReadEnciphered(const std::string& Relative) const {
    WString Text;
    // A failed read is recorded but does not stop the test; the comparison in the caller then
    // fails as well.
    EXPECT_TRUE(KVFileToStr8(WPath(Relative), Text, true)) << Relative;
    return Text;
  }
};

TEST_F(ConfigUsageTest, UsageIsKeptByFileNameAcrossBothLists) {
  TKVCustomConfigItem& Apa = *FindByNameAll<TTestStyleList>(u"APA");
  TKVCustomConfigItem& Mine = *FindByNameAll<TTestStyleList>(u"Mine");
  const TDateTime Used = EncodeDateTime(2024, 5, 6, 7, 8, 9, 0);
  // APA goes from 0 to 1 here. The later Add of "apa" finds this same entry and raises it to 3,
  // which is why the file shows one APA item with Used 3.
  Apa.SetUsedCount(Apa.UsedCount() + 1);
  Apa.SetLastUse(Used);
  Mine.SetFavorite(true);
  InstanceData<TTestStyleList>().Add(u"apa").SetUsedCount(3);  // names differing in case share one entry
  EXPECT_TRUE(InstanceData<TTestStyleList>().IsDirty());
  InstanceData<TTestStyleList>().Save();
  EXPECT_FALSE(InstanceData<TTestStyleList>().IsDirty());
  // Values still at their default are left out: APA has no Favorite attribute, and Mine has
  // neither LastUse nor Used.
  EXPECT_EQ(ReadEnciphered(kUsageFile), u"<KVConfigData><Item Name=\"APA\" LastUse=\"" + XMLDateTimeToStr(Used) +
                                            u"\" Used=\"3\"/><Item Name=\"Mine\" Favorite=\"1\"/></KVConfigData>\n");

  // Dropping the lists forces the checks below to read what Save wrote, not the objects still in
  // memory.
  ResetConfigLists();
  const TKVCustomConfigItem& Again = *InstanceUser<TTestStyleList>().FindByName(u"mine");
  EXPECT_TRUE(Again.Favorite());
  EXPECT_EQ(FindByNameAll<TTestStyleList>(u"APA")->UsedCount(), 3);
  EXPECT_EQ(FindByNameAll<TTestStyleList>(u"APA")->LastUse(), Used);
  EXPECT_EQ(InstanceData<TTestStyleList>().Count(), 2);
}

TEST_F(ConfigUsageTest, ReadingAMissCreatesNothing) {
  TKVCustomConfigItem& Sys = *InstanceSys<TTestStyleList>().FindByName(u"Sys");
  // These getters look for an entry named Sys, find none and answer with defaults. They must not
  // add one, or merely showing a list would make its data dirty.
  EXPECT_EQ(Sys.UsedCount(), 0);
  EXPECT_FALSE(Sys.Favorite());
  EXPECT_EQ(Sys.LastUse(), 0);
  TKVCustomConfigListData& Data = InstanceData<TTestStyleList>();
  EXPECT_EQ(Data.Count(), 0);
  EXPECT_FALSE(Data.IsDirty());

  // The shared entry of unknown names takes no value.
  Data.GetItems(u"nowhere").SetLastUse(1.5);
  Data.GetItems(u"nowhere").SetUsedCount(2);
  Data.GetItemFromIndex(-1).SetFavorite(true);
  // Unknown names and bad indexes answer with one common entry, so a value that stuck from the
  // writes above would show up here under another name.
  EXPECT_TRUE(Data.GetItems(u"other").IsEmpty());
  EXPECT_EQ(Data.GetItems(u"other").LastUse(), 0);
  EXPECT_EQ(Data.Count(), 0);

  // Writing through a list item is what creates its entry, under the item's own name.
  Sys.SetUsedCount(1);
  EXPECT_EQ(Data.Count(), 1);
  EXPECT_EQ(Data.GetName(0), u"Sys");

  // An item without a list has no usage data.
  TKVCustomConfigItem Loose(nullptr);
  Loose.SetFavorite(true);
  EXPECT_FALSE(Loose.Favorite());
}

TEST_F(ConfigUsageTest, EmptyEntriesAreNotWritten) {
  TKVCustomConfigListData& Data = InstanceData<TTestStyleList>();
  Data.Add(u"Fav").SetFavorite(true);
  // This entry never gets a value. Save leaves it out of the file and also drops it from memory,
  // so the count falls from 2 to 1.
  Data.Add(u"Nothing");
  Data.Save();
  EXPECT_EQ(ReadEnciphered(kUsageFile), u"<KVConfigData><Item Name=\"Fav\" Favorite=\"1\"/></KVConfigData>\n");
  EXPECT_EQ(Data.Count(), 1);
  // Taking back the only value makes the entry empty, so the next Save writes a bare root and the
  // count reaches 0.
  Data.GetItems(u"fav").SetFavorite(false);
  Data.Save();
  EXPECT_EQ(ReadEnciphered(kUsageFile), u"<KVConfigData/>\n");
  EXPECT_EQ(Data.Count(), 0);
}

TEST_F(ConfigUsageTest, AttributesReadTolerantly) {
  // Favorite 2 counts as true and x as false; numbers and dates that do not parse become 0. The
  // element Other is skipped while lower-case item is accepted, which leaves a and c.
  WriteEnciphered(kUsageFile,
                  u"<KVConfigData><Item Name=\"a\" Favorite=\"2\" Used=\"many\" LastUse=\"soon\"/>"
                  u"<Other Name=\"b\" Used=\"1\"/><item Name=\"c\" Favorite=\"x\" Used=\"4\"/></KVConfigData>");
  TKVCustomConfigListData& Data = InstanceData<TTestStyleList>();
  ASSERT_EQ(Data.Count(), 2);
  EXPECT_TRUE(Data.GetItems(u"a").Favorite());
  EXPECT_EQ(Data.GetItems(u"a").UsedCount(), 0);
  EXPECT_EQ(Data.GetItems(u"a").LastUse(), 0);
  EXPECT_FALSE(Data.GetItems(u"c").Favorite());
  EXPECT_EQ(Data.GetItems(u"c").UsedCount(), 4);
  // Falling back to defaults while loading is not a change, so it does not ask for a save.
  EXPECT_FALSE(Data.IsDirty());
}

TEST_F(ConfigUsageTest, UsageFilesThatCannotBeRead) {
  const WString FileName = WPath(kUsageFile);
  // The first text has the wrong root element, the second is never closed. Both must end in the
  // same message naming the file.
  for (const WString& Text : {WString(u"<Other><Item Name=\"a\"/></Other>"), WString(u"<KVConfigData>")}) {
    WriteEnciphered(kUsageFile, Text);
    ResetConfigLists();
    try {
      InstanceData<TTestStyleList>();
      ADD_FAILURE() << WToUtf8(Text);
    } catch (const EKVConfigFile& E) {
      EXPECT_EQ(E.Message(), u"Load config file \"" + FileName + u"\" error");
    }
  }
  // Plain bytes fail at deciphering, before any XML is parsed, and so raise a different exception.
  Home.WriteFile(kUsageFile, std::string(32, 'x'));
  ResetConfigLists();
  EXPECT_THROW(InstanceData<TTestStyleList>(), EDecodeFileError);

  TKVCustomConfigListData Loose(nullptr);
  std::filesystem::remove(Home.Path() + "/" + kUsageFile);
  // An explicit load insists on the file, whereas the shared instance simply starts empty when
  // there is none.
  EXPECT_THROW(Loose.LoadFromFile(FileName), EKVConfigFile);
}

TEST_F(ConfigUsageTest, UsageOfMoreItemsThanAnyListHoldsIsRefused) {
  WString Text = u"<KVConfigData>";
  // The loop runs to kMaxReadItems inclusive, one more than allowed. The names are all equal, so
  // the limit applies to elements read, not to distinct entries.
  for (int I = 0; I <= kMaxReadItems; ++I) Text += u"<Item Name=\"a\" Used=\"1\"/>";
  WriteEnciphered(kUsageFile, Text + u"</KVConfigData>");
  EXPECT_THROW(InstanceData<TTestStyleList>(), ETooManyItems);
}

TEST_F(ConfigUsageTest, SaveMakesTheDataFolder) {
  // This also removes the system index.dat, so Save has to create the folder itself.
  std::filesystem::remove_all(Home.Path() + "/ZorvikWpsAddin/Styles");
  TKVCustomConfigListData& Data = InstanceData<TTestStyleList>();
  Data.Add(u"a").SetUsedCount(1);
  Data.Save();
  EXPECT_EQ(ReadEnciphered(kUsageFile), u"<KVConfigData><Item Name=\"a\" Used=\"1\"/></KVConfigData>\n");

  // Assign works without an owning list, and the copy still finds names without regard to case.
  TKVCustomConfigListData Copy(nullptr);
  Copy.Assign(Data);
  EXPECT_EQ(Copy.GetItems(u"A").UsedCount(), 1);
}

}  // namespace
}  // namespace zv
