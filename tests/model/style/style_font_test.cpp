/*
 * Checks how a style font packs its size, six styles and two plain switches into one 32-bit number
 * and reads them back, then what each way of copying or comparing fonts takes into account. The
 * flag constants below give the two highest bits in use, and the first test shows where the rest
 * lie. The last test hands a style font over to a runtime font.
 */
#include "core/runtime/exceptions.h"
#include "model/style/style_config_file.h"
#include "model/style/style_font.h"
#include "style_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace zv {
namespace {

constexpr int32_t kPlainSizeBit = 1 << 29;
constexpr int32_t kPlainNameBit = 1 << 30;

TEST(StyleFontTest, StyleFlagsPackSizeStylesAndPlainSwitches) {
  // The low 16 bits hold the size and bits 16 to 21 the styles, so 0x12345 is packed as 0x2345.
  struct Case {
    const char* Name;
    std::function<void(TKVStyleFont&)> Setup;
    int32_t Flags;
  } Cases[] = {
      {"a new font", [](TKVStyleFont&) {}, 20 | kPlainSizeBit | kPlainNameBit},
      {"all six styles, a size above 16 bits",
       [](TKVStyleFont& F) {
         F.Bold = F.Italic = F.Underlined = F.SmallCaps = F.Subscript = F.Superscript = true;
         F.PlainName = false;
         F.SetPlainSize(false);
         F.Size = 0x12345;
       },
       0x2345 | 0x3F << 16},
      {"italic and subscript only",
       [](TKVStyleFont& F) {
         F.Italic = F.Subscript = true;
         F.SetPlainSize(false);
       },
       20 | 1 << 17 | 1 << 20 | kPlainNameBit},
      {"size 0 reads as plain size",
       [](TKVStyleFont& F) {
         F.Size = 0;
         F.SetPlainSize(false);
         F.PlainName = false;
       },
       kPlainSizeBit},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TKVStyleFont Font;
    C.Setup(Font);
    EXPECT_EQ(Font.GetStyleFlags(), C.Flags);
    // Packing and unpacking must agree, and the number carries no name, so the name set beforehand
    // stays.
    TKVStyleFont Copy;
    Copy.Name = u"kept";
    Copy.SetStyleFlags(C.Flags);
    EXPECT_EQ(Copy.GetStyleFlags(), C.Flags);
    EXPECT_EQ(Copy.Name, u"kept");
  }
}

TEST(StyleFontTest, WritingFlagsSetsTheStoredPlainSizeAndTheLowSizeBits) {
  TKVStyleFont Font;
  Font.SetStyleFlags(kPlainSizeBit);  // size 0, plain size as read
  Font.Size = 24;
  EXPECT_TRUE(Font.GetPlainSize());
  // Bits 29 and 30 are clear in 0xFFFF, so both plain switches go off.
  Font.SetStyleFlags(0xFFFF);
  EXPECT_EQ(Font.Size, 65535);
  EXPECT_FALSE(Font.GetPlainSize());
  EXPECT_FALSE(Font.PlainName);
}

TEST(StyleFontTest, SizeZeroNeverWritesPlainSize) {
  const auto Style = Create<TStyleConfigFile>();
  Style->JournalAbbrevFont.Size = 0;
  // At size 0 the font still reads as plain size, so no PlainSize element is expected next to the
  // size.
  Style->JournalAbbrevFont.SetPlainSize(false);
  const WString Def = test::DefText(*Style);
  EXPECT_NE(Def.find(u"<JournalAbbrevFont><Size>0</Size></JournalAbbrevFont>"), WString::npos);
}

TEST(StyleFontTest, CopiesAndComparisons) {
  TKVStyleFont Source;
  Source.Name = u"Arial";
  Source.Bold = true;
  Source.Size = 28;
  Source.Color = 0xFF;

  TKVStyleFont Quick;
  Quick.Name = u"Courier";
  Quick.QuickAssign(Source);  // the source takes the plain name: the target keeps its own
  EXPECT_EQ(Quick.Name, u"Courier");
  EXPECT_TRUE(Quick.SameFont(Source));  // plain name: names are not compared
  // With the plain name off in both fonts, Courier and Arial now count as different, and the next
  // copy takes the name.
  Quick.PlainName = false;
  Source.PlainName = false;
  EXPECT_FALSE(Quick.SameFont(Source));
  Quick.QuickAssign(Source);
  EXPECT_EQ(Quick.Name, u"Arial");
  EXPECT_EQ(Quick.Color, 0xFF);

  TKVStyleFont Styles;
  Styles.Name = u"Courier";
  Styles.Size = 18;
  // Only styles and colour come over: PlainName stays on although the source has it off.
  Styles.AssignFontStyles(&Source);
  EXPECT_TRUE(Styles.Bold);
  EXPECT_EQ(Styles.Color, 0xFF);
  EXPECT_EQ(Styles.Name, u"Courier");
  EXPECT_EQ(Styles.Size, 18);
  EXPECT_TRUE(Styles.PlainName);
  EXPECT_THROW(Styles.AssignFontStyles(nullptr), EAssertionFailed);

  TKVStyleFont Full;
  Full.Assign(Source);
  EXPECT_EQ(Full.Name, u"Arial");
  EXPECT_EQ(Full.GetStyleFlags(), Source.GetStyleFlags());
  EXPECT_EQ(Full.Color, Source.Color);
}

TEST(StyleFontTest, StyleFontToFontHandsOverTheStoredSizeAndAddsStyles) {
  TKVStyleFont Style;
  Style.Name = u"Times New Roman";
  Style.Italic = Style.Underlined = Style.SmallCaps = true;
  TFont Font;
  // Strike-out is set beforehand to show that styles are added to those the font has, not put in
  // their place.
  Font.Style.Include(fsStrikeOut);
  StyleFontToFont(Style, &Font);
  EXPECT_EQ(Font.Family, u"Times New Roman");
  EXPECT_EQ(Font.Size, 20);
  EXPECT_EQ(Font.Style, (TFontStyles{fsItalic, fsUnderline, fsStrikeOut}));
  EXPECT_THROW(StyleFontToFont(Style, nullptr), EAssertionFailed);
}

}  // namespace
}  // namespace zv
