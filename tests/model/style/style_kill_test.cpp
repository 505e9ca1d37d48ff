// Style saves killed at random moments by SIGKILL: the file on disk always
// loads and holds one whole save, the last completed one or the one under way.

#include "core/files/file_utils.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "model/style/style_config_file.h"
#include "sample_style.h"
#include "style_test_util.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace zv {
namespace {

constexpr int kKills = 300;
// A few saves fit in this time, so the kills fall anywhere in a save and between saves.
constexpr int kMaxLifeMicroseconds = 40000;
constexpr int kStartTimeoutMs = 20000;

// One run of the save-loop peer, its standard output on a pipe; killed and
// reaped at the end of its scope at the latest.
class TSaveLoop {
 public:
  TSaveLoop(const std::string& FileName, int32_t First) {
    int Pipe[2];
    if (::pipe2(Pipe, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
    std::string Program = ZV_SAVE_LOOP, File = FileName, FirstText = std::to_string(First);
    char* Args[] = {Program.data(), File.data(), FirstText.data(), nullptr};
    if (::posix_spawn(&FPid, Program.c_str(), &Actions, nullptr, Args, environ) != 0) FPid = -1;
    posix_spawn_file_actions_destroy(&Actions);
    ::close(Pipe[1]);
    FOutput = Pipe[0];
  }
  ~TSaveLoop() {
    Kill();
    if (FOutput >= 0) ::close(FOutput);
  }
  TSaveLoop(const TSaveLoop&) = delete;
  TSaveLoop& operator=(const TSaveLoop&) = delete;

  // Waits until the peer has built its style and is about to save.
  bool WaitReady() {
    while (FLines.empty() || FLines.front() != "ready") {
      pollfd Poll{FOutput, POLLIN, 0};
      if (FPid < 0 || ::poll(&Poll, 1, kStartTimeoutMs) <= 0 || !ReadSome()) return false;
    }
    return true;
  }

  // The number of the last save the peer reported complete before it died.
  std::optional<int32_t> KillAndLastSave() {
    Kill();
    while (ReadSome()) {
    }
    std::optional<int32_t> Last;
    for (const std::string& Line : FLines)
      if (int32_t N = 0; TryStrToInt(Utf8ToW(Line), N)) Last = N;
    return Last;
  }

 private:
  void Kill() {
    if (FPid <= 0) return;
    ::kill(FPid, SIGKILL);
    ::waitpid(FPid, nullptr, 0);
    FPid = -1;
  }
  // False at the end of the output.
  bool ReadSome() {
    char Buffer[4096];
    const ssize_t N = ::read(FOutput, Buffer, sizeof(Buffer));
    if (N <= 0) return false;
    FPending.append(Buffer, static_cast<size_t>(N));
    for (size_t End; (End = FPending.find('\n')) != std::string::npos; FPending.erase(0, End + 1))
      FLines.push_back(FPending.substr(0, End));
    return true;
  }

  pid_t FPid = -1;
  int FOutput = -1;
  std::string FPending;
  std::vector<std::string> FLines;
};

std::unique_ptr<TStyleConfigFile> SampleSave(int32_t N) {
  auto Style = Create<TStyleConfigFile>();
  sample::FillStyle(*Style, sample::kSmallStyle);
  sample::MarkSave(*Style, N);
  return Style;
}

class StyleKillTest : public test::HomeTest {};

TEST_F(StyleKillTest, AKilledSaveLeavesTheLastSaveOrTheOneUnderWay) {
  const std::string Folder = Home.Path() + "/Styles";
  ASSERT_EQ(::mkdir(Folder.c_str(), 0700), 0);
  const std::string FileName = Folder + "/Killed.kvs";
  SampleSave(0)->SaveToFile(Utf8ToW(FileName));
  // A save's definition depends on its number modulo 5 (sample::MarkSave).
  std::vector<WString> Defs;
  for (int32_t N = 0; N < 5; ++N) Defs.push_back(test::DefText(*SampleSave(N)));
  const unsigned Seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(Seed));
  std::mt19937 Random(Seed);
  std::uniform_int_distribution<int> Life(0, kMaxLifeMicroseconds);
  int32_t OnDisk = 0, First = 1;
  for (int Kill = 0; Kill < kKills; ++Kill) {
    TSaveLoop Loop(FileName, First);
    ASSERT_TRUE(Loop.WaitReady()) << "the save loop did not start";
    std::this_thread::sleep_for(std::chrono::microseconds(Life(Random)));
    const std::optional<int32_t> Last = Loop.KillAndLastSave();
    const int32_t Done = Last ? *Last : OnDisk, UnderWay = Last ? *Last + 1 : First;

    const auto Loaded = Create<TStyleConfigFile>();
    try {
      Loaded->LoadFromFile(Utf8ToW(FileName));
    } catch (const EKV& E) {
      FAIL() << "kill " << Kill << ": " << E.what();
    }
    const WString Title = Loaded->Title();
    const int32_t Found = Title == u"save " + IntToStr(Done)       ? Done
                          : Title == u"save " + IntToStr(UnderWay) ? UnderWay
                                                                   : -1;
    ASSERT_NE(Found, -1) << "kill " << Kill << ": " << WToUtf8(Title) << " after save " << Done;
    ASSERT_EQ(test::DefText(*Loaded), Defs[Found % 5]) << "kill " << Kill;
    OnDisk = Found;
    First = UnderWay + 1;
  }
  // The temporary files the kills left are never taken for styles.
  EXPECT_EQ(WideListFiles(Utf8ToW(Folder), u".kvs"), std::vector<WString>{Utf8ToW(FileName)});
}

}  // namespace
}  // namespace zv
