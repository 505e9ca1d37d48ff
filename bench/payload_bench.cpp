// Writing and reading the references payload of 1,000 references with an
// author list, a year and eight details each, as a long document's citations carry.

#include "core/runtime/text.h"
#include "model/items/references.h"
#include "model/meta/meta_data_mgr.h"
#include "support/test_env.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// FillReferences builds the same deterministic list for both directions: the write benchmark
// serialises it again and again, and the read benchmark serialises it once and then parses that
// text repeatedly. Both first create a TBenchHome, which registers the typed fields and withdraws
// them at the end. Throughput is reported in bytes of UTF-16 text.
constexpr int kReferences = 1000;

// An empty data root of its own, so no field-definition file of the machine is read.
struct TBenchHome {
  // The Home member is constructed before this body runs, so the temporary root is already in
  // place when the field definitions are reached.
  TBenchHome() {
    zv::TMetaFieldDefs& Defs = zv::MetaDataMgr().FieldsRef();
    Defs.Add(u"author").SetFieldType(zv::ftName);
    Defs.Add(u"_keywords").SetFieldType(zv::ftCate);
    Defs.Add(u"_date").SetFieldType(zv::ftDate);
  }
  // Runs before Home is destroyed, so the definitions are reset while the temporary root still
  // exists, and the next benchmark registers its own.
  ~TBenchHome() { zv::ResetMetaDataMgr(); }
  zv::test::TempHome Home;
};

void FillReferences(zv::TReferences& List) {
  const zv::WString Abstract(480, u'a');
  for (int I = 0; I < kReferences; ++I) {
    const zv::WString N = zv::IntToStr(I);
    zv::TReference* R = List.NewItem();
    R->SetID(I + 1);
    R->SetTitle(u"On the measurement of things, part " + N);
    R->SetAuthor(u"Smith, John; Doe, Anne; \u674E\u56DB " + N);
    // Years cycle through 1990 to 2019; I = 45 gives 2005.
    R->SetYear(1990 + I % 30);
    R->SetValues(u"_journal", u"Journal of Measurements");
    R->SetValues(u"_volume", N);
    R->SetValues(u"_pages", u"100-" + N);
    R->SetValues(u"_date", u"2001-02-03");
    R->SetValues(u"_abstract", Abstract);
    // The last keyword lies outside the Basic Multilingual Plane, so it takes a surrogate pair in
    // UTF-16.
    R->SetValues(u"_keywords", u"metrology; units; \U0001D11E");
    R->SetValues(u"_doi", u"10.1000/" + N);
    R->SetValues(u"_publisher", u"Example Press");
  }
}

void BM_WritePayload(benchmark::State& State) {
  // Declared first and therefore destroyed last: the list is gone before the definitions are
  // reset.
  TBenchHome Home;
  zv::TReferences List(true, true);
  FillReferences(List);
  size_t Units = 0;
  for (auto _ : State) {
    const zv::WString Text = List.SaveToXML();
    Units = Text.size();
    benchmark::DoNotOptimize(Text.data());
  }
  // Units holds the size from the last pass; multiplying it by the iterations is right because the
  // list does not change between passes. The factor 2 is the bytes per UTF-16 unit.
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Units * 2));
  State.counters["references"] = kReferences;
}

void BM_ReadPayload(benchmark::State& State) {
  TBenchHome Home;
  zv::WString Text;
  {
    zv::TReferences List(true, true);
    FillReferences(List);
    Text = List.SaveToXML();
  }
  // One list receives every load, so from the second pass on the time includes dealing with the
  // references already there.
  zv::TReferences List(true, true);
  for (auto _ : State) {
    List.LoadFromXML(Text, false);
    benchmark::DoNotOptimize(List.Count());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text.size() * 2));
  State.counters["references"] = kReferences;
}

BENCHMARK(BM_WritePayload)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPayload)->Unit(benchmark::kMillisecond);

}  // namespace
