#pragma once
// The name tests' data root: the word lists with the terms the tests assume
// ("Dr.", "Jr."; "van", "van der", "de la"), and fresh process-wide lists,
// parser and translator per case.

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/runtime/text_conv.h"
#include "core/runtime/wstring.h"
#include "format/names/name_lists.h"
#include "format/names/name_parser.h"
#include "format/names/person_name.h"
#include "format/names/pinyin.h"
#include "support/test_env.h"

#include <string>

namespace zv::test {

inline const std::string kConfigDir = "ZorvikWpsAddin/Config/";

// Word lists as the installation ships them: titles as UTF-16 with a byte
// order mark, particles as UTF-8.
inline void WriteWordLists(const TempHome& Home) {
  Home.WriteFile(kConfigDir + "NameTitleList.dat", "\xFF\xFE" + WToUtf16LEBytes(u"Dr.\r\nJr.\r\n"));
  Home.WriteFile(kConfigDir + "NameParticleList.dat", "van\nvan der\nde la\n");
}

// The readings the tests assume, in the map's line form with each kind of line end.
inline constexpr char16_t kSmallPinyinMap[] =
    u"5F20 (zhang1,zhang4)\n4e09 (san1)\r\n4E30 (feng1)\r5B89 (an1)\n897F (xi1)\n6B27 (ou1)\n"
    u"9633 (yang2)\n4FEE (xiu1)\n9648 (Chen2)\n674E ()\n";

// Enciphered with the test key, as the data root keeps it.
inline void WritePinyinMap(WStringView Lines) { KVStrToFile8(ConfigPath() + u"UnicodeMap.dat", Lines, true); }

inline void ResetNameServices() {
  ResetNameParser();
  ResetNameTitles();
  ResetNameParticles();
  ResetPinyinTranslator();
}

class NamesTest : public HomeTest {
 protected:
  void SetUp() override {
    Home.MakeDataRoot();
    WriteWordLists(Home);
    ResetNameServices();
  }
  void TearDown() override { ResetNameServices(); }
};

// The fields of a parsed name in one line, for table comparisons:
// "surname|given 1 given 2|particle|title" and the flags.
inline std::string Describe(const TPersonName& N) {
  WString Given;
  for (int32_t I = 0; I < N.GivenNameCount(); ++I) Given += (I ? u" " : u"") + N.GivenNames(I);
  return WToUtf8(N.Surname() + u'|' + Given + u'|' + N.Particle() + u'|' + N.Title()) + (N.IsCJK() ? " cjk" : "") +
         (N.IsReserved() ? " literal" : "");
}

inline TPersonName Parsed(WStringView Text, bool ForceSurnameFirst = false) {
  TPersonName N;
  N.Parse(Text, ForceSurnameFirst);
  return N;
}

}  // namespace zv::test
