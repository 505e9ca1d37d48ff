/*
 * Tests the list of name particles: which words may grow into a longer term, the longest term
 * found at a position, and the marks of terms that contain a blank. The marks must follow both
 * added terms and a changed list file, and the name parser must use the new terms.
 */
#include "format/names/name_lists.h"

#include "core/runtime/text_conv.h"
#include "format/names/names_test_util.h"
#include "model/config/cfg_file_observer.h"
#include "support/file_times.h"

#include <gtest/gtest.h>

#include <vector>

namespace zv {
namespace {

using test::NamesTest;

TEST_F(NamesTest, ParticleRunsGrowTowardsTermsWithABlank) {
  const TNameParticles& P = NameParticles();
  // True means that a longer term begins with the value: «VAN D» leads to «van der», but «van der»
  // itself leads no further.
  struct Case {
    WString Value;
    bool StartWith;
  } Cases[] = {
      {u"van", true}, {u"VAN D", true}, {u"de", true},        {u"van der", false},
      {u"la", false}, {u"Ván", false},  {u"de la x", false},
  };
  for (const Case& C : Cases) EXPECT_EQ(P.StartWith(C.Value), C.StartWith) << WToUtf8(C.Value);

  // Len counts words, not characters. «de» could grow into «de la» but is no term itself, so «de
  // Souza» finds nothing.
  struct Run {
    std::vector<WString> Words;
    int32_t Start;
    WString Term;
    int32_t Len;
  } Runs[] = {
      {{u"van", u"der", u"Berg"}, 0, u"van der", 2},
      {{u"Ludwig", u"van", u"Beethoven"}, 1, u"van", 1},
      {{u"VAN", u"DER"}, 0, u"van der", 2},
      {{u"de", u"la"}, 0, u"de la", 2},
      {{u"de", u"Souza"}, 0, u"", -1},
      {{u"Berg"}, 0, u"", -1},
      {{u"van"}, 1, u"", -1},
  };
  for (const Run& R : Runs) {
    int32_t Len = -1;
    const int32_t Index = P.GreedyIndexOf(R.Words, R.Start, Len);
    EXPECT_EQ(P.GetItems(Index), R.Term) << WToUtf8(R.Words[0]);
    EXPECT_EQ(Len, R.Len) << WToUtf8(R.Words[0]);
  }
}

TEST_F(NamesTest, ParticleMarksFollowAddsAndReloads) {
  TNameParticles& P = NameParticles();
  EXPECT_TRUE(P.HasSpace(P.IndexOf(u"van der")));
  EXPECT_FALSE(P.HasSpace(P.IndexOf(u"van")));
  EXPECT_TRUE(P.Add(u"von dem"));
  EXPECT_TRUE(P.HasSpace(P.IndexOf(u"von dem")));
  // HasSpace goes by index, so an older term is asked again in case the new one shifted it.
  EXPECT_TRUE(P.HasSpace(P.IndexOf(u"van der")));

  const std::string File = Home.WriteFile(test::kConfigDir + "NameParticleList.dat", "ten\nde los\nvan\n");
  test::SetWriteTime(File, 1000000);
  CfgFileObservers().NotifyAll(nullptr);
  EXPECT_EQ(P.IndexOf(u"van der"), -1);
  EXPECT_TRUE(P.HasSpace(P.IndexOf(u"de los")));
  EXPECT_FALSE(P.HasSpace(P.IndexOf(u"ten")));
  EXPECT_TRUE(P.StartWith(u"de"));
  EXPECT_EQ(test::Describe(test::Parsed(u"Juan de los Santos")), "Santos|Juan|de los|");
}

}  // namespace
}  // namespace zv
