/*
 * Checks how the list of styles is built from .kvs files in the Styles folder, or from an
 * index.dat beside them. Each test writes its files first, then loads or refreshes the list and
 * compares the titles, joined in list order.
 */
#include "model/style/style_config_list.h"

#include "core/files/file_io.h"
#include "core/runtime/text_conv.h"
#include "model/config/config_errors.h"
#include "model/style/style_config_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zv {
namespace {

class StyleConfigListTest : public test::HomeTest {
 protected:
  void SetUp() override {
    Home.MakeDataRoot();
    // Drops the shared lists, so that InstanceSys builds one from this test's folder.
    ResetConfigLists();
  }
  void TearDown() override { ResetConfigLists(); }

  std::string SysDir() const { return Home.Path() + "/ZorvikWpsAddin/Styles/"; }
  void SaveStyle(const std::string& Name, const WString& Title) const {
    std::filesystem::create_directories(SysDir());
    const auto Style = Create<TStyleConfigFile>();
    Style->SetTitle(Title);
    Style->SaveToFile(Utf8ToW(SysDir() + Name + ".kvs"));
  }
  static WString Titles(const TStyleConfigList& List) {
    WString S;
    for (int I = 0; I < List.Count(); ++I) S += List.GetItems(I).Title() + u";";
    return S;
  }
};

TEST_F(StyleConfigListTest, RefreshKeepsListedStylesAndListsEachNameOnce) {
  SaveStyle("APA", u"A");
  SaveStyle("Harvard", u"H");
  // Differs from the file before only in case, so one of the two is listed. Both carry the title
  // H, which keeps the result independent of which one is found first.
  SaveStyle("harvard", u"H");
  TStyleConfigList& List = InstanceSys<TStyleConfigList>();
  EXPECT_EQ(Titles(List), u"A;H;");

  // A refresh adds Vancouver but keeps APA, although its file is gone.
  std::filesystem::remove(SysDir() + "APA.kvs");
  SaveStyle("Vancouver", u"V");
  List.RefreshCache();
  EXPECT_EQ(Titles(List), u"A;H;V;");
}

TEST_F(StyleConfigListTest, ListsStylesAndReadsItsLegacyIndex) {
  const auto List = Create<TStyleConfigList>(false);
  EXPECT_EQ(List->CfgFileType(), cftStyle);
  EXPECT_NE(dynamic_cast<TStyleConfigFile*>(List->CfgFileClass()().get()), nullptr);

  std::filesystem::create_directories(SysDir());
  // No APA.kvs exists here, so the title A can come only from the index.
  KVStrToFile8(Utf8ToW(SysDir() + "index.dat"), u"<StyleList><Item Name=\"APA\" Title=\"A\"/></StyleList>", true);
  List->Load();
  EXPECT_EQ(Titles(*List), u"A;");
  KVStrToFile8(Utf8ToW(SysDir() + "index.dat"), u"<KVConfigList><Item Name=\"APA\"/></KVConfigList>", true);
  EXPECT_THROW(List->Load(), EKVConfigFile);
}

}  // namespace
}  // namespace zv
