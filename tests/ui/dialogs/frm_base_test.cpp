/*
 * Opens real dialogs built on TfrmBase and ends them with scripted clicks and keys, checking what
 * the base class does around them. Each test hands its actions to OnOpenForm before it makes the
 * blocking ShowForm or RunModal call, since code after that call waits for the dialog to end. The
 * recording form appends its hook calls to the shared Calls list, which the fixture empties before
 * a test.
 */
#include "ui/dialogs/frm_base.h"

#include "core/runtime/exceptions.h"
#include "dialog_test_util.h"
#include "support/scripted_ui.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace zv {
namespace {

using namespace std::chrono_literals;
using test::OnOpenForm;

// Lives outside the form because ShowForm destroys the form before it returns, and the "freed"
// entry from the destructor still has to be readable.
std::vector<std::string> Calls;

class TRecordingForm : public TfrmBase {
 public:
  using TfrmBase::TfrmBase;
  ~TRecordingForm() override { Calls.push_back("freed"); }
  // Static because ShowForm creates the form itself and leaves the test no object to set it on
  // beforehand.
  static inline bool FailOk = false;

 protected:
  void FormLocalize() override { Calls.push_back("localize"); }
  void LoadSettings() override { Calls.push_back("load"); }
  void SaveSettings() override { Calls.push_back("save"); }
  void btnOkClick() override {
    if (FailOk) throw EKV(u"cannot confirm");
    TfrmBase::btnOkClick();
  }
};

class FrmBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Calls.clear();
    TRecordingForm::FailOk = false;
  }
};

TEST_F(FrmBaseTest, SettingsAreSavedOnlyWhenTheUserConfirms) {
  struct Case {
    const char* Name;
    std::function<void(TRecordingForm&)> End;
    bool Result;
    std::vector<std::string> Calls;
  };
  const std::vector<Case> Cases = {
      {"Ok", [](TRecordingForm& F) { QTest::mouseClick(&F.OkButton(), Qt::LeftButton); }, true,
       {"localize", "load", "save", "freed"}},
      {"Enter", [](TRecordingForm& F) { QTest::keyClick(&F, Qt::Key_Return); }, true,
       {"localize", "load", "save", "freed"}},
      {"Cancel", [](TRecordingForm& F) { QTest::mouseClick(&F.CancelButton(), Qt::LeftButton); }, false,
       {"localize", "load", "freed"}},
      {"Escape", [](TRecordingForm& F) { QTest::keyClick(&F, Qt::Key_Escape); }, false,
       {"localize", "load", "freed"}},
      {"closed from outside", [](TRecordingForm& F) { F.close(); }, false, {"localize", "load", "freed"}},
  };
  for (const Case& C : Cases) {
    // The fixture clears the list once per test, while this loop opens five dialogs.
    Calls.clear();
    OnOpenForm<TRecordingForm>(C.End);
    EXPECT_EQ(TfrmBase::ShowForm<TRecordingForm>(nullptr), C.Result) << C.Name;
    EXPECT_EQ(Calls, C.Calls) << C.Name;
  }
}

TEST_F(FrmBaseTest, StaysOnTopAfterASecondAndStaysOpen) {
  bool OnTopAtFirst = true, OnTopLater = false, OpenLater = false;
  OnOpenForm<TRecordingForm>([&](TRecordingForm& F) {
    OnTopAtFirst = F.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    EXPECT_EQ(F.size(), QSize(640, 480));
    EXPECT_TRUE(F.OkButton().isDefault());
  });
  // The first action leaves the dialog open for this one, which runs past the one-second mark and
  // has to click OK so that the modal call returns.
  OnOpenForm<TRecordingForm>(1300ms, [&](TRecordingForm& F) {
    OnTopLater = F.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    OpenLater = F.isVisible();
    QTest::mouseClick(&F.OkButton(), Qt::LeftButton);
  });
  EXPECT_TRUE(TfrmBase::ShowForm<TRecordingForm>(nullptr)) << "re-creating the window ends nothing";
  EXPECT_FALSE(OnTopAtFirst);
  EXPECT_TRUE(OnTopLater);
  EXPECT_TRUE(OpenLater);
}

class TEditForm : public TfrmBase {
 public:
  // As a member, Edit is destroyed before the base class; its destructor takes it out of
  // ClientArea, so the parent does not delete it a second time.
  explicit TEditForm(TInitKey Key) : TfrmBase(Key) { Edit.setParent(&ClientArea()); }
  QLineEdit Edit;
};

TEST_F(FrmBaseTest, FocusStaysWhereTheUserPutItWhenTheDialogGoesOnTop) {
  QWidget* FocusedAtFirst = nullptr;
  QWidget* FocusedLater = nullptr;
  OnOpenForm<TEditForm>([&](TEditForm& F) {
    FocusedAtFirst = F.focusWidget();
    F.Edit.setFocus();
  });
  OnOpenForm<TEditForm>(1300ms, [&](TEditForm& F) {
    FocusedLater = F.focusWidget();
    F.reject();
  });
  // Create with RunModal keeps the form alive after closing, so the recorded pointers can be
  // compared with its controls.
  const std::unique_ptr<TEditForm> Form = Create<TEditForm>();
  Form->RunModal();
  EXPECT_EQ(FocusedAtFirst, &Form->OkButton());
  EXPECT_EQ(FocusedLater, &Form->Edit);
}

TEST_F(FrmBaseTest, AFailingHandlerIsShownAndTheDialogStaysOpen) {
  test::InstalledScriptedUI UI;
  TRecordingForm::FailOk = true;
  OnOpenForm<TRecordingForm>([](TRecordingForm& F) {
    // The handler throws before it reaches the base handler, so this click confirms nothing and
    // Cancel is needed to end the dialog.
    QTest::mouseClick(&F.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(F.isVisible());
    QTest::mouseClick(&F.CancelButton(), Qt::LeftButton);
  });
  EXPECT_FALSE(TfrmBase::ShowForm<TRecordingForm>(nullptr));
  ASSERT_EQ(UI->Boxes.size(), 1u);
  EXPECT_EQ(UI->Boxes[0].Msg, u"cannot confirm");
  EXPECT_EQ(UI->Boxes[0].DlgType, mtWarning);
}

}  // namespace
}  // namespace zv
