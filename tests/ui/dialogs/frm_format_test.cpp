/*
 * Checks the format dialog against the add-in's user settings: what it loads into its controls,
 * what OK writes back, and when OK is available. The fixture stores three styles, S1 to S3, titled
 * T-S1 to T-S3, and installs a host manager; tests set up the recent list and current style where
 * they need them, queue their actions and open the dialog. Results are read from the live settings
 * object, from the file or through Stored().
 */
#include "ui/dialogs/frm_format.h"

#include "core/messages/warnings.h"
#include "dialog_test_util.h"
#include "host/writer/writer_client.h"
#include "support/scripted_ui.h"
#include "ui/qt_string.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace zv {
namespace {

using test::OnOpenForm;

class FrmFormatTest : public test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    for (const char16_t* Name : {u"S1", u"S2", u"S3"}) SaveStyle(Name, WString(u"T-") + Name);
    SetHostManager(std::make_shared<THostManager>());
  }
  void TearDown() override {
    // A chooser may hold references to a test's local variables, so it must not stay installed
    // after the test.
    SetStyleChooser(nullptr);
    SetHostManager(nullptr);
    DialogTest::TearDown();
  }
  static void Settings(const WString& Recent, const WString& Current) {
    ConfigAddinUser().RecentStyles.SetCommaText(Recent);
    ConfigAddinUser().StyleName = Current;
  }
  static QStringList Titles(TfrmFormat& F) {
    QStringList List;
    for (int I = 0; I < F.StylesBox().count(); ++I) List << F.StylesBox().itemText(I);
    return List;
  }
  static void Click(QPushButton& Button) { QTest::mouseClick(&Button, Qt::LeftButton); }
};

TEST_F(FrmFormatTest, LoadsTheSettingsAndOkSavesThemWithTheChosenStyle) {
  Settings(u"S1,S2", u"S2");
  TKVConfigAddinUser& Config = ConfigAddinUser();
  Config.SynchronizedFormat = false;
  Config.StartingNumber = 7;
  Config.GenerateReport = true;
  Config.IncTextFrames = false;
  Config.SecondTemplateColor = 0x00123456;
  OnOpenForm<TfrmFormat>([](TfrmFormat& F) {
    EXPECT_EQ(Titles(F), (QStringList{"T-S2", "T-S1"})) << "the current style first";
    EXPECT_EQ(F.StylesBox().currentIndex(), 0);
    EXPECT_FALSE(F.UpdateFieldsBox().isChecked());
    EXPECT_EQ(F.StartingNumEdit().text(), "7");
    EXPECT_TRUE(F.GenReportBox().isChecked());
    EXPECT_EQ(F.PrimaryColorBox().Color(), 0x00080000u) << "the stored 8 is red 8, alpha 0";
    // Control and settings order the colour bytes differently: 0x00123456 is loaded as 0x00563412
    // and, left untouched, saved as 0x00123456 again.
    EXPECT_EQ(F.SecondaryColorBox().Color(), 0x00563412u);
    EXPECT_TRUE(F.OkButton().isEnabled());
    F.StylesBox().setCurrentIndex(1);
    F.UpdateFieldsBox().setChecked(true);
    F.StartingNumEdit().setText("12");
    F.GenReportBox().setChecked(false);
    F.PrimaryColorBox().SetColor(0xFF0000FFu);
    Click(F.OkButton());
  });
  EXPECT_TRUE(TfrmBase::ShowForm<TfrmFormat>(nullptr));
  const auto Saved = Stored();
  EXPECT_EQ(Saved->StyleName, u"S1");
  EXPECT_EQ(Saved->RecentStyles.CommaText(), u"S1,S2");
  EXPECT_TRUE(Saved->SynchronizedFormat);
  // Was false before, and no action here touches it: OK itself turns it on, while
  // CancelSavesNothing expects it to stay off.
  EXPECT_TRUE(Saved->IncTextFrames);
  EXPECT_EQ(Saved->StartingNumber, 12);
  EXPECT_FALSE(Saved->GenerateReport);
  // The cast is there because the top bit is set, which as a signed 32-bit number would be
  // negative.
  EXPECT_EQ(static_cast<uint32_t>(Saved->TemplateColor), 0xFFFF0000u) << "blue in the control";
  EXPECT_EQ(Saved->SecondTemplateColor, 0x00123456);
}

TEST_F(FrmFormatTest, CancelSavesNothing) {
  Settings(u"S1,S2", u"S1");
  // Writes the file first, so that there are bytes to compare; the settings object is checked as
  // well, since edits must not reach it either.
  ConfigAddinUser().Save();
  const std::string Before = Home.ReadFile("ZorvikWpsAddin/Config/WordAddinConfig.dat");
  OnOpenForm<TfrmFormat>([](TfrmFormat& F) {
    F.StylesBox().setCurrentIndex(1);
    F.StartingNumEdit().setText("99");
    F.GenReportBox().setChecked(true);
    Click(F.CancelButton());
  });
  EXPECT_FALSE(TfrmBase::ShowForm<TfrmFormat>(nullptr));
  EXPECT_EQ(Home.ReadFile("ZorvikWpsAddin/Config/WordAddinConfig.dat"), Before);
  EXPECT_EQ(ConfigAddinUser().StartingNumber, 1);
  EXPECT_FALSE(ConfigAddinUser().IncTextFrames);
  EXPECT_EQ(ConfigAddinUser().StyleName, u"S1");
}

