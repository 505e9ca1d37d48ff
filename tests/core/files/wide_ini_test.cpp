/*
 * Checks the in-memory INI file with wide text: how lines are parsed into sections, how typed
 * values are written as text and read back, and how whole files are loaded and saved. Text enters
 * a TWideMemIniFile from the path given to the constructor, from SetStrings or from Rename, and
 * goes back to disk with UpdateFile. Tests that need no file pass an empty path. The last test
 * covers FileToWideString, which picks the encoding of a file from its first bytes.
 */
#include "core/files/wide_ini.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

class WideIni : public test::HomeTest {
 protected:
  WString PathOf(const std::string& Name) { return Utf8ToW(Home.Path() + "/" + Name); }
};

TEST_F(WideIni, ParsesSectionsAndLooksUpCaseSensitively) {
  // Mixes CRLF and LF line ends. "stray=1" stands before any section and shows up in none; "  x =
  // 1 " is kept as "x=1"; the note and the blank line are dropped; "plain" stays although it has
  // no equals sign; "[ B ]" is found as "B".
  Home.WriteFile("a.ini", "stray=1\r\n[A]\r\n  x = 1 \r\n;note\r\n\r\nplain\r\n[ B ]\ny=0x1F\nz=12abc\n");
  TWideMemIniFile Ini(PathOf("a.ini"));
  TWideStringList Lines;
  Ini.ReadSectionValues(u"A", Lines);
  EXPECT_EQ(Lines.Text(), u"x=1\nplain\n");
  EXPECT_EQ(Ini.ReadInteger(u"A", u"x", 0), 1);
  EXPECT_EQ(Ini.ReadString(u"a", u"x", u"d"), u"d");
  EXPECT_EQ(Ini.ReadString(u"A", u"X", u"d"), u"d");
  // Hexadecimal text is accepted, 0x1F being 31, while "12abc" is not read as 12: the caller's
  // default 7 comes back.
  EXPECT_EQ(Ini.ReadInteger(u"B", u"y", 0), 31);
  EXPECT_EQ(Ini.ReadInteger(u"B", u"z", 7), 7);
  EXPECT_TRUE(Ini.ValueExists(u"A", u"x"));
  EXPECT_FALSE(Ini.ValueExists(u"A", u"X"));
  EXPECT_TRUE(Ini.SectionExists(u"B"));
  EXPECT_FALSE(Ini.SectionExists(u"C"));

  // The switch takes effect on values that are already loaded, without reading the file again.
  Ini.SetCaseSensitive(false);
  EXPECT_EQ(Ini.ReadString(u"a", u"X", u"d"), u"1");
  EXPECT_TRUE(Ini.ValueExists(u"b", u"Y"));
}

