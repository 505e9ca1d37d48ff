// "--setup": the executable lays out the data root as its first start does and
// ends, without a display and without listening.

#include "app/host_process.h"
#include "core/files/file_io.h"
#include "core/runtime/text_conv.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

extern char** environ;

namespace zv::test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& File) {
  std::ifstream In(File, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

struct TRun {
  int Exit = -1;
  std::string Out, Err;
};

// The host executable with Args to its end (killed after 30 s), its output
// caught in files under OutDir. The child gets no display; Extra sets
// "NAME=value" settings in place of the test's own.
TRun RunHostExe(const std::vector<std::string>& Args, const std::string& OutDir,
                const std::vector<std::string>& Extra = {}) {
  const auto NameOf = [](const std::string& Entry) { return Entry.substr(0, Entry.find('=')); };
  std::vector<std::string> Dropped{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  for (const std::string& Entry : Extra) Dropped.push_back(NameOf(Entry));
  std::vector<std::string> Env;
  for (char** E = environ; *E != nullptr; ++E)
    if (std::find(Dropped.begin(), Dropped.end(), NameOf(*E)) == Dropped.end()) Env.push_back(*E);
  Env.insert(Env.end(), Extra.begin(), Extra.end());
  std::vector<std::string> Argv{ZV_HOST_EXE};
  Argv.insert(Argv.end(), Args.begin(), Args.end());
  const auto Pointers = [](std::vector<std::string>& Strings) {
    std::vector<char*> P;
    for (std::string& S : Strings) P.push_back(S.data());
    P.push_back(nullptr);
    return P;
  };
  std::vector<char*> ArgvP = Pointers(Argv), EnvP = Pointers(Env);
  const std::string OutFile = OutDir + "/setup.out", ErrFile = OutDir + "/setup.err";
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 1, OutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&Actions, 2, ErrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t Pid = -1;
  const int Spawned = posix_spawn(&Pid, ZV_HOST_EXE, &Actions, nullptr, ArgvP.data(), EnvP.data());
  posix_spawn_file_actions_destroy(&Actions);
  TRun Run;
  if (Spawned != 0) {
    Run.Err = std::string("cannot start the host: ") + std::strerror(Spawned);
    return Run;
  }
  const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int Status = 0;
  while (waitpid(Pid, &Status, WNOHANG) != Pid) {
    if (std::chrono::steady_clock::now() > End) {
      kill(Pid, SIGKILL);
      waitpid(Pid, &Status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Run.Exit = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  Run.Out = ReadAll(OutFile);
  Run.Err = ReadAll(ErrFile);
  return Run;
}

// Every file under Dir: its bytes, inode and change time, so a rewrite with
// the same bytes shows too.
using TSnapshot = std::map<std::string, std::tuple<std::string, ino_t, int64_t>>;
TSnapshot Snapshot(const std::string& Dir) {
  TSnapshot Files;
  for (const fs::directory_entry& Entry : fs::recursive_directory_iterator(Dir)) {
    if (!Entry.is_regular_file()) continue;
    struct stat Info {};
    stat(Entry.path().c_str(), &Info);
    Files[fs::relative(Entry.path(), Dir).string()] = {
        ReadAll(Entry.path()), Info.st_ino, int64_t{Info.st_ctim.tv_sec} * 1000000000 + Info.st_ctim.tv_nsec};
  }
  return Files;
}

class SetupCommandTest : public HomeTest {
 protected:
  void SetUp() override {
    // A new machine has no key; TempHome puts the test key back afterwards.
    unsetenv("ZV_CIPHER_KEY");
    DataRoot = Home.Path() + "/ZorvikWpsAddin/";
  }
  TRun RunSetup() { return RunHostExe({"--setup"}, Home.Path()); }

  std::string DataRoot;
};

TEST_F(SetupCommandTest, AnEmptyHomeGetsTheDataRootWithAPrivateKey) {
  const TRun Run = RunSetup();
  ASSERT_EQ(Run.Exit, 0) << Run.Err;
  const std::string Line = "The data root is set up: " + DataRoot + "\n";
  EXPECT_EQ(Run.Out.substr(Run.Out.size() - std::min(Run.Out.size(), Line.size())), Line) << Run.Out;

  ExpectFreshKey(DataRoot);
  for (const char* File : {"Config/UnicodeMap.dat", "Config/CasePref.dat", "locale/zh.txt", "Styles/Author-Date.kvs",
                           "Styles/Numbered.kvs", "Styles/Footnotes.kvs", "Styles/Numbered-Bilingual.kvs"})
    EXPECT_TRUE(fs::is_regular_file(DataRoot + File)) << File;
}

// An existing root keeps every file it has, the user's changes and its key
// included, and gets back only a shipped file it lost.
TEST_F(SetupCommandTest, AnExistingRootKeepsWhatItHas) {
  ASSERT_EQ(RunSetup().Exit, 0);
  const std::string Shipped = ReadAll(DataRoot + "Config/CasePref.dat");
  Home.WriteFile("ZorvikWpsAddin/locale/zh.txt", "the user's own texts\n");
  fs::remove(DataRoot + "Config/CasePref.dat");
  const TSnapshot Before = Snapshot(DataRoot);

  TRun Run = RunSetup();
  ASSERT_EQ(Run.Exit, 0) << Run.Err;
  TSnapshot After = Snapshot(DataRoot);
  ASSERT_EQ(After.count("Config/CasePref.dat"), 1u);
  EXPECT_EQ(std::get<0>(After["Config/CasePref.dat"]), Shipped);
  TSnapshot Kept = After;
  Kept.erase("Config/CasePref.dat");
  EXPECT_TRUE(Kept == Before) << "a file of the root was changed, or one was added";

  // A whole root: nothing at all changes.
  Run = RunSetup();
  ASSERT_EQ(Run.Exit, 0) << Run.Err;
  EXPECT_TRUE(Snapshot(DataRoot) == After);
}

TEST_F(SetupCommandTest, AHomeThatCannotHoldTheRootFailsNamingTheFile) {
  // Below a regular file nothing can be made, not even by root.
  Home.WriteFile("file", "");
  const std::string Unusable = Home.Path() + "/file/home";
  const TRun Run = RunHostExe({"--setup"}, Home.Path(), {"HOME=" + Unusable});
  EXPECT_EQ(Run.Exit, 1);
  EXPECT_NE(Run.Err.find(Unusable + "/ZorvikWpsAddin/"), std::string::npos) << Run.Err;
  EXPECT_EQ(Run.Out.find("set up"), std::string::npos) << Run.Out;
}

TEST_F(SetupCommandTest, TheUsageNamesTheSetUp) {
  struct Case {
    std::vector<std::string> Args;
    int Exit;
    bool OnOutput;  // else on the error output
  } Cases[] = {
      {{"--help"}, 0, true},
      {{"--setup", "--help"}, 2, false},
      {{"--unknown"}, 2, false},
  };
  for (const Case& C : Cases) {
    // The usage of a wrong call comes from the GUI application, which needs a platform.
    const TRun Run = RunHostExe(C.Args, Home.Path(), {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(Run.Exit, C.Exit) << C.Args[0];
    const std::string& Text = C.OnOutput ? Run.Out : Run.Err;
    EXPECT_NE(Text.find("usage: ZorvikWpsAddinHost"), std::string::npos) << C.Args[0] << ": " << Text;
    EXPECT_NE(Text.find("--setup"), std::string::npos) << C.Args[0];
  }
  EXPECT_FALSE(fs::exists(DataRoot)) << "a wrong call laid out the data root";
}

}  // namespace
}  // namespace zv::test
