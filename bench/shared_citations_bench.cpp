// A format of a document whose citations share their references, from the
// add-in's snapshot to the queued paste items: N fields carrying one ID (a
// citation copied N-1 times) whose citation cites 100 references, and N
// citations each citing the same one reference. Twice the fields should cost
// about twice the time and memory; peak_mb is the format's peak resident
// memory above what the process held before it.

#include "core/protocol/json_helper.h"
#include "core/protocol/net_mode.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "document/documents/kv_document.h"
#include "document/editor/linux_word_document.h"
#include "document_home.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace zv;

std::string FieldID(int I) { return "{00000000-0000-4000-8000-" + std::to_string(100000000000 + I) + "}"; }
std::string RefUID(int I) { return "{10000000-0000-4000-8000-" + std::to_string(100000000000 + I) + "}"; }

std::string Item(int I) {
  const std::string N = std::to_string(I);
  return "<Item><ID>" + std::to_string(I + 1) + "</ID><UID>" + RefUID(I) + "</UID><Title>On the measurement of things, part " +
         N + "</Title><Template>Journal Article</Template><Star>0</Star><Tag>0</Tag><Author>Smith" +
         std::to_string(I % 97) + ", John; Doe, Anne</Author><Year>" + std::to_string(1990 + I % 30) +
         "</Year><Details><_journal>Journal of Measurements</_journal><_volume>" + N + "</_volume></Details>" +
         "<Extra><CitPages/></Extra></Item>";
}

std::string Citation(int References) {
  std::string Items;
  for (int I = 0; I < References; ++I) Items += Item(I);
  return "<Citation><Group><References>" + Items + "</References></Group></Citation>";
}

// Copies: every field has the code of field 0, whose variable alone holds a
// citation of 100 references. Else each field has its own citation of reference 0.
WString SnapshotRequest(int Fields, bool Copies) {
  TJSONObject FieldsJo = TJSONObject::object(), Variables = TJSONObject::object();
  const std::string Data = Citation(Copies ? 100 : 1);
  for (int I = 0; I < Fields; ++I) {
    const std::string Code = " ADDIN ZV.Ref." + FieldID(Copies ? 0 : I);
    FieldsJo["f" + std::to_string(I)] = {{"code", Code}, {"index", I + 1}};
    if (!Copies || I == 0) Variables["ZV.Ref" + FieldID(I)] = Code + Data;
  }
  TJSONObject Request = {{"command", "clicked"}, {"id", "ZV.QuickFormat"}, {"step", "DocInfo"}};
  Request["data"] = {{"document", {{"name", "paper.docx"}}},
                     {"variables", Variables},
                     {"fields", {{"ofsMainText", FieldsJo}}},
                     {"current", {{"code", ""}}}};
  return Utf8ToW(Request.dump());
}

// A line of /proc/self/status in kB.
double StatusKB(const std::string& Name) {
  std::ifstream In("/proc/self/status");
  std::string Line;
  while (std::getline(In, Line))
    if (Line.starts_with(Name + ":")) return std::stod(Line.substr(Name.size() + 1));
  return 0;
}

void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_SharedCitationsFormat(benchmark::State& State) {
  const int Fields = static_cast<int>(State.range(0));
  const bool Copies = State.range(1) != 0;
  const bench::TDocumentHome Home(false, u"Thesis Author-Date");
  const WString Body = SnapshotRequest(Fields, Copies);

  bench::TBenchApplication App;
  double PeakMB = 0;
  int32_t Citations = 0;
  for (auto _ : State) {
    State.PauseTiming();
    NetMode().GetRequest(true);
    NetMode().PasteQueue().Clear();
    NetMode().SetRequestContent(Body);
    auto Document = std::make_unique<TKVDocument>(App, Create<TLinuxWordDocument>());
    Document->LoadStyle(u"Thesis Author-Date", false, false);
    // Memory an earlier run freed goes back first, so that this run's peak shows.
    malloc_trim(0);
    const double Before = StatusKB("VmRSS");
    ResetPeakMemory();
    State.ResumeTiming();
    Document->OleFormat();
    State.PauseTiming();
    PeakMB = (StatusKB("VmHWM") - Before) / 1024;
    Citations = Document->RefSys().CitationMgr().GetCount();
    Document.reset();
    NetMode().GetRequest(true);
    State.ResumeTiming();
  }
  State.counters["citations"] = Citations;
  State.counters["peak_mb"] = PeakMB;
  State.counters["request_mb"] = static_cast<double>(WToUtf8(Body).size()) / (1 << 20);
}
BENCHMARK(BM_SharedCitationsFormat)
    ->ArgNames({"fields", "copies"})
    ->Args({1000, 1})
    ->Args({2000, 1})
    ->Args({10000, 0})
    ->Args({20000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