TEST_F(WideIni, WritesAndReadsTypedValues) {
  TWideMemIniFile Ini(u"");
  Ini.WriteBool(u"S", u"on", true);
  Ini.WriteBool(u"S", u"off", false);
  Ini.WriteInteger(u"S", u"n", -42);
  // A second write to the same key replaces the value, so "n" is listed once below, in the place
  // of its first write.
  Ini.WriteInteger(u"S", u"n", 43);
  EXPECT_TRUE(Ini.ReadBool(u"S", u"on", false));
  EXPECT_FALSE(Ini.ReadBool(u"S", u"off", true));
  EXPECT_TRUE(Ini.ReadBool(u"S", u"missing", true));
  EXPECT_EQ(Ini.ReadInteger(u"S", u"n", 0), 43);
  TWideStringList Names;
  Ini.ReadSection(u"S", Names);
  EXPECT_EQ(Names.Text(), u"on\noff\nn\n");
  Ini.DeleteKey(u"S", u"off");
  EXPECT_FALSE(Ini.ValueExists(u"S", u"off"));
  Ini.EraseSection(u"S");
  EXPECT_FALSE(Ini.SectionExists(u"S"));

  // The text form of a date and time ends at the seconds, so the milliseconds are zero here to let
  // the value read back equal.
  const TDateTime When = EncodeDateTime(2021, 3, 4, 5, 6, 7, 0);
  Ini.WriteDateTime(u"D", u"at", When);
  Ini.WriteDate(u"D", u"day", When);
  Ini.WriteTime(u"D", u"time", When);
  Ini.WriteFloat(u"D", u"f", 0.1);
  // "soon" is neither a number nor a date, so each typed read of it has to give back the caller's
  // default instead of raising.
  Ini.WriteString(u"D", u"bad", u"soon");
  EXPECT_EQ(Ini.ReadString(u"D", u"at", u""), u"2021-03-04 05:06:07");
  EXPECT_EQ(Ini.ReadString(u"D", u"f", u""), u"0.1");
  EXPECT_DOUBLE_EQ(Ini.ReadDateTime(u"D", u"at", 0), When);
  EXPECT_DOUBLE_EQ(Ini.ReadDate(u"D", u"day", 0), EncodeDate(2021, 3, 4));
  // When also has a day part, and a fraction taken from such a number loses its last bits. The
  // tolerance of 1e-9 day is about 0.09 milliseconds.
  EXPECT_NEAR(Ini.ReadTime(u"D", u"time", 0), EncodeTime(5, 6, 7, 0), 1e-9);
  EXPECT_DOUBLE_EQ(Ini.ReadFloat(u"D", u"f", 0), 0.1);
  EXPECT_DOUBLE_EQ(Ini.ReadFloat(u"D", u"bad", 2.5), 2.5);
  EXPECT_DOUBLE_EQ(Ini.ReadDate(u"D", u"bad", 9.5), 9.5);
  EXPECT_DOUBLE_EQ(Ini.ReadTime(u"D", u"bad", 9.5), 9.5);
  EXPECT_DOUBLE_EQ(Ini.ReadDateTime(u"D", u"bad", 9.5), 9.5);
  EXPECT_DOUBLE_EQ(Ini.ReadDateTime(u"D", u"missing", 9), 9);
}

TEST_F(WideIni, UpdateFileWritesUtf16WithByteOrderMark) {
  TWideMemIniFile Ini(PathOf("out.ini"));
  Ini.WriteString(u"S", u"k", u"v");
  Ini.UpdateFile();
  // The expected bytes show the layout: the mark, LF line ends and an empty line after the
  // section.
  EXPECT_EQ(Home.ReadFile("out.ini"), WToUtf16LEBytes(u"\uFEFF[S]\nk=v\n\n"));
  // Section, key and value all lie outside ASCII, so the second object finds them only if both the
  // saving and the loading keep UTF-16 intact.
  Ini.WriteString(u"\u00C9", u"\u4E2D", u"\u00E9");
  Ini.UpdateFile();
  TWideMemIniFile Again(PathOf("out.ini"));
  EXPECT_EQ(Again.ReadString(u"\u00C9", u"\u4E2D", u""), u"\u00E9");
  EXPECT_EQ(Again.ReadString(u"S", u"k", u""), u"v");
}

TEST_F(WideIni, ReadSectionsKeepsThePrefixIgnoringCase) {
  TWideMemIniFile Ini(u"");
  // "xab" holds the prefix but not at its start, and "a" is shorter than the prefix; both must be
  // left out. The names found keep their own letter case.
  for (const WString S : {u"Abc", u"abd", u"xab", u"a"}) Ini.WriteString(S, u"k", u"v");
  TWideStringList Names;
  Ini.ReadSections(u"ab", Names);
  EXPECT_EQ(Names.Text(), u"Abc\nabd\n");
}

TEST_F(WideIni, ASectionNamedTwiceGathersBothParts) {
  TWideStringList Lines;
  Lines.SetText(u"[S]\na=1\n[T]\nb=2\n[S]\nc=3\n");
  TWideMemIniFile Ini(u"");
  Ini.SetStrings(Lines);
  TWideStringList Sections;
  Ini.ReadSectionsAll(Sections);
  EXPECT_EQ(Sections.Text(), u"S\nT\n");
  EXPECT_EQ(Ini.ReadString(u"S", u"c", u""), u"3");
  // Lines still holds the input, so the comparison also shows that GetStrings replaces the
  // contents of the list. The two parts of S come out as one section, at the place of the first.
  Ini.GetStrings(Lines);
  EXPECT_EQ(Lines.Text(), u"[S]\na=1\nc=3\n\n[T]\nb=2\n\n");
}

