// The host's first start as a user waits for it: the executable starts on a
// new HOME without a configured key, lays out the data root and listens;
// timed up to its first "/status" answer. It should take well under a second.

#include "support/raw_http.h"
#include "support/test_env.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

extern char** environ;

namespace {

constexpr uint16_t kHostPort = 7799;

// The host with its output discarded; -1 when it cannot be started.
pid_t StartHost() {
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
  char Program[] = ZV_HOST_EXE;
  char* Argv[] = {Program, nullptr};
  pid_t Pid = -1;
  if (posix_spawn(&Pid, Program, &Actions, nullptr, Argv, environ) != 0) Pid = -1;
  posix_spawn_file_actions_destroy(&Actions);
  return Pid;
}

bool Ended(pid_t Pid) {
  return waitpid(Pid, nullptr, WNOHANG) == Pid;
}

void HostStartToStatus(benchmark::State& State) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  for (auto _ : State) {
    State.PauseTiming();
    // Else the first answer would be that program's.
    if (zv::test::RawHttp(kHostPort, "GET", "/status").Status != 0)
      return State.SkipWithError("another program listens on port 7799");
    auto Home = std::make_unique<zv::test::TempHome>();
    unsetenv("ZV_CIPHER_KEY");
    State.ResumeTiming();
    const pid_t Host = StartHost();
    if (Host < 0) return State.SkipWithError("the host cannot be started");
    const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (zv::test::RawHttp(kHostPort, "GET", "/status").Status != 200) {
      if (Ended(Host)) return State.SkipWithError("the host ended at its start");
      if (std::chrono::steady_clock::now() > GiveUp) {
        kill(Host, SIGKILL);
        waitpid(Host, nullptr, 0);
        return State.SkipWithError("the host did not answer within 10 s");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    State.PauseTiming();
    if (zv::test::RawHttp(kHostPort, "GET", "/close").Status != 200) kill(Host, SIGKILL);
    waitpid(Host, nullptr, 0);
    Home.reset();
    State.ResumeTiming();
  }
}
BENCHMARK(HostStartToStatus)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
