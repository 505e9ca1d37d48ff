// The merge sort against std::stable_sort and the case-insensitive string map
// against std::unordered_map with folded keys, on 100,000 items each.

#include "core/containers/hash_map.h"
#include "core/containers/m3_array.h"
#include "core/runtime/text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kItems = 100000;

// Built on the first call and then shared, so both sorts start from the same keys. The fixed seed
// repeats them on every run.
const std::vector<int>& Keys() {
  static const std::vector<int> K = [] {
    std::mt19937 Gen(42);
    std::vector<int> V(kItems);
    // 100,000 draws from 50,000 values must contain equal keys, so stability matters to the sorts.
    for (int& X : V) X = static_cast<int>(Gen() % 50000);
    return V;
  }();
  return K;
}

// Both sorts get the same comparison as an inlinable callable.
constexpr auto CompareInts = [](void* P1, void* P2) {
  const int A = *static_cast<int*>(P1), B = *static_cast<int*>(P2);
  // Gives -1, 0 or 1 without the overflow a plain subtraction could have: 3 against 5 is 0 - 1 =
  // -1.
  return (A > B) - (A < B);
};

void MergeSortM3Array(benchmark::State& State) {
  // A copy, as the array takes non-const pointers. Sorting moves only the pointers, so Data keeps
  // its order and every iteration starts unsorted.
  std::vector<int> Data = Keys();
  for (auto _ : State) {
    zv::TM3Array A;
    A.SetCount(kItems);
    for (int I = 0; I < kItems; ++I) A.Put(I, &Data[I]);
    A.MergeSort(CompareInts);
    benchmark::DoNotOptimize(A.Get(0));
  }
}
BENCHMARK(MergeSortM3Array)->Unit(benchmark::kMillisecond);

void StdStableSort(benchmark::State& State) {
  std::vector<int> Data = Keys();
  for (auto _ : State) {
    std::vector<void*> V(kItems);
    for (int I = 0; I < kItems; ++I) V[I] = &Data[I];
    // std::stable_sort wants a strict "less than", so equal keys must give false.
    std::stable_sort(V.begin(), V.end(), [](void* A, void* B) { return CompareInts(A, B) < 0; });
    benchmark::DoNotOptimize(V[0]);
  }
}
BENCHMARK(StdStableSort)->Unit(benchmark::kMillisecond);

const std::vector<zv::WString>& Names() {
  static const std::vector<zv::WString> N = [] {
    std::vector<zv::WString> V;
    // The number makes each name distinct, and the endings alternate in case: 0 ends in "series
    // b", 1 in "Series A".
    for (int I = 0; I < kItems; ++I)
      V.push_back(u"Journal of Applied Studies " + zv::IntToStr(I) + (I % 2 ? u" Series A" : u" series b"));
    return V;
  }();
  return N;
}

const std::vector<zv::WString>& Probes() {
  static const std::vector<zv::WString> P = [] {
    std::vector<zv::WString> V;
    // Upper case makes every probe differ from its stored name, so a lookup succeeds only if case
    // is ignored.
    for (const zv::WString& S : Names()) V.push_back(zv::AsciiUpperCase(S));
    return V;
  }();
  return P;
}

void CaseInsensitiveHashMap(benchmark::State& State) {
  const auto& N = Names();
  const auto& P = Probes();
  for (auto _ : State) {
    // Built anew in each iteration, so the time covers filling the map as well as searching it.
    zv::THashMapIWStr M(21504);
    for (int I = 0; I < kItems; ++I) M.Add(N[I], nullptr);
    int Found = 0;
    void* Data;
    for (int I = 0; I < kItems; ++I) Found += M.Find(P[I], Data);
    benchmark::DoNotOptimize(Found);
  }
}
BENCHMARK(CaseInsensitiveHashMap)->Unit(benchmark::kMillisecond);

void StdUnorderedMapFolded(benchmark::State& State) {
  const auto& N = Names();
  const auto& P = Probes();
  for (auto _ : State) {
    std::unordered_map<zv::WString, void*> M;
    // Folding is done here and again for each probe, inside the timed loop, since this map
    // compares exactly.
    for (int I = 0; I < kItems; ++I) M[zv::WideCaseFold(N[I])] = nullptr;
    int Found = 0;
    for (int I = 0; I < kItems; ++I) Found += M.count(zv::WideCaseFold(P[I])) != 0;
    benchmark::DoNotOptimize(Found);
  }
}
BENCHMARK(StdUnorderedMapFolded)->Unit(benchmark::kMillisecond);

}  // namespace
