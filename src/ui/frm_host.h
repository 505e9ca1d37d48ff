#pragma once
// The host's hidden main window "KivrelWeb for Linux": the hop that carries a
// request from a connection thread to the GUI thread, where it is replayed and
// its command opens its modal dialog, and the close that ends the host.

#include "core/runtime/wstring.h"

#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>
#include <functional>
#include <mutex>

namespace zv {

enum TTimerAction : uint8_t { ActionShowForm, ActionClose };

class TFrmHost : public QMainWindow {
 public:
  // Runs the request again on the GUI thread.
  using TReplayProc = std::function<void(const WString& Request)>;
  // The host's part of the close (the server's stop). It runs inside the close,
  // possibly under a dialog whose thread is waiting: it must not join threads
  // that may wait for the GUI thread; those are joined once the event loop has ended.
  using TCloseProc = std::function<void()>;

  // GUI thread, with a QApplication, which from now on does not quit when its
  // last window closes (that is a box's, the main window is never shown).
  TFrmHost(TReplayProc OnReplay, TCloseProc OnClose);

  // The hop is a queued call, so it also runs inside a modal dialog's loop. It is
  // disarmed before its action runs: each arming runs the action once, and an
  // arming before it has run only changes the action. Nothing runs after the close.
  // The window outlives the threads that arm it.

  // Any thread. The memo takes Request and the hop is armed to replay it.
  void ArmShowForm(const WString& Request);
  // Any thread. The hop is armed to close the window.
  void ArmClose();

  // GUI thread: the text the memo shows.
  WString MemoText() const;

 protected:
  void showEvent(QShowEvent* Event) override;
  // Ends every open dialog as cancelled, runs the host's close once and ends
  // the application's event loops.
  void closeEvent(QCloseEvent* Event) override;

 private:
  void Arm(TTimerAction Action, const WString* Request);
  void TimerTimer();
  void Button1Click();

  TReplayProc FOnReplay;
  TCloseProc FOnClose;
  QWidget FPanel;
  QVBoxLayout FLayout{&FPanel};
  QPlainTextEdit Memo1;
  QPushButton Button1;
  std::mutex FLock;
  TTimerAction FTimerAction = ActionShowForm;
  bool FTimerArmed = false;
  // The request as it came: the memo's text control turns no-break spaces and
  // line separators into plain blanks and line feeds.
  WString FRequest;
  bool FClosed = false;  // GUI thread only
};

}  // namespace zv
