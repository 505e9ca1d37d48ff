/*
 * Gives the two formats of a layer their published properties, defaults and copying. The base
 * class carries the bibliography, footnotes and layout; the references format adds the citation,
 * and each subclass publishes Position with its own default. Assign copies what the base publishes
 * and then the member it leaves out.
 */
#include "model/style/style_formats.h"

#include "core/persist/copy_published.h"

namespace zv {

const TClassInfo& TKVStyleFormat::ClassInfo() const {
  using T = TKVStyleFormat;
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVStyleFormat")
                                     .Object(u"Bibliography", &T::Bibliography)
                                     .Boolean(u"Enabled", &T::Enabled, false)
                                     .Object(u"Footnotes", &T::Footnotes)
                                     .Object(u"Layout", &T::Layout)
                                     .Build();
  return Info;
}

void TKVStyleFormat::Assign(const TKVStyleFormat& Source) {
  CopyPublished(TKVStyleFormat::ClassInfo(), *this, Source);
  // The base class info does not list Position, so CopyPublished passes it by.
  Position = Source.Position;
}

TKVStyleFormatReferences::TKVStyleFormatReferences(TKVStyleLayer* ALayer)
    : TKVStyleFormat(ALayer, sclftReferences, scfpEndnote) {
  // Enabled belongs to the base class, so it is set in the body; the value must agree with the
  // default redeclared in ClassInfo.
  Enabled = true;
}

const TClassInfo& TKVStyleFormatReferences::ClassInfo() const {
  using T = TKVStyleFormatReferences;
  // Position is a member of the base class, so it goes through the accessor pair form.
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVStyleFormatReferences", TKVStyleFormat::ClassInfo())
                                     .Redeclare(u"Enabled", true)
                                     .Object(u"Citation", &T::Citation)
                                     .Enum(u"Position", &T::Position, &T::Position, scfpEndnote)
                                     .Build();
  return Info;
}

// A comments format as source fails the cast: the citation stays as it was and the shared part is
// still copied.
void TKVStyleFormatReferences::Assign(const TKVStyleFormat& Source) {
  if (const auto* R = dynamic_cast<const TKVStyleFormatReferences*>(&Source)) Citation.Assign(R->Citation);
  TKVStyleFormat::Assign(Source);
}

const TClassInfo& TKVStyleFormatComments::ClassInfo() const {
  using T = TKVStyleFormatComments;
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVStyleFormatComments", TKVStyleFormat::ClassInfo())
                                     .Enum(u"Position", &T::Position, &T::Position, scfpFootnote)
                                     .Build();
  return Info;
}

}  // namespace zv
