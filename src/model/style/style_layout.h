#pragma once
// Layout of a style format's list: the heading with its font and paragraph,
// the entries' base font, CJK font name and paragraph.

#include "core/persist/published.h"
#include "model/style/style_consts.h"
#include "model/style/style_font.h"

#include <cstdint>

namespace zv {

// Indents and spacing in points; LineSpacingSetValue in thousandths of a line,
// LineSpacingSetValuePounds in thousandths of a point.
class TKVStyleLayoutParagraph : public TPersistent {
 public:
  const TClassInfo& ClassInfo() const override;
  void Assign(const TKVStyleLayoutParagraph& Source);

  TSCLayoutAlignment Alignment = sclalJustified;
  int32_t FirstLineIndent = 0;
  int32_t HangingIndent = 0;
  int32_t LeftIndent = 0;
  TSCLayoutLineSpacing LineSpaceing = scllsSingle;
  int32_t LineSpacingSetValue = 3000;
  int32_t LineSpacingSetValuePounds = 12000;
  int32_t RightIndent = 0;
  int32_t SpaceAfter = 0;
  int32_t SpaceBefore = 0;
  // Computed by the formatting engine from the widest entry number; from 1 on
  // it replaces HangingIndent. Never stored.
  int32_t LayoutStartLength = 0;
};

class TKVStyleLayout : public TPersistent {
 public:
  TKVStyleLayout() = default;
  TKVStyleLayout(const TKVStyleLayout&) = delete;
  TKVStyleLayout& operator=(const TKVStyleLayout&) = delete;
  const TClassInfo& ClassInfo() const override;
  void Assign(const TKVStyleLayout& Source);

  WString BibTitle;
  TKVStyleFont BibTitleFont;
  TKVStyleLayoutParagraph BibTitlePara;
  bool EnableHangingIndent = false;
  // A style font with PlainName or PlainSize takes this font's name or size.
  TKVStyleFont Font;
  WString LocaleFontName;
  TKVStyleLayoutParagraph Para;
};

// The values a new layer's layouts get; everything else stays.
void InitFormatLayout(TKVStyleLayout& Layout);

}  // namespace zv
