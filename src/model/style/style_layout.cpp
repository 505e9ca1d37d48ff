#include "model/style/style_layout.h"

namespace zv {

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
  Alignment = Source.Alignment;
  FirstLineIndent = Source.FirstLineIndent;
  HangingIndent = Source.HangingIndent;
  LeftIndent = Source.LeftIndent;
  LineSpaceing = Source.LineSpaceing;
  LineSpacingSetValue = Source.LineSpacingSetValue;
  LineSpacingSetValuePounds = Source.LineSpacingSetValuePounds;
  RightIndent = Source.RightIndent;
  SpaceAfter = Source.SpaceAfter;
  SpaceBefore = Source.SpaceBefore;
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
  BibTitle = Source.BibTitle;
  BibTitleFont.Assign(Source.BibTitleFont);
  BibTitlePara.Assign(Source.BibTitlePara);
  EnableHangingIndent = Source.EnableHangingIndent;
  Font.Assign(Source.Font);
  LocaleFontName = Source.LocaleFontName;
  Para.Assign(Source.Para);
}

void InitFormatLayout(TKVStyleLayout& Layout) {
  Layout.BibTitle = u"References:";
  Layout.BibTitleFont.Bold = true;
  Layout.BibTitleFont.Name = u"Times New Roman";
  Layout.BibTitleFont.Size = 40;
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
