// Rebuilding a long document's citations from their field data, as every
// enumeration does: each citation's data document read, its references
// merged into the shared set, its groups placed with their mirrors, then the
// groups sorted for the bibliography. 2,000 citations of 1 to 3 of 1,000
// references, and 6,000 citations of 1,000 and of 3,000; against reading
// the same references as one payload.

#include "core/protocol/net_mode.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "core/xml/xml_document.h"
#include "document/citations/addin_references.h"
#include "document/citations/group_manager.h"
#include "document/citations/ref_citation_manager.h"
#include "document/editor/linux_word_document.h"
#include "format/formatters/citation_formater.h"
#include "format/formatters/footnote_formater.h"
#include "model/meta/meta_data_mgr.h"
#include "model/style/style_config_file.h"
#include "support/test_env.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zv {
namespace {

// An empty data root of its own with the field types the sort reads.
struct TBenchHome {
  // The member Home is built before this body runs, so the field types are registered with the
  // temporary home already in place.
  TBenchHome() {
    TMetaFieldDefs& Defs = MetaDataMgr().FieldsRef();
    Defs.Add(u"author").SetFieldType(ftName);
    Defs.Add(u"year").SetFieldType(ftInteger);
  }
  // The body runs before Home is destroyed, so both shared objects are reset while the temporary
  // home still exists, and the next benchmark does not inherit the fields or the request.
  ~TBenchHome() {
    ResetMetaDataMgr();
    ResetNetMode();
  }
  test::TempHome Home;
};

std::string FieldID(int I) { return "{00000000-0000-4000-8000-" + std::to_string(100000000000 + I) + "}"; }

// The references of the document and, per citation, its groups as positions in them.
struct TDocumentPlan {
  TDocumentPlan(int Citations, int References) : Refs(true, true) {
    for (int I = 0; I < References; ++I) {
      const WString N = IntToStr(I);
      Refs.NewItem();
      TFmtReference* R = Refs.Items(Refs.Count() - 1);
      // IDs start at 1, so the reference at position 0 has ID 1. The UID's first part carries the
      // same number, which keeps the UIDs distinct.
      R->SetID(I + 1);
      R->SetUID(TGUID{static_cast<uint32_t>(I + 1), 0x4000, 0x8000, {}});
      R->SetTitle(u"On the measurement of things, part " + N);
      // Only 97 surnames are shared out, so with 1,000 references each occurs 10 or 11 times and
      // the sort has to go on to the year. References 0 and 97 are both Smith0, of 1990 and 1997.
      R->SetAuthor(u"Smith" + IntToStr(I % 97) + u", John; Doe, Anne");
      R->SetYear(1990 + I % 30);
      R->SetValues(u"_journal", u"Journal of Measurements");
      R->SetValues(u"_volume", N);
      R->SetValues(u"_pages", u"100-" + N);
    }
    // A fixed seed gives the same plan on every run, so timings can be compared.
    uint32_t Seed = 12345;
    for (int C = 0; C < Citations; ++C) {
      std::vector<int> Cited;
      // Citation C cites C % 3 + 1 references: one, two, three, then one again.
      for (int K = 0; K <= C % 3; ++K) {
        // The product wraps modulo 2^32, which is well defined for unsigned values; a signed seed
        // would overflow.
        Seed = Seed * 1103515245u + 12345u;
        // The low eight bits are dropped because they repeat after short periods in a generator of
        // this kind. Draws are independent, so one citation can name the same reference twice.
        Cited.push_back(static_cast<int>((Seed >> 8) % static_cast<uint32_t>(References)));
      }
      // every other citation groups its references
      if (C % 2 == 0)
        Groups.push_back({Cited});
      else {
        // An odd citation gets one group per reference. Citation 1 has two groups of one
        // reference, while citation 2 has a single group of three.
        Groups.emplace_back();
        for (const int R : Cited) Groups.back().push_back({R});
      }
    }
  }

