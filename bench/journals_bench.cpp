// A journal list of 30,000 journals: loading it (enciphered file, and the text
// alone), and 100,000 look-ups by any name next to std::unordered_map over
// case-folded keys.

#include "core/files/file_io.h"
#include "core/runtime/text.h"
#include "format/journals/journal_manager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unordered_map>
#include <vector>

namespace {

// Four timed functions share lazily built fixtures: ListText makes the synthetic list, ListFile
// writes it to disk and Probes derives the queries from the same name helpers. The two load
// functions fill a new manager in each pass, while the two look-up functions fill one beforehand
// and time only the queries. The map variant takes its keys from a loaded manager, so both
// look-ups answer for the same journals.
constexpr int kJournals = 30000;
constexpr int kLookUps = 100000;

zv::WString FullName(int I) { return u"Journal of Applied Studies " + zv::IntToStr(I) + u" Series A"; }
zv::WString Abbrev(int I) { return u"J Appl Stud " + zv::IntToStr(I) + u" A"; }

const zv::WString& ListText() {
  static const zv::WString Text = [] {
    zv::WString T;
    // Each row has ten tab-separated columns, two of them blank, and ends in CRLF. Only the first
    // two vary: row 7 starts with "Journal of Applied Studies 7 Series A" and "J Appl Stud 7 A".
    for (int I = 0; I < kJournals; ++I)
      T += FullName(I) + u"\t" + Abbrev(I) + u"\tJ. Appl. Stud.\t\tScience\t\t1.5\tSCI\t1234-5678\t\u5E94\u7528\r\n";
    return T;
  }();
  return Text;
}

// Full names and abbreviations in another letter case, a tenth unknown.
const std::vector<zv::WString>& Probes() {
  static const std::vector<zv::WString> P = [] {
    std::vector<zv::WString> V;
    for (int I = 0; I < kLookUps; ++I) {
      // 7919 shares no factor with 30,000, so J scatters over the list and reaches every journal
      // before repeating: I = 1 gives 7919, I = 4 gives 1676. The largest product, 99,999 * 7919,
      // still fits a 32-bit int.
      const int J = (I * 7919) % kJournals;
      // The unknown test comes first and hits only odd I, which leaves 50,000 abbreviations,
      // 40,000 full names and 10,000 unknown names.
      V.push_back(I % 10 == 9 ? u"Unknown " + zv::IntToStr(I)
                              : zv::AsciiUpperCase(I % 2 ? FullName(J) : Abbrev(J)));
    }
    return V;
  }();
  return P;
}

// A list file in a temporary data root, enciphered with a bench key.
zv::WString ListFile() {
  static const zv::WString File = [] {
    const std::filesystem::path Home = std::filesystem::temp_directory_path() / "zv-bench-journals";
    std::filesystem::create_directories(Home);
    // Both variables stay changed for the rest of the process, so the write below and the later
    // loads run under the same settings.
    setenv("HOME", Home.c_str(), 1);
    setenv("ZV_CIPHER_KEY", "00112233445566778899AABBCCDDEEFF", 1);
    const zv::WString Name = zv::WString(Home.u16string()) + u"/JournalListNew.dat";
    zv::KVStrToFile8(Name, ListText(), true);
    return Name;
  }();
  return File;
}

void JournalListLoadFile(benchmark::State& State) {
  // Fetched before the loop, so that writing the file is not timed.
  const zv::WString File = ListFile();
  for (auto _ : State) {
    zv::TJournalManager M;
    M.LoadFromFile(File);
    benchmark::DoNotOptimize(M.Count());
  }
}
BENCHMARK(JournalListLoadFile)->Unit(benchmark::kMillisecond);

void JournalListLoadText(benchmark::State& State) {
  for (auto _ : State) {
    zv::TJournalManager M;
    M.LoadFromString(ListText());
    benchmark::DoNotOptimize(M.Count());
  }
}
BENCHMARK(JournalListLoadText)->Unit(benchmark::kMillisecond);

void JournalLookUps(benchmark::State& State) {
  zv::TJournalManager M;
  M.LoadFromString(ListText());
  for (auto _ : State) {
    int Found = 0;
    for (const zv::WString& P : Probes()) Found += !M.GetJournalByAnyName(P).FullName().empty();
    benchmark::DoNotOptimize(Found);
  }
}
BENCHMARK(JournalLookUps)->Unit(benchmark::kMillisecond);

void StdUnorderedMapLookUps(benchmark::State& State) {
  zv::TJournalManager M;
  M.LoadFromString(ListText());
  // The maps hold addresses of the manager's items, so M must stay loaded and unchanged while they
  // are in use. On a duplicate key, Full keeps the first journal and Abbr the last.
  std::unordered_map<zv::WString, const zv::TJournalItem*> Full, Abbr;
  for (int I = 0; I < M.Count(); ++I) {
    const zv::TJournalItem& J = M.GetJournalFromIndex(I);
    Full.emplace(zv::WideCaseFold(J.FullName()), &J);
    for (int K = 1; K <= 3; ++K)
      if (!J.Abbrev(K).empty()) Abbr[zv::WideCaseFold(J.Abbrev(K))] = &J;
  }
  for (auto _ : State) {
    int Found = 0;
    for (const zv::WString& P : Probes()) {
      // Folding the probe is part of the timed cost of a look-up. A full name found in Full skips
      // the second map; abbreviations and unknown names search both.
      const zv::WString Key = zv::WideCaseFold(P);
      Found += Full.count(Key) != 0 || Abbr.count(Key) != 0;
    }
    benchmark::DoNotOptimize(Found);
  }
}
BENCHMARK(StdUnorderedMapLookUps)->Unit(benchmark::kMillisecond);

}  // namespace
