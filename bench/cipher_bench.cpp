// Throughput of the file cipher over 1 MiB of bytes and a 1 MiB UTF-16 text.
// Every block goes through AES twice, so half of the library's ECB speed is the ceiling.

#include "core/files/file_cipher.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr size_t kMiB = 1 << 20;

// Overwrites a key already in the environment (setenv's last argument is 1), so each run uses the
// same one. It has to come before the first cipher call of a benchmark.
void UseBenchKey() { setenv("ZV_CIPHER_KEY", "00112233445566778899AABBCCDDEEFF", 1); }

std::string SampleBytes() {
  std::string S(kMiB, '\0');
  // The cast keeps the low byte. As 131 is odd, 256 consecutive bytes hold every byte value once,
  // starting 7, 138, 13 (269 - 256).
  for (size_t I = 0; I < S.size(); ++I) S[I] = static_cast<char>(I * 131 + 7);
  return S;
}

zv::WString SampleText() {
  zv::WString S(kMiB / 2, u'\0');
  // Every seventh unit is moved out of ASCII: unit 0 is 0x4E61, unit 1 a plain 'b', unit 7 is
  // 0x4E68.
  for (size_t I = 0; I < S.size(); ++I) S[I] = static_cast<char16_t>(u'a' + I % 26 + (I % 7 == 0 ? 0x4E00 : 0));
  return S;
}

void BM_EncipherBytes(benchmark::State& State) {
  UseBenchKey();
  const std::string Data = SampleBytes();
  for (auto _ : State) benchmark::DoNotOptimize(zv::KVEncrypt(Data));
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Data.size()));
}

void BM_DecipherBytes(benchmark::State& State) {
  UseBenchKey();
  // Enciphered once before the loop, so only KVDecrypt is timed. The rate counts enciphered bytes,
  // the input of the call.
  const std::string Enciphered = zv::KVEncrypt(SampleBytes());
  for (auto _ : State) benchmark::DoNotOptimize(zv::KVDecrypt(Enciphered));
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Enciphered.size()));
}

void BM_EncipherText(benchmark::State& State) {
  UseBenchKey();
  const zv::WString Text = SampleText();
  for (auto _ : State) benchmark::DoNotOptimize(zv::KVEncrypt(zv::WStringView(Text)));
  // Units are two bytes wide, hence the factor 2.
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text.size() * 2));
}

void BM_DecipherText(benchmark::State& State) {
  UseBenchKey();
  const zv::WString Enciphered = zv::KVEncrypt(zv::WStringView(SampleText()));
  for (auto _ : State) benchmark::DoNotOptimize(zv::KVDecrypt(Enciphered.data(), Enciphered.size()));
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Enciphered.size() * 2));
}

BENCHMARK(BM_EncipherBytes);
BENCHMARK(BM_DecipherBytes);
BENCHMARK(BM_EncipherText);
BENCHMARK(BM_DecipherText);

}  // namespace
