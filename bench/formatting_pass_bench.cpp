// One whole formatting pass of a synthetic thesis by the engine alone, as the
// document layer runs it: the bibliography (with the in-text preparation whose
// disambiguation it shows), every citation in document order with its cited
// pages, and the proofreading report; numbered and author-date, into RTF.
// Next to it, in the same run, pandoc's citeproc formatting the same doc.md
// (its own author-date style, citations with locators and the bibliography).
//
// The documents come from `gen_thesis.py 1000 2000 DIR1` and `gen_thesis.py
// 3000 6000 DIR2`, named by the environment variables ZV_THESIS_DIR_SMALL and
// ZV_THESIS_DIR; a size without its folder is skipped.

#include "core/runtime/text.h"
#include "core/text/guid_text.h"
#include "format/formatters/citation_formater.h"
#include "format/formatters/endnote_formater.h"
#include "format/formatters/report_formater.h"
#include "format/output/producers.h"
#include "thesis_formatting.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace zv;

constexpr char kNoThesis[] =
    "ZV_THESIS_DIR_SMALL and ZV_THESIS_DIR must name the output folders of gen_thesis.py 1000 2000 and 3000 6000";

// The folder of the thesis with that many references and citations, or the empty text.
std::string ThesisDirOf(size_t Items, size_t Cites) {
  for (const char* Name : {"ZV_THESIS_DIR_SMALL", "ZV_THESIS_DIR"}) {
    const char* Dir = std::getenv(Name);
    if (Dir == nullptr) continue;
    if (bench::ThesisJson(Dir, "refs.json").size() == Items && bench::ThesisJson(Dir, "clusters.json").size() == Cites)
      return Dir;
  }
  return std::string();
}

struct TCite {
  int32_t Ref;
  WString Pages;
};

// The thesis as read once: its references and its citations in document order.
struct TThesis {
  bool Load(size_t Items, size_t Cites) {
    const std::string Dir = ThesisDirOf(Items, Cites);
    if (Dir.empty() || !bench::ThesisFmtReferences(Dir, Items, Refs)) return false;
    for (const nlohmann::json& Cluster : bench::ThesisJson(Dir, "clusters.json")) {
      std::vector<TCite>& C = Clusters.emplace_back();
      for (const nlohmann::json& Item : Cluster)
        C.push_back({std::stoi(Item["id"].get<std::string>().substr(4)), Utf8ToW(Item["locator"].get<std::string>())});
    }
    return true;
  }

  TFmtReferences Refs{true, false};
  std::vector<std::vector<TCite>> Clusters;
};

// What one formatting command starts from: fresh copies of the references,
// the bibliography's groups (a reference cited again is a mirror of its
// first group) and the citations' groups with their cited pages.
struct TDocument {
  TDocument(const TThesis& Thesis, const std::vector<int32_t>& BibOrder) {
    for (int32_t I = 0; I < Thesis.Refs.Count(); ++I) Refs.NewItem()->Assign(*Thesis.Refs.Items(I));
    std::vector<TFmtRefGroup*> Main(static_cast<size_t>(Refs.Count()), nullptr);
    for (int32_t I : BibOrder) {
      Main[static_cast<size_t>(I)] = &Groups.Add(std::make_unique<TFmtRefGroup>());
      Main[static_cast<size_t>(I)]->References().AddItem(Refs.Items(I));
    }
    std::vector<bool> Used(Main.size(), false);
    for (const std::vector<TCite>& Cluster : Thesis.Clusters) {
      TFmtRefGroups& C = *Citations.emplace_back(std::make_unique<TFmtRefGroups>(false));
      std::vector<WString>& P = Pages.emplace_back();
      for (const TCite& Cite : Cluster) {
        const size_t R = static_cast<size_t>(Cite.Ref);
        P.push_back(Cite.Pages);
        if (!Used[R]) {
          Used[R] = true;
          C.Add(*Main[R]);
          continue;
        }
        TFmtRefGroup& Mirror = Groups.Add(std::make_unique<TFmtRefGroup>());
        Mirror.References().AddItem(Refs.Items(Cite.Ref));
        Mirror.IsMirror = true;
        Mirror.MirrorMain = Main[R];
        C.Add(Mirror);
      }
    }
  }

