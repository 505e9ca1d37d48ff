// Bibliographies of the first 1,000 and 3,000 references of a synthetic
// thesis, numbered and author-date, into RTF, next to pandoc's citeproc
// writing the same references as a bibliography (every item cited through
// "nocite: @*") in the same run; and the part of a list that the entries'
// author-name preparation takes, next to preparing every name before each entry.
//
// The references come from `gen_thesis.py 3000 6000 DIR` (refs.json); DIR is
// given by the environment variable ZV_THESIS_DIR. pandoc comes from Debian's
// package; its benchmark is skipped without it.

#include "core/runtime/text.h"
#include "format/formatters/endnote_formater.h"
#include "format/output/producers.h"
#include "thesis_refs.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace zv;

struct TBibHome : bench::TBenchHome {
  TBibHome() {
    KVStrToFile8(ConfigPath() + u"UnicodeMap.dat", UTF8DecodeEx(bench::ReadAll(ZV_PINYIN_MAP_FILE)), true);
  }
};

constexpr char kNoThesis[] = "ZV_THESIS_DIR must name the output folder of gen_thesis.py 3000 6000";

nlohmann::json ThesisJson() {
  const char* Dir = std::getenv("ZV_THESIS_DIR");
  if (Dir == nullptr) return nlohmann::json::array();
  nlohmann::json Refs = nlohmann::json::parse(bench::ReadAll(std::string(Dir) + "/refs.json"), nullptr, false);
  return Refs.is_array() ? Refs : nlohmann::json::array();
}

WString Text(const nlohmann::json& Ref, const char* Key) {
  return Ref.contains(Key) ? Utf8ToW(Ref[Key].get<std::string>()) : WString();
}

// The references as the document layer hands them to the formatter, one group each.
struct TThesisList {
  explicit TThesisList(size_t Count) {
    const std::vector<bench::TThesisRef> Thesis = bench::ThesisRefs(false);
    const nlohmann::json Json = ThesisJson();
    if (Thesis.size() < Count || Json.size() < Count) return;
    for (size_t I = 0; I < Count; ++I) {
      const nlohmann::json& J = Json[I];
      const std::string Kind = J["type"].get<std::string>();
      TFmtReference& R = *static_cast<TFmtReference*>(Refs.NewItem());
      R.SetID(static_cast<int32_t>(I) + 1);
      R.SetUID(TGUID{static_cast<uint32_t>(I) + 1, 0, 0, {}});
      R.SetAuthor(Thesis[I].Author);
      R.SetYear(Thesis[I].Year);
      R.SetTitle(Thesis[I].Title);
      R.SetMetaTemplateName(Kind == "book" ? u"Book" : Kind == "chapter" ? u"Book Section" : u"Journal Article");
      R.SetValues(Kind == "chapter" ? u"_secondary_title" : u"_journal", Text(J, "container-title"));
      R.SetValues(u"_volume", Text(J, "volume"));
      R.SetValues(u"_pages", Text(J, "page"));
      R.SetValues(u"_publisher", Text(J, "publisher"));
      R.SetValues(u"_place_published", Text(J, "publisher-place"));
      Groups.Add(std::make_unique<TFmtRefGroup>()).References().AddItem(&R);
    }
  }
  // False, the benchmark skipped, without that many references.
  bool Complete(benchmark::State& State) const {
    if (static_cast<size_t>(Groups.Count()) == static_cast<size_t>(State.range(1))) return true;
    State.SkipWithError(kNoThesis);
    return false;
  }

  TFmtReferences Refs{true, false};
  TFmtRefGroups Groups{true};
};

void FillTemplates(TKVStyleTemplates& Templates, bool Numbered) {
  const auto Add = [&](WStringView Type, std::initializer_list<std::pair<WStringView, WStringView>> Items) {
    TKVStyleTemplate& T = Templates.Add();
    T.TypeName = Type;
    for (const auto& [Field, After] : Items) {
      TKVStyleTemplateField& F = T.Fields.Add();
      F.FieldType = scftField;
      F.Text = Field;
      F.Font.Italic = Field == u"_journal" || Field == u"_secondary_title";
      T.Fields.Add().Text = After;
    }
  };
  if (Numbered) {
    Add(u"Journal Article", {{u"author", u". "}, {u"title", u"[J]. "}, {u"_journal", u", "}, {u"year", u", "},
                             {u"_volume", u": "}, {u"_pages", u"."}});
    Add(u"Book", {{u"author", u". "}, {u"title", u"[M]. "}, {u"_place_published", u": "}, {u"_publisher", u", "},
                  {u"year", u"."}});
    Add(u"Book Section", {{u"author", u". "}, {u"title", u"[M]//"}, {u"_secondary_title", u". "},
                          {u"_publisher", u", "}, {u"year", u": "}, {u"_pages", u"."}});
  } else {
    Add(u"Journal Article", {{u"author", u" ("}, {u"year", u"). "}, {u"title", u". "}, {u"_journal", u", "},
                             {u"_volume", u", "}, {u"_pages", u"."}});
    Add(u"Book", {{u"author", u" ("}, {u"year", u"). "}, {u"title", u". "}, {u"_place_published", u": "},
                  {u"_publisher", u"."}});
    Add(u"Book Section", {{u"author", u" ("}, {u"year", u"). "}, {u"title", u". In "},
                          {u"_secondary_title", u" (pp. "}, {u"_pages", u"). "}, {u"_publisher", u"."}});
  }
}

