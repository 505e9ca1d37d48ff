#pragma once
// The references of a synthetic thesis for the benchmarks: `gen_thesis.py
// ITEMS CITATIONS DIR` writes DIR/refs.json, and DIR is given by the
// environment variable ZV_THESIS_DIR. The generator is seeded, so the first
// 1,000 references of a 3,000-reference run are those of a 1,000 run.

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/runtime/text_conv.h"
#include "core/text/unicode.h"
#include "format/names/name_lists.h"
#include "format/names/name_parser.h"
#include "format/names/pinyin.h"
#include "model/meta/meta_data_mgr.h"
#include "support/test_env.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zv::bench {

inline std::string ReadAll(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

// A data root of the benchmark's own with the name word lists.
struct TBenchHome {
  TBenchHome() {
    Home.MakeDataRoot();
    KVStrToFile8(ConfigPath() + u"NameTitleList.dat", u"Dr.\nJr.\nProf.\n", false);
    KVStrToFile8(ConfigPath() + u"NameParticleList.dat", u"van\nvan der\nde\nde la\nvon\n", false);
  }
  ~TBenchHome() {
    ResetNameParser();
    ResetNameTitles();
    ResetNameParticles();
    ResetPinyinTranslator();
    ResetMetaDataMgr();
  }
  TBenchHome(const TBenchHome&) = delete;
  TBenchHome& operator=(const TBenchHome&) = delete;

  test::TempHome Home;
};

struct TThesisRef {
  // «family, given» per person joined by "; ", a Chinese person as one run of characters.
  WString Author;
  int32_t Year = 0;
  WString Title;
};

// The references of Dir/refs.json, none without a readable file. With Latin a
// Chinese person becomes a Latin name of the same shape.
inline std::vector<TThesisRef> ThesisRefsIn(const std::string& Dir, bool Latin) {
  const nlohmann::json Refs = nlohmann::json::parse(ReadAll(Dir + "/refs.json"), nullptr, false);
  std::vector<TThesisRef> Out;
  if (!Refs.is_array()) return Out;
  for (const auto& Ref : Refs) {
    TThesisRef& R = Out.emplace_back();
    for (const auto& Person : Ref["author"]) {
      const WString Family = Utf8ToW(Person["family"].get<std::string>());
      const WString Given = Utf8ToW(Person["given"].get<std::string>());
      if (!R.Author.empty()) R.Author += u"; ";
      if (!IsCJKString(Family))
        R.Author += Family + u", " + Given;
      else
        R.Author += Latin ? WString(u"Wang, Wei") : Family + Given;
    }
    R.Year = Ref["issued"]["date-parts"][0][0].get<int32_t>();
    R.Title = Utf8ToW(Ref["title"].get<std::string>());
  }
  return Out;
}

// The references of the folder named by ZV_THESIS_DIR; none without it.
inline std::vector<TThesisRef> ThesisRefs(bool Latin) {
  const char* Dir = std::getenv("ZV_THESIS_DIR");
  return Dir == nullptr ? std::vector<TThesisRef>() : ThesisRefsIn(Dir, Latin);
}

}  // namespace zv::bench
