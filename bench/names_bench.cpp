// The authors of a synthetic thesis (1,000 references of 1 to 8 authors with
// particles and Chinese names): parsed and formatted per reference, and the
// references payload loaded with its Chinese authors next to the same payload
// with Latin names in their place, the difference being the pinyin translation.
//
// The references come from `gen_thesis.py 1000 2000 DIR` (refs.json); DIR is
// given by the environment variable ZV_THESIS_DIR.

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "core/text/unicode.h"
#include "format/names/name_lists.h"
#include "format/names/name_parser.h"
#include "format/names/person_names_format.h"
#include "format/names/pinyin.h"
#include "format/refs/fmt_reference.h"
#include "model/meta/meta_data_mgr.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace zv;

// A data root of its own with the word lists and the generated pinyin map.
struct TBenchHome {
  TBenchHome() {
    std::string Templ = (std::filesystem::temp_directory_path() / "zv-names-XXXXXX").string();
    Path = mkdtemp(Templ.data());
    setenv("HOME", Path.c_str(), 1);
    setenv("ZV_CIPHER_KEY", "00112233445566778899AABBCCDDEEFF", 1);
    std::filesystem::create_directories(Path + "/ZorvikWpsAddin/Config");
    KVStrToFile8(ConfigPath() + u"NameTitleList.dat", u"Dr.\nJr.\nProf.\n", false);
    KVStrToFile8(ConfigPath() + u"NameParticleList.dat", u"van\nvan der\nde\nde la\nvon\n", false);
    KVStrToFile8(ConfigPath() + u"UnicodeMap.dat", UTF8DecodeEx(ReadAll(ZV_PINYIN_MAP_FILE)), true);
  }
  ~TBenchHome() {
    ResetNameParser();
    ResetNameTitles();
    ResetNameParticles();
    ResetPinyinTranslator();
    ResetMetaDataMgr();
    std::filesystem::remove_all(Path);
  }
  static std::string ReadAll(const std::string& Name) {
    std::ifstream In(Name, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }
  std::string Path;
};

// The author value of each reference: «family, given» per person, a Chinese
// person as one run of characters; with Latin, a Chinese person becomes a
// Latin name of the same shape.
std::vector<WString> ThesisAuthors(bool Latin) {
  const char* Dir = std::getenv("ZV_THESIS_DIR");
  if (Dir == nullptr) return {};
  const nlohmann::json Refs = nlohmann::json::parse(TBenchHome::ReadAll(std::string(Dir) + "/refs.json"), nullptr, false);
  std::vector<WString> Authors;
  if (!Refs.is_array()) return Authors;
  for (const auto& Ref : Refs) {
    WString Value;
    for (const auto& Person : Ref["author"]) {
      const WString Family = Utf8ToW(Person["family"].get<std::string>());
      const WString Given = Utf8ToW(Person["given"].get<std::string>());
      if (!Value.empty()) Value += u"; ";
      if (!IsCJKString(Family))
        Value += Family + u", " + Given;
      else
        Value += Latin ? WString(u"Wang, Wei") : Family + Given;
    }
    Authors.push_back(Value);
  }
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
  const TBenchHome Home;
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
  const TBenchHome Home;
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
