/*
 * Runs the recent-style adapter on real style files and a settings file under the test's home.
 * SetUp writes twelve system styles, S1 to S12, and the user style Mine. A test then puts a list
 * and a current name into the in-memory settings and lets the adapter load, switch or save.
 * Results are checked through the titles the adapter gives and through the settings file read back
 * from disk.
 */
#include "host/ribbon/recent_style_adapter.h"

#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "model/config/cfg_file_info_matrix.h"
#include "model/config/config_list.h"
#include "model/settings/addin_config.h"
#include "model/style/style_config_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zv {
namespace {

class RecentStyleAdapterTest : public test::HomeTest {
 protected:
  void SetUp() override {
    Home.MakeDataRoot();
    Reset();
    // Style "S1" has the title "T-S1"; titles show the list's order.
    for (int I = 1; I <= 12; ++I) SaveStyle(u"S" + IntToStr(I), false);
    SaveStyle(u"Mine", true);
  }
  void TearDown() override { Reset(); }
  // The adapter, the settings and the style lists are reached through global accessors, so without
  // this a test would start with the names its predecessor left.
  static void Reset() {
    ResetRecentStyleAdapter();
    ResetConfigAddinUser();
    ResetConfigLists();
  }
  static void SaveStyle(const WString& Name, bool User) {
    const TCfgFileInfoMatrix& Styles = CfgFileInfoMatrix(cftStyle);
    const WString FileName = User ? Styles.FileNameUser(Name) : Styles.FileNameSys(Name);
    std::filesystem::create_directories(std::filesystem::path(WToUtf8(FileName)).parent_path());
    const auto Style = Create<TStyleConfigFile>();
    Style->SetTitle(u"T-" + Name);
    Style->SaveToFile(FileName);
  }
  // Changes the settings in memory and saves nothing; the adapter takes them up at the following
  // Load or Switch.
  static void SetSettings(const WString& Recent, const WString& Current) {
    ConfigAddinUser().RecentStyles.SetCommaText(Recent);
    ConfigAddinUser().StyleName = Current;
  }
  static WString Titles(const TRecentStyleAdapter& Adapter) {
    TWideStringList List;
    Adapter.LoadTitles(List);
    return List.CommaText();
  }
  // The list and the current name as the user settings file holds them.
  static WString Stored() {
    // A separate settings object is loaded here, so the result shows what was written to disk and
    // not what the adapter holds in memory.
    TKVConfigAddinUser Saved;
    Saved.Load();
    return Saved.RecentStyles.CommaText() + u" | " + Saved.StyleName;
  }
};

TEST_F(RecentStyleAdapterTest, SwitchingPutsTheStyleFirstAndKeepsTheTenNewest) {
  TRecentStyleAdapter& Adapter = RecentStyleAdapter();
  for (int I = 1; I <= 10; ++I) Adapter.Switch(u"S" + IntToStr(I));
  EXPECT_EQ(Stored(), u"S10,S9,S8,S7,S6,S5,S4,S3,S2,S1 | S10");
  Adapter.Switch(u"S10");
  EXPECT_EQ(Stored(), u"S10,S9,S8,S7,S6,S5,S4,S3,S2,S1 | S10");
  Adapter.Switch(u"S11");
  EXPECT_EQ(Stored(), u"S11,S10,S9,S8,S7,S6,S5,S4,S3,S2 | S11");
  Adapter.Switch(u"s5");  // found without regard to case, keeps its spelling in the list
  EXPECT_EQ(Stored(), u"S5,S11,S10,S9,S8,S7,S6,S4,S3,S2 | s5");
  EXPECT_EQ(Titles(Adapter), u"T-S5,T-S11,T-S10,T-S9,T-S8,T-S7,T-S6,T-S4,T-S3,T-S2");
}

TEST_F(RecentStyleAdapterTest, ACurrentStyleMissingFromTheListGoesFirstBeforeTheNewOne) {
  SetSettings(u"S1,S2", u"Mine");
  RecentStyleAdapter().Switch(u"S3");
  EXPECT_EQ(Stored(), u"S3,Mine,S1,S2 | S3");

  // Ten names plus a current one that is not among them make eleven, so S10 falls off the end.
  SetSettings(u"S1,S2,S3,S4,S5,S6,S7,S8,S9,S10", u"S11");
  RecentStyleAdapter().Load();
  EXPECT_EQ(Titles(RecentStyleAdapter()), u"T-S11,T-S1,T-S2,T-S3,T-S4,T-S5,T-S6,T-S7,T-S8,T-S9");
}

TEST_F(RecentStyleAdapterTest, NamesWithoutAStyleFileDropOut) {
  SetSettings(u"S1,Gone,S2,Mine", u"Also gone");
  TRecentStyleAdapter& Adapter = RecentStyleAdapter();
  Adapter.Load();
  EXPECT_EQ(Titles(Adapter), u"T-S1,T-S2,T-Mine");
  EXPECT_EQ(Adapter.GetCount(), 3);
  // The current name has no file and thus no index, yet Save below still writes it back unchanged.
  EXPECT_EQ(Adapter.GetCurrentIndex(), -1);
  Adapter.Save();
  EXPECT_EQ(Stored(), u"S1,S2,Mine | Also gone");
}

TEST_F(RecentStyleAdapterTest, TheCurrentIndexMovesANameWithItsTitle) {
  SetSettings(u"S1,S2,S3", u"S2");
  TRecentStyleAdapter& Adapter = RecentStyleAdapter();
  Adapter.Load();
  EXPECT_EQ(Adapter.GetCurrentIndex(), 0);
  // Load has moved the current S2 to the front, giving S2,S1,S3. Index 2 is therefore S3, and
  // moving it to the front gives S3,S2,S1; a swap would give S3,S1,S2.
  Adapter.SetCurrentIndex(2);
  EXPECT_EQ(Titles(Adapter), u"T-S3,T-S2,T-S1");
  EXPECT_EQ(Adapter.GetCurrentIndex(), 0);
  for (const int Outside : {-1, 3}) Adapter.SetCurrentIndex(Outside);
  Adapter.Save();
  EXPECT_EQ(Stored(), u"S3,S2,S1 | S3");

  // An empty name is not added to the list but leaves no style current.
  Adapter.Add(u"");
  EXPECT_EQ(Adapter.GetCurrentIndex(), -1);
  EXPECT_EQ(Titles(Adapter), u"T-S3,T-S2,T-S1");
}

TEST_F(RecentStyleAdapterTest, ANameExistsWhileItsStyleFileDoes) {
  SetSettings(u"S1,Mine", u"");
  TRecentStyleAdapter& Adapter = RecentStyleAdapter();
  Adapter.Load();
  // The file goes after Load, so the name is still in the list and GetExists must look at the
  // disk.
  std::filesystem::remove(WToUtf8(CfgFileInfoMatrix(cftStyle).FileNameSys(u"S1")));
  EXPECT_FALSE(Adapter.GetExists(0));
  EXPECT_TRUE(Adapter.GetExists(1));
  EXPECT_FALSE(Adapter.GetExists(2));
  EXPECT_FALSE(Adapter.GetExists(-1));
}

}  // namespace
}  // namespace zv
