/*
 * Covers the messages shown to the user: warnings raised as exceptions, texts translated through a
 * language file, pixel sizes turned into points, and dialogs. The code under test reads
 * process-wide state, namely NetMode, Lang and the installed user interface, so each test sets
 * these before it calls. A scripted interface records the boxes and supplies the answers; where
 * none is installed, the dialogs have to answer by themselves.
 */
#include "core/messages/pixel_to_point.h"
#include "core/messages/platform_extensions.h"
#include "core/messages/system_ui.h"
#include "core/messages/translation.h"
#include "core/messages/warnings.h"
#include "core/protocol/net_mode.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

class MessagesTest : public test::HomeTest {
 protected:
  // Both objects outlive a single test. They are cleared before it, against what others left
  // behind, and after it, for those that follow.
  void SetUp() override {
    ResetNetMode();
    Lang().Clear();
  }
  void TearDown() override {
    ResetNetMode();
    Lang().Clear();
  }
};

TEST_F(MessagesTest, WarnSetsTheMessageKindAndRaises) {
  struct Case {
    TInfoType Type;
    WString Text;
  } Cases[] = {{iInfo, u"Info"}, {iConfirm, u"Confirm"}, {iWarm, u"Warning"}, {iError, u"Error"}};
  // Warn hands over its result in two ways: the text travels in the exception, and the kind is
  // left as a word in NetMode, where iWarm gives "Warning".
  for (const Case& C : Cases) {
    try {
      Warn(u"Style missing", C.Type);
      ADD_FAILURE();
    } catch (const EWarning& E) {
      EXPECT_EQ(E.Message(), u"Style missing");
      EXPECT_EQ(NetMode().FMsgType, C.Text);
    }
  }
  try {
    Warn(u"Cannot locate style '%s', please check your settings.", {u"APA"}, iWarm);
    ADD_FAILURE();
  } catch (const EWarning& E) {
    EXPECT_EQ(E.Message(), u"Cannot locate style 'APA', please check your settings.");
  }
  // The arguments do not fit the format, so the formatting error comes out in place of EWarning.
  EXPECT_THROW(Warn(u"%d", {u"text"}, iError), EConvertError);
}

TEST_F(MessagesTest, LanguageFileFollowsTheAddinLanguage) {
  struct Case {
    WString Language;
    const char* File;
  } Cases[] = {{u"Chinese", "zh.txt"}, {u"chinese", "en.txt"}, {u"English", "en.txt"}, {u"", "en.txt"}};
  // Only the exact word "Chinese" selects zh.txt; another letter case or an empty language falls
  // back to en.txt.
  for (const Case& C : Cases) {
    NetMode().FSystemLanuage = C.Language;
    EXPECT_EQ(WToUtf8(oPlatformExtensions().GetLangFileFullPath()),
              Home.Path() + "/ZorvikWpsAddin/locale/" + C.File);
  }
}

TEST_F(MessagesTest, TranslationLookup) {
  test::InstalledScriptedUI UI;
  NetMode().FSystemLanuage = u"English";
  testing::internal::CaptureStdout();
  // The language file does not exist yet. Loading reports that on standard output without raising,
  // and texts then come back as they are.
  EXPECT_NO_THROW(loadLang());
  EXPECT_NE(testing::internal::GetCapturedStdout().find("error: loadLang"), std::string::npos);
  EXPECT_EQ(_(u"Preference"), u"Preference");
  // A byte order mark selects the encoding; without one the file is UTF-8.
  Home.WriteFile("ZorvikWpsAddin/locale/en.txt",
                 "\xef\xbb\xbfPreference=\xe9\xa6\x96\xe9\x80\x89\nHelp=\nInput Query=Query\n");
  loadLang();
  // Look-ups ignore case. "Help" has a line with an empty translation and yields the empty text,
  // whereas "Arrange" has no line and yields itself.
  EXPECT_EQ(_(u"Preference"), u"\u9996\u9009");
  EXPECT_EQ(_(u"preference"), u"\u9996\u9009");
  EXPECT_EQ(_(u"Help"), u"");
  EXPECT_EQ(_(u"Arrange"), u"Arrange");
  // This variant gives the text back untranslated even though the list now holds a translation for
  // it.
  EXPECT_EQ(ulang::_(u"Preference"), u"Preference");
  EXPECT_EQ(UI->Translations.Count(), 3);

  WString Value = u"old";
  UI->Inputs.push_back(u"new");
  EXPECT_TRUE(DlgInputQuery(u"Name", Value));
  EXPECT_EQ(Value, u"new");
  // The caption "Input Query" went through the language list and became "Query"; "Name" has no
  // line there and stayed.
  EXPECT_EQ(UI->Boxes.back().Msg, u"Query|Name");
}

