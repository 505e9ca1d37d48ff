// The references selected in the reference manager, read from the fake writer
// service: GetSelectedReferences of a synthetic thesis's 1,000 references, next
// to fetching the same two replies alone. The difference is reading the records
// through the field-name map into references.
//
// The references come from `gen_thesis.py 1000 2000 DIR` (refs.json); DIR is
// given by the environment variable ZV_THESIS_DIR.

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/protocol/json_helper.h"
#include "core/runtime/text_conv.h"
#include "core/text/unicode.h"
#include "fake_writer/fake_writer.h"
#include "host/writer/translated_zv_fields.h"
#include "host/writer/writer_client.h"
#include "model/meta/meta_data_mgr.h"
#include "support/test_env.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using namespace zv;

// The writer service's names of the thesis's fields, in the maps' file format.
constexpr const char16_t* kFieldsMap =
    u"$--------\tJournal Article\ntitle\ttitle\nauthor\tauthor\nyear\tyear\njournal\t_journal\nvolume\t_volume\n"
    u"issue\t_issue\npages\t_pages\n"
    u"$--------\tBook\ntitle\ttitle\nauthor\tauthor\nyear\tyear\npublisher\t_publisher\nplace\t_place_published\n"
    u"$--------\tBook Section\ntitle\ttitle\nauthor\tauthor\nyear\tyear\nbookTitle\t_secondary_title\n"
    u"editor\t_secondary_author\npublisher\t_publisher\npages\t_pages\n";
constexpr const char16_t* kTemplateMap = u"Journal Article\tJournal\nBook\tBook\nBook Section\tBook Section\n";

std::string ReadAll(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

// "Family, Given" per person, a Chinese person as one run of characters.
std::string PersonList(const TJSONObject& People) {
  std::string Value;
  for (const TJSONObject& Person : People) {
    const std::string Family = Person["family"].get<std::string>();
    const std::string Given = Person["given"].get<std::string>();
    if (!Value.empty()) Value += "; ";
    Value += IsCJKString(Utf8ToW(Family)) ? Family + Given : Family + ", " + Given;
  }
  return Value;
}

// A CSL item as the writer service sends its record.
TJSONObject RecordOf(const TJSONObject& Item, size_t Index) {
  static const std::pair<const char*, const char*> Kinds[] = {
      {"article-journal", "Journal Article"}, {"book", "Book"}, {"chapter", "Book Section"}};
  const std::string Type = Item["type"].get<std::string>();
  TJSONObject Record = TJSONObject::object();
  for (const auto& [Csl, Kind] : Kinds)
    if (Type == Csl) Record["key"] = Kind;
  char Id[40];
  std::snprintf(Id, sizeof Id, "%08zX-0000-4000-8000-000000000000", Index);
  Record["articleHashId"] = Id;
  Record["title"] = Item["title"];
  Record["author"] = PersonList(Item["author"]);
  Record["year"] = std::to_string(Item["issued"]["date-parts"][0][0].get<int>());
  const std::pair<const char*, const char*> Fields[] = {
      {"container-title", Type == "chapter" ? "bookTitle" : "journal"},
      {"volume", "volume"},
      {"issue", "issue"},
      {"page", "pages"},
      {"publisher", "publisher"},
      {"publisher-place", "place"}};
  for (const auto& [Csl, Name] : Fields)
    if (Item.contains(Csl)) Record[Name] = Item[Csl];
  if (Item.contains("editor")) Record["editor"] = PersonList(Item["editor"]);
  return Record;
}

// A data root of its own with the maps, and the thesis's references served as
// the selection of the fake writer service.
struct TBenchService {
  TBenchService() {
    Home.MakeDataRoot();
    KVStrToFile8(ConfigPath() + u"TranslatedZVFields.dat", kFieldsMap, true);
    KVStrToFile8(ConfigPath() + u"TranslatedZVTemplate.dat", kTemplateMap, true);
    TMetaFieldDefs& Defs = MetaDataMgr().FieldsRef();
    Defs.Add(u"author").SetFieldType(ftName);
    Defs.Add(u"_secondary_author").SetFieldType(ftName);

    const char* Dir = std::getenv("ZV_THESIS_DIR");
    const TJSONObject Refs = Dir ? ParseJSON(ReadAll(std::string(Dir) + "/refs.json")) : TJSONObject();
    if (!Refs.is_array() || Refs.empty()) return;
    TFakeWriterData Data;
    Data.DB = "Thesis";
    Data.Records = TJSONObject::array();
    for (const TJSONObject& Item : Refs) {
      Data.Records.push_back(RecordOf(Item, Data.Records.size()));
      Data.Selected.push_back(Data.Records.back()["articleHashId"].get<std::string>());
    }
    Count = Data.Selected.size();
    Service.emplace(std::move(Data));
    Service->Start();
  }
  ~TBenchService() {
    if (Service) Service->Stop();
    ResetTranslatedZVFieldsMap();
    ResetMetaDataMgr();
  }
  bool Ready(benchmark::State& State) const {
    if (!Service) State.SkipWithError("ZV_THESIS_DIR must name the output folder of gen_thesis.py 1000 2000");
    return Service.has_value();
  }

  test::TempHome Home;
  size_t Count = 0;
  std::optional<TFakeWriterService> Service;
};

void BM_GetSelectedReferences(benchmark::State& State) {
  TBenchService Bench;
  if (!Bench.Ready(State)) return;
  THostManager Manager(Bench.Service->Port());
  for (auto _ : State) benchmark::DoNotOptimize(Manager.GetSelectedReferences().Count());
  State.counters["references"] = static_cast<double>(Bench.Count);
}

void BM_FetchSelectionReplies(benchmark::State& State) {
  TBenchService Bench;
  if (!Bench.Ready(State)) return;
  THttpClient Client(WriterServiceClientSettings(Bench.Service->Port()));
  size_t Bytes = 0;
  for (auto _ : State) {
    Bytes = Client.Get("/writer/db/current").Body.size() + Client.Get("/writer/ref/selected").Body.size();
    benchmark::DoNotOptimize(Bytes);
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Bytes));
  State.counters["references"] = static_cast<double>(Bench.Count);
}

BENCHMARK(BM_GetSelectedReferences)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchSelectionReplies)->Unit(benchmark::kMillisecond);

}  // namespace