  std::vector<std::unique_ptr<TFmtRefGroups>> Citations;
  std::vector<std::vector<WString>> Pages;
  TFmtRefGroups Groups{true};
  TFmtReferences Refs{true, false};
};

// The bibliography order that the group manager's sort gives: by author and
// year, or by first citation for a numbered style; only cited references.
std::vector<int32_t> BibliographyOrder(const TThesis& Thesis, bool Numbered) {
  std::vector<int32_t> Order;
  std::vector<bool> Seen(static_cast<size_t>(Thesis.Refs.Count()), false);
  for (const auto& Cluster : Thesis.Clusters)
    for (const TCite& C : Cluster)
      if (!Seen[static_cast<size_t>(C.Ref)]) {
        Seen[static_cast<size_t>(C.Ref)] = true;
        Order.push_back(C.Ref);
      }
  if (!Numbered)
    std::stable_sort(Order.begin(), Order.end(), [&](int32_t A, int32_t B) {
      const TFmtReference& RA = *Thesis.Refs.Items(A);
      const TFmtReference& RB = *Thesis.Refs.Items(B);
      return RA.Author() != RB.Author() ? RA.Author() < RB.Author() : RA.Year() < RB.Year();
    });
  return Order;
}

// The thesis style with its citations: «[1-3, 5]», or «(Smith et al., 2001a, p. 12; …)»
// with more names, initials and year letters where works would read alike.
std::unique_ptr<TStyleConfigFile> PassStyle(bool Numbered) {
  auto S = bench::ThesisStyle(Numbered);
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

struct TPassSize {
  size_t Bibliography = 0;
  size_t Citations = 0;
  size_t Report = 0;
};

// The formatters of a formatting system and one pass of them over the document.
class TFormatters {
 public:
  TPassSize Pass(TStyleConfigFile& Style, TDocument& Doc) {
    TPassSize Size;
    Bib->FStyle = &Style;
    Bib->SetGroups(&Doc.Groups);
    Bib->SetProducer(&BibOut);
    Bib->CanExecute();
    Bib->DoPrepare();
    PrepareCitations(Style, Doc);
    Bib->CalculateBibNumberings();
    Bib->DoExecute();
    Size.Bibliography = Bib->GetResult().size();

    PrepareCitations(Style, Doc);
    std::vector<TCitationReportInfo> Infos(Doc.Citations.size());
    std::unordered_map<const TFmtReference*, size_t> FirstCitation;
    for (size_t I = 0; I < Doc.Citations.size(); ++I) {
      TFmtRefGroups& C = *Doc.Citations[I];
      for (int32_t G = 0; G < C.Count(); ++G) C.Items(G).References().Items(0)->CitPages = Doc.Pages[I][G];
      Cit->SetGroups(&C);
      Cit->SetUseSecondTemplates(false);
      Cit->SetProducer(&CitOut);
      if (!Cit->CanExecute()) continue;
      Cit->DoPrepare();
      Cit->FCurrentPositionFontSize = 18;
      Cit->DoExecute();
      Infos[I] = {Cit->GetResult(), 0, 0, C.Count()};
      Size.Citations += Infos[I].CitationText.size();
      for (int32_t G = 0; G < C.Count(); ++G) {
        const TFmtReference* R = C.Items(G).References().Items(0);
        Cited.Add(GUIDToWideString(R->UID()));
        FirstCitation.emplace(R, I);
      }
    }

    Report->SetGroups(&Doc.Groups);
    Report->FStyle = &Style;
    Report->SetProducer(&ReportOut);
    Report->Execute();
    TCitationReportInfoMap Map(4093);
    std::vector<TCitationReportInfo> PerGroup;
    PerGroup.reserve(static_cast<size_t>(Doc.Groups.Count()));
    for (int32_t G = 0; G < Doc.Groups.Count(); ++G) {
      const TFmtRefGroup& Group = Doc.Groups.Items(G);
      const TFmtReference* R = Group.References().Items(0);
      TCitationReportInfo& Info = PerGroup.emplace_back(Infos[FirstCitation.at(R)]);
      Info.BibNum = Group.BibNum;
      Map.Add(R->UID(), &Info);
    }
    Report->FillCitationResult(Map);
    Size.Report = Report->GetResult().size();
    for (int32_t I = 0; I < Doc.Refs.Count(); ++I) Doc.Refs.Items(I)->RestoreAnonymousAuthor();
    return Size;
  }

 private:
  void PrepareCitations(TStyleConfigFile& Style, TDocument& Doc) {
    Cited.Clear();
    Cit->FStyle = &Style;
    Cit->FReferences = &Doc.Refs;
    Cit->FCitedRefUIDs = &Cited;
    Cit->DoPrepareForAll();
    Cit->FAllRefGroups = &Doc.Groups;
  }

  std::unique_ptr<TEndnoteFormater> Bib = Create<TEndnoteFormater>();
  std::unique_ptr<TCitationFormater> Cit = Create<TCitationFormater>();
  std::unique_ptr<TReportFormater> Report = Create<TReportFormater>();
  TKVRtfProducerEx BibOut;
  TKVRtfProducer CitOut;
  TKVRtfProducer ReportOut;
  TWideStringList Cited;
};

void BM_FormattingPass(benchmark::State& State) {
  const bench::TFormatHome Home;
  const bool Numbered = State.range(0) != 0;
  TThesis Thesis;
  if (!Thesis.Load(static_cast<size_t>(State.range(1)), static_cast<size_t>(State.range(2)))) {
    State.SkipWithError(kNoThesis);
    return;
  }
  const std::vector<int32_t> Order = BibliographyOrder(Thesis, Numbered);
  const auto Style = PassStyle(Numbered);
  TFormatters Formatters;
  TPassSize Size;
  for (auto _ : State) {
    State.PauseTiming();
    auto Doc = std::make_unique<TDocument>(Thesis, Order);
    State.ResumeTiming();
    Size = Formatters.Pass(*Style, *Doc);
    State.PauseTiming();
    Doc.reset();
    State.ResumeTiming();
  }
  State.counters["bib_rtf"] = static_cast<double>(Size.Bibliography);
  State.counters["citations_rtf"] = static_cast<double>(Size.Citations);
  State.counters["report_rtf"] = static_cast<double>(Size.Report);
}

// pandoc over the same doc.md and refs.json: every citation and the bibliography.
void BM_PandocThesis(benchmark::State& State) {
  const std::string Dir = ThesisDirOf(static_cast<size_t>(State.range(0)), static_cast<size_t>(State.range(1)));
  if (Dir.empty()) {
    State.SkipWithError(kNoThesis);
    return;
  }
  const bench::TBenchHome Home;
  const std::string Out = Home.Home.Path() + "/out.txt";
  for (auto _ : State) {
    if (!bench::RunPandoc(
            {"pandoc", "--citeproc", "--bibliography", Dir + "/refs.json", "-t", "plain", Dir + "/doc.md", "-o", Out})) {
      State.SkipWithError("pandoc did not run (apt-get install pandoc)");
      return;
    }
  }
  State.counters["text_bytes"] = static_cast<double>(std::filesystem::file_size(Out));
}

BENCHMARK(BM_FormattingPass)
    ->ArgNames({"numbered", "refs", "cites"})
    ->Args({1, 1000, 2000})
    ->Args({1, 3000, 6000})
    ->Args({0, 1000, 2000})
    ->Args({0, 3000, 6000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PandocThesis)
    ->ArgNames({"refs", "cites"})
    ->Args({1000, 2000})
    ->Args({3000, 6000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
