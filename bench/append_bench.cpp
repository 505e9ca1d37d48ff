// Appending 4 Mi UTF-16 units in 8-unit pieces to the append buffer and to the
// byte stream, next to std::u16string::append: the costs should be of one order.

#include "core/containers/wide_string_buffer.h"
#include "core/files/fast_string_stream.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kUnits = 4 << 20;
constexpr char16_t kPiece[8] = {u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h'};

void WideStringBuffer(benchmark::State& State) {
  for (auto _ : State) {
    zv::TWideStringBuffer B;
    for (int I = 0; I < kUnits; I += 8) B.Add(kPiece, 8);
    benchmark::DoNotOptimize(B.Length());
  }
}
BENCHMARK(WideStringBuffer)->Unit(benchmark::kMillisecond);

void FastStringStream(benchmark::State& State) {
  for (auto _ : State) {
    zv::TFastStringStream S;
    for (int I = 0; I < kUnits; I += 8) S.Write(kPiece, sizeof kPiece);
    benchmark::DoNotOptimize(S.GetSize());
  }
}
BENCHMARK(FastStringStream)->Unit(benchmark::kMillisecond);

void StdU16StringAppend(benchmark::State& State) {
  for (auto _ : State) {
    std::u16string S;
    for (int I = 0; I < kUnits; I += 8) S.append(kPiece, 8);
    benchmark::DoNotOptimize(S.size());
  }
}
BENCHMARK(StdU16StringAppend)->Unit(benchmark::kMillisecond);

}  // namespace