// «[12] Smith J, Wang L, Brown A, et al. Title[J]. Journal, 2001, 12: 34-56.» or
// «Smith, J., Wang, L., & Brown, A. (2001). Title. Journal, 12, 34-56.», sorted by author.
std::unique_ptr<TStyleConfigFile> Style(bool Numbered) {
  auto S = Create<TStyleConfigFile>();
  TKVStyleFormatReferences& R = S->GetDefaultLayer().References;
  R.Enabled = true;
  R.Position = scfpEndnote;
  TKVStyleBibliography& B = R.Bibliography;
  TKVStyleAuthorLists& A = B.AuthorLists;
  A.NameFormat_NameOrderFirst = A.NameFormat_NameOrderOther = Numbered ? scnoSurnameFirst : scnoSurnameCommaFirst;
  A.NameFormat_Initials = Numbered ? scniAbbrev : scniAbbrevDotSpace;
  A.AbbrevFirst.Enabled = true;
  A.AbbrevFirst.NumMore = Numbered ? 4 : 21;
  A.AbbrevFirst.NumList = Numbered ? 3 : 19;
  A.AbbrevFirst.Text = Numbered ? u", et al" : u", ...";
  A.Separator1.SepBetween = A.Separator2.SepBetween = u", ";
  A.Separator1.SepBeforeLast = A.Separator2.SepBeforeLast = Numbered ? u", " : u", & ";
  FillTemplates(B.Templates, Numbered);
  if (Numbered) {
    B.PrefixFields.Add().Text = u"[";
    B.PrefixFields.Add().FieldType = scftBibNum;
    B.PrefixFields.Add().Text = u"]";
    B.PrefixFields.Add().FieldType = scftTab;
  } else {
    TKVStyleTemplateField& SortBy = B.SortOrder.Add();
    SortBy.FieldType = scftField;
    SortBy.Text = u"author";
  }
  R.Layout.EnableHangingIndent = true;
  R.Layout.Para.HangingIndent = 24;
  return S;
}

void BM_Bibliography(benchmark::State& State) {
  const TBibHome Home;
  TThesisList List(static_cast<size_t>(State.range(1)));
  if (!List.Complete(State)) return;
  const auto S = Style(State.range(0) != 0);
  auto F = Create<TEndnoteFormater>();
  F->FStyle = S.get();
  F->SetGroups(&List.Groups);
  size_t Bytes = 0;
  for (auto _ : State) {
    TKVRtfProducerEx Out;
    F->SetProducer(&Out);
    F->Execute();
    Bytes = F->GetResult().size();
    F->SetProducer(nullptr);
  }
  State.counters["rtf_bytes"] = static_cast<double>(Bytes);
}

// pandoc over the same references: a bibliography without citations.
void BM_PandocCiteproc(benchmark::State& State) {
  const auto Count = static_cast<size_t>(State.range(0));
  const nlohmann::json Json = ThesisJson();
  if (Json.size() < Count) {
    State.SkipWithError(kNoThesis);
    return;
  }
  const bench::TBenchHome Home;
  const std::string Refs = Home.Path + "/refs.json";
  const std::string Doc = Home.Path + "/nocite.md";
  const std::string Out = Home.Path + "/out.txt";
  std::ofstream(Refs) << nlohmann::json(std::vector<nlohmann::json>(Json.begin(), Json.begin() + Count)).dump();
  std::ofstream(Doc) << "---\nnocite: |\n  @*\n---\n";
  std::vector<std::string> Args = {"pandoc", "--citeproc", "--bibliography", Refs, "-t", "plain", Doc, "-o", Out};
  std::vector<char*> Argv;
  for (std::string& A : Args) Argv.push_back(A.data());
  Argv.push_back(nullptr);
  for (auto _ : State) {
    pid_t Pid = 0;
    int Status = 0;
    if (posix_spawnp(&Pid, "pandoc", nullptr, nullptr, Argv.data(), environ) != 0 || waitpid(Pid, &Status, 0) != Pid ||
        !WIFEXITED(Status) || WEXITSTATUS(Status) != 0) {
      State.SkipWithError("pandoc did not run (apt-get install pandoc)");
      return;
    }
  }
  State.counters["text_bytes"] = static_cast<double>(std::filesystem::file_size(Out));
}

// The name preparation of one list's entries, as the main loop takes it:
// once for the list, then again before every entry.
class TNamesOnly : public TEndnoteFormater {
 public:
  using TEndnoteFormater::TEndnoteFormater;
  void PrepareEntries(bool WalkAll) {
    BuildAuthorNamesIndex();
    for (int32_t I = 0; I < Groups()->Count(); ++I) {
      if (WalkAll) BuildAuthorNamesIndex();
      DoAuthorNames2();
    }
  }
};

void BM_EntryAuthorNames(benchmark::State& State) {
  const TBibHome Home;
  TThesisList List(static_cast<size_t>(State.range(1)));
  if (!List.Complete(State)) return;
  const auto S = Style(true);
  auto F = Create<TNamesOnly>();
  TKVRtfProducerEx Out;
  F->FStyle = S.get();
  F->SetGroups(&List.Groups);
  F->SetProducer(&Out);
  F->DoPrepare();
  for (auto _ : State) F->PrepareEntries(State.range(0) != 0);
}

BENCHMARK(BM_Bibliography)
    ->ArgNames({"numbered", "refs"})
    ->ArgsProduct({{1, 0}, {1000, 3000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PandocCiteproc)->ArgName("refs")->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EntryAuthorNames)
    ->ArgNames({"walk_all", "refs"})
    ->Args({0, 1000})
    ->Args({0, 3000})
    ->Args({1, 1000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
