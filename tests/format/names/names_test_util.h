#pragma once
// The name tests' data root: the word lists with the terms the tests assume
// ("Dr.", "Jr."; "van", "van der", "de la"), and fresh process-wide lists,
// parser and translator per case.

#include "core/runtime/text_conv.h"
#include "core/runtime/wstring.h"
#include "format/names/name_lists.h"
#include "format/names/name_parser.h"
#include "format/names/person_name.h"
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

inline void ResetNameServices() {
  ResetNameParser();
  ResetNameTitles();
  ResetNameParticles();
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