// A file of many sections loads in one pass; sections named again, also in
// another letter case once look-ups ignore it, still gather their lines.
TEST_F(WideIni, ManySectionsLoadInOnePass) {
  constexpr int kSections = 50000;
  std::string Text;
  for (int I = 0; I < kSections; ++I) Text += "[S" + std::to_string(I) + "]\nk=" + std::to_string(I) + "\n";
  Text += "[S0]\nx=again\n[s1]\nx=lower\n";
  Home.WriteFile("many.ini", Text);
  TWideMemIniFile Ini(PathOf("many.ini"));
  TWideStringList Sections;
  Ini.ReadSectionsAll(Sections);
  // [S0] joins the section of that name, while [s1] counts as a new one as long as case matters:
  // 50000 + 1.
  ASSERT_EQ(Sections.Count(), kSections + 1);
  EXPECT_EQ(Sections.Strings(kSections), u"s1");
  EXPECT_EQ(Ini.ReadString(u"S49999", u"k", u""), u"49999");
  EXPECT_EQ(Ini.ReadString(u"S0", u"x", u""), u"again");
  EXPECT_EQ(Ini.ReadString(u"S1", u"x", u"none"), u"none");

  Ini.SetCaseSensitive(false);
  // Passing true reads the file again, now with case ignored, so [s1] is gathered into S1 and the
  // count falls back to 50000.
  Ini.Rename(PathOf("many.ini"), true);
  Ini.ReadSectionsAll(Sections);
  EXPECT_EQ(Sections.Count(), kSections);
  EXPECT_EQ(Ini.ReadString(u"S1", u"x", u""), u"lower");
}

TEST_F(WideIni, RenameReloadsAndMissingFilesAreEmpty) {
  Home.WriteFile("one.ini", "[S]\nk=1\n");
  TWideMemIniFile Ini(PathOf("missing.ini"));
  EXPECT_FALSE(Ini.SectionExists(u"S"));
  // With false, the contents of the existing file are not loaded; only the call with true brings
  // them in.
  Ini.Rename(PathOf("one.ini"), false);
  EXPECT_FALSE(Ini.SectionExists(u"S"));
  Ini.Rename(PathOf("one.ini"), true);
  EXPECT_EQ(Ini.ReadString(u"S", u"k", u""), u"1");
}

TEST_F(WideIni, FileToWideStringDetectsTheEncoding) {
  // The two UTF-16 cases give their length, 2 bytes of mark and 3 units of 2 bytes, because the
  // zero bytes would otherwise end the literal early. A mark never shows up in the text, and the
  // lone byte E9, which is not valid UTF-8, becomes U+FFFD.
  struct Case {
    std::string Bytes;
    WString Text;
  } Cases[] = {
      {"\xEF\xBB\xBF[\xC3\xA9]", u"[\u00E9]"},
      {"caf\xC3\xA9", u"caf\u00E9"},
      {std::string("\xFF\xFE[\0S\0]\0", 8), u"[S]"},
      {std::string("\xFE\xFF\0[\0S\0]", 8), u"[S]"},
      {"plain", u"plain"},
      {"\xEF\xBB\xBF", u""},
      {"bad \xE9 byte", u"bad \uFFFD byte"},
  };
  for (const auto& C : Cases) {
    Home.WriteFile("f.txt", C.Bytes);
    EXPECT_EQ(FileToWideString(PathOf("f.txt")), C.Text);
  }
  // A missing file raises here, unlike in TWideMemIniFile, which simply starts empty.
  EXPECT_THROW(FileToWideString(PathOf("none.txt")), EKV);
}

}  // namespace
}  // namespace zv
