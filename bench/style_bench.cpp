// Saving and loading 200 style files of realistic size (two layers, eight
// templates per list, fonts and dependences) through the file cipher.

#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "model/style/style_config_file.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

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

// A folder of its own under a temporary HOME, and a key of the benchmark's own.
struct TBenchFolder {
  TBenchFolder() {
    std::string Templ = (std::filesystem::temp_directory_path() / "zv-style-XXXXXX").string();
    Path = mkdtemp(Templ.data());
    setenv("HOME", Path.c_str(), 1);
    setenv("ZV_CIPHER_KEY", "00112233445566778899AABBCCDDEEFF", 1);
  }
  ~TBenchFolder() { std::filesystem::remove_all(Path); }
  WString FileName(int I) const { return Utf8ToW(Path) + u"/Style" + IntToStr(I) + u".kvs"; }
  std::string Path;
};

void BM_SaveStyleFiles(benchmark::State& State) {
  const TBenchFolder Folder;
  const auto Style = Create<TStyleConfigFile>();
  FillStyle(*Style);
  for (auto _ : State)
    for (int I = 0; I < kStyles; ++I) Style->SaveToFile(Folder.FileName(I));
  State.SetItemsProcessed(State.iterations() * kStyles);
}

void BM_LoadStyleFiles(benchmark::State& State) {
  const TBenchFolder Folder;
  const auto Source = Create<TStyleConfigFile>();
  FillStyle(*Source);
  for (int I = 0; I < kStyles; ++I) Source->SaveToFile(Folder.FileName(I));
  for (auto _ : State) {
    for (int I = 0; I < kStyles; ++I) {
      const auto Style = Create<TStyleConfigFile>();
      Style->LoadFromFile(Folder.FileName(I));
      benchmark::DoNotOptimize(Style->Layers.Count());
    }
  }
  State.SetItemsProcessed(State.iterations() * kStyles);
}

BENCHMARK(BM_SaveStyleFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStyleFiles)->Unit(benchmark::kMillisecond);

}  // namespace
