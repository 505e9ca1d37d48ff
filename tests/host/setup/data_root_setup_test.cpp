/*
 * Lays out data roots from the shipped sources in the test's home and checks what ends up there.
 * The cases cover a fresh root, an existing one, two processes at once, and sources or targets
 * that fail. Whether ZV_CIPHER_KEY is set decides where the key comes from, so several tests unset
 * it before the set-up. Later checks read the files back through the system's own readers, which
 * depend on that same key.
 */
#include "host/setup/data_root_setup.h"

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/runtime/text_conv.h"
#include "core/runtime/two_phase.h"
#include "format/names/pinyin.h"
#include "model/meta/meta_data_mgr.h"
#include "model/style/style_config_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace zv {
namespace {

namespace fs = std::filesystem;

// Relative paths are appended directly, here and to the macro itself, so the directory has to end
// with a slash.
const WString kShipped = Utf8ToW(ZV_SHIPPED_DATA_DIR);

std::string ShippedBytes(const WString& RelativePath) {
  std::string Bytes;
  EXPECT_TRUE(KVFileToStr(kShipped + RelativePath, Bytes, false)) << WToUtf8(RelativePath);
  return Bytes;
}

// What a data root holds, file by file, as raw bytes.
std::map<std::string, std::string> Snapshot(const std::string& Root) {
  // Keyed by the path relative to the root, so two snapshots compare with ==. Folders are skipped,
  // so an added empty folder would not show.
  std::map<std::string, std::string> Files;
  for (const fs::directory_entry& E : fs::recursive_directory_iterator(Root)) {
    if (!E.is_regular_file()) continue;
    std::string Bytes;
    KVFileToStr(Utf8ToW(E.path().string()), Bytes, false);
    Files[fs::relative(E.path(), Root).string()] = Bytes;
  }
  return Files;
}

// Returns a fixed text when nothing is raised, so a search for a path or setting name in the
// result fails then too. Exceptions of other types pass through to the test.
std::string SetupFailure(const WString& ShippedDir) {
  try {
    SetupDataRoot(ShippedDir);
  } catch (const EDataRootSetupError& E) {
    return WToUtf8(E.Message());
  }
  return "no failure";
}

class DataRootSetupTest : public test::HomeTest {
 protected:
  void TearDown() override {
    ResetPinyinTranslator();
    ResetMetaDataMgr();
  }
  std::string Root() const { return Home.Path() + "/ZorvikWpsAddin/"; }

