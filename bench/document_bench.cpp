// A long document's snapshot: 2,000 citation fields, their 2,000 field data
// variables and a bibliography, taken by the protocol object alone, and taken,
// enumerated by the document and every field's data read.
#include "core/protocol/net_mode.h"
#include "core/runtime/text_conv.h"
#include "document/editor/linux_word_document.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace zv {
namespace {

std::string FieldID(int I) { return "{00000000-0000-4000-8000-" + std::to_string(100000000000 + I) + "}"; }

// About 1,000 units of field data document per citation.
std::string FieldData(int I) {
  // The number enters the ID, the UID and the title; the rest of the text is the same for every
  // citation. The run of spaces in Options only adds length.
  const std::string N = std::to_string(I);
  return "<Citation><Groups><Group><Prefix/><Suffix/><References><Item><ID>" + N + "</ID><UID>" + FieldID(I) +
         "</UID><Title>A study of citation number " + N + " and the fields that hold it in a long thesis</Title>" +
         "<Template>Journal Article</Template><Star>0</Star><Tag/><Author>Smith, John; Doe, Jane; Zhang, Wei</Author>" +
         "<Year>2020</Year><Details><Journal>Journal of Document Engineering</Journal><Volume>12</Volume>" +
         "<Issue>3</Issue><Pages>100-120</Pages><Publisher>Example Press</Publisher></Details><Extra>" +
         "<DBUID>{12345678-0000-4000-8000-000000000000}</DBUID><CitPages/><CitPrefix/><CitSuffix/></Extra>" +
         "</Item></References></Group></Groups><Options>" + std::string(300, ' ') + "</Options></Citation>";
}

WString SnapshotRequest(int Count) {
  TJSONObject Fields = TJSONObject::object(), Variables = TJSONObject::object();
  for (int I = 0; I < Count; ++I) {
    // The field's code also opens the variable's text, with the data directly after it. Field and
    // variable are tied by the shared ID.
    const std::string Code = " ADDIN ZV.Ref." + FieldID(I);
    Fields["f" + std::to_string(I)] = {{"code", Code}, {"index", I}};
    Variables["ZV.Ref" + FieldID(I)] = Code + FieldData(I);
  }
  // One past the last citation: with 2,000 citations they take indexes 0 to 1999 and the
  // bibliography 2000, which places it at the end.
  Fields["bib"] = {{"code", " ADDIN ZV.Bib"}, {"index", Count}};
  TJSONObject Request = {{"command", "clicked"}, {"id", "ZV.FormatBibliography"}, {"step", "DocInfo"}};
  Request["data"] = {{"document", {{"name", "thesis.docx"}}},
                     {"variables", Variables},
                     {"fields", {{"ofsMainText", Fields}}},
                     {"current", {{"code", ""}}}};
  return Utf8ToW(Request.dump());
}

void BM_ParseSnapshot(benchmark::State& State) {
  setenv("HOME", "/nonexistent-bench-home", 1);  // no SystemInfo.dat: defaults
  // Built before the loop, so composing the request is not part of the measured time.
  const WString Body = SnapshotRequest(static_cast<int>(State.range(0)));
  for (auto _ : State) NetMode().SetRequestContent(Body);
  // Counts the request as UTF-8, not in the UTF-16 units of Body. The conversion runs after the
  // loop and is not timed.
  State.counters["request_bytes"] = static_cast<double>(WToUtf8(Body).size());
}
BENCHMARK(BM_ParseSnapshot)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_EnumerateSnapshot(benchmark::State& State) {
  // Set here too, because a benchmark filter can run this one without the other.
  setenv("HOME", "/nonexistent-bench-home", 1);
  const WString Body = SnapshotRequest(static_cast<int>(State.range(0)));
  // One document object serves all iterations, so its creation is not timed.
  const std::unique_ptr<TKVOleDocument> Doc = Create<TLinuxWordDocument>();
  size_t DataUnits = 0;
  for (auto _ : State) {
    // The new snapshot has to be set before the document enumerates, and the enumeration has to
    // come before the fields are walked.
    NetMode().SetRequestContent(Body);
    Doc->EnumerateAllFields();
    // Reset in each iteration, so the counter reports the units of one pass and not a sum that
    // grows with the number of iterations.
    DataUnits = 0;
    // Adding up the sizes makes every citation's data be fetched and gives the loop a result to
    // keep.
    for (TKVOleField& Field : Doc->RefFields().CitationFields()) DataUnits += Field.GetData().size();
    benchmark::DoNotOptimize(DataUnits);
  }
  // Citation and bibliography fields together: 2,001 are in the request when the argument is
  // 2,000.
  State.counters["fields"] = Doc->RefFields().CitationFields().GetCount() + Doc->RefFields().BibFields().GetCount();
  State.counters["data_units"] = static_cast<double>(DataUnits);
}
BENCHMARK(BM_EnumerateSnapshot)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv
