/*
 * Checks the main window of the host, which carries requests and the close from other threads into
 * the GUI thread. ArmShowForm only leaves a request; the replay callback gets it later, when the
 * GUI thread handles its events, and ArmClose ends the event loop in the same way. The tests
 * therefore arm first, then run events until the callbacks have left their mark in local
 * variables.
 */
#include "ui/frm_host.h"

#include "core/runtime/exceptions.h"
#include "qt_test_util.h"
#include "ui/qt_system_ui.h"

#include <QDialog>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace zv {
namespace {

using test::OnWorker;
using test::ProcessEventsUntil;

// Runs the application's event loop, as the host does, until the window's close
// ends it; a loop that does not end fails the test.
int RunEventLoop() {
  // As the timer's context object, Watchdog cancels the shot when it is destroyed on return, so a
  // loop that ended in time cannot fail a later test.
  QObject Watchdog;
  QTimer::singleShot(10000, &Watchdog, [] {
    ADD_FAILURE() << "the event loop did not end";
    QCoreApplication::exit(1);
  });
  return QCoreApplication::exec();
}

TEST(FrmHostTest, IsAHiddenWindowThatKeepsTheApplicationWhenBoxesClose) {
  TFrmHost Host([](const WString&) {}, [] {});
  EXPECT_EQ(Host.windowTitle(), "KivrelWeb for Linux");
  // With this on, closing a message box while the main window is hidden would end the application.
  EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
  Host.show();
  ProcessEventsUntil([&] { return !Host.isVisible(); });
}

TEST(FrmHostTest, EachArmingReplaysOnceTheRequestAsItCame) {
  std::vector<WString> Replayed;
  TFrmHost Host([&](const WString& Request) { Replayed.push_back(Request); }, [] {});
  // These are characters that the text control alters: the line break loses its \r, the no-break
  // space becomes a plain one and U+2028 becomes \n. The replayed text must therefore come from
  // the string as armed.
  const WString Request = u"{\"command\": \"clicked\",\r\n \"id\": \"a\u00A0b\u2028c\"}";
  OnWorker([&] {
    Host.ArmShowForm(u"{\"id\": \"first\"}");
    Host.ArmShowForm(Request);
  });
  ProcessEventsUntil([&] { return !Replayed.empty(); });
  // One more round of events gives a surplus replay the chance to show up before the count is
  // checked.
  QCoreApplication::processEvents();
  ASSERT_EQ(Replayed.size(), 1u) << "an arming before the hop ran changes it, it does not add one";
  EXPECT_EQ(Replayed[0], Request) << "not the text control's copy";
  EXPECT_EQ(Host.MemoText(), u"{\"command\": \"clicked\",\n \"id\": \"a b\nc\"}");

  OnWorker([&] { Host.ArmShowForm(u"{}"); });
  ProcessEventsUntil([&] { return Replayed.size() == 2; });
  EXPECT_EQ(Replayed[1], u"{}");
}

TEST(FrmHostTest, AReplayThatRaisesIsLoggedAndTheHopGoesOn) {
  int Replays = 0;
  TFrmHost Host(
      [&](const WString&) {
        ++Replays;
        throw EKV(u"broken command");
      },
      [] {});
  // The second arming can reach the callback only if the exception of the first one did not stop
  // the hop.
  for (int Arming = 1; Arming <= 2; ++Arming) {
    OnWorker([&] { Host.ArmShowForm(u"{}"); });
    ProcessEventsUntil([&] { return Replays == Arming; });
  }
}

// The replay opens a modal dialog, as a command's replay does: the hop, disarmed
// before its action, does not run again in the dialog's loop; a new arming runs
// there, once; the close arrives there too, ends the dialog as cancelled and
// ends the application even when the host's part of the close raises.
TEST(FrmHostTest, TheHopRunsInsideAModalDialogAndTheCloseEndsIt) {
  int Replays = 0, Closes = 0;
  int DialogResult = -1;
  std::vector<int> ReplaysSeenInDialog;
  // Declared before it is filled because the replay callback captures it by reference and uses it
  // once the window exists.
  std::unique_ptr<TFrmHost> Host;
  Host = std::make_unique<TFrmHost>(
      [&](const WString&) {
        if (++Replays > 1) return;
        QDialog Dialog;
        QTimer Steps;
        int Step = 0;
        QObject::connect(&Steps, &QTimer::timeout, &Steps, [&] {
          ReplaysSeenInDialog.push_back(Replays);
          // The GUI thread waits in join here, so arming must not wait for the GUI thread in turn,
          // or both would hang.
          if (++Step == 10) std::thread([&] { Host->ArmShowForm(u"{}"); }).join();
          if (Step == 20) std::thread([&] { Host->ArmClose(); }).join();
        });
        Steps.start(10);
        DialogResult = Dialog.exec();
      },
      [&] {
        ++Closes;
        throw EKV(u"server stop failed");
      });
  QTimer::singleShot(0, Host.get(), [&] { Host->ArmShowForm(u"{}"); });
  EXPECT_EQ(RunEventLoop(), 0);
  EXPECT_EQ(DialogResult, QDialog::Rejected);
  EXPECT_EQ(Replays, 2);
  EXPECT_EQ(Closes, 1);
  ASSERT_GE(ReplaysSeenInDialog.size(), 20u);
  // Each step records the count before it acts, so index 8 is step 9, just before the second
  // arming, and index 19 is step 20, just before the close.
  EXPECT_EQ(ReplaysSeenInDialog[8], 1) << "the first arming ran once";
  EXPECT_EQ(ReplaysSeenInDialog[19], 2) << "the second arming ran inside the dialog's loop";

  Host->ArmShowForm(u"{}");
  Host->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(Replays, 2) << "nothing runs after the close";
  EXPECT_EQ(Closes, 1);
}

TEST(FrmHostTest, TheCloseEndsABoxAWorkerWaitsForAsCancelled) {
  struct Case {
    TMsgDlgButtons Btns;
    TModalResult Expected;
  };
  // A cancelled box answers No when it has that button and no Cancel; with neither, as for Retry
  // and Ignore, it still answers mrCancel.
  const Case Cases[] = {{Buttons({mbYes, mbNo}), mrNo}, {Buttons({mbRetry, mbIgnore}), mrCancel}};
  for (const Case& C : Cases) {
    // A box service stays closed once closed, so each case needs a new one.
    auto UI = std::make_shared<TQtSystemUI>();
    TFrmHost Host([](const WString&) {}, [] {});
    std::atomic<TModalResult> Answer{mrNone}, Later{mrNone};
    std::thread Worker([&] {
      Answer = UI->MessageBox(u"Overwrite?", mtWarning, C.Btns, mbYes);
      Later = UI->MessageBox(u"And this?", mtWarning, C.Btns, mbYes);
    });
    test::DialogAnswer<QMessageBox> CloseWhenOpen([&](QMessageBox&) { Host.ArmClose(); });
    EXPECT_EQ(RunEventLoop(), 0);
    // The event loop has ended by now, so both boxes must return without the GUI thread's help or
    // this join would never finish.
    Worker.join();
    EXPECT_EQ(Answer, C.Expected);
    EXPECT_EQ(Later, C.Expected) << "once the event loop has ended, boxes are answered unshown";
  }
}

}  // namespace
}  // namespace zv
