#pragma once
// A synthetic thesis as the formatting engine receives it, for the formatting
// benchmarks: the references of a `gen_thesis.py` folder as formatted
// references, a numbered and an author-date bibliography style, and pandoc's
// citeproc run on the same files as the formatting peer. A benchmark that
// includes this is given ZV_PINYIN_MAP_FILE by bench/CMakeLists.txt.

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "format/refs/fmt_reference.h"
#include "model/style/style_config_file.h"
#include "thesis_refs.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace zv::bench {

// The benchmark's data root, with the pinyin map for Chinese names.
struct TFormatHome : TBenchHome {
  TFormatHome() {
    KVStrToFile8(ConfigPath() + u"UnicodeMap.dat", UTF8DecodeEx(ReadAll(ZV_PINYIN_MAP_FILE)), true);
  }
};

// A JSON file of Dir; an empty array when it cannot be read as one.
inline nlohmann::json ThesisJson(const std::string& Dir, const char* Name) {
  nlohmann::json Json = nlohmann::json::parse(ReadAll(Dir + "/" + Name), nullptr, false);
  return Json.is_array() ? Json : nlohmann::json::array();
}

// The folder of the thesis with that many references and citations among
// those ZV_THESIS_DIR_TINY, ZV_THESIS_DIR_SMALL and ZV_THESIS_DIR name, or the
// empty text.
inline std::string ThesisDirOf(size_t Items, size_t Cites) {
  for (const char* Name : {"ZV_THESIS_DIR_TINY", "ZV_THESIS_DIR_SMALL", "ZV_THESIS_DIR"}) {
    const char* Dir = std::getenv(Name);
    if (Dir == nullptr) continue;
    if (ThesisJson(Dir, "refs.json").size() == Items && ThesisJson(Dir, "clusters.json").size() == Cites) return Dir;
  }
  return std::string();
}

// The first Count references of Dir/refs.json appended to Refs, with IDs and
// UIDs from 1; false, appending nothing, when there are fewer.
inline bool ThesisFmtReferences(const std::string& Dir, size_t Count, TFmtReferences& Refs) {
  const std::vector<TThesisRef> Thesis = ThesisRefsIn(Dir, false);
  const nlohmann::json Json = ThesisJson(Dir, "refs.json");
  if (Thesis.size() < Count || Json.size() < Count) return false;
  const auto Text = [](const nlohmann::json& Ref, const char* Key) {
    return Ref.contains(Key) ? Utf8ToW(Ref[Key].get<std::string>()) : WString();
  };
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
  }
  return true;
}

inline void FillThesisTemplates(TKVStyleTemplates& Templates, bool Numbered) {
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

// Entries «[12] Smith J, Wang L, Brown A, et al. Title[J]. Journal, 2001, 12:
// 34-56.» or «Smith, J., Wang, L., & Brown, A. (2001). Title. Journal, 12,
// 34-56.», sorted by author.
inline std::unique_ptr<TStyleConfigFile> ThesisStyle(bool Numbered) {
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
  FillThesisTemplates(B.Templates, Numbered);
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

// Runs pandoc with Args (the program name first); false when it cannot be
// started or does not succeed.
inline bool RunPandoc(std::vector<std::string> Args) {
  std::vector<char*> Argv;
  for (std::string& A : Args) Argv.push_back(A.data());
  Argv.push_back(nullptr);
  pid_t Pid = 0;
  int Status = 0;
  return posix_spawnp(&Pid, "pandoc", nullptr, nullptr, Argv.data(), environ) == 0 && waitpid(Pid, &Status, 0) == Pid &&
         WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

// The thesis style with its citations: «[1-3, 5]», or «(Smith et al., 2001a, p. 12; …)»
// with more names, initials and year letters where works would read alike.
inline std::unique_ptr<TStyleConfigFile> ThesisPassStyle(bool Numbered) {
  auto S = ThesisStyle(Numbered);
  TKVStyleFormatReferences& R = S->GetDefaultLayer().References;
  for (int I = 0; I < R.Bibliography.Templates.Count(); ++I) {
    TKVStyleTemplateFields& T = R.Bibliography.Templates.GetItem(I).Fields;
    for (const char16_t* Name : {u"author", u"title", u"year"}) T.GetItem(T.IndexOfField(Name, scftField))->Required = true;
  }
  TKVStyleCitation& C = R.Citation;
  TKVStyleTemplateFields& T = C.Templates.Add().Fields;
  C.Templates.GetItem(0).TypeName = u"Generic";
  const auto Add = [&T](TSCFieldType Type, WStringView Text) {
    TKVStyleTemplateField& F = T.Add();
    F.FieldType = Type;
    F.Text = Text;
  };
  C.Separator.Text = Numbered ? u", " : u"; ";
  if (Numbered) {
    C.UseNumberRange = true;
    Add(scftText, u"[");
    Add(scftBibNum, u"");
    Add(scftText, u"]");
    return S;
  }
  C.Prefix.Text = u"(";
  C.Suffix.Text = u")";
  TKVStyleAuthorLists& A = C.AuthorLists;
  A.NameFormat_Initials = scniLastName;
  A.AbbrevFirst.Enabled = true;
  A.AbbrevFirst.NumMore = 3;
  A.AbbrevFirst.NumList = 1;
  A.AbbrevFirst.Text = u" et al.";
  A.Separator1.SepBetween = A.Separator2.SepBetween = u", ";
  A.Separator1.SepBeforeLast = A.Separator2.SepBeforeLast = u" & ";
  Add(scftField, u"author");
  Add(scftText, u", ");
  Add(scftField, u"year");
  Add(scftText, u", p. ");
  Add(scftCitedPages, u"");
  TKVStyleAmbiguousSetting& Amb = S->AmbiguousCitationSetting;
  Amb.AddAuthors = true;
  Amb.IncludeNameInitials = scniAbbrevDot;
  Amb.AddLetterForYear = scaylLetter;
  return S;
}

// Times pandoc over doc.md and refs.json of the thesis with State.range(0)
// references and State.range(1) citations: every citation and the
// bibliography. Skipped with NoThesis when no folder holds that thesis.
inline void TimePandocThesis(benchmark::State& State, const char* NoThesis) {
  const std::string Dir = ThesisDirOf(static_cast<size_t>(State.range(0)), static_cast<size_t>(State.range(1)));
  if (Dir.empty()) {
    State.SkipWithError(NoThesis);
    return;
  }
  const TBenchHome Home;
  const std::string Out = Home.Home.Path() + "/out.txt";
  for (auto _ : State) {
    if (!RunPandoc({"pandoc", "--citeproc", "--bibliography", Dir + "/refs.json", "-t", "plain", Dir + "/doc.md", "-o", Out})) {
      State.SkipWithError("pandoc did not run (apt-get install pandoc)");
      return;
    }
  }
  State.counters["text_bytes"] = static_cast<double>(std::filesystem::file_size(Out));
}

}  // namespace zv::bench
