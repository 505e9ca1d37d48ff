// Every kind of data-file save replaces the file whole: a reader that opened
// the old file before the save reads all of it, never a mix.

#include "core/files/file_io.h"
#include "core/files/fix_rec_sort.h"
#include "core/files/paths.h"
#include "core/files/text_encoding.h"
#include "core/files/wide_file_stream.h"
#include "core/files/wide_ini.h"
#include "core/protocol/pub_utils.h"
#include "core/runtime/text_conv.h"
#include "model/settings/addin_config.h"
#include "model/style/style_config_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace zv {
namespace {

class WholeFileSavesTest : public test::HomeTest {
 protected:
  // The settings are reached through a global accessor, so they are reset on both sides of a case:
  // each case has its own HOME, which is removed at the end.
  void SetUp() override {
    Home.MakeDataRoot();
    ResetConfigAddinUser();
  }
  void TearDown() override { ResetConfigAddinUser(); }
};

TEST_F(WholeFileSavesTest, ASaveNeverWritesOverTheFileAReaderHasOpen) {
  const struct {
    const char* Site;
    std::string File;  // under the data root
    // Must write exactly the file named in File. The two settings rows share one call because a
    // single save produces both files, and each row watches one of them.
    std::function<void()> Save;
  } Cases[] = {
      {"paste file", "temp.rtf", [] { RTFToClipboard("{\\rtf1 pasted}"); }},
      {"user settings", "Config/WordAddinConfig.dat", [] { TKVConfigAddinUser().Save(); }},
      {"plain twin of the user settings", "Config/WordAddinConfig.txt", [] { TKVConfigAddinUser().Save(); }},
      {"INI file", "Config/list.ini",
       [] {
         TWideMemIniFile Ini(ConfigPath() + u"list.ini");
         Ini.WriteString(u"S", u"k", u"v");
         Ini.UpdateFile();
       }},
      {"text in a chosen encoding", "Config/terms.dat",
       [] { KVStrToFileWWithEncodingType(ConfigPath() + u"terms.dat", fetUnicode, u"a\nb\n", true); }},
      {"sorted records", "Config/sorted.dat",
       [] {
         // "dcba" is four records of one byte each; records.dat is only the input, and the sorted
         // output is the file being watched.
         KVStrToFile(ConfigPath() + u"records.dat", "dcba", false);
         TFixRecSort(1).Start(ConfigPath() + u"records.dat", ConfigPath() + u"sorted.dat", [](void* A, void* B) {
           return std::memcmp(A, B, 1);
         });
       }},
      {"style", "Style.kvs", [] { Create<TStyleConfigFile>()->SaveToFile(KVAppDataPath() + u"Style.kvs"); }},
  };
  const std::string Old(3 * 4096, 'o');
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Site);
    const std::string Relative = "ZorvikWpsAddin/" + C.File;
    Home.WriteFile(Relative, Old);
    // The order matters: the reader opens the old file before the save and reads only after it, so
    // an overwrite in place would show up in Seen.
    TWideFileStream Reader(Utf8ToW(Home.Path() + "/" + Relative), fmOpenRead);
    C.Save();
    std::string Seen(Old.size(), '\0');
    Reader.ReadBuffer(Seen.data(), Seen.size());
    EXPECT_EQ(Seen, Old);
    // Without this check, a save that wrote nothing, or wrote elsewhere, would pass the previous
    // one.
    EXPECT_NE(Home.ReadFile(Relative), Old);
  }
  // Runs after all the saves, so a temporary file left behind by one of them is caught here.
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(Home.Path()))
    EXPECT_EQ(Entry.path().filename().string().find(".zvtmp-"), std::string::npos) << Entry.path();
}

}  // namespace
}  // namespace zv
