/*
 * Checks the table that gives a config file kind its captions, extension and folder, and the paths
 * built from it. The fixture holds the entry for styles, and the tests compare its paths with two
 * roots, the system one directly under the home folder and the user one inside the documents
 * folder. Later tests write files under both roots to show which copy is found, and that a name
 * cannot lead out of its folder.
 */
#include "model/config/cfg_file_info_matrix.h"

#include "core/runtime/text_conv.h"
#include "model/config/config_errors.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

class CfgFileInfoMatrixTest : public test::HomeTest {
 protected:
  void SetUp() override {
    // The user folder comes from the desktop's documents folder.
    Home.WriteFile(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
  }
  std::string Root() const { return Home.Path() + "/ZorvikWpsAddin/"; }
  std::string UserRoot() const { return Home.Path() + "/Docs/KivrelWebWordAddin/Documents/"; }
  // Bound before SetUp runs, so the user paths expected below hold only if the documents folder is
  // looked up after this point.
  const TCfgFileInfoMatrix& Style = CfgFileInfoMatrix(cftStyle);
};

TEST_F(CfgFileInfoMatrixTest, KindTexts) {
  struct Case {
    TKVConfigFileType Kind;
    WString Caption, FileExt, RelPath, ShortCaption;
  } Cases[] = {
      {cftUnknown, u"", u"", u"", u""},
      {cftConn, u"Online Database", u".kvc", u"Connections/", u"Database"},
      {cftStyle, u"Style", u".kvs", u"Styles/", u"Style"},
      {cftFulltextDB, u"Fulltext Database", u".kvu", u"FulltextDBs/", u"Database"},
      {cftRecognizer, u"Recognizer", u".kvr", u"Recognizers/", u"Recognizer"},
  };
  for (const Case& C : Cases) {
    const TCfgFileInfoMatrix& K = CfgFileInfoMatrix(C.Kind);
    EXPECT_EQ(K.Caption(), C.Caption);
    EXPECT_EQ(K.FileExt(), C.FileExt);
    EXPECT_EQ(K.RelPath(), C.RelPath);
    EXPECT_EQ(K.CaptionShort(), C.ShortCaption);
  }
  EXPECT_EQ(Style.DlgFilter(), u"Style File|*.kvs|Any File|*.*");
  EXPECT_EQ(CfgFileInfoMatrix(cftTheme).CaptionShortPlur(), u"Themes");
  EXPECT_EQ(Style.RelDir(), u"Styles");
  EXPECT_EQ(Style.MsgNameAlreadyExists(u"APA"), u"Style file \"APA.kvs\" already exists");
  EXPECT_EQ(Style.MsgModifySysFileForbidden(),
            u"Modifications to a system Style file is forbidden!\r\n"
            u"(It is recommended to use <Save As> to create a certain user Style file.)");
}

TEST_F(CfgFileInfoMatrixTest, FoldersAndFileNames) {
  EXPECT_EQ(WToUtf8(Style.PathSys()), Root() + "Styles/");
  EXPECT_EQ(WToUtf8(Style.PathUser()), UserRoot() + "Styles/");
  // The flag picks the root: false gives the system file, true the user file.
  EXPECT_EQ(WToUtf8(Style.FileName(u"APA", false)), Root() + "Styles/APA.kvs");
  EXPECT_EQ(WToUtf8(Style.FileName(u"APA", true)), UserRoot() + "Styles/APA.kvs");
  EXPECT_EQ(WToUtf8(Style.FileNameData(u"user.dat")), Root() + "Styles/user.dat");
  EXPECT_EQ(WToUtf8(Style.FileNameTxt(u"APA")), Root() + "Styles/APA.txt");
  EXPECT_TRUE(Style.EnsurePathData());
  EXPECT_TRUE(Style.EnsurePathUser());
}

TEST_F(CfgFileInfoMatrixTest, SystemFileHidesUserFile) {
  bool IsUser = true;
  // With neither file there the flag still reads true, so it says something only when the call
  // itself returns true.
  EXPECT_FALSE(Style.FileExists(u"APA", &IsUser));
  EXPECT_TRUE(IsUser);
  Home.WriteFile("Docs/KivrelWebWordAddin/Documents/Styles/APA.kvs", "u");
  EXPECT_TRUE(Style.FileExists(u"APA", &IsUser));
  EXPECT_TRUE(IsUser);
  // Both copies exist from here on, and the flag turns false because the system one wins.
  Home.WriteFile("ZorvikWpsAddin/Styles/APA.kvs", "s");
  EXPECT_TRUE(Style.FileExists(u"APA", &IsUser));
  EXPECT_FALSE(IsUser);
  EXPECT_TRUE(Style.FileExists(u"APA"));
}

TEST_F(CfgFileInfoMatrixTest, NamesNeverLeaveTheirFolder) {
  // This file lies one level above the styles folder, so "../secret" would find it if the name
  // were simply joined to the path.
  Home.WriteFile("ZorvikWpsAddin/secret.kvs", "x");
  // The explicit length 3 keeps the null character; without it the text would end there and become
  // the plain name "a".
  const WString Names[] = {u"../secret", u"a/b", u"a\\b", u".", u"..", WString(u"a\0b", 3)};
  for (const WString& Name : Names) {
    EXPECT_FALSE(IsValidConfigName(Name));
    EXPECT_FALSE(Style.FileExists(Name));
    EXPECT_THROW(Style.FileNameSys(Name), EConfigName);
    EXPECT_THROW(Style.FileNameUser(Name), EConfigName);
  }
  EXPECT_TRUE(IsValidConfigName(u"APA 6th (author-date)"));
  // Leading dots do not spoil a name; it is the whole names "." and ".." that are refused above.
  EXPECT_TRUE(IsValidConfigName(u"..style"));
  EXPECT_EQ(WToUtf8(Style.FileNameSys(u"")), Root() + "Styles/.kvs");  // stays in its folder
}

}  // namespace
}  // namespace zv