  // Citation C's field data document.
  WString FieldData(int C) const {
    TXmlDocument Doc(u"Citation");
    // Each group becomes its own Group element with a References list inside, so the grouping of
    // the plan survives in the field data.
    for (const std::vector<int>& Group : Groups[C]) {
      TFmtReferences List(false, false);
      for (const int R : Group) List.AddItem(Refs.Items(R));
      List.SaveToXML(Doc.Root().NodeNewUnicode(u"Group").NodeNewUnicode(u"References"));
    }
    return Doc.ToString();
  }
  // Every cited reference, as often as it is cited, in one payload.
  WString Payload() const {
    // Repeats are kept on purpose: the payload then holds as many items as all the citations'
    // documents together, and the two benchmarks read the same amount.
    TFmtReferences List(false, false);
    for (const std::vector<std::vector<int>>& Citation : Groups)
      for (const std::vector<int>& Group : Citation)
        for (const int R : Group) List.AddItem(Refs.Items(R));
    return List.SaveToXML();
  }
  WString Snapshot() const {
    TJSONObject Fields = TJSONObject::object(), Variables = TJSONObject::object();
    for (int C = 0; C < static_cast<int>(Groups.size()); ++C) {
      // The variable's text starts with the field's code and the data follows directly. The
      // variable's name joins ZV.Ref and the ID without the dot that the code has.
      const std::string Code = " ADDIN ZV.Ref." + FieldID(C);
      // The index states the citation's place in the document, which the keys cannot: as text,
      // "f10" sorts before "f2".
      Fields["f" + std::to_string(C)] = {{"code", Code}, {"index", C}};
      Variables["ZV.Ref" + FieldID(C)] = Code + WToUtf8(FieldData(C));
    }
    TJSONObject Request = {{"command", "clicked"}};
    Request["data"] = {{"document", {{"name", "thesis.docx"}}},
                       {"variables", Variables},
                       {"fields", {{"ofsMainText", Fields}}}};
    return Utf8ToW(Request.dump());
  }

  TFmtReferences Refs;
  std::vector<std::vector<std::vector<int>>> Groups;
};

// The reference system of a document, with what a rebuild asks of it.
class TBenchSystem final : public IFormatManagerEnvironment {
 public:
  explicit TBenchSystem(TKVOleDocument& Doc) : FDoc(Doc) {
    TKVStyleFormatReferences& R = Style->GetDefaultLayer().References;
    R.Enabled = true;
    R.Position = scfpEndnote;
    // The order of adding is the order of the sort fields: author, then year, then title.
    for (const char16_t* Name : {u"author", u"year", u"title"}) {
      TKVStyleTemplateField& Field = R.Bibliography.SortOrder.Add();
      Field.FieldType = scftField;
      Field.Text = Name;
    }
    R.Bibliography.SetSortType(scstByFields);
    Style->GroupOptions.Enabled = true;
    // Made in the constructor's body, when all other members are set up, because the manager
    // receives this object as its environment.
    Manager = NewCitationManager<TRefCitationManager>(*this);
  }

  // What the formatting system does after each enumeration, and the sort of the bibliography.
  void RebuildAndSort() {
    // All three stores are emptied before the citations are added again; otherwise each iteration
    // would merge into the results of the one before and the work would grow. The sort runs once,
    // after the last citation.
    Manager->Clear();
    Refs.Clear();
    Groups.Clear();
    for (TKVOleField& Field : Manager->GetFormatFields().CitationFields()) Manager->AddCitation(Field);
    Groups.Sort();
  }

