// Bibliographies of the first 1,000 and 3,000 references of a synthetic
// thesis, numbered and author-date, into RTF, next to pandoc's citeproc
// writing the same references as a bibliography (every item cited through
// "nocite: @*") in the same run; and the part of a list that the entries'
// author-name preparation takes, next to preparing every name before each entry.
//
// The references come from `gen_thesis.py 3000 6000 DIR` (refs.json); DIR is
// given by the environment variable ZV_THESIS_DIR. pandoc comes from Debian's
// package; its benchmark is skipped without it.

#include "core/runtime/text.h"
#include "format/formatters/endnote_formater.h"
#include "format/output/producers.h"
#include "thesis_formatting.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zv;

constexpr char kNoThesis[] = "ZV_THESIS_DIR must name the output folder of gen_thesis.py 3000 6000";

std::string ThesisDir() {
  const char* Dir = std::getenv("ZV_THESIS_DIR");
  return Dir == nullptr ? std::string() : std::string(Dir);
}

// The references as the document layer hands them to the formatter, one group each.
struct TThesisList {
  explicit TThesisList(size_t Count) {
    if (!bench::ThesisFmtReferences(ThesisDir(), Count, Refs)) return;
    for (int32_t I = 0; I < Refs.Count(); ++I)
      Groups.Add(std::make_unique<TFmtRefGroup>()).References().AddItem(Refs.Items(I));
  }
  // False, the benchmark skipped, without that many references.
  bool Complete(benchmark::State& State) const {
    if (static_cast<size_t>(Groups.Count()) == static_cast<size_t>(State.range(1))) return true;
    State.SkipWithError(kNoThesis);
    return false;
  }

  TFmtReferences Refs{true, false};
  TFmtRefGroups Groups{true};
};

std::unique_ptr<TStyleConfigFile> Style(bool Numbered) { return bench::ThesisStyle(Numbered); }

void BM_Bibliography(benchmark::State& State) {
  const bench::TFormatHome Home;
  TThesisList List(static_cast<size_t>(State.range(1)));
  if (!List.Complete(State)) return;
  const auto S = Style(State.range(0) != 0);
  auto F = Create<TEndnoteFormater>();
  F->FStyle = S.get();
  F->SetGroups(&List.Groups);
  size_t Bytes = 0;
  for (auto _ : State) {
    TKVRtfProducerEx Out;
    F->SetProducer(&Out);
    F->Execute();
    Bytes = F->GetResult().size();
    F->SetProducer(nullptr);
  }
  State.counters["rtf_bytes"] = static_cast<double>(Bytes);
}

// pandoc over the same references: a bibliography without citations.
void BM_PandocCiteproc(benchmark::State& State) {
  const auto Count = static_cast<size_t>(State.range(0));
  const nlohmann::json Json = bench::ThesisJson(ThesisDir(), "refs.json");
  if (Json.size() < Count) {
    State.SkipWithError(kNoThesis);
    return;
  }
  const bench::TBenchHome Home;
  const std::string Refs = Home.Home.Path() + "/refs.json";
  const std::string Doc = Home.Home.Path() + "/nocite.md";
  const std::string Out = Home.Home.Path() + "/out.txt";
  std::ofstream(Refs) << nlohmann::json(std::vector<nlohmann::json>(Json.begin(), Json.begin() + Count)).dump();
  std::ofstream(Doc) << "---\nnocite: |\n  @*\n---\n";
  for (auto _ : State) {
    if (!bench::RunPandoc({"pandoc", "--citeproc", "--bibliography", Refs, "-t", "plain", Doc, "-o", Out})) {
      State.SkipWithError("pandoc did not run (apt-get install pandoc)");
      return;
    }
  }
  State.counters["text_bytes"] = static_cast<double>(std::filesystem::file_size(Out));
}

// The name preparation of one list's entries, as the main loop takes it:
// once for the list, then again before every entry.
class TNamesOnly : public TEndnoteFormater {
 public:
  using TEndnoteFormater::TEndnoteFormater;
  void PrepareEntries(bool WalkAll) {
    BuildAuthorNamesIndex();
    for (int32_t I = 0; I < Groups()->Count(); ++I) {
      if (WalkAll) BuildAuthorNamesIndex();
      DoAuthorNames2();
    }
  }
};

void BM_EntryAuthorNames(benchmark::State& State) {
  const bench::TFormatHome Home;
  TThesisList List(static_cast<size_t>(State.range(1)));
  if (!List.Complete(State)) return;
  const auto S = Style(true);
  auto F = Create<TNamesOnly>();
  TKVRtfProducerEx Out;
  F->FStyle = S.get();
  F->SetGroups(&List.Groups);
  F->SetProducer(&Out);
  F->DoPrepare();
  for (auto _ : State) F->PrepareEntries(State.range(0) != 0);
}

BENCHMARK(BM_Bibliography)
    ->ArgNames({"numbered", "refs"})
    ->ArgsProduct({{1, 0}, {1000, 3000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PandocCiteproc)->ArgName("refs")->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EntryAuthorNames)
    ->ArgNames({"walk_all", "refs"})
    ->Args({0, 1000})
    ->Args({0, 3000})
    ->Args({1, 1000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
