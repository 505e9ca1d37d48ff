// One request of a long document: 2,000 (and 8,000) fields and as many variables
// in the snapshot, every field read, one "Write" action per field and one paste
// item queued, and the reply text produced; and the parse of one large object.
#include "core/protocol/net_mode.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace zv {
namespace {

// Synthetic requests are built as JSON and fed to a TNetMode, whose snapshot is then read field by
// field while paste items are queued and finally turned into a reply. A second benchmark times
// only the intake of such a request, and a third bypasses TNetMode to time the JSON parser on one
// flat object. Requests and texts are prepared before the loops, so their construction is not
// measured.
WString SnapshotRequest(int Count) {
  TJSONObject Fields = TJSONObject::object(), Variables = TJSONObject::object();
  for (int I = 0; I < Count; ++I) {
    const std::string Code = " ADDIN ZV.Ref.{00000000-0000-4000-8000-" + std::to_string(100000000000 + I) + "}";
    Fields[Code] = {{"code", Code}, {"index", I}};
    Variables["ZV.Data." + std::to_string(I)] = std::string(200, 'v');
  }
  TJSONObject Request = {{"command", "clicked"}, {"id", "ZV.FormatBibliography"}, {"step", "DocInfo"}};
  Request["data"] = {{"document", {{"name", "thesis.docx"}}},
                     {"variables", Variables},
                     {"fields", {{"ofsMainText", Fields}}},
                     {"current", {{"code", ""}}}};
  return Utf8ToW(Request.dump());
}

void BM_ReplyOfALongDocument(benchmark::State& State) {
  setenv("HOME", "/nonexistent-bench-home", 1);  // no SystemInfo.dat: defaults
  const WString Body = SnapshotRequest(static_cast<int>(State.range(0)));
  // One object serves all passes, so each pass has to take its reply before the next request is
  // set.
  TNetMode Mode;
  size_t ReplySize = 0;
  for (auto _ : State) {
    Mode.SetRequestContent(Body);
    // Story points into the snapshot that Mode holds, so it must be fetched again after each
    // SetRequestContent. It is used without a null check, which relies on SnapshotRequest always
    // writing "ofsMainText".
    const TJSONObject* Story = TJSONObjectHelper(Mode.FFieldsJo.get()).Get_ValueO(u"ofsMainText");
    for (const auto& Field : Story->items()) {
      const TJSONObjectHelper F(&Field.value());
      const WString Code = F.Get_ValueS(u"code");
      // The index makes each text distinct: field 7 gets "(Author, 20207)".
      Mode.SavePasteField(Code, u"(Author, 2020" + IntToStr(F.Get_ValueI(u"index")) + u")", false, false);
    }
    // The bibliography's code is not among the snapshot's fields, and its text is RTF, unlike the
    // plain citation texts above.
    Mode.SavePasteField(u" ADDIN ZV.Bib", u"{\\rtf1 bibliography}", true, false);
    const std::string Reply = Mode.GetRequest(true);
    ReplySize = Reply.size();
    benchmark::DoNotOptimize(Reply.data());
  }
  State.counters["reply_bytes"] = static_cast<double>(ReplySize);
  State.counters["request_bytes"] = static_cast<double>(WToUtf8(Body).size());
}
BENCHMARK(BM_ReplyOfALongDocument)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_ParseOnly(benchmark::State& State) {
  setenv("HOME", "/nonexistent-bench-home", 1);
  const WString Body = SnapshotRequest(static_cast<int>(State.range(0)));
  TNetMode Mode;
  for (auto _ : State) Mode.SetRequestContent(Body);
}
BENCHMARK(BM_ParseOnly)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ParseOneLargeObject(benchmark::State& State) {
  std::string Text = "{";
  // The comma goes before every member but the first, giving {"m0":0,"m1":1} for a range of 2.
  for (int I = 0; I < State.range(0); ++I) Text += (I > 0 ? ",\"m" : "\"m") + std::to_string(I) + "\":" + std::to_string(I);
  Text += "}";
  for (auto _ : State) {
    // Jo is local to the pass, so freeing the parsed tree is timed as well.
    const TJSONObject Jo = ParseJSON(Text);
    benchmark::DoNotOptimize(Jo.size());
  }
}
BENCHMARK(BM_ParseOneLargeObject)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv
