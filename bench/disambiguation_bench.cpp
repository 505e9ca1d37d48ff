// Author-date disambiguation over the first 1,000 and 3,000 references of a
// synthetic thesis: every pair is compared, so the cost grows with the square
// of the references (about nine times from 1,000 to 3,000).
//
// The references come from `gen_thesis.py 3000 6000 DIR` (refs.json); DIR is
// given by the environment variable ZV_THESIS_DIR.

#include "format/disambiguation/ambiguous_citations.h"
#include "format/names/person_names_format.h"
#include "format/refs/fmt_reference.h"
#include "thesis_refs.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace zv;

// An author-date citation: surnames, the first author alone from three on.
void AuthorDateCitation(TKVStyleAuthorLists& Lists) {
  Lists.NameFormat_Initials = scniLastName;
  Lists.AbbrevFirst.Enabled = true;
  Lists.AbbrevFirst.NumMore = 3;
  Lists.AbbrevFirst.NumList = 1;
  Lists.AbbrevFirst.Text = u" et al.";
  Lists.Separator1.SepBetween = u", ";
  Lists.Separator1.SepBeforeLast = u" & ";
}

void BM_AmbiguousCitationsResolve(benchmark::State& State) {
  const bench::TBenchHome Home;
  const std::vector<bench::TThesisRef> Thesis = bench::ThesisRefs(false);
  const auto Count = static_cast<size_t>(State.range(0));
  if (Thesis.size() < Count) {
    State.SkipWithError("ZV_THESIS_DIR must name the output folder of gen_thesis.py 3000 6000");
    return;
  }
  TKVStyleAuthorLists Lists;
  AuthorDateCitation(Lists);
  TFmtReferences Refs(true, false);
  for (size_t I = 0; I < Count; ++I) {
    TFmtReference& R = *static_cast<TFmtReference*>(Refs.NewItem());
    R.SetID(static_cast<int32_t>(I) + 1);
    R.SetAuthor(Thesis[I].Author);
    R.SetYear(Thesis[I].Year);
    R.SetTitle(Thesis[I].Title);
    R.AuthorNames.Names.Parse(R.Author());
    PersonNamesFormat(R.AuthorNames, Lists, true, false);
  }
  TKVStyleAmbiguousSetting Amb;
  Amb.AddAuthors = true;
  Amb.AddLetterForYear = scaylLetter;
  Amb.IncludeNameInitials = scniAbbrevDot;
  Amb.CheckAuthor = true;
  Amb.CheckYear = true;
  Amb.CurrInitial = scniLastName;
  for (auto _ : State) benchmark::DoNotOptimize(AmbiguousCitationsResolve(Refs, Amb));
  int Marked = 0;
  for (int32_t I = 0; I < Refs.Count(); ++I) {
    const TFmtReference& R = *Refs.Items(I);
    if (R.AmbYearLetter || R.AmbAddInitial || R.AmbAuthors) ++Marked;
  }
  State.counters["marked"] = Marked;
}

BENCHMARK(BM_AmbiguousCitationsResolve)->ArgName("refs")->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
