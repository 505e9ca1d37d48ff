/*
 * Holds a style font's traits both as separate members and as one packed 32-bit number, and copies
 * them into the platform font. GetStyleFlags and SetStyleFlags are the hub: Assign and QuickAssign
 * carry the traits through them, and SameFont compares them in one step. Name and Color do not fit
 * in the flags, so each caller has to treat them by itself.
 */
#include "model/style/style_font.h"

#include "core/persist/copy_published.h"
#include "core/runtime/exceptions.h"

namespace zv {

namespace {

// Sizes 0 to 65535 survive packing; a larger one loses its high bits, so 65556 would come back as
// 20.
constexpr uint32_t kSizeMask = 0xFFFF;
constexpr int kBoldBit = 16;
constexpr int kItalicBit = 17;
constexpr int kUnderlinedBit = 18;
constexpr int kSmallCapsBit = 19;
constexpr int kSubscriptBit = 20;
constexpr int kSuperscriptBit = 21;
constexpr int kPlainSizeBit = 29;
constexpr int kPlainNameBit = 30;

uint32_t Bit(bool Value, int Position) { return static_cast<uint32_t>(Value) << Position; }
// The shift binds tighter than the mask, so this tests (Flags >> Position) & 1.
bool HasBit(uint32_t Flags, int Position) { return (Flags >> Position & 1u) != 0; }

}  // namespace

const TClassInfo& TKVStyleFont::ClassInfo() const {
  static const TClassInfo Info = TPropsBuilder<TKVStyleFont>(u"TKVStyleFont")
                                     .Boolean(u"Bold", &TKVStyleFont::Bold, false)
                                     .Integer(u"Color", &TKVStyleFont::Color, 0)
                                     .Boolean(u"Italic", &TKVStyleFont::Italic, false)
                                     .String(u"Name", &TKVStyleFont::Name)
                                     .Boolean(u"PlainName", &TKVStyleFont::PlainName, true)
                                     .Boolean(u"PlainSize", &TKVStyleFont::GetPlainSize,
                                              &TKVStyleFont::SetPlainSize, true)
                                     .Integer(u"Size", &TKVStyleFont::Size, 20)
                                     .Boolean(u"SmallCaps", &TKVStyleFont::SmallCaps, false)
                                     .Boolean(u"Subscript", &TKVStyleFont::Subscript, false)
                                     .Boolean(u"Superscript", &TKVStyleFont::Superscript, false)
                                     .Boolean(u"Underlined", &TKVStyleFont::Underlined, false)
                                     .Build();
  return Info;
}

// A default font gives 0x60000014: Size 20 is 0x14, and the two plain bits add 0x20000000 and
// 0x40000000. Turning Bold on makes it 0x60010014.
int32_t TKVStyleFont::GetStyleFlags() const {
  const uint32_t Flags = (static_cast<uint32_t>(Size) & kSizeMask) | Bit(Bold, kBoldBit) |
                         Bit(Italic, kItalicBit) | Bit(Underlined, kUnderlinedBit) |
                         Bit(SmallCaps, kSmallCapsBit) | Bit(Subscript, kSubscriptBit) |
                         Bit(Superscript, kSuperscriptBit) | Bit(GetPlainSize(), kPlainSizeBit) |
                         Bit(PlainName, kPlainNameBit);
  return static_cast<int32_t>(Flags);
}

void TKVStyleFont::SetStyleFlags(int32_t Value) {
  const auto Flags = static_cast<uint32_t>(Value);
  Size = static_cast<int32_t>(Flags & kSizeMask);
  Bold = HasBit(Flags, kBoldBit);
  Italic = HasBit(Flags, kItalicBit);
  Underlined = HasBit(Flags, kUnderlinedBit);
  SmallCaps = HasBit(Flags, kSmallCapsBit);
  Subscript = HasBit(Flags, kSubscriptBit);
  Superscript = HasBit(Flags, kSuperscriptBit);
  // Bit 29 holds the getter's answer, so a font of Size 0 whose stored value is false arrives here
  // as true, and stays plain after a later change of size.
  FPlainSize = HasBit(Flags, kPlainSizeBit);
  PlainName = HasBit(Flags, kPlainNameBit);
}

void TKVStyleFont::Assign(const TKVStyleFont& Source) {
  Name = Source.Name;
  SetStyleFlags(Source.GetStyleFlags());
  Color = Source.Color;
}

void TKVStyleFont::QuickAssign(const TKVStyleFont& Source) {
  SetStyleFlags(Source.GetStyleFlags());
  Color = Source.Color;
  // With a plain source the target keeps its old name, unused while its PlainName is true.
  if (!Source.PlainName) Name = Source.Name;
}

void TKVStyleFont::AssignFontStyles(const TKVStyleFont* Source) {
  KV_ASSERT(Source != nullptr);
  Bold = Source->Bold;
  Italic = Source->Italic;
  Underlined = Source->Underlined;
  SmallCaps = Source->SmallCaps;
  Subscript = Source->Subscript;
  Superscript = Source->Superscript;
  Color = Source->Color;
}

// Equal flags mean both fonts agree on PlainName, so testing this one's is enough, and two plain
// fonts match whatever names they hold. Color is not compared.
bool TKVStyleFont::SameFont(const TKVStyleFont& AFont) const {
  return GetStyleFlags() == AFont.GetStyleFlags() && (PlainName || Name == AFont.Name);
}

const TClassInfo& TKVStyleText::ClassInfo() const {
  static const TClassInfo Info = TPropsBuilder<TKVStyleText>(u"TKVStyleText")
                                     .Object(u"Font", &TKVStyleText::Font)
                                     .String(u"Text", &TKVStyleText::Text)
                                     .Build();
  return Info;
}

void TKVStyleText::Assign(const TKVStyleText& Source) {
  CopyPublished(TKVStyleText::ClassInfo(), *this, Source);
}

// The plain settings are not resolved here: a font with PlainName still passes its own Name. A
// Size of 20 means 10 points but arrives as 20.
void StyleFontToFont(const TKVStyleFont& AStyleFont, TFont* AFont) {
  KV_ASSERT(AFont != nullptr);
  AFont->Family = AStyleFont.Name;
  AFont->Size = AStyleFont.Size;
  if (AStyleFont.Bold) AFont->Style.Include(fsBold);
  if (AStyleFont.Italic) AFont->Style.Include(fsItalic);
  if (AStyleFont.Underlined) AFont->Style.Include(fsUnderline);
}

}  // namespace zv
