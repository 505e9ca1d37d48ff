// The authors of a synthetic thesis (1,000 references of 1 to 8 authors with
// particles and Chinese names): parsed and formatted per reference, and the
// references payload loaded with its Chinese authors next to the same payload
// with Latin names in their place, the difference being the pinyin translation.
//
// The references come from `gen_thesis.py 1000 2000 DIR` (refs.json); DIR is
// given by the environment variable ZV_THESIS_DIR.

#include "core/runtime/text.h"
#include "format/names/person_names_format.h"
#include "format/refs/fmt_reference.h"
#include "thesis_refs.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace zv;

// The word lists and the generated pinyin map.
struct TNamesHome : bench::TBenchHome {
  TNamesHome() {
    KVStrToFile8(ConfigPath() + u"UnicodeMap.dat", UTF8DecodeEx(bench::ReadAll(ZV_PINYIN_MAP_FILE)), true);
  }
};

std::vector<WString> ThesisAuthors(bool Latin) {
  std::vector<WString> Authors;
  for (const bench::TThesisRef& R : bench::ThesisRefs(Latin)) Authors.push_back(R.Author);
  return Authors;
}

void NumberedStyle(TKVStyleAuthorLists& Option) {
  Option.NameFormat_Initials = scniAbbrevDotSpace;
  Option.NameFormat_NameOrderFirst = scnoSurnameCommaFirst;
  Option.NameFormat_NameOrderOther = scnoSurnameCommaFirst;
  Option.AbbrevFirst.Enabled = true;
  Option.AbbrevFirst.NumMore = 7;
  Option.AbbrevFirst.NumList = 6;
  Option.AbbrevFirst.Text = u" et al.";
  Option.Separator1.SepBetween = u", ";
  Option.Separator1.SepBeforeLast = u", & ";
}

void BM_ParseAndFormatAuthors(benchmark::State& State) {
  const TNamesHome Home;
  const std::vector<WString> Authors = ThesisAuthors(false);
  if (Authors.empty()) {
    State.SkipWithError("ZV_THESIS_DIR must name the output folder of gen_thesis.py 1000 2000");
    return;
  }
  TKVStyleAuthorLists Option;
  NumberedStyle(Option);
  TFmtPersonNames Names;
  for (auto _ : State)
    for (const WString& Value : Authors) {
      Names.Names.Parse(Value);
      benchmark::DoNotOptimize(PersonNamesFormat(Names, Option, true, false));
    }
  const double References = static_cast<double>(State.iterations() * Authors.size());
  State.counters["per_reference"] = benchmark::Counter(References, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LoadPayload(benchmark::State& State) {
  const TNamesHome Home;
  const std::vector<WString> Authors = ThesisAuthors(State.range(0) != 0);
  if (Authors.empty()) {
    State.SkipWithError("ZV_THESIS_DIR must name the output folder of gen_thesis.py 1000 2000");
    return;
  }
  WString Text;
  {
    TFmtReferences List(true, false);
    for (size_t I = 0; I < Authors.size(); ++I) {
      TReference* R = List.NewItem();
      R->SetID(static_cast<int32_t>(I) + 1);
      R->SetAuthor(Authors[I]);
      R->SetTitle(u"Study number " + IntToStr(static_cast<int64_t>(I)) + u" of measured things");
      R->SetYear(2000);
      R->SetValues(u"_journal", u"Journal of Tests");
      R->SetValues(u"_pages", u"100-120");
    }
    Text = List.SaveToXML();
  }
  TFmtReferences List(true, true);
  List.LoadFromXML(Text, false);  // the pinyin map is read once per process, not per load
  for (auto _ : State) {
    List.LoadFromXML(Text, false);
    benchmark::DoNotOptimize(List.Count());
  }
  State.counters["references"] = static_cast<double>(Authors.size());
}

BENCHMARK(BM_ParseAndFormatAuthors)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPayload)->ArgName("latin")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
