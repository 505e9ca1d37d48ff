// Saving and loading 200 style files of realistic size (two layers, eight
// templates per list, fonts and dependences) through the file cipher, and the
// cost of replacing files (with and without their syncs) next to writing them in place.

#include "core/files/file_cipher.h"
#include "core/files/file_utils.h"
#include "core/files/replacing_file.h"
#include "core/files/wide_file_stream.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "model/style/style_config_file.h"
#include "sample_style.h"
#include "support/test_env.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace zv;

constexpr int kStyles = 200;

// A folder of its own under a temporary HOME, and a key of the benchmark's own.
struct TBenchFolder {
  WString FileName(int I) const { return Utf8ToW(Home.Path()) + u"/Style" + IntToStr(I) + u".kvs"; }
  test::TempHome Home;
};

void BM_SaveStyleFiles(benchmark::State& State) {
  const TBenchFolder Folder;
  const auto Style = Create<TStyleConfigFile>();
  sample::FillStyle(*Style);
  for (auto _ : State)
    for (int I = 0; I < kStyles; ++I) Style->SaveToFile(Folder.FileName(I));
  State.SetItemsProcessed(State.iterations() * kStyles);
}

void BM_LoadStyleFiles(benchmark::State& State) {
  const TBenchFolder Folder;
  const auto Source = Create<TStyleConfigFile>();
  sample::FillStyle(*Source);
  for (int I = 0; I < kStyles; ++I) Source->SaveToFile(Folder.FileName(I));
  for (auto _ : State) {
    for (int I = 0; I < kStyles; ++I) {
      const auto Style = Create<TStyleConfigFile>();
      Style->LoadFromFile(Folder.FileName(I));
      benchmark::DoNotOptimize(Style->Layers.Count());
    }
  }
  State.SetItemsProcessed(State.iterations() * kStyles);
}

// How the enciphered bytes of one style reach its file; returns the syncs it made.
using TWriter = int (*)(const WString& FileName, const std::string& Data);

// The writer the replacing one took over from: over the old file from its first byte, then cut.
int WriteInPlace(const WString& FileName, const std::string& Data) {
  TWideFileStream File(FileName);
  File.WriteBuffer(Data.data(), Data.size());
  File.SetSize(static_cast<int64_t>(Data.size()));
  File.Close();
  return 0;
}

int ReplaceCounting(const WString& FileName, const std::string& Data, bool Sync) {
  int Syncs = 0;
  TReplaceCalls Calls;
  Calls.Sync = [&](int Handle) {
    ++Syncs;
    return Sync ? ::fsync(Handle) : 0;
  };
  ReplaceFile(FileName, Data, Calls);
  return Syncs;
}

// Everything of a replacement but the two syncs, which then cost the difference.
int ReplaceWithoutSync(const WString& FileName, const std::string& Data) {
  return ReplaceCounting(FileName, Data, false);
}

int Replace(const WString& FileName, const std::string& Data) { return ReplaceCounting(FileName, Data, true); }

// Each save as the style's own does it (its text, enciphered), through Writer.
void BM_SaveStylesThrough(benchmark::State& State, TWriter Writer, sample::TSampleSize Size) {
  const TBenchFolder Folder;
  const auto Style = Create<TStyleConfigFile>();
  sample::FillStyle(*Style, Size);
  int64_t Syncs = 0, Bytes = 0;
  for (auto _ : State)
    for (int I = 0; I < kStyles; ++I) {
      const WString FileName = Folder.FileName(I);
      const std::string Data = KVEncrypt(UTF8EncodeEx(Style->SaveToString(WideExtractFileNameNoExt(FileName))));
      Syncs += Writer(FileName, Data);
      Bytes += static_cast<int64_t>(Data.size());
    }
  const double Saves = static_cast<double>(State.iterations() * kStyles);
  State.counters["syncs_per_save"] = static_cast<double>(Syncs) / Saves;
  State.counters["bytes_per_save"] = static_cast<double>(Bytes) / Saves;
  State.SetItemsProcessed(State.iterations() * kStyles);
}

BENCHMARK(BM_SaveStyleFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStyleFiles)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveStylesThrough, in_place_40k, WriteInPlace, sample::kLargeStyle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveStylesThrough, replace_no_sync_40k, ReplaceWithoutSync, sample::kLargeStyle)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveStylesThrough, replace_40k, Replace, sample::kLargeStyle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveStylesThrough, in_place_19k, WriteInPlace, sample::kSmallStyle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveStylesThrough, replace_no_sync_19k, ReplaceWithoutSync, sample::kSmallStyle)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveStylesThrough, replace_19k, Replace, sample::kSmallStyle)->Unit(benchmark::kMillisecond);

}  // namespace
