/*
 * Opens real Qt message and input boxes and checks both what they show and what they answer. A box
 * call blocks, so a DialogAnswer is set up beforehand and acts from inside the box's own loop,
 * copying the box's state before ending it. The main cases run on the GUI thread and again through
 * OnWorker, because the result must not depend on the calling thread. The remaining tests cover
 * translation, the wait cursor, the resolution and the answers given after Close.
 */
#include "ui/qt_system_ui.h"

#include "core/runtime/exceptions.h"
#include "qt_test_util.h"
#include "ui/qt_string.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace zv {
namespace {

using test::DialogAnswer;
using test::OnWorker;

// What a box showed.
struct TShownBox {
  QString Title, Text;
  Qt::TextFormat Format = Qt::AutoText;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QStringList Buttons;  // sorted: the platform's layout orders them
  QString Default;
};

TShownBox Record(QMessageBox& Box) {
  // Everything is copied by value, as the box may be gone once the call returns. Default stays
  // empty when the box has no default button.
  TShownBox Shown{Box.windowTitle(), Box.text(), Box.textFormat(), Box.icon(), {}, {}};
  for (QAbstractButton* Button : Box.buttons()) Shown.Buttons << Button->text();
  Shown.Buttons.sort();
  if (Box.defaultButton()) Shown.Default = Box.defaultButton()->text();
  return Shown;
}

void PressKey(QWidget& Box, int Key) {
  // The event goes straight to the box, so it needs neither focus nor an active window, and
  // sendEvent returns only after the box has handled it.
  QKeyEvent Event(QEvent::KeyPress, Key, Qt::NoModifier);
  QCoreApplication::sendEvent(&Box, &Event);
}

void Click(QMessageBox& Box, const QString& Text) {
  for (QAbstractButton* Button : Box.buttons())
    if (Button->text() == Text) return Button->click();
  ADD_FAILURE() << "no button " << Text.toStdString();
}

class QtSystemUITest : public ::testing::Test {
 protected:
  std::shared_ptr<TQtSystemUI> UI = std::make_shared<TQtSystemUI>();
};

// Text that would be markup if the box read it so.
const WString kMessage = u"Cannot locate style '<b>A & B</b>', please check your settings.";

TEST_F(QtSystemUITest, MessageBoxesShowTheirTypeAndButtonsAndAnswerTheChosenOne) {
  enum TAct { Return, Escape, ClickIgnore };
  struct Case {
    const char* Name;
    TMsgDlgType Type;
    TMsgDlgButtons Btns;
    TMsgDlgBtn Def;
    TAct Act;
    TModalResult Expected;
    QString Title;
    QMessageBox::Icon Icon;
    QStringList Buttons;
    QString Default;
  };
  const QString App = QGuiApplication::applicationDisplayName();
  // Escape answers Cancel where there is one, otherwise No; a lone OK answers OK, and Abort,
  // Retry, Ignore gives Abort. A custom box has no title of its own and shows the application's
  // name. The button texts are listed in sorted order to match Record.
  const Case Cases[] = {
      {"error, Enter", mtError, Buttons({mbOK}), mbOK, Return, mrOk, "Error", QMessageBox::Critical, {"OK"}, "OK"},
      {"query with No the default, Enter", mtWarning, Buttons({mbYes, mbNo}), mbNo, Return, mrNo, "Warning",
       QMessageBox::Warning, {"No", "Yes"}, "No"},
      {"query with Yes the default, Enter", mtWarning, Buttons({mbYes, mbNo}), mbYes, Return, mrYes, "Warning",
       QMessageBox::Warning, {"No", "Yes"}, "Yes"},
      {"query, Escape answers No", mtWarning, Buttons({mbYes, mbNo}), mbYes, Escape, mrNo, "Warning",
       QMessageBox::Warning, {"No", "Yes"}, "Yes"},
      {"confirmation, Escape answers Cancel", mtConfirmation, Buttons({mbYes, mbNo, mbCancel}), mbYes, Escape,
       mrCancel, "Confirm", QMessageBox::Question, {"Cancel", "No", "Yes"}, "Yes"},
      {"information, Escape answers OK", mtInformation, Buttons({mbOK}), mbOK, Escape, mrOk, "Information",
       QMessageBox::Information, {"OK"}, "OK"},
      {"custom, Escape answers Abort", mtCustom, Buttons({mbAbort, mbRetry, mbIgnore}), mbRetry, Escape, mrAbort,
       App, QMessageBox::NoIcon, {"Abort", "Ignore", "Retry"}, "Retry"},
      {"custom, a click", mtCustom, Buttons({mbAbort, mbRetry, mbIgnore}), mbRetry, ClickIgnore, mrIgnore, App,
       QMessageBox::NoIcon, {"Abort", "Ignore", "Retry"}, "Retry"},
      {"the rest of the buttons", mtInformation, Buttons({mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose}), mbAll,
       Return, mrAll, "Information", QMessageBox::Information,
       {"All", "Close", "Help", "No to All", "Yes to All"}, "All"},
  };
  for (const Case& C : Cases) {
    for (const bool Worker : {false, true}) {
      SCOPED_TRACE(std::string(C.Name) + (Worker ? ", worker thread" : ", GUI thread"));
      TShownBox Shown;
      DialogAnswer<QMessageBox> Answer([&](QMessageBox& Box) {
        Shown = Record(Box);
        if (C.Act == ClickIgnore) return Click(Box, "Ignore");
        PressKey(Box, C.Act == Return ? Qt::Key_Return : Qt::Key_Escape);
      });
      // No case expects mrNone, so a call that sets no result fails the check.
      TModalResult Result = mrNone;
      const auto Ask = [&] { Result = UI->MessageBox(kMessage, C.Type, C.Btns, C.Def); };
      if (Worker)
        OnWorker(Ask);
      else
        Ask();
      EXPECT_EQ(Result, C.Expected);
      EXPECT_EQ(Shown.Title, C.Title);
      EXPECT_EQ(Shown.Icon, C.Icon);
      EXPECT_EQ(Shown.Buttons, C.Buttons);
      EXPECT_EQ(Shown.Default, C.Default);
      EXPECT_EQ(Shown.Text, ToQString(kMessage));
      // kMessage contains tags and an ampersand; with automatic detection Qt could take it for
      // rich text and drop the tags from view.
      EXPECT_EQ(Shown.Format, Qt::PlainText);
    }
  }
}

TEST_F(QtSystemUITest, InputBoxGivesTheEnteredTextOnlyWhenConfirmed) {
  for (const bool Confirm : {true, false}) {
    for (const bool Worker : {false, true}) {
      SCOPED_TRACE(std::string(Confirm ? "confirmed" : "cancelled") + (Worker ? ", worker thread" : ", GUI thread"));
      QString Title, Label, Initial;
      DialogAnswer<QInputDialog> Answer([&](QInputDialog& Box) {
        Title = Box.windowTitle();
        Label = Box.labelText();
        Initial = Box.textValue();
        // The text is changed before accept and before reject alike, so the cancelled round shows
        // that an entered text is dropped and Value keeps "old".
        Box.setTextValue(QStringLiteral("Smith \u5F20"));
        Confirm ? Box.accept() : Box.reject();
      });
      WString Value = u"old";
      // Starts as the opposite of the expected answer, so a call that returns nothing useful
      // cannot pass.
      bool Confirmed = !Confirm;
      const auto Ask = [&] { Confirmed = UI->InputBox(u"Input Query", u"Starting number:", Value); };
      if (Worker)
        OnWorker(Ask);
      else
        Ask();
      EXPECT_EQ(Confirmed, Confirm);
      EXPECT_EQ(Value, Confirm ? WString(u"Smith \u5F20") : WString(u"old"));
      EXPECT_EQ(Title, "Input Query");
      EXPECT_EQ(Label, "Starting number:");
      EXPECT_EQ(Initial, "old");
    }
  }
}

TEST_F(QtSystemUITest, TitlesAndButtonsGoThroughTheTranslationTable) {
  TWideStringList Table;
  // The key "yes" serves the caption "Yes", so the lookup ignores case. "No" has an empty value
  // and keeps its own text.
  Table.SetText(u"Warning=\u8B66\u544A\nyes=\u662F\nNo=\nCancel=\u53D6\u6D88\nOK=\u786E\u5B9A");
  UI->SetTranslationTable(Table);
  TShownBox Shown;
  DialogAnswer<QMessageBox> AnswerBox([&](QMessageBox& Box) {
    Shown = Record(Box);
    Box.reject();
  });
  UI->MessageBox(u"m", mtWarning, Buttons({mbYes, mbNo}), mbNo);
  EXPECT_EQ(Shown.Title, QStringLiteral("\u8B66\u544A"));
  EXPECT_EQ(Shown.Buttons, QStringList({"No", QStringLiteral("\u662F")})) << "an empty translation keeps the text";

  QStringList InputButtons;
  DialogAnswer<QInputDialog> AnswerInput([&](QInputDialog& Box) {
    // The input dialog has no list of buttons as a message box does, so they are found among its
    // child widgets.
    for (const QPushButton* Button : Box.findChildren<QPushButton*>()) InputButtons << Button->text();
    InputButtons.sort();
    Box.reject();
  });
  WString Value;
  UI->InputBox(u"Input Query", u"p", Value);
  EXPECT_EQ(InputButtons, QStringList({QStringLiteral("\u53D6\u6D88"), QStringLiteral("\u786E\u5B9A")}));
}

TEST_F(QtSystemUITest, WaitCursorFollowsBeginAndEndWaitFromAnyThread) {
  // BeginWait and EndWait work on the installed system UI, so this one is put in place for the
  // test and taken out at the end.
  SetSystemUI(UI);
  const auto Shape = [] {
    const QCursor* Cursor = QGuiApplication::overrideCursor();
    return Cursor ? Cursor->shape() : Qt::ArrowCursor;
  };
  TCursor Outer = crHourGlass, Inner = crDefault;
  OnWorker([&] {
    // Each call returns the cursor that was set before it: first crDefault, then crHourGlass. The
    // ends have to hand these back in reverse order, so EndWait(Inner) restores the hourglass and
    // only EndWait(Outer) removes it.
    Outer = BeginWait();
    Inner = BeginWait();
  });
  // The change to the cursor can still be queued for the GUI thread when the worker has finished,
  // so events are handled before looking.
  QCoreApplication::processEvents();
  EXPECT_EQ(Outer, crDefault);
  EXPECT_EQ(Inner, crHourGlass);
  EXPECT_EQ(Shape(), Qt::WaitCursor);
  OnWorker([&] { EndWait(Inner); });
  QCoreApplication::processEvents();
  EXPECT_EQ(Shape(), Qt::WaitCursor) << "the inner end keeps the outer wait";
  OnWorker([&] { EndWait(Outer); });
  QCoreApplication::processEvents();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  SetSystemUI(nullptr);
}

TEST_F(QtSystemUITest, ResolutionIsTheFirstScreensFromAnyThread) {
  int OffGui = 0;
  OnWorker([&] { OffGui = UI->DisplayPixelsPerInch(); });
  EXPECT_EQ(OffGui, 96) << "the off-screen platform's logical resolution";
}

TEST_F(QtSystemUITest, AfterCloseBoxesAreAnsweredWithoutBeingShown) {
  // A worker already waiting for its box when the GUI thread closes is released
  // without the box: the GUI thread handles no event in between.
  TModalResult Waiting = mrNone;
  // A bare thread, because OnWorker would handle events meanwhile and let the box appear.
  std::thread Worker([&] { Waiting = UI->MessageBox(u"m", mtWarning, Buttons({mbYes, mbNo}), mbYes); });
  // Gives the worker time to reach its wait, so that Close finds it waiting.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  UI->Close();
  Worker.join();
  EXPECT_EQ(Waiting, mrNo);

  struct Case {
    TMsgDlgButtons Btns;
    TModalResult Expected;
  };
  // Cancel is the answer where it exists, and also for Retry and Ignore, which offer neither
  // Cancel nor No. A single button answers for itself, so Yes alone gives mrYes. The default
  // passed below, mbOK, does not decide any of these.
  const Case Cases[] = {{Buttons({mbOK, mbCancel}), mrCancel}, {Buttons({mbRetry, mbIgnore}), mrCancel},
                        {Buttons({mbYes}), mrYes}};
  for (const Case& C : Cases) {
    EXPECT_EQ(UI->MessageBox(u"m", mtConfirmation, C.Btns, mbOK), C.Expected);
    OnWorker([&] { EXPECT_EQ(UI->MessageBox(u"m", mtConfirmation, C.Btns, mbOK), C.Expected); });
  }
  WString Value = u"kept";
  // Counts as cancelled, so the caller's value must come back unchanged.
  EXPECT_FALSE(UI->InputBox(u"c", u"p", Value));
  EXPECT_EQ(Value, u"kept");
  EXPECT_EQ(test::OpenDialog<QDialog>(), nullptr);
}

TEST_F(QtSystemUITest, EmptyButtonSetIsABrokenInvariant) {
  EXPECT_THROW(UI->MessageBox(u"m", mtWarning, 0, mbOK), EAssertionFailed);
  // Shifted by 12, the set is not zero but holds no button the box knows, which counts as empty
  // too.
  EXPECT_THROW(UI->MessageBox(u"m", mtWarning, Buttons({mbOK}) << 12, mbOK), EAssertionFailed);
}

}  // namespace
}  // namespace zv
