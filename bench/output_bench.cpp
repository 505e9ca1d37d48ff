// The RTF producer on 1 MiB of mixed text (Latin, CJK, markup tags) in runs,
// and the markup-tag repair at 1,000 and 10,000 tags, well nested and crossed.

#include "format/output/code_page.h"
#include "format/output/producers.h"
#include "format/output/rtf_utils.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr size_t kTextBytes = 1 << 20;  // as UTF-16 in memory

// Runs of reference text as a bibliography writes them.
const std::vector<zv::WString>& MixedRuns() {
  static const std::vector<zv::WString> Runs = [] {
    const zv::WString Pieces[] = {u"Smith J, Wang X. ", u"\u738B\u5C0F\u660E, \u674E\u56DB. ",
                                  u"<i>Journal of Biological Chemistry</i>",
                                  u" 2020; 12(3): 45-67. H<sub>2</sub>O and <b>CO<sub>2</sub></b> [sup]14[/sup]C. ",
                                  u"\u751F\u7269\u5316\u5B66\u6742\u5FD7 {x}\\\r\n"};
    std::vector<zv::WString> R;
    size_t Units = 0;
    for (size_t I = 0; Units * 2 < kTextBytes; ++I) {
      R.push_back(Pieces[I % 5]);
      Units += R.back().size();
    }
    return R;
  }();
  return Runs;
}

void RtfEncodeAndResult(benchmark::State& State) {
  zv::SetAnsiCodePage(1252);
  zv::TKVRtfProducer P;
  zv::TKVStyleFont Font;
  Font.PlainName = false;
  Font.Name = u"Times New Roman";
  for (auto _ : State) {
    P.Clear();
    for (const zv::WString& Run : MixedRuns()) P.WriteText(Run, &Font);
    benchmark::DoNotOptimize(P.GetResult());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(kTextBytes));
}
BENCHMARK(RtfEncodeAndResult)->Unit(benchmark::kMillisecond);

// Tags paired and nested, with text between them; four tags a group.
std::string NestedTags(int Tags) {
  std::string S;
  for (int I = 0; I < Tags / 4; ++I) S += "<b>bold <i>both</i> text</b> and [sup]2[/sup] ";
  return S;
}

// Crossed pairs ("<b>x<i>y</b>z</i>"): each group is closed and reopened and
// leaves a tag for the balancing at both ends.
std::string CrossedTags(int Tags) {
  std::string S;
  for (int I = 0; I < Tags / 4; ++I) S += "<b>bold <i>both</b> italic</i> ";
  return S;
}

void TagRepairNested(benchmark::State& State) {
  const std::string S = NestedTags(static_cast<int>(State.range(0)));
  for (auto _ : State) benchmark::DoNotOptimize(zv::FixUnCompleteUBB(S));
}
BENCHMARK(TagRepairNested)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void TagRepairCrossed(benchmark::State& State) {
  const std::string S = CrossedTags(static_cast<int>(State.range(0)));
  for (auto _ : State) benchmark::DoNotOptimize(zv::FixUnCompleteUBB(S));
}
BENCHMARK(TagRepairCrossed)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
