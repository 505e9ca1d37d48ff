#pragma once
// The system's message and input boxes, wait cursor and display resolution on
// Qt Widgets. Boxes show on the GUI thread: a box asked for on another thread
// waits there for the user's answer.

#include "core/messages/system_ui.h"
#include "ui/gui_thread.h"

#include <atomic>
#include <mutex>

namespace zv {

class TQtSystemUI : public TSystemUI {
 public:
  // Created and destroyed on the GUI thread while the QApplication exists. It
  // closes itself when the application's event loop has ended.
  TQtSystemUI();
  ~TQtSystemUI() override;

  // A box ended without a button (Escape, its window's close, the host's
  // close) answers as its cancel button: Cancel, No, Abort, Close, OK, or its
  // only button; without any of these it cannot be escaped and answers mrCancel.
  // Raises EAssertionFailed for an empty button set.
  TModalResult MessageBox(const WString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Btns,
                          TMsgDlgBtn DefBtn) override;
  bool InputBox(const WString& Caption, const WString& Prompt, WString& Value) override;
  TCursor GetCursor() override;
  // Does not wait for the GUI thread: the cursor changes when it next handles its events.
  void SetCursor(TCursor Cursor) override;
  // The logical resolution of the first screen, followed as screens change.
  int DisplayPixelsPerInch() override;
  // Translates the boxes' titles and buttons ("Warning", "Yes", "Cancel", ...).
  void SetTranslationTable(const TWideStringList& Table) override;

  // GUI thread. Boxes are no longer shown: they are logged and answered as
  // ended without a button, also those another thread is waiting for.
  void Close();

 private:
  WString Translate(const WString& Text);
  TModalResult ShowMessageBox(const WString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Btns, TMsgDlgBtn DefBtn);
  bool ShowInputBox(const WString& Caption, const WString& Prompt, WString& Value);
  void FollowFirstScreen();
  void ApplyCursor();

  TGuiThread FGui;
  std::mutex FLock;
  TWideStringList FTranslations;
  std::atomic<TCursor> FCursor{crDefault};
  std::atomic<int> FPixelsPerInch{0};
  QMetaObject::Connection FScreenWatch;
  bool FWaitShown = false;  // GUI thread only
};

}  // namespace zv
