// The host's first start on a new machine: the executable alone, an empty
// HOME and no key configured.

#include "app/host_process.h"
#include "core/files/file_io.h"
#include "core/runtime/text_conv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zv::test {
namespace {

class FreshStartTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (HasFatalFailure()) return;
    // A new machine has no data root and no key.
    std::filesystem::remove_all(DataRoot);
    unsetenv("ZV_CIPHER_KEY");
  }
};

std::string ReadAll(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

TEST_F(FreshStartTest, LaysOutTheDataRootWithAPrivateKeyAndAnswers) {
  StartHost();
  ASSERT_EQ(RawHttp("GET", "/status").Status, 200);

  // The laid-out files open with the key of that file, as the next start reads them.
  ExpectFreshKey(DataRoot);
  for (const char* Style : {"Author-Date", "Numbered", "Footnotes", "Numbered-Bilingual"})
    EXPECT_TRUE(std::filesystem::is_regular_file(DataRoot + "Styles/" + Style + ".kvs")) << Style;
  // Without the add-in's system information the host speaks Chinese, from the laid-out language file.
  EXPECT_EQ(Client().Query("label", "ZV.Help"), "帮助");
  StopHost();
}

// Two hosts started at once on a new machine: each finds the data root
// complete (one serves the port, the other reports it taken and goes on).
TEST_F(FreshStartTest, TwoHostsStartedTogetherBothSetUpTheRoot) {
  for (int Trial = 0; Trial < 20; ++Trial) {
    SCOPED_TRACE(Trial);
    std::filesystem::remove_all(DataRoot);
    const std::string Logs[2] = {Home.Path() + "/a.log", Home.Path() + "/b.log"};
    std::optional<TChild> Hosts[2];
    for (int I = 0; I < 2; ++I) Hosts[I].emplace(ZV_HOST_EXE, std::vector<std::string>{}, Logs[I]);
    for (int I = 0; I < 2; ++I) {
      bool Started = false;
      for (int Wait = 0; Wait < 500 && !Started && Hosts[I]->Running(); ++Wait) {
        Started = ReadAll(Logs[I]).find("TFrmHost.StartHttpHost") != std::string::npos;
        if (!Started) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      EXPECT_TRUE(Started) << ReadAll(Logs[I]);
    }
    EXPECT_EQ(ReadAll(DataRoot + "cipher.key").size(), 33u);
    int Status = 0;
    for (int Wait = 0; Wait < 100 && (Status = RawHttp("GET", "/status").Status) != 200; ++Wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(Status, 200);
  }
}

// Under the usual umask other users could read what the host writes; its
// data root, the paste file and the settings' plain twin stay the user's own.
TEST_F(FreshStartTest, TheDataRootAndWhatTheHostWritesArePrivate) {
  const mode_t Mask = umask(022);
  StartWriter(ThreeRecords({0}));
  StartHost(R"({"dialogs": [{"form": "Format"}]})");
  umask(Mask);
  addin::TAddinClient C = Client();
  C.Click("ZV.InsertCitation");
  C.Click("ZV.FormatBibliography");
  StopHost();
  for (const char* File : {"temp.rtf", "Config/WordAddinConfig.txt", "cipher.key"}) {
    struct stat Info {};
    ASSERT_EQ(stat((DataRoot + File).c_str(), &Info), 0) << File;
    EXPECT_EQ(Info.st_mode & 0777, 0600u) << File;
  }
  struct stat Info {};
  ASSERT_EQ(stat(DataRoot.c_str(), &Info), 0);
  EXPECT_EQ(Info.st_mode & 0777, 0700u);
  for (const auto& E : std::filesystem::recursive_directory_iterator(DataRoot)) {
    ASSERT_EQ(stat(E.path().c_str(), &Info), 0);
    EXPECT_EQ(Info.st_mode & 0777, E.is_directory() ? 0700u : 0600u) << E.path();
  }
}

}  // namespace
}  // namespace zv::test
