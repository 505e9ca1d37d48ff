/*
 * Carries requests from other threads to the GUI thread and ends the application. Arm stores the
 * action and request under FLock and queues one TimerTimer call, which takes them out and either
 * replays the request through Button1Click or closes the window. The close ends open dialogs, runs
 * the host's callback and then leaves the event loops.
 */
#include "ui/frm_host.h"

#include "core/log/debug_log.h"
#include "ui/gui_thread.h"
#include "ui/qt_string.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>

#include <utility>

namespace zv {

namespace {

// A dialog the host's close ends answers as cancelled: it changes nothing.
void EndOpenDialogs() {
  for (QWidget* Widget : QApplication::topLevelWidgets())
    if (auto* Dialog = qobject_cast<QDialog*>(Widget); Dialog && Dialog->isVisible()) Dialog->reject();
}

}  // namespace

TFrmHost::TFrmHost(TReplayProc OnReplay, TCloseProc OnClose)
    : FOnReplay(std::move(OnReplay)), FOnClose(std::move(OnClose)) {
  QApplication::setQuitOnLastWindowClosed(false);
  setWindowTitle(QStringLiteral("KivrelWeb for Linux"));
  Memo1.setReadOnly(true);
  Button1.setText(QStringLiteral("Button1"));
  FLayout.addWidget(&Memo1);
  FLayout.addWidget(&Button1);
  setCentralWidget(&FPanel);
  connect(&Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TFrmHost::ArmShowForm(const WString& Request) { Arm(ActionShowForm, &Request); }

void TFrmHost::ArmClose() { Arm(ActionClose, nullptr); }

WString TFrmHost::MemoText() const { return ToWString(Memo1.toPlainText()); }

void TFrmHost::Arm(TTimerAction Action, const WString* Request) {
  {
    std::lock_guard<std::mutex> Guard(FLock);
    FTimerAction = Action;
    // ArmClose passes no request, so the last one stays stored.
    if (Request) FRequest = *Request;
    // A call is already queued and will read the new values: ArmShowForm followed by ArmClose
    // before it runs gives a single close and no replay.
    if (FTimerArmed) return;
    FTimerArmed = true;
  }
  QMetaObject::invokeMethod(this, [this] { TimerTimer(); }, Qt::QueuedConnection);
}

void TFrmHost::TimerTimer() {
  TTimerAction Action;
  WString Request;
  {
    std::lock_guard<std::mutex> Guard(FLock);
    // Cleared before the action, because a replay may sit in a modal loop for long; an arming
    // during it must queue a call of its own.
    FTimerArmed = false;
    Action = FTimerAction;
    Request = FRequest;
  }
  if (FClosed) return;
  RunLogged(u"error: TFrmHost.TimerTimer: ", [&] {
    switch (Action) {
      case ActionShowForm:
        Memo1.setPlainText(ToQString(Request));
        Button1Click();
        break;
      case ActionClose:
        close();
        break;
    }
  });
}

void TFrmHost::Button1Click() {
  WString Request;
  {
    std::lock_guard<std::mutex> Guard(FLock);
    Request = FRequest;
  }
  // FLock is released by now. Held across the replay, it would block every thread that arms the
  // hop, and the GUI thread itself on the next TimerTimer.
  RunLogged(u"error: TFrmHost.Button1Click: ", [&] { FOnReplay(Request); });
}

// The window is never visible: a show is undone at once.
void TFrmHost::showEvent(QShowEvent*) {
  QMetaObject::invokeMethod(this, [this] { hide(); }, Qt::QueuedConnection);
}

void TFrmHost::closeEvent(QCloseEvent* Event) {
  Event->accept();
  if (FClosed) return;
  // Set before the dialogs are ended, so a second close or a hop arriving meanwhile does nothing.
  FClosed = true;
  RunLogged(u"error: TFrmHost.FormClose: ", EndOpenDialogs);
  DbgInfo(u"Server Stop", u"[ZV.WPS]");
  // RunLogged keeps an exception of the callback from skipping the exit below.
  RunLogged(WString(), FOnClose);
  QCoreApplication::exit(0);
}

}  // namespace zv
