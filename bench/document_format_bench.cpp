// A whole format of a synthetic thesis as the format command runs it on the
// document: the add-in's snapshot (a citation field per citation with its
// field data variable, and the bibliography field) taken by the protocol
// object, then the document's OleFormat: fields read, citations, references
// and groups rebuilt, bibliography, every citation and the report formatted,
// paste items queued. Numbered and author-date. Next to it, in the same run,
// pandoc's citeproc on the same doc.md and refs.json.
//
// The documents come from `gen_thesis.py 100 200 DIR0`, `gen_thesis.py 1000
// 2000 DIR1` and `gen_thesis.py 3000 6000 DIR2`, named by ZV_THESIS_DIR_TINY,
// ZV_THESIS_DIR_SMALL and ZV_THESIS_DIR; a size without its folder is skipped.

#include "core/protocol/json_helper.h"
#include "core/protocol/net_mode.h"
#include "document/documents/kv_document.h"
#include "document/editor/linux_word_document.h"
#include "document_home.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

using namespace zv;

constexpr char kNoThesis[] =
    "ZV_THESIS_DIR_TINY, ZV_THESIS_DIR_SMALL and ZV_THESIS_DIR must name the output folders of gen_thesis.py "
    "100 200, 1000 2000 and 3000 6000";

// Text as XML element content.
WString Escaped(const WString& Text) {
  WString Out;
  for (const char16_t C : Text) {
    if (C == u'&')
      Out += u"&amp;";
    else if (C == u'<')
      Out += u"&lt;";
    else if (C == u'>')
      Out += u"&gt;";
    else
      Out += C;
  }
  return Out;
}

// The item of a reference in a citation's data, with its cited pages.
WString DataItem(TFmtReference& R, const WString& Pages) {
  WString Details;
  for (const char16_t* Name :
       {u"_journal", u"_secondary_title", u"_volume", u"_pages", u"_publisher", u"_place_published"}) {
    const WString Value = R.GetValues(Name);
    if (!Value.empty()) Details += u"<" + WString(Name) + u">" + Escaped(Value) + u"</" + WString(Name) + u">";
  }
  return u"<Item><ID>" + IntToStr(R.ID()) + u"</ID><UID>" + GUIDToString(R.UID()) + u"</UID><Title>" +
         Escaped(R.Title()) + u"</Title><Template>" + R.MetaTemplateName() +
         u"</Template><Star>0</Star><Tag>0</Tag><Author>" + Escaped(R.Author()) + u"</Author><Year>" +
         IntToStr(R.Year()) + u"</Year><Details>" + Details + u"</Details><Extra><CitPages>" + Pages +
         u"</CitPages></Extra></Item>";
}

std::string FieldID(size_t I) { return "{00000000-0000-4000-8000-" + std::to_string(100000000000 + I) + "}"; }

// The format command's "DocInfo" request for the thesis of Dir: one citation
// field per cluster, a group per cited reference, and the bibliography field.
std::string SnapshotRequest(const std::string& Dir, size_t Items) {
  TFmtReferences Refs{true, false};
  if (!bench::ThesisFmtReferences(Dir, Items, Refs)) return std::string();
  TJSONObject Fields = TJSONObject::object();
  TJSONObject Variables = TJSONObject::object();
  size_t Index = 0;
  for (const nlohmann::json& Cluster : bench::ThesisJson(Dir, "clusters.json")) {
    WString Data = u"<Citation>";
    for (const nlohmann::json& Cite : Cluster) {
      const int32_t Ref = std::stoi(Cite["id"].get<std::string>().substr(4));
      Data += u"<Group><References>" + DataItem(*Refs.Items(Ref), Utf8ToW(Cite["locator"].get<std::string>())) +
              u"</References></Group>";
    }
    const std::string Code = " ADDIN ZV.Ref." + FieldID(++Index);
    Fields["f" + std::to_string(Index)] = {{"code", Code}, {"index", Index}};
    Variables["ZV.Ref" + FieldID(Index)] = Code + WToUtf8(Data + u"</Citation>");
  }
  Fields["bib"] = {{"code", " ADDIN ZV.Bib"}, {"index", Index + 1}};
  TJSONObject Request = {{"command", "clicked"}, {"id", "ZV.FormatBibliography"}, {"step", "DocInfo"}};
  Request["data"] = {{"document", {{"name", "thesis.docx"}}},
                     {"variables", Variables},
                     {"fields", {{"ofsMainText", Fields}}},
                     {"current", {{"code", ""}}}};
  return Request.dump();
}

// The size of the paste items queued, in UTF-8 bytes.
size_t PastedBytes() {
  size_t Bytes = 0;
  for (const auto& [Code, Item] : NetMode().PasteQueue().Items().items())
    Bytes += Item.at("text").get_ref<const std::string&>().size();
  return Bytes;
}

void BM_DocumentFormat(benchmark::State& State) {
  const bool Numbered = State.range(0) != 0;
  const auto Items = static_cast<size_t>(State.range(1));
  const std::string Dir = bench::ThesisDirOf(Items, static_cast<size_t>(State.range(2)));
  if (Dir.empty()) {
    State.SkipWithError(kNoThesis);
    return;
  }
  const WString StyleName = Numbered ? u"Thesis Numbered" : u"Thesis Author-Date";
  const bench::TDocumentHome Home(Numbered, StyleName);
  const WString Body = Utf8ToW(SnapshotRequest(Dir, Items));

  bench::TBenchApplication App;
  size_t Bytes = 0;
  int32_t Citations = 0;
  for (auto _ : State) {
    // A fresh document each time: its first format, which pastes the bibliography too.
    State.PauseTiming();
    NetMode().GetRequest(true);
    NetMode().PasteQueue().Clear();
    NetMode().SetRequestContent(Body);
    auto Document = std::make_unique<TKVDocument>(App, Create<TLinuxWordDocument>());
    Document->LoadStyle(StyleName, false, false);
    State.ResumeTiming();
    Document->OleFormat();
    State.PauseTiming();
    Bytes = PastedBytes();
    Citations = Document->RefSys().CitationMgr().GetCount();
    Document.reset();
    State.ResumeTiming();
  }
  State.counters["citations"] = Citations;
  State.counters["pasted_bytes"] = static_cast<double>(Bytes);
}

void BM_PandocThesis(benchmark::State& State) { bench::TimePandocThesis(State, kNoThesis); }

BENCHMARK(BM_DocumentFormat)
    ->ArgNames({"numbered", "refs", "cites"})
    ->Args({1, 100, 200})
    ->Args({1, 1000, 2000})
    ->Args({1, 3000, 6000})
    ->Args({0, 100, 200})
    ->Args({0, 1000, 2000})
    ->Args({0, 3000, 6000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PandocThesis)
    ->ArgNames({"refs", "cites"})
    ->Args({100, 200})
    ->Args({1000, 2000})
    ->Args({3000, 6000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
