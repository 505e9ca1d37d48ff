// Writing and reading the definition of a style of realistic size (two layers,
// eight templates per list, fonts and dependences), 200 styles per iteration.

#include "core/xml/xml_document.h"
#include "model/style/style_config_file.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace zv;

constexpr int kStyles = 200;
constexpr std::array<const char16_t*, 8> kTypes = {u"Generic", u"Journal Article", u"Book", u"Book Section",
                                                   u"Thesis",  u"Conference",      u"Patent", u"Web Page"};
constexpr std::array<const char16_t*, 6> kFieldNames = {u"author", u"year", u"title", u"journal", u"volume",
                                                        u"pages"};

void FillTemplates(TKVStyleTemplates& Templates, int FieldsPerTemplate) {
  for (const char16_t* Type : kTypes) {
    TKVStyleTemplate& T = Templates.Add();
    T.TypeName = Type;
    for (int I = 0; I < FieldsPerTemplate; ++I) {
      TKVStyleTemplateField& Field = T.Fields.Add();
      Field.FieldType = scftField;
      Field.Text = kFieldNames[I % kFieldNames.size()];
      Field.Font.Italic = I % 3 == 2;
      TKVStyleTemplateField& Text = T.Fields.Add();
      Text.Text = u". ";
      TKVStyleDependence& D = Text.Dependences.Add();
      D.Condition = scdcNotEmpty;
      D.DependedItem = 2 * I;
    }
  }
}

void FillStyle(TStyleConfigFile& Style) {
  Style.Layers.Add().LangID = u"English";
  Style.Layers.Add().LangID = u"Chinese";
  for (int L = 0; L < Style.Layers.Count(); ++L) {
    TKVStyleFormatReferences& R = Style.Layers.GetItem(L)->References;
    FillTemplates(R.Bibliography.Templates, 8);
    FillTemplates(R.Citation.Templates, 3);
    R.Bibliography.AuthorLists.AbbrevFirst.Enabled = true;
    R.Bibliography.AuthorLists.AbbrevFirst.NumList = 3;
    R.Bibliography.AuthorLists.Separator1.SepBetween = u", ";
    R.Citation.Prefix.Text = u"(";
    R.Citation.Suffix.Text = u")";
  }
}

WString DefText(TStyleConfigFile& Style) {
  TXmlDocument File(u"Style");
  Style.WriteDefinition(File.Root().NodeNewUnicode(u"Def"));
  return File.ToString();
}

void BM_WriteStyleDefinitions(benchmark::State& State) {
  TStyleConfigFile Style;
  FillStyle(Style);
  for (auto _ : State)
    for (int I = 0; I < kStyles; ++I) benchmark::DoNotOptimize(DefText(Style));
  State.SetItemsProcessed(State.iterations() * kStyles);
}

void BM_ReadStyleDefinitions(benchmark::State& State) {
  TStyleConfigFile Source;
  FillStyle(Source);
  const WString Text = DefText(Source);
  for (auto _ : State) {
    for (int I = 0; I < kStyles; ++I) {
      TXmlDocument File;
      File.FromString(Text);
      TStyleConfigFile Style;
      Style.ReadDefinition(File.Root().NodeByNameUnicode(u"Def"));
      benchmark::DoNotOptimize(Style.Layers.Count());
    }
  }
  State.SetItemsProcessed(State.iterations() * kStyles);
}

BENCHMARK(BM_WriteStyleDefinitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStyleDefinitions)->Unit(benchmark::kMillisecond);

}  // namespace
