// A ribbon's worth of texts and more: 1,000 translations on a language list of
// 3,000 lines, each text found near the end of the list.
#include "core/messages/translation.h"
#include "core/runtime/text.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace zv {
namespace {

void BM_TranslateOnALongList(benchmark::State& State) {
  constexpr int kLines = 3000, kCalls = 1000;
  WString Text;
  for (int I = 0; I < kLines; ++I) Text += u"Text " + IntToStr(I) + u"=Translation " + IntToStr(I) + u"\n";
  Lang().SetText(Text);
  std::vector<WString> Asked;
  for (int I = 0; I < kCalls; ++I) Asked.push_back(u"TEXT " + IntToStr(kLines - 1 - I % 100));
  for (auto _ : State)
    for (const WString& S : Asked) benchmark::DoNotOptimize(zv::_(S));  // qualified: the loop variable hides _
}
BENCHMARK(BM_TranslateOnALongList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv
