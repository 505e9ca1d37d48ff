/*
 * Routes message boxes, input boxes and cursor changes to whichever implementation is installed,
 * starting with a headless one that logs and answers at once. The free functions fetch the current
 * implementation through SystemUI for each operation, so a replacement takes effect from the next
 * call. The lock covers only the exchange of the pointer, not the calls made through it.
 */
#include "core/messages/system_ui.h"

#include "core/log/debug_log.h"
#include "core/messages/translation.h"

#include <mutex>

namespace zv {

namespace {

std::mutex& UILock() {
  static std::mutex Lock;
  return Lock;
}

std::shared_ptr<TSystemUI>& InstalledUI() {
  static std::shared_ptr<TSystemUI> UI = std::make_shared<THeadlessSystemUI>();
  return UI;
}

}  // namespace

TModalResult ModalResultOf(TMsgDlgBtn Btn) {
  switch (Btn) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrHelp;
    case mbClose: return mrClose;
  }
  // Reached only by a value outside the enumeration.
  return mrNone;
}

TModalResult THeadlessSystemUI::MessageBox(const WString& Msg, TMsgDlgType, TMsgDlgButtons, TMsgDlgBtn DefBtn) {
  DbgInfo(u"message: " + Msg, u"[ZV.WPS]");
  // Without a display the caller's default decides: DlgQueryWarning returns false when DefaultNo
  // is set and true otherwise.
  return ModalResultOf(DefBtn);
}

bool THeadlessSystemUI::InputBox(const WString& Caption, const WString& Prompt, WString&) {
  DbgInfo(u"input: " + Caption + u": " + Prompt, u"[ZV.WPS]");
  return false;
}

TCursor THeadlessSystemUI::GetCursor() { return FCursor; }

void THeadlessSystemUI::SetCursor(TCursor Cursor) { FCursor = Cursor; }

std::shared_ptr<TSystemUI> SystemUI() {
  std::lock_guard<std::mutex> Guard(UILock());
  // Returns a copy of the shared pointer, so an implementation replaced during a call lives until
  // that caller lets go of it.
  return InstalledUI();
}

void SetSystemUI(std::shared_ptr<TSystemUI> UI) {
  std::lock_guard<std::mutex> Guard(UILock());
  InstalledUI() = UI ? std::move(UI) : std::make_shared<THeadlessSystemUI>();
}

void DlgError(const WString& Msg) { SystemUI()->MessageBox(Msg, mtError, Buttons({mbOK}), mbOK); }

void DlgOk(const WString& Msg) { SystemUI()->MessageBox(Msg, mtInformation, Buttons({mbOK}), mbOK); }

void DlgWarning(const WString& Msg) { SystemUI()->MessageBox(Msg, mtWarning, Buttons({mbOK}), mbOK); }

bool DlgQueryWarning(const WString& Msg, bool DefaultNo) {
  // Results other than mrYes, such as a box closed without a choice, count as No.
  return SystemUI()->MessageBox(Msg, mtWarning, Buttons({mbYes, mbNo}), DefaultNo ? mbNo : mbYes) == mrYes;
}

bool DlgInputQuery(const WString& Prompt, WString& Value) {
  return SystemUI()->InputBox(_(u"Input Query"), Prompt, Value);
}

TModalResult MessageDialog(const WString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Btns, TMsgDlgBtn DefBtn) {
  return SystemUI()->MessageBox(Msg, DlgType, Btns, DefBtn);
}

TModalResult MessageDialog(const WString& Msg, TMsgDlgType DlgType, TMsgDlgBtn Btn) {
  return SystemUI()->MessageBox(Msg, DlgType, Buttons({Btn}), Btn);
}

TCursor BeginWait() {
  // One pointer serves both calls, so the cursor returned belongs to the implementation that gets
  // the hour-glass. Pass it to EndWait to restore it.
  const std::shared_ptr<TSystemUI> UI = SystemUI();
  const TCursor Previous = UI->GetCursor();
  UI->SetCursor(crHourGlass);
  return Previous;
}

void EndWait(TCursor Cursor) { SystemUI()->SetCursor(Cursor); }

bool ForceForegroundWindow(intptr_t) { return false; }

}  // namespace zv