  // Every shipped file is there and reads as the system reads it, with the configured key.
  void ExpectLaidOut() const {
    // These files are read with the key and must then equal the plain shipped text, which also
    // proves that the key in use fits them.
    for (const char16_t* Name : {u"Config/FieldDefsSys.dat", u"Config/SysConfig.dat", u"Config/TranslatedZVFields.dat",
                                 u"Config/TranslatedZVTemplate.dat", u"Config/UnicodeMap.dat"}) {
      WString Text;
      // A failed ASSERT leaves this helper but not the test that called it.
      ASSERT_TRUE(KVFileToStr8(KVAppDataPath() + Name, Text, true)) << WToUtf8(Name);
      EXPECT_EQ(WToUtf8(Text), ShippedBytes(Name)) << WToUtf8(Name);
    }
    // These are laid out byte for byte, so they are compared without the key.
    for (const char* Name : {"Config/NameTitleList.dat", "Config/NameParticleList.dat", "Config/CasePref.dat",
                             "locale/en.txt", "locale/zh.txt"})
      EXPECT_EQ(Home.ReadFile("ZorvikWpsAddin/" + std::string(Name)), ShippedBytes(Utf8ToW(Name))) << Name;
    for (const char16_t* Name : {u"Author-Date", u"Numbered", u"Footnotes", u"Numbered-Bilingual"}) {
      const auto Style = Create<TStyleConfigFile>();
      Style->LoadFromFile(KVAppDataPath() + u"Styles/" + Name + u".kvs");
      EXPECT_EQ(Style->Name(), Name);
    }
    EXPECT_EQ(PinyinTranslator().GetCharPinyin(u'张', true), u"Zhang");
  }
};

TEST_F(DataRootSetupTest, AFreshRootGetsEveryShippedFileAndAPrivateKeyOfItsOwn) {
  for (const bool RootFolderExists : {false, true}) {
    SCOPED_TRACE(RootFolderExists ? "empty root folder" : "no root folder");
    fs::remove_all(Root());
    if (RootFolderExists) fs::create_directory(Root());
    // Without the setting, the set-up of a fresh root has to make a key and store it in
    // cipher.key.
    unsetenv("ZV_CIPHER_KEY");
    testing::internal::CaptureStdout();
    SetupDataRoot(kShipped);
    const std::string Log = testing::internal::GetCapturedStdout();

    struct stat Info {};
    ASSERT_EQ(stat((Root() + "cipher.key").c_str(), &Info), 0);
    EXPECT_EQ(Info.st_mode & 0777, 0600u);
    const std::string Key = Home.ReadFile("ZorvikWpsAddin/cipher.key");
    ASSERT_EQ(Key.size(), 33u);
    // The key is 32 lower-case hex digits followed by one other character, which makes the 33
    // bytes above. The digits must not appear in the standard output.
    EXPECT_EQ(Key.find_first_not_of("0123456789abcdef"), 32u);
    EXPECT_EQ(Log.find(Key.substr(0, 32)), std::string::npos);
    // The translator may still hold the map from the previous round; after the reset it has to
    // read the new root with its new key.
    ResetPinyinTranslator();
    ExpectLaidOut();
  }
}

// Two hosts starting at once on a new machine: both find the root complete
// and readable with the one key that was written.
TEST_F(DataRootSetupTest, TwoSetUpsAtOnceBothFindTheRootComplete) {
  unsetenv("ZV_CIPHER_KEY");
  for (int Trial = 0; Trial < 20; ++Trial) {
    SCOPED_TRACE(Trial);
    fs::remove_all(Root());
    // The pipe is the starting gate: both children block reading it until the parent has forked
    // them and writes, so their set-ups overlap as far as possible.
    int Start[2];
    ASSERT_EQ(pipe(Start), 0);
    pid_t Children[2];
    for (pid_t& Child : Children) {
      Child = fork();
      // The parent goes on to the next fork, while the child runs the rest of the body. The child
      // has to leave through _exit, or it would go on with the parent's loop and the remaining
      // tests.
      if (Child != 0) continue;
      char Go;
      ::close(Start[1]);
      if (::read(Start[0], &Go, 1) != 1) _exit(3);
      try {
        testing::internal::CaptureStdout();
        SetupDataRoot(kShipped);
        WString Text;
        // Exit code 0 means this child could read an encrypted file and saw a style, 1 that
        // something was absent or wrong, 2 an exception, and 3 that the start signal did not come.
        _exit(KVFileToStr8(KVAppDataPath() + u"Config/FieldDefsSys.dat", Text, true) &&
                      WToUtf8(Text) == ShippedBytes(u"Config/FieldDefsSys.dat") &&
                      fs::exists(Root() + "Styles/Numbered-Bilingual.kvs")
                  ? 0
                  : 1);
      } catch (...) {
        _exit(2);
      }
    }
    ::close(Start[0]);
    // One byte for each child.
    ASSERT_EQ(::write(Start[1], "gg", 2), 2);
    ::close(Start[1]);
    for (const pid_t Child : Children) {
      int Status = -1;
      ASSERT_EQ(waitpid(Child, &Status, 0), Child);
      EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Status;
    }
    EXPECT_EQ(Home.ReadFile("ZorvikWpsAddin/cipher.key").size(), 33u);
  }
}

// The root and every folder made in it are private, and so is every file laid out.
TEST_F(DataRootSetupTest, TheRootIsPrivateToTheUser) {
  fs::remove_all(Root());
  unsetenv("ZV_CIPHER_KEY");
  // With this mask, folders and files made with the usual default modes would come out as 0755 and
  // 0644, so the check shows that the set-up restricts them itself. The mask belongs to the whole
  // process and is put back afterwards.
  const mode_t Mask = umask(022);
  SetupDataRoot(kShipped);
  umask(Mask);
  struct stat Info {};
  ASSERT_EQ(stat(Root().c_str(), &Info), 0);
  EXPECT_EQ(Info.st_mode & 0777, 0700u);
  int Files = 0;
  for (const fs::directory_entry& E : fs::recursive_directory_iterator(Root())) {
    ASSERT_EQ(stat(E.path().c_str(), &Info), 0);
    EXPECT_EQ(Info.st_mode & 0777, E.is_directory() ? 0700u : 0600u) << E.path();
    // Counting the files keeps the loop from passing on a root that holds almost nothing.
    Files += E.is_regular_file();
  }
  EXPECT_GT(Files, 10);
}

TEST_F(DataRootSetupTest, AFreshRootUsesTheKeyOfTheSettingWithoutAKeyFile) {
  SetupDataRoot(kShipped);
  EXPECT_FALSE(fs::exists(Root() + "cipher.key"));
  ExpectLaidOut();
}

TEST_F(DataRootSetupTest, AnExistingRootKeepsItsFilesAndGetsOnlyWhatItLacks) {
  // Neither text matches the shipped file, and the second is not even a style, so any overwriting
  // or repair would show.
  Home.WriteFile("ZorvikWpsAddin/Config/CasePref.dat", "mine\n");
  Home.WriteFile("ZorvikWpsAddin/Styles/Numbered.kvs", "not a style\n");
  SetupDataRoot(kShipped);
  EXPECT_EQ(Home.ReadFile("ZorvikWpsAddin/Config/CasePref.dat"), "mine\n");
  EXPECT_EQ(Home.ReadFile("ZorvikWpsAddin/Styles/Numbered.kvs"), "not a style\n");
  EXPECT_FALSE(fs::exists(Root() + "cipher.key"));
  EXPECT_EQ(Home.ReadFile("ZorvikWpsAddin/locale/zh.txt"), ShippedBytes(u"locale/zh.txt"));

  // A second set-up finds everything in place and changes nothing.
  const auto Before = Snapshot(Root());
  SetupDataRoot(kShipped);
  EXPECT_EQ(Snapshot(Root()), Before);
}

TEST_F(DataRootSetupTest, FailuresNameTheSettingOrTheFileAndLeaveTheRootAsItWas) {
  // An existing root without a key: a new one would make its files unreadable.
  Home.WriteFile("ZorvikWpsAddin/Config/CasePref.dat", "mine\n");
  unsetenv("ZV_CIPHER_KEY");
  const auto Before = Snapshot(Root());
  EXPECT_NE(SetupFailure(kShipped).find("ZV_CIPHER_KEY"), std::string::npos);
  EXPECT_EQ(Snapshot(Root()), Before);

  // Sources without the pinyin map: found before a fresh root is made.
  fs::remove_all(Root());
  // Works on a copy of the sources, so that files can be removed and broken without touching the
  // shipped ones.
  const std::string Shipped = Home.Path() + "/shipped/";
  fs::copy(ZV_SHIPPED_DATA_DIR, Shipped, fs::copy_options::recursive);
  fs::remove(Shipped + "Config/UnicodeMap.dat");
  EXPECT_NE(SetupFailure(Utf8ToW(Shipped)).find(Shipped + "Config/UnicodeMap.dat"), std::string::npos);
  EXPECT_FALSE(fs::exists(Root()));

  // A broken style source, and a target that cannot be written.
  fs::copy_file(ZV_SHIPPED_DATA_DIR "Config/UnicodeMap.dat", Shipped + "Config/UnicodeMap.dat");
  // The Style element is not closed, so this source cannot be parsed. The message is expected to
  // name the target in the root, not the source.
  Home.WriteFile("shipped/Styles/Broken.kvs", "<Style><Desc/>");
  EXPECT_NE(SetupFailure(Utf8ToW(Shipped)).find(Root() + "Styles/Broken.kvs"), std::string::npos);
  fs::remove(Shipped + "Styles/Broken.kvs");
  fs::remove(Root() + "Config/SysConfig.dat");
  // A folder that is not empty now stands where the file belongs, so the file can be neither
  // opened for writing nor moved into place. The file had to be removed first for the folder to
  // take its name.
  fs::create_directories(Root() + "Config/SysConfig.dat/in the way");
  EXPECT_NE(SetupFailure(Utf8ToW(Shipped)).find(Root() + "Config/SysConfig.dat"), std::string::npos);
}

TEST_F(DataRootSetupTest, TheShippedSourcesAreFoundAboveTheExecutable) {
  // Both sides are made canonical, since the path found from the executable may contain links or
  // ".." parts.
  EXPECT_EQ(fs::canonical(WToUtf8(ShippedDataDir())), fs::canonical(ZV_SHIPPED_DATA_DIR));
}

}  // namespace
}  // namespace zv