TEST_F(FrmFormatTest, AStartingNumberThatIsNotANumberSavesAsOne) {
  // Text that does not parse gives 1, and so does 99999999999, which is above the 32-bit limit of
  // 2147483647; -4 is a number and is kept. The empty text follows 25, so keeping the previous
  // value would show up as 25.
  const struct {
    const char* Text;
    int32_t Saved;
  } Cases[] = {{"25", 25}, {"", 1}, {"x3", 1}, {"99999999999", 1}, {"-4", -4}};
  Settings(u"S1", u"S1");
  for (const auto& C : Cases) {
    OnOpenForm<TfrmFormat>([&](TfrmFormat& F) {
      F.StartingNumEdit().setText(C.Text);
      Click(F.OkButton());
    });
    EXPECT_TRUE(TfrmBase::ShowForm<TfrmFormat>(nullptr));
    EXPECT_EQ(ConfigAddinUser().StartingNumber, C.Saved) << C.Text;
  }
}

TEST_F(FrmFormatTest, OkOnlyWhileTheChosenStyleFileExists) {
  Settings(u"S1,S3", u"S1");
  // Brings up the style list while the file of S3 still exists, so that the style remains listed
  // after its file is removed.
  InstanceSys<TStyleConfigList>();
  std::filesystem::remove(WToUtf8(CfgFileInfoMatrix(cftStyle).FileNameSys(u"S3")));
  OnOpenForm<TfrmFormat>([](TfrmFormat& F) {
    ASSERT_EQ(Titles(F), (QStringList{"T-S1", "T-S3"}));
    EXPECT_TRUE(F.OkButton().isEnabled());
    F.StylesBox().setCurrentIndex(1);
    EXPECT_FALSE(F.OkButton().isEnabled()) << "listed, but its file is gone";
    F.StylesBox().setCurrentIndex(0);
    EXPECT_TRUE(F.OkButton().isEnabled());
    Click(F.CancelButton());
  });
  EXPECT_FALSE(TfrmBase::ShowForm<TfrmFormat>(nullptr));
}

TEST_F(FrmFormatTest, BrowseWithAnEmptyListEnablesOkAndTheChoiceBecomesTheStyle) {
  int Chosen = 0;
  // The first call returns an empty name, which stands for no choice; the second returns S3.
  SetStyleChooser([&] { return ++Chosen == 1 ? WString() : WString(u"S3"); });
  OnOpenForm<TfrmFormat>([](TfrmFormat& F) {
    EXPECT_EQ(F.StylesBox().count(), 0);
    EXPECT_FALSE(F.OkButton().isEnabled());
    Click(F.BrowseButton());
    EXPECT_EQ(F.StylesBox().count(), 0) << "no choice changes nothing";
    EXPECT_FALSE(F.OkButton().isEnabled());
    Click(F.BrowseButton());
    EXPECT_EQ(Titles(F), QStringList{"T-S3"});
    EXPECT_EQ(F.StylesBox().currentIndex(), 0);
    EXPECT_TRUE(F.OkButton().isEnabled());
    Click(F.OkButton());
  });
  EXPECT_TRUE(TfrmBase::ShowForm<TfrmFormat>(nullptr));
  EXPECT_EQ(Stored()->StyleName, u"S3");
  EXPECT_EQ(Stored()->RecentStyles.CommaText(), u"S3");
}

TEST_F(FrmFormatTest, AWriterServiceFailureDuringBrowseLeavesTheDialogOpenAsItWas) {
  test::InstalledScriptedUI UI;
  Settings(u"S1,S2", u"S2");
  // The exception has to end up in a message box and not end the dialog, so that OK still works
  // and saves S2.
  SetStyleChooser([]() -> WString { throw EWarning(u"KivrelWeb is not started. Please start it first"); });
  OnOpenForm<TfrmFormat>([](TfrmFormat& F) {
    Click(F.BrowseButton());
    EXPECT_TRUE(F.isVisible());
    EXPECT_EQ(Titles(F), (QStringList{"T-S2", "T-S1"}));
    Click(F.OkButton());
  });
  EXPECT_TRUE(TfrmBase::ShowForm<TfrmFormat>(nullptr));
  ASSERT_EQ(UI->Boxes.size(), 1u);
  EXPECT_EQ(UI->Boxes[0].Msg, u"KivrelWeb is not started. Please start it first");
  EXPECT_EQ(Stored()->StyleName, u"S2");
}

TEST(ColorConversionTest, RedAndBlueSwapBothWays) {
  // The lowest and third bytes trade places, 0x11223344 becoming 0x11443322, while alpha and green
  // stay. One function therefore serves both directions.
  const struct {
    uint32_t Control, Stored;
  } Cases[] = {{0x00080000u, 8u}, {0x11223344u, 0x11443322u}, {0xFF0000FFu, 0xFFFF0000u}};
  for (const auto& C : Cases) {
    EXPECT_EQ(RGBtoBGR(C.Control), C.Stored);
    EXPECT_EQ(RGBtoBGR(C.Stored), C.Control);
  }
}

}  // namespace
}  // namespace zv
