/*
 * Opens the preference dialog over a document of an application with a fake UI and checks its
 * translated texts, its hidden boxes and the instant-formatting switch. Show sets that switch,
 * ends the dialog with the given button and returns its result; the tests then compare the live
 * settings with the saved ones.
 */
#include "ui/dialogs/frm_preference.h"

#include "core/messages/translation.h"
#include "dialog_test_util.h"
#include "document/documents/kv_application.h"
#include "document/editor/linux_word_document.h"
#include "document/fake_services.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::OnOpenForm;

class FrmPreferenceTest : public test::DialogTest {
 protected:
  void TearDown() override {
    // The translation table is global; texts set by one test would otherwise show up in the next.
    Lang().Clear();
    DialogTest::TearDown();
  }
  // Shows the dialog, sets instant formatting to Live and ends it with OK or Cancel.
  bool Show(bool Live, bool Ok) {
    OnOpenForm<TfrmPreference>([=](TfrmPreference& F) {
      F.LiveFormatBox().setChecked(Live);
      QTest::mouseClick(Ok ? &F.OkButton() : &F.CancelButton(), Qt::LeftButton);
    });
    return TfrmBase::ShowForm<TfrmPreference>(&App.GetActiveDocument());
  }
  test::TFakeAddinUI UI;
  // Declared after UI because it is built with it; members are destroyed in reverse order, so App
  // goes first.
  TKVApplication App{UI, DoCreateKVOleApplication};
};

TEST_F(FrmPreferenceTest, ShowsTheOptionsTabAndTranslatedTextsWithTheEditorsCaption) {
  // Each line maps a source text to its translation. The %s marks are filled after the lookup,
  // giving "Start KivrelWeb with MS Word"; the quit box has no entry and keeps its own text.
  Lang().SetText(u"&Open %s when running %s=Start %s with %s\nVersion:=Release:\n");
  ConfigAddinUser().AutoStart = true;
  OnOpenForm<TfrmPreference>([](TfrmPreference& F) {
    EXPECT_EQ(F.windowTitle(), "Preference");
    EXPECT_EQ(F.width(), 576);
    EXPECT_EQ(F.Tabs().currentIndex(), 0);
    EXPECT_EQ(F.AutoStartBox().text(), "Start KivrelWeb with MS Word");
    EXPECT_EQ(F.AutoCloseBox().text(), "&Quit KivrelWeb when leaving MS Word");
    EXPECT_FALSE(F.AutoStartBox().isVisible());
    EXPECT_TRUE(F.AutoStartBox().isChecked());
    EXPECT_TRUE(F.LiveFormatBox().isChecked());
    EXPECT_EQ(F.SoftwareNameLabel().text(), "Zorvik Writing Addin");
    EXPECT_EQ(F.VersionLabel().text(), "Release: 1.0.0062");
    EXPECT_TRUE(F.NoticeLabel().text().contains(QString::number(QDate::currentDate().year()) + " Zorvik"));
    QTest::mouseClick(&F.CancelButton(), Qt::LeftButton);
  });
  EXPECT_FALSE(TfrmBase::ShowForm<TfrmPreference>(&App.GetActiveDocument()));
}

TEST_F(FrmPreferenceTest, SwitchingInstantFormattingOnAlsoMarksItPending) {
  // Pending is expected only for off to on with OK: "unchanged" starts on, and "cancelled" never
  // applies the tick.
  const struct {
    const char* Name;
    bool Before, Live, Ok;
    bool After, Pending;
  } Cases[] = {
      {"on", false, true, true, true, true},
      {"off", true, false, true, false, false},
      {"unchanged", true, true, true, true, false},
      {"cancelled", false, true, false, false, false},
  };
  for (const auto& C : Cases) {
    // Keeps the pending mark of the first case out of the next ones.
    Reset();
    ConfigAddinUser().AutoClose = true;
    ConfigAddinUser().SetLiveFormat(C.Before);
    EXPECT_EQ(Show(C.Live, C.Ok), C.Ok) << C.Name;
    EXPECT_EQ(ConfigAddinUser().LiveFormat(), C.After) << C.Name;
    EXPECT_EQ(ConfigAddinUser().LiveFormatPending(), C.Pending) << C.Name;
    if (C.Ok) {
      EXPECT_EQ(Stored()->LiveFormat(), C.After) << C.Name << ": saved in the file";
      EXPECT_TRUE(Stored()->AutoClose) << C.Name << ": the hidden boxes keep their settings";
      EXPECT_FALSE(Stored()->AutoStart) << C.Name;
    }
  }
}

}  // namespace
}  // namespace zv
