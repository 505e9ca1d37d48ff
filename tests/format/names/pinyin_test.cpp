/*
 * Checks the transcription of Chinese characters and names to pinyin and the reading of the map
 * behind it. PinyinTest writes a small map into the test's own configuration folder, while the
 * tests on plain NamesTest begin without one and provide it themselves. PinyinTranslator gives the
 * shared translator, and TranslateChineseName uses the map only when a list holds a CJK name. The
 * last test checks the format of the generated map line by line, then loads it and transcribes
 * common surnames.
 */
#include "format/names/pinyin.h"

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/runtime/text_conv.h"
#include "format/names/name_translate.h"
#include "format/names/names_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace zv {
namespace {

using test::NamesTest;

class PinyinTest : public NamesTest {
 protected:
  void SetUp() override {
    NamesTest::SetUp();
    // Follows the base set-up, which prepares the home folder that the map is written to.
    test::WritePinyinMap(test::kSmallPinyinMap);
  }
};

TEST_F(PinyinTest, TranscribesCharacters) {
  const TKVPinyinTranslator& T = PinyinTranslator();
  struct Case {
    char16_t C;
    bool FirstUpper;
    WString Pinyin;
  } Cases[] = {
      {u'张', true, u"Zhang"}, {u'张', false, u"zhang"}, {u'三', false, u"san"},  {u'A', true, u"A"},
      {u'陈', false, u"chen"}, {u'李', true, u" "},      {u'吴', true, u" "},
  };
  // A character outside the map gives one blank and a Latin letter comes back unchanged, so
  // neither raises.
  for (const Case& C : Cases) EXPECT_EQ(T.GetCharPinyin(C.C, C.FirstUpper), C.Pinyin) << WToUtf8(WString(1, C.C));
}

TEST_F(PinyinTest, TranscribesTexts) {
  const TKVPinyinTranslator& T = PinyinTranslator();
  struct Case {
    WString Text;
    // FirstUpper raises the first syllable and those after a blank or hyphen: 张三-丰 gives
    // "Zhangsan-Feng". Without splitting, a syllable that starts with a vowel gets an apostrophe,
    // even at the start of the text: "xi'an" and "'an".
    bool FirstUpper, SplitBySpace;
    // NamePinyin keeps extra blanks as part of the result: 西安 split by spaces gives " xi  an".
    WString Pinyin, NamePinyin;
  } Cases[] = {
      {u"西安", false, false, u"xi'an", u" xi'an"},
      {u"西安", false, true, u"xi an", u" xi  an"},
      {u"安", false, false, u"'an", u"'an"},
      {u"安", true, false, u"'An", u"'An"},
      {u"张三-丰", true, false, u"Zhangsan-Feng", u" Zhang san- Feng"},
      {u"张 三", true, false, u"Zhang San", u" Zhang  San"},
      {u"三丰", true, false, u"Sanfeng", u" San feng"},
      {u"欧阳", true, true, u"Ou Yang", u" Ou  Yang"},
      {u"A张李", false, false, u"Azhang ", u"A zhang  "},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(T.GetStringPinyin(C.Text, C.FirstUpper, C.SplitBySpace), C.Pinyin) << WToUtf8(C.Text);
    EXPECT_EQ(GetNamePinyinString(C.Text, C.FirstUpper, C.SplitBySpace), C.NamePinyin) << WToUtf8(C.Text);
  }
}

TEST_F(PinyinTest, TranslatesTheCJKNamesOfAnAuthorList) {
  struct Case {
    // Names without CJK characters pass through in their composed form, so "J" gains a dot. A list
    // with no CJK name at all gives an empty text, not a copy.
    WString Authors, Translated;
  } Cases[] = {
      {u"张三丰; Smith, John", u"Zhang, San feng;Smith, John"},
      {u"欧阳, 修；Dr. van Berg, J", u"Ou yang, Xiu;Dr. van Berg, J."},
      {u"\"张三丰\"", u"\"Zhang San Feng\""},
      {u"张", u"Zhang"},
      {u"Smith, John; \"World Health Organization\"", u""},
      {u"", u""},
  };
  for (const Case& C : Cases) EXPECT_EQ(TranslateChineseName(C.Authors), C.Translated) << WToUtf8(C.Authors);
}

TEST_F(NamesTest, AMissingOrBrokenMapIsReportedOnEveryTry) {
  EXPECT_EQ(TranslateChineseName(u"Smith, John"), u"");  // no CJK name: no map needed
  // Two tries, because a failed load must not be remembered as done: the second has to report the
  // error again.
  for (int Try = 0; Try < 2; ++Try) {
    try {
      TranslateChineseName(u"张三");
      ADD_FAILURE() << "no error";
    } catch (const EPinyinMapError& E) {
      EXPECT_EQ(E.Message(), u"Pinyin map file missed!");
    }
  }
  Home.WriteFile(test::kConfigDir + "UnicodeMap.dat", "not enciphered");
  EXPECT_THROW(PinyinTranslator(), EDecodeFileError);
  // A good map is picked up after the failures without any reset.
  test::WritePinyinMap(test::kSmallPinyinMap);
  EXPECT_EQ(TranslateChineseName(u"张三"), u"Zhang, San");
}

// The map the build writes from the installed Unihan readings.
TEST_F(NamesTest, TheGeneratedMapHoldsUnihanReadings) {
  std::ifstream In(ZV_PINYIN_MAP_FILE, std::ios::binary);
  ASSERT_TRUE(In) << ZV_PINYIN_MAP_FILE;
  std::stringstream Bytes;
  Bytes << In.rdbuf();
  const WString Map = UTF8DecodeEx(Bytes.str());

  // «4E86 (le5,liao3,liao4)»: four digits, readings with a tone digit each
  const auto IsHex = [](char16_t C) { return (C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'F'); };
  int Lines = 0;
  size_t Start = 0;
  while (Start < Map.size()) {
    const size_t End = Map.find(u'\n', Start);
    // The last line needs its line feed too.
    ASSERT_NE(End, WString::npos);
    const WString Line = Map.substr(Start, End - Start);
    Start = End + 1;
    ++Lines;
    // The shortest line has four hex digits, " (", a letter with its tone digit, and ")": nine
    // characters. The check also keeps the fixed positions read below inside the line.
    ASSERT_GE(Line.size(), 9u) << WToUtf8(Line);
    ASSERT_TRUE(IsHex(Line[0]) && IsHex(Line[1]) && IsHex(Line[2]) && IsHex(Line[3])) << WToUtf8(Line);
    ASSERT_EQ(Line.substr(4, 2), u" (") << WToUtf8(Line);
    ASSERT_EQ(Line.back(), u')') << WToUtf8(Line);
    for (size_t R = 6; R < Line.size();) {
      // The last reading has no comma after it, so the closing bracket ends it. In "4E86
      // (le5,liao3,liao4)" the ends are 9, 15 and 21, and R becomes 22, the line's length, which
      // stops the loop.
      const size_t Comma = std::min(Line.find(u',', R), Line.size() - 1);
      ASSERT_GE(Comma - R, 2u) << WToUtf8(Line);
      ASSERT_TRUE(Line[Comma - 1] >= u'1' && Line[Comma - 1] <= u'5') << WToUtf8(Line);
      R = Comma + 1;
    }
  }
  EXPECT_GT(Lines, 20000);
  EXPECT_NE(Map.find(u"4E86 (le5,liao3,liao4)\n"), WString::npos);
  EXPECT_NE(Map.find(u"738B (wang2,wang4,yu4)\n"), WString::npos);

  KVStrToFile8(ConfigPath() + u"UnicodeMap.dat", Map, true);
  const TKVPinyinTranslator& T = PinyinTranslator();
  struct Case {
    // 王 has three readings in the map; the first is used, without its tone digit.
    WString Surname, Pinyin;
  } Cases[] = {{u"王", u"Wang"}, {u"李", u"Li"},     {u"张", u"Zhang"}, {u"刘", u"Liu"},      {u"陈", u"Chen"},
               {u"杨", u"Yang"}, {u"黄", u"Huang"}, {u"吕", u"Lü"},    {u"欧阳", u"'Ouyang"}, {u"司马", u"Sima"}};
  for (const Case& C : Cases) EXPECT_EQ(T.GetStringPinyin(C.Surname, true, false), C.Pinyin) << WToUtf8(C.Surname);
}

}  // namespace
}  // namespace zv
