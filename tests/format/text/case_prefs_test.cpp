/*
 * Checks headline and sentence casing of titles, with and without a list of words whose spelling
 * is fixed. The preferences are kept between calls once read, so the fixture resets them around
 * each test and again whenever the list file changes. Check runs both casings on one text.
 */
#include "format/text/case_prefs.h"

#include "core/runtime/text_conv.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace zv {
namespace {

struct TCase {
  WString Text, Headline, Sentence;
};

// The list is assumed to hold "of", "the", "DNA" and "iPhone".
const TCase kListed[] = {
    {u"the structure of dna", u"The Structure of DNA", u"The structure of DNA"},
    {u"a study: the iphone", u"A Study: The iPhone", u"A study: the iPhone"},
    {u"3d printing", u"3D Printing", u"3d printing"},
    {u"don't stop", u"Don't Stop", u"Don't stop"},
    {u"DNA REPAIR. THE END", u"DNA Repair. The End", u"DNA repair. The end"},
    {u"end.the next", u"End.the Next", u"End.the next"},
    {u"what?  (the iphone) and dna", u"What?  (The iPhone) And DNA", u"What?  (The iPhone) and DNA"},
    {u"rock-n-roll", u"Rock-N-Roll", u"Rock-n-roll"},
    {u"\u00FCber caf\u00E9", u"\u00DCber Caf\u00E9", u"\u00DCber caf\u00E9"},
    // a character outside the basic plane parts words
    {u"ab\U0001D400cd", u"Ab\U0001D400Cd", u"Ab\U0001D400cd"},
    {u"", u"", u""},
};

class CasePrefsTest : public test::HomeTest {
 protected:
  void SetUp() override {
    // The data root comes first, so that the first use after the reset looks there for the list.
    Home.MakeDataRoot();
    ResetCasePreferences();
  }
  void TearDown() override { ResetCasePreferences(); }
  void Check(const TCase& C, const std::string& Context) {
    EXPECT_EQ(CasePreferences().HeadlineCapitalize2(C.Text), C.Headline) << Context << ": " << WToUtf8(C.Text);
    // Sentence casing changes its argument, so it gets a copy; headline casing returns a new text.
    WString Value = C.Text;
    CasePreferences().SentenceCapitalize(Value);
    EXPECT_EQ(Value, C.Sentence) << Context << ": " << WToUtf8(C.Text);
  }
};

TEST_F(CasePrefsTest, ListedWordsKeepTheirCase) {
  const struct {
    const char* Name;
    std::string Bytes;
  } Files[] = {
      {"UTF-8", "of\nthe\r\nDNA\niPhone\n"},
      {"UTF-16 with BOM", WToUtf16LEBytes(u"\uFEFFof\nthe\nDNA\niPhone")},
  };
  for (const auto& F : Files) {
    Home.WriteFile("ZorvikWpsAddin/Config/CasePref.dat", F.Bytes);
    // Without this the second file would be tested against the words read from the first.
    ResetCasePreferences();
    // Four words must come out of either encoding, with mixed line ends and with or without a
    // final one.
    ASSERT_EQ(CasePreferences().Count(), 4) << F.Name;
    for (const TCase& C : kListed) Check(C, F.Name);
  }
}

// No list file is written here, so "of" gets a capital and "DNA" loses its own.
TEST_F(CasePrefsTest, WithoutTheListEveryWordIsCased) {
  const TCase Cases[] = {
      {u"the structure of dna", u"The Structure Of Dna", u"The structure of dna"},
      {u"DNA REPAIR. THE END", u"Dna Repair. The End", u"Dna repair. The end"},
  };
  for (const TCase& C : Cases) Check(C, "no list");
}

}  // namespace
}  // namespace zv
