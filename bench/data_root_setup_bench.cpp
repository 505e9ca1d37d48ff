// The set-up of a fresh data root from the shipped sources beside the
// program: a new key, every shipped file enciphered or copied, the pinyin map
// included. A user waits for it at the host's first start: it should take
// well under a second.

#include "host/setup/data_root_setup.h"
#include "support/test_env.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

void FreshDataRoot(benchmark::State& State) {
  const zv::WString Shipped = zv::ShippedDataDir();
  for (auto _ : State) {
    State.PauseTiming();
    auto Home = std::make_unique<zv::test::TempHome>();
    unsetenv("ZV_CIPHER_KEY");
    State.ResumeTiming();
    zv::SetupDataRoot(Shipped);
    State.PauseTiming();
    Home.reset();
    State.ResumeTiming();
  }
}
BENCHMARK(FreshDataRoot)->Unit(benchmark::kMillisecond);

}  // namespace