  TAddinReferences& GetAddinRefs() override { return Refs; }
  TCitationFormater& GetCitationFormater() override { return *FormaterCt; }
  bool GetEnumerated() override { return true; }
  TFootnoteFormater& GetFootnoteFormater() override { return *FormaterFN; }
  // Goes through Manager, which is null until the constructor's last statement, as do FindCitation
  // and PrepareCitationFormat. None of them may be called earlier.
  TKVOleFieldsOfDocument& GetFormatFields() override { return Manager->GetFormatFields(); }
  bool GetLiveFormat() override { return true; }
  TKVOleDocument& GetOleDoc() override { return FDoc; }
  TFmtRefGroups& GetRefGroups() override { return Groups.Groups(); }
  TStyleConfigFile* GetStyle() override { return Style.get(); }
  void SetCitationUpdating(bool) override {}
  void ActivateCorrespondingStyleLayerFormatType() override { Style->LayerFormatType = sclftReferences; }
  void CitaionRefsAndGroupLoaded(TCitation& Citation, std::unique_ptr<TFmtRefGroup> Group,
                                 const TFmtReferences& GroupRefs) override {
    // Ownership of the group passes on to the group manager; the references are only lent for the
    // call.
    Groups.AddRefsAndGroup(std::move(Group), Citation, GroupRefs);
  }
  void DeleteCitationGroups(TCitation& Citation) override { Groups.DeleteCitationGroups(Citation); }
  // Does nothing, like FormatBib and FullFormatDocument, so neither enumeration nor formatting can
  // enter the measured time through this interface.
  void Enumerate(bool) override {}
  TCitation* FindCitation(const TGUID& UID) override { return Manager->FindCitation(UID); }
  void FormatBib(bool) override {}
  void FullFormatDocument() override {}
  void InsertCitationGroups(TCitation& Citation) override { Groups.InsertCitation(Citation); }
  void PrepareCitationFormat() override { Manager->PrepareFormat(); }
  void SortGroups() override { Groups.Sort(); }

  std::unique_ptr<TStyleConfigFile> Style = Create<TStyleConfigFile>();
  std::unique_ptr<TCitationFormater> FormaterCt = Create<TCitationFormater>();
  std::unique_ptr<TFootnoteFormater> FormaterFN = Create<TFootnoteFormater>();
  TAddinReferences Refs;
  TGroupManager Groups{*this};
  // Declared after the style, references and groups, so it is destroyed before them and they still
  // exist while it goes.
  std::unique_ptr<TCitationManager> Manager;

 private:
  // Not owned: the document has to outlive this object.
  TKVOleDocument& FDoc;
};

void BM_RebuildCitations(benchmark::State& State) {
  // Declared first and so destroyed last: the system and the document are gone before the shared
  // objects are reset.
  TBenchHome Home;
  const TDocumentPlan Plan(static_cast<int>(State.range(0)), static_cast<int>(State.range(1)));
  // The request has to be in place before the document enumerates its fields. Both steps stay
  // outside the loop, so only the rebuild and the sort are timed.
  NetMode().SetRequestContent(Plan.Snapshot());
  const std::unique_ptr<TKVOleDocument> Doc = Create<TLinuxWordDocument>();
  Doc->EnumerateAllFields();
  TBenchSystem System(*Doc);
  for (auto _ : State) System.RebuildAndSort();
  int64_t Mirrors = 0;
  // Adds 1 for each mirror group. The counters describe the state after the last rebuild.
  for (int32_t I = 0; I < System.Groups.Groups().Count(); ++I) Mirrors += System.Groups.Groups().Items(I).IsMirror;
  State.counters["citations"] = System.Manager->GetCount();
  State.counters["references"] = System.Refs.GetCount();
  State.counters["groups"] = System.Groups.Groups().Count();
  State.counters["mirrors"] = static_cast<double>(Mirrors);
}
// The arguments are citations and references. 2,000 citations cite 3,999 times (666 rounds of 1 +
// 2 + 3, then 1 + 2), and 6,000 cite 12,000 times.
BENCHMARK(BM_RebuildCitations)->Args({2000, 1000})->Args({6000, 1000})->Args({6000, 3000})->Unit(benchmark::kMillisecond);

void BM_ReadSamePayload(benchmark::State& State) {
  TBenchHome Home;
  const TDocumentPlan Plan(static_cast<int>(State.range(0)), static_cast<int>(State.range(1)));
  // Serialised before the loop, so only the reading is timed.
  const WString Text = Plan.Payload();
  TFmtReferences List(true, true);
  for (auto _ : State) {
    List.LoadFromXML(Text, false);
    benchmark::DoNotOptimize(List.Count());
  }
  State.counters["items"] = List.Count();
}
BENCHMARK(BM_ReadSamePayload)->Args({2000, 1000})->Args({6000, 1000})->Args({6000, 3000})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv
