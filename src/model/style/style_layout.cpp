/*
 * Publishes the paragraph and layout settings, copies them, and fills in the look of a new layer.
 * TKVStyleLayout holds two paragraphs and two fonts, one pair for the heading and one for the
 * entries, and its Assign copies the whole through the published list. A member outside that list
 * needs a copy of its own.
 */
#include "model/style/style_layout.h"

#include "core/persist/copy_published.h"

namespace zv {

// The defaults repeat the member initializers of the class and have to change with them.
// LineSpacingSetValue 3000 is three lines and LineSpacingSetValuePounds 12000 is 12 points.
const TClassInfo& TKVStyleLayoutParagraph::ClassInfo() const {
  using T = TKVStyleLayoutParagraph;
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVStyleLayoutParagraph")
                                     .Enum(u"Alignment", &T::Alignment, sclalJustified)
                                     .Integer(u"FirstLineIndent", &T::FirstLineIndent, 0)
                                     .Integer(u"HangingIndent", &T::HangingIndent, 0)
                                     .Integer(u"LeftIndent", &T::LeftIndent, 0)
                                     .Enum(u"LineSpaceing", &T::LineSpaceing, scllsSingle)
                                     .Integer(u"LineSpacingSetValue", &T::LineSpacingSetValue, 3000)
                                     .Integer(u"LineSpacingSetValuePounds", &T::LineSpacingSetValuePounds, 12000)
                                     .Integer(u"RightIndent", &T::RightIndent, 0)
                                     .Integer(u"SpaceAfter", &T::SpaceAfter, 0)
                                     .Integer(u"SpaceBefore", &T::SpaceBefore, 0)
                                     .Build();
  return Info;
}

void TKVStyleLayoutParagraph::Assign(const TKVStyleLayoutParagraph& Source) {
  CopyPublished(TKVStyleLayoutParagraph::ClassInfo(), *this, Source);
  // Not published, so CopyPublished does not carry it.
  LayoutStartLength = Source.LayoutStartLength;
}

const TClassInfo& TKVStyleLayout::ClassInfo() const {
  using T = TKVStyleLayout;
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVStyleLayout")
                                     .String(u"BibTitle", &T::BibTitle)
                                     .Object(u"BibTitleFont", &T::BibTitleFont)
                                     .Object(u"BibTitlePara", &T::BibTitlePara)
                                     .Boolean(u"EnableHangingIndent", &T::EnableHangingIndent, false)
                                     .Object(u"Font", &T::Font)
                                     .String(u"LocaleFontName", &T::LocaleFontName)
                                     .Object(u"Para", &T::Para)
                                     .Build();
  return Info;
}

void TKVStyleLayout::Assign(const TKVStyleLayout& Source) {
  CopyPublished(TKVStyleLayout::ClassInfo(), *this, Source);
}

// Sizes are half-points, so the heading gets 20 points and the entries 10. The entry paragraph,
// indents and spacing are left alone.
void InitFormatLayout(TKVStyleLayout& Layout) {
  Layout.BibTitle = u"References:";
  Layout.BibTitleFont.Bold = true;
  Layout.BibTitleFont.Name = u"Times New Roman";
  Layout.BibTitleFont.Size = 40;
  // Both plain settings start as true and would make the heading take the base font's name and
  // size instead of the values given here.
  Layout.BibTitleFont.PlainName = false;
  Layout.BibTitleFont.SetPlainSize(false);
  Layout.BibTitlePara.Alignment = sclalCenter;
  Layout.Font.Name = u"Times New Roman";
  Layout.Font.Size = 20;
  Layout.Font.PlainName = false;
  Layout.Font.SetPlainSize(false);
  Layout.LocaleFontName = u"\u5B8B\u4F53";
}

}  // namespace zv
