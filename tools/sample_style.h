#pragma once
// Citation styles of realistic size (two layers, eight templates per list,
// fonts and dependences), for the benchmarks and the save-loop test peer.

#include "core/runtime/text.h"
#include "model/style/style_config_file.h"

#include <array>
#include <cstdint>

namespace zv::sample {

inline constexpr std::array<const char16_t*, 8> kTypes = {u"Generic", u"Journal Article", u"Book", u"Book Section",
                                                          u"Thesis",  u"Conference",      u"Patent", u"Web Page"};
inline constexpr std::array<const char16_t*, 6> kFieldNames = {u"author", u"year",   u"title",
                                                               u"journal", u"volume", u"pages"};

inline void FillTemplates(TKVStyleTemplates& Templates, int FieldsPerTemplate) {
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

// Fields per template of the bibliography and of the citation lists.
struct TSampleSize {
  int Bibliography, Citation;
};
// About 40 KB on disk.
inline constexpr TSampleSize kLargeStyle{8, 3};
// About 19 KB on disk.
inline constexpr TSampleSize kSmallStyle{3, 1};

inline void FillStyle(TStyleConfigFile& Style, TSampleSize Size = kLargeStyle) {
  Style.Layers.Add().LangID = u"English";
  Style.Layers.Add().LangID = u"Chinese";
  for (int L = 0; L < Style.Layers.Count(); ++L) {
    TKVStyleFormatReferences& R = Style.Layers.GetItem(L)->References;
    FillTemplates(R.Bibliography.Templates, Size.Bibliography);
    FillTemplates(R.Citation.Templates, Size.Citation);
    R.Bibliography.AuthorLists.AbbrevFirst.Enabled = true;
    R.Bibliography.AuthorLists.AbbrevFirst.NumList = 3;
    R.Bibliography.AuthorLists.Separator1.SepBetween = u", ";
    R.Citation.Prefix.Text = u"(";
    R.Citation.Suffix.Text = u")";
  }
}

// Save number N of a style saved again and again: its title names N, and its
// size changes from one save to the next by up to 2000 bytes, so a file that
// mixes two saves shows.
inline void MarkSave(TStyleConfigFile& Style, int32_t N) {
  Style.SetTitle(u"save " + IntToStr(N));
  Style.Layers.GetItem(0)->References.Citation.Prefix.Text = u"(" + WString(static_cast<size_t>(N % 5) * 500, u'x');
}

}  // namespace zv::sample
