#pragma once
// The font of a style element, with its packed style flags, and the styled text
// (a text with its font) used for prefixes, suffixes, separators and headings.

#include "core/persist/published.h"
#include "model/kv_consts.h"
#include "model/style/style_consts.h"

#include <cstdint>

namespace zv {

class TKVStyleFont : public TPersistent {
 public:
  const TClassInfo& ClassInfo() const override;

  bool Bold = false;
  TColor Color = 0;
  bool Italic = false;
  // Used only while PlainName is false.
  WString Name;
  // Take the name of the layout's base font.
  bool PlainName = true;
  // Half-points.
  int32_t Size = 20;
  bool SmallCaps = false;
  bool Subscript = false;
  bool Superscript = false;
  bool Underlined = false;

  // The stored value, or true whenever Size is 0.
  bool GetPlainSize() const { return FPlainSize || Size == 0; }
  void SetPlainSize(bool Value) { FPlainSize = Value; }

  // Size in bits 0-15, Bold 16, Italic 17, Underlined 18, SmallCaps 19,
  // Subscript 20, Superscript 21, PlainSize (as read) 29, PlainName 30.
  int32_t GetStyleFlags() const;
  void SetStyleFlags(int32_t Value);

  // Name, then the style flags, then Color.
  void Assign(const TKVStyleFont& Source);
  // Style flags and Color; Name only when Source does not take the plain name.
  void QuickAssign(const TKVStyleFont& Source);
  // The six style Booleans and Color; name and size stay.
  void AssignFontStyles(const TKVStyleFont* Source);
  bool SameFont(const TKVStyleFont& AFont) const;

 private:
  bool FPlainSize = true;
};

class TKVStyleText : public TPersistent {
 public:
  const TClassInfo& ClassInfo() const override;
  void Assign(const TKVStyleText& Source);

  TKVStyleFont Font;
  WString Text;
};

// A GUI font as the platform's text measuring takes it.
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TEnumSet<TFontStyle>;
struct TFont {
  WString Family;
  int32_t Size = 0;
  TFontStyles Style;
};

// Family, the stored half-point size unchanged, and bold, italic and underline
// added to the style set (nothing is removed from it).
void StyleFontToFont(const TKVStyleFont& AStyleFont, TFont* AFont);

}  // namespace zv
