/*
 * Checks the path helpers against real files and environment variables: where the data and user
 * folders lie, how names are split, which paths exist, and how folders are created and listed.
 * Most tests are tables of input and expected result run by one loop, so a new case is usually one
 * more row. HOME and the XDG variables are changed through ScopedEnv, which puts the old value
 * back at the end of each round. Failures are checked by kind as well, since some helpers return
 * false or an empty list while others raise EInOutError.
 */
#include "core/files/file_utils.h"
#include "core/files/paths.h"
#include "core/runtime/exceptions.h"
#include "files_test_util.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <vector>

namespace zv {
namespace {

using test::HomePath;
using test::ScopedEnv;

class PathsTest : public test::HomeTest {};

TEST_F(PathsTest, DataRootFoldersFollowHomeOnEveryCall) {
  const struct {
    // Stored as a function, not a result, so that it runs again under each HOME below; a folder
    // remembered from the first call would fail in the second round.
    std::function<WString()> Folder;
    WString Below;
  } Folders[] = {
      {AppDataPath, u""},
      {KVAppDataPath, u""},
      {CfgBasePathSys, u""},
      {ConfigPath, u"Config/"},
      {TranlatePath, u"locale/"},
      {[] { return ConfigFileName(u"SysConfig.dat"); }, u"Config/SysConfig.dat"},
  };
  const struct {
    const char* Home;
    WString Root;
  } Homes[] = {
      {"/home/u", u"/home/u/ZorvikWpsAddin/"},
      {"/srv/other", u"/srv/other/ZorvikWpsAddin/"},
      {nullptr, u"/ZorvikWpsAddin/"},
  };
  for (const auto& H : Homes) {
    // This Home is the scoped variable and hides the fixture's Home inside the loop. With a null
    // value HOME is unset, and the expected root then starts at "/".
    const ScopedEnv Home("HOME", H.Home);
    for (const auto& F : Folders) EXPECT_EQ(F.Folder(), H.Root + F.Below) << (H.Home ? H.Home : "unset");
  }
}

TEST_F(PathsTest, UserFolderLiesUnderTheXdgDocumentsFolderElseTheHomeFolder) {
  const std::string H = Home.Path();
  // The third row packs several rules together: a commented line is skipped, another folder's key
  // is passed over, a value without quotes counts, and "/data/papers/" followed by CR LF gives a
  // path with one slash and no CR. An empty value or a missing key falls back to HOME.
  const struct {
    const char* UserDirs;  // nullptr: no user-dirs file
    bool InConfigHome;     // the file sits in XDG_CONFIG_HOME instead of ~/.config
    std::string Expected;
  } Cases[] = {
      {nullptr, false, H + "/KivrelWebWordAddin/Documents/"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", false, H + "/Docs/KivrelWebWordAddin/Documents/"},
      {"# XDG_DOCUMENTS_DIR=\"$HOME/Commented\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "XDG_DOCUMENTS_DIR=/data/papers/\r\n",
       false, "/data/papers/KivrelWebWordAddin/Documents/"},
      {"XDG_DOCUMENTS_DIR=\"\"\n", false, H + "/KivrelWebWordAddin/Documents/"},
      {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", false, H + "/KivrelWebWordAddin/Documents/"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Elsewhere\"\n", true, H + "/Elsewhere/KivrelWebWordAddin/Documents/"},
  };
  for (const auto& C : Cases) {
    // Files from the previous row would otherwise decide this one.
    std::filesystem::remove_all(H + "/.config");
    std::filesystem::remove_all(H + "/cfg");
    const std::string ConfigHome = H + "/cfg";
    // Null unsets the variable, so a value from the environment of the test run cannot draw the
    // lookup away from ~/.config.
    const ScopedEnv Xdg("XDG_CONFIG_HOME", C.InConfigHome ? ConfigHome.c_str() : nullptr);
    // With XDG_CONFIG_HOME set, the file in ~/.config must be ignored; reading it would give the
    // Decoy folder.
    if (C.InConfigHome) Home.WriteFile(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Decoy\"\n");
    if (C.UserDirs) Home.WriteFile(C.InConfigHome ? "cfg/user-dirs.dirs" : ".config/user-dirs.dirs", C.UserDirs);
    EXPECT_EQ(KVMyDocPath(), Utf8ToW(C.Expected)) << (C.UserDirs ? C.UserDirs : "no file");
  }
}

TEST(PathHelpers, SplitNamesAtTheLastDelimiter) {
  // Only a dot after the last delimiter starts an extension: "/a.b/c" has none, so changing its
  // extension appends ".kvs". With several dots the last one counts, and "Numbered.style.kvs"
  // loses just ".kvs". Excluding the delimiter from "/" leaves an empty string.
  const struct {
    WString Actual, Expected;
  } Cases[] = {
      {WideExtractFilePath(u"/x/y.kvs"), u"/x/"},
      {WideExtractFilePath(u"y.kvs"), u""},
      {WideExtractFileName(u"/x/y.kvs"), u"y.kvs"},
      {WideExtractFileName(u"/x/"), u""},
      {WideExtractFileName(u"y"), u"y"},
      {WideExtractFileExt(u"/a.b/c"), u""},
      {WideExtractFileExt(u"/x/Numbered.style.kvs"), u".kvs"},
      {WideExtractFileExt(u""), u""},
      {WideChangeFileExt(u"/x/WordAddinConfig.dat", u".txt"), u"/x/WordAddinConfig.txt"},
      {WideChangeFileExt(u"/a.b/c", u".kvs"), u"/a.b/c.kvs"},
      {WideChangeFileExt(u"/x/a.dat", u""), u"/x/a"},
      {WideExtractFileNameNoExt(u"/x/Numbered.style.kvs"), u"Numbered.style"},
      {WideExcludeTrailingPathDelimiter(u"/x/"), u"/x"},
      {WideExcludeTrailingPathDelimiter(u"/x"), u"/x"},
      {WideExcludeTrailingPathDelimiter(u"/"), u""},
  };
  for (size_t I = 0; I < std::size(Cases); ++I) EXPECT_EQ(Cases[I].Actual, Cases[I].Expected) << "case " << I;
}

TEST_F(PathsTest, ExistenceFollowsLinksAndTellsFilesFromFolders) {
  const std::string H = Home.Path();
  Home.WriteFile("f.txt", "x");
  std::filesystem::create_directory(H + "/d");
  std::filesystem::create_symlink(H + "/f.txt", H + "/link-f");
  std::filesystem::create_symlink(H + "/d", H + "/link-d");
  // The target is never created, so the link itself exists but must count as neither file nor
  // folder.
  std::filesystem::create_symlink(H + "/gone", H + "/dangling");
  const struct {
    WString Path;
    bool File, Folder;
  } Cases[] = {
      {HomePath(Home, "f.txt"), true, false},
      {HomePath(Home, "d"), false, true},
      {HomePath(Home, "d/"), false, true},
      {HomePath(Home, "link-f"), true, false},
      {HomePath(Home, "link-d"), false, true},
      {HomePath(Home, "dangling"), false, false},
      {HomePath(Home, "missing"), false, false},
      // A NUL must not cut the path short to the existing "f.txt".
      {HomePath(Home, "f.txt") + WString(1, u'\0') + u"x", false, false},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(WideFileExists(C.Path), C.File) << WToUtf8(C.Path);
    EXPECT_EQ(WideDirectoryExists(C.Path), C.Folder) << WToUtf8(C.Path);
  }
}

TEST_F(PathsTest, ForceDirectoriesCreatesParentsFirst) {
  const WString Deep = HomePath(Home, "a/b/c/");
  EXPECT_TRUE(WideForceDirectories(Deep));
  for (const char* Folder : {"a", "a/b", "a/b/c"}) EXPECT_TRUE(WideDirectoryExists(HomePath(Home, Folder)));
  // A folder that is already there counts as success, and so does the root, which has no parent to
  // create.
  EXPECT_TRUE(WideForceDirectories(Deep));
  EXPECT_TRUE(WideForceDirectories(u"/"));

  Home.WriteFile("plain", "x");
  // A plain file stands where a parent folder is needed; this is reported as false, not raised.
  EXPECT_FALSE(WideForceDirectories(HomePath(Home, "plain/sub/")));
  // WideCreateDir makes a single level, and the parent "x" does not exist.
  EXPECT_FALSE(WideCreateDir(HomePath(Home, "x/y")));

  // An empty path and a relative name without a delimiter raise instead of returning false, with
  // the same message and code.
  for (const WString& Bad : {WString(), WString(u"zv-relative-missing-folder")}) {
    try {
      WideForceDirectories(Bad);
      ADD_FAILURE() << "no error for " << WToUtf8(Bad);
    } catch (const EInOutError& E) {
      EXPECT_EQ(E.Message(), u"Unable to create directory");
      EXPECT_EQ(E.ErrorCode(), 3);
    }
  }
}

TEST_F(PathsTest, LastWriteKeepsMilliseconds) {
  Home.WriteFile("f.txt", "x");
  tm Local{};
  Local.tm_year = 2024 - 1900;
  // Months count from 0 here, so 4 is May, while EncodeDateTime below takes 5.
  Local.tm_mon = 4;
  Local.tm_mday = 6;
  Local.tm_hour = 7;
  Local.tm_min = 8;
  Local.tm_sec = 9;
  // Lets mktime work out whether daylight saving applies, so the test holds in any time zone.
  Local.tm_isdst = -1;
  // The first entry is the access time and the second the write time. Of the 123456789
  // nanoseconds, 123 whole milliseconds are expected back.
  const timespec Times[2] = {{mktime(&Local), 123456789}, {mktime(&Local), 123456789}};
  ASSERT_EQ(utimensat(AT_FDCWD, (Home.Path() + "/f.txt").c_str(), Times, 0), 0);
  const TDateTime Expected = EncodeDateTime(2024, 5, 6, 7, 8, 9, 123);
  // Within half a millisecond: a whole-second time would be 123 ms off.
  EXPECT_NEAR(WideGetFileLastWrite(HomePath(Home, "f.txt")), Expected, 0.5 / kMSecsPerDay);
}

TEST_F(PathsTest, LastWriteOfWhatIsNotThereRaises) {
  // A path that is empty or blank, a missing folder and a missing file each have their own
  // message, so the folder has to be told apart from the file.
  const struct {
    WString Path;
    WString Message;
  } Cases[] = {
      {u"", u"Invalid characters in path"},
      {u"  ", u"Invalid characters in path"},
      {HomePath(Home, "no-folder/f.txt"), u"The specified path was not found"},
      {HomePath(Home, "missing.txt"), u"The specified file was not found"},
  };
  for (const auto& C : Cases) {
    try {
      WideGetFileLastWrite(C.Path);
      ADD_FAILURE() << "no error for " << WToUtf8(C.Path);
    } catch (const EInOutError& E) {
      EXPECT_EQ(E.Message(), C.Message) << WToUtf8(C.Path);
    }
  }
}

TEST_F(PathsTest, ListFilesTakesOnlyFilesOfTheFolderWithTheSuffix) {
  Home.WriteFile("s/a.kvs", "x");
  Home.WriteFile("s/b.kvs", "x");
  Home.WriteFile("s/c.kvs.bak", "x");
  Home.WriteFile("s/sub/d.kvs", "x");
  std::filesystem::create_directory(Home.Path() + "/s/dir.kvs");
  std::filesystem::create_symlink(Home.Path() + "/s/a.kvs", Home.Path() + "/s/link.kvs");
  std::vector<WString> Files = WideListFiles(HomePath(Home, "s/"), u".kvs");
  // Directory order is not defined, so the names are sorted before they are compared.
  std::sort(Files.begin(), Files.end());
  const std::vector<WString> Expected = {HomePath(Home, "s/a.kvs"), HomePath(Home, "s/b.kvs"),
                                         HomePath(Home, "s/link.kvs")};
  // Left out are "c.kvs.bak", where the suffix is not at the end, "d.kvs" in a subfolder, and
  // "dir.kvs", which is a folder. A link to a file is listed under its own name.
  EXPECT_EQ(Files, Expected);
  // The folder may be given with or without its trailing delimiter.
  EXPECT_EQ(WideListFiles(HomePath(Home, "s"), u".kvs").size(), 3u);
  EXPECT_TRUE(WideListFiles(HomePath(Home, "missing/"), u".kvs").empty());
}

}  // namespace
}  // namespace zv