// Sized so that a walk over the list for each text would run for minutes.
TEST_F(MessagesTest, TranslationOnALongLanguageList) {
  constexpr int kLines = 20000;
  std::string File;
  for (int I = 0; I < kLines; ++I) File += "Text " + std::to_string(I) + "=Translation " + std::to_string(I) + "\n";
  File += "TEXT 7=Translation 7 again\n";  // sorts after the first line of its name, which wins
  Home.WriteFile("ZorvikWpsAddin/locale/en.txt", File);
  NetMode().FSystemLanuage = u"English";
  loadLang();
  // The lower-case look-up of "text 7" matches two lines of the file and must give "Translation
  // 7", not the one ending in "again".
  for (int I = 0; I < kLines; ++I) ASSERT_EQ(_(u"text " + IntToStr(I)), u"Translation " + IntToStr(I));
  EXPECT_EQ(_(u"Text 20000"), u"Text 20000");
}

TEST_F(MessagesTest, PixelToPoint) {
  // Points are pixels * 72 / resolution. The display's value comes first: 96 * 72 / 144 = 48. If
  // it is 0 the system's is used: -10 * 72 / 120 = -6. With both 0 the pixels are returned
  // unchanged.
  struct Case {
    int DisplayPPI, SystemDPI, Pixel;
    double Points;
  } Cases[] = {{144, 96, 96, 48}, {0, 96, 96, 72}, {0, 0, 96, 96}, {0, 120, -10, -6}};
  test::InstalledScriptedUI UI;
  for (const Case& C : Cases) {
    UI->PixelsPerInch = C.DisplayPPI;
    NetMode().FSystemDPI = C.SystemDPI;
    EXPECT_DOUBLE_EQ(PixelToPoint(C.Pixel), C.Points) << C.DisplayPPI << " " << C.SystemDPI;
  }
}

TEST_F(MessagesTest, MessageBoxes) {
  test::InstalledScriptedUI UI;
  // No answer has been queued, so the scripted interface takes the default button. The flag true
  // makes that No, and false makes it Yes.
  EXPECT_FALSE(DlgQueryWarning(u"Remove?", true));  // Enter takes the default button, No
  EXPECT_EQ(UI->Boxes.back().DefBtn, mbNo);
  EXPECT_TRUE(DlgQueryWarning(u"Remove?", false));
  UI->Answers.push_back(mrNo);
  EXPECT_FALSE(DlgQueryWarning(u"Remove?", false));
  DlgError(u"e");
  EXPECT_EQ(UI->Boxes.back().DlgType, mtError);
  EXPECT_EQ(MessageDialog(u"m", mtInformation, mbCancel), mrCancel);
  EXPECT_EQ(UI->Boxes.back().Btns, Buttons({mbCancel}));

  // BeginWait returns the cursor it replaced. The caller keeps it and hands it to EndWait, which
  // restores it.
  const TCursor Before = BeginWait();
  EXPECT_EQ(UI->GetCursor(), crHourGlass);
  EndWait(Before);
  EXPECT_EQ(UI->GetCursor(), crDefault);
}

// No interface is installed here: a question yields its default button, and an input query counts
// as cancelled and leaves the value alone.
TEST_F(MessagesTest, HeadlessAnswersTheDefault) {
  EXPECT_FALSE(DlgQueryWarning(u"Remove?", true));
  EXPECT_TRUE(DlgQueryWarning(u"Remove?", false));
  WString Value = u"kept";
  EXPECT_FALSE(DlgInputQuery(u"Name", Value));
  EXPECT_EQ(Value, u"kept");
}

}  // namespace
}  // namespace zv
