#include "core/files/file_io.h"
#include "core/files/text_encoding.h"
#include "core/runtime/text_conv.h"
#include "files_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zv {
namespace {

using test::HomePath;

class TextEncodingTest : public test::HomeTest {};

std::string Bytes(const char* S, size_t N) { return std::string(S, N); }

TEST_F(TextEncodingTest, DetectsAndDecodesPlainTextFiles) {
  const struct {
    std::string Content;
    TKVFileEncodingType Type;
    WString Text;
  } Cases[] = {
      {Bytes("\xFF\xFE\x41\x00", 4), fetUnicode, u"A"},
      {Bytes("\xFE\xFF\x00\x41", 4), fetBigEndian, u"A"},
      {Bytes("\x41\x00\x42\x00", 4), fetUnicode, u"AB"},
      {"ABC", fetANSI, u"ABC"},
      {"\xC3\xA9\n", fetUTF8, u"\u00e9\n"},
      {"\xE9\x41\n", fetANSI, u"\uFFFD" u"A\n"},  // E9 needs two bytes 80-BF
      {"\xE9\n", fetANSI, u"\uFFFD\n"},           // too short for the UTF-8 test
      {"\x41\xF4\x90\x80\x80", fetANSI, u"A\uFFFD"},  // beyond U+10FFFF
      {"\xEF\xBB\xBF", fetUTF8, u"\uFEFF"},
      {"\xEF\xBB\xBF" "abc", fetUTF8, u"abc"},
      {"\xFF\xFE", fetUnicode, u"\uFEFF"},
      {"", fetANSI, u""},
      // The system's own form of U+1F600 passes the test and decodes, never as empty.
      {"x\xED\xA0\xBD\xED\xB8\x80", fetUTF8, u"x\U0001F600"},
      // Zero test over the 64 KiB after the first two bytes only.
      {"AB" + std::string(65536, 'a') + Bytes("\0a", 2), fetANSI, u"AB" + WString(65536, u'a') + WString(1, 0) + u"a"},
      // Only the first 64 KiB are tested for UTF-8.
      {std::string(70000, 'a') + "\xC3\xA9", fetANSI, WString(70000, u'a') + u"\u00e9"},
      // A sequence cut off by the window's end counts when all before it is valid...
      {std::string(65535, 'a') + "\xC3\xA9", fetUTF8, WString(65535, u'a') + u"\u00e9"},
      // ...and not when something before it is invalid.
      {"\xC3\x28" + std::string(65533, 'a') + "\xC3\xA9", fetANSI,
       u"\uFFFD(" + WString(65533, u'a') + u"\u00e9"},
  };
  for (size_t I = 0; I < std::size(Cases); ++I) {
    const auto& C = Cases[I];
    Home.WriteFile("t.txt", C.Content);
    const WString Name = HomePath(Home, "t.txt");
    EXPECT_EQ(KVGetFileEncodingType(Name), C.Type) << "case " << I;
    WString Text = u"untouched";
    EXPECT_TRUE(KVFileToStrWAutoDetectEncoding(Name, Text)) << "case " << I;
    EXPECT_EQ(Text, C.Text) << "case " << I;
  }
  WString Text = u"untouched";
  EXPECT_EQ(KVGetFileEncodingType(HomePath(Home, "missing.txt")), fetANSI);
  EXPECT_FALSE(KVFileToStrWAutoDetectEncoding(HomePath(Home, "missing.txt"), Text));
  EXPECT_EQ(Text, u"untouched");
}

TEST_F(TextEncodingTest, SystemUtf8ReaderKeepsAByteOrderMark) {
  Home.WriteFile("t.txt", "\xEF\xBB\xBF" "abc");
  WString Text;
  EXPECT_TRUE(KVFileToStr8(HomePath(Home, "t.txt"), Text, false));
  EXPECT_EQ(Text, u"\uFEFF" u"abc");
}

TEST_F(TextEncodingTest, WritesEachEncodingWithOptionalByteOrderMark) {
  const struct {
    TKVFileEncodingType Type;
    bool BOM;
    WString Text;
    std::string Expected;
  } Cases[] = {
      {fetUTF8, true, u"\u00e9", "\xEF\xBB\xBF\xC3\xA9"},
      {fetUTF8, false, u"\U0001F600", "\xED\xA0\xBD\xED\xB8\x80"},
      {fetUnicode, true, u"A", Bytes("\xFF\xFE\x41\x00", 4)},
      {fetUnicode, false, u"A", Bytes("\x41\x00", 2)},
      {fetBigEndian, true, u"A", Bytes("\xFE\xFF\x00\x41", 4)},
      // A U+0000 does not stop the byte swap halfway through the text.
      {fetBigEndian, false, WString(u"A\0B", 3), Bytes("\x00\x41\x00\x00\x00\x42", 6)},
      {fetANSI, true, u"\u00e9", "\xC3\xA9"},
      {fetANSI, false, u"\U0001F600", "\xF0\x9F\x98\x80"},
  };
  const WString Name = HomePath(Home, "t.txt");
  for (size_t I = 0; I < std::size(Cases); ++I) {
    const auto& C = Cases[I];
    EXPECT_TRUE(KVStrToFileWWithEncodingType(Name, C.Type, C.Text, C.BOM)) << "case " << I;
    EXPECT_EQ(Home.ReadFile("t.txt"), C.Expected) << "case " << I;
    WString Back;
    EXPECT_TRUE(KVFileToStrWWithEncodingType(Name, C.Type, Back)) << "case " << I;
    EXPECT_EQ(Back, C.Text) << "case " << I;
  }
  const auto NoEncoding = static_cast<TKVFileEncodingType>(4);
  EXPECT_FALSE(KVStrToFileWWithEncodingType(HomePath(Home, "none.txt"), NoEncoding, u"x", false));
  EXPECT_FALSE(std::filesystem::exists(Home.Path() + "/none.txt"));
}

}  // namespace
}  // namespace zv
