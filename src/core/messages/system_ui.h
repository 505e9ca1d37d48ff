#pragma once
// The user-facing services that need a display: modal message and input boxes, the
// wait cursor, the display's resolution and the GUI's translation table.

#include "core/runtime/string_list.h"
#include "core/runtime/wstring.h"

#include <cstdint>
#include <atomic>
#include <initializer_list>
#include <memory>

namespace zv {

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : uint8_t { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll,
                            mbYesToAll, mbHelp, mbClose };
// A set of TMsgDlgBtn, one bit per button.
using TMsgDlgButtons = uint16_t;
constexpr TMsgDlgButtons Buttons(std::initializer_list<TMsgDlgBtn> List) {
  TMsgDlgButtons Set = 0;
  for (TMsgDlgBtn B : List) Set |= static_cast<TMsgDlgButtons>(1u << B);
  return Set;
}

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                       mrNo = 7, mrClose = 8, mrHelp = 9, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14;
// The modal result a button closes its box with.
TModalResult ModalResultOf(TMsgDlgBtn Btn);

using TCursor = int16_t;
constexpr TCursor crDefault = 0, crHourGlass = -11;

// The GUI installs its implementation at start-up; until then (and without a
// display) a headless one answers. Every operation may be called from any thread.
class TSystemUI {
 public:
  virtual ~TSystemUI() = default;
  virtual TModalResult MessageBox(const WString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Btns,
                                  TMsgDlgBtn DefBtn) = 0;
  // True when the user confirmed; Value then holds the entered text.
  virtual bool InputBox(const WString& Caption, const WString& Prompt, WString& Value) = 0;
  virtual TCursor GetCursor() = 0;
  virtual void SetCursor(TCursor Cursor) = 0;
  // Pixels per inch of the first display; 0 when there is no display.
  virtual int DisplayPixelsPerInch() = 0;
  // The GUI's own texts are translated through this table (name=translation lines).
  virtual void SetTranslationTable(const TWideStringList& Table) = 0;
};

// Logs every text; a box answers its default button, an input box is cancelled.
class THeadlessSystemUI : public TSystemUI {
 public:
  TModalResult MessageBox(const WString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Btns,
                          TMsgDlgBtn DefBtn) override;
  bool InputBox(const WString& Caption, const WString& Prompt, WString& Value) override;
  TCursor GetCursor() override;
  void SetCursor(TCursor Cursor) override;
  int DisplayPixelsPerInch() override { return 0; }
  void SetTranslationTable(const TWideStringList&) override {}

 private:
  std::atomic<TCursor> FCursor{crDefault};
};

// The installed implementation (the headless one until another is installed).
std::shared_ptr<TSystemUI> SystemUI();
// Installs UI; nullptr goes back to the headless one.
void SetSystemUI(std::shared_ptr<TSystemUI> UI);

void DlgError(const WString& Msg);
void DlgOk(const WString& Msg);
void DlgWarning(const WString& Msg);
// Yes/No; No is the default when DefaultNo. True when the user chose Yes.
bool DlgQueryWarning(const WString& Msg, bool DefaultNo);
bool DlgInputQuery(const WString& Prompt, WString& Value);
TModalResult MessageDialog(const WString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Btns, TMsgDlgBtn DefBtn);
TModalResult MessageDialog(const WString& Msg, TMsgDlgType DlgType, TMsgDlgBtn Btn);
// Sets the hour-glass and returns the cursor it replaced.
TCursor BeginWait();
void EndWait(TCursor Cursor);
// There is no window to raise on this platform.
bool ForceForegroundWindow(intptr_t Handle);

}  // namespace zv
