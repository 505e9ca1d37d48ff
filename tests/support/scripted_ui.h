#pragma once
// A TSystemUI for tests: answers from a script, records what was shown, and is
// installed for its lifetime.

#include "core/messages/system_ui.h"

#include <deque>
#include <memory>
#include <vector>

namespace zv::test {

class ScriptedUI : public TSystemUI {
 public:
  struct Shown {
    WString Msg;
    TMsgDlgType DlgType;
    TMsgDlgButtons Btns;
    TMsgDlgBtn DefBtn;
  };

  // Queued answers; with none queued a box answers its default button and an input box is cancelled.
  std::deque<TModalResult> Answers;
  std::deque<WString> Inputs;  // an input box confirms with the next text
  std::vector<Shown> Boxes;
  int PixelsPerInch = 0;
  TWideStringList Translations;

  TModalResult MessageBox(const WString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Btns,
                          TMsgDlgBtn DefBtn) override {
    Boxes.push_back({Msg, DlgType, Btns, DefBtn});
    if (Answers.empty()) return ModalResultOf(DefBtn);
    const TModalResult R = Answers.front();
    Answers.pop_front();
    return R;
  }
  bool InputBox(const WString& Caption, const WString& Prompt, WString& Value) override {
    Boxes.push_back({Caption + u"|" + Prompt, mtCustom, Buttons({mbOK, mbCancel}), mbOK});
    if (Inputs.empty()) return false;
    Value = Inputs.front();
    Inputs.pop_front();
    return true;
  }
  TCursor GetCursor() override { return FCursor; }
  void SetCursor(TCursor Cursor) override { FCursor = Cursor; }
  int DisplayPixelsPerInch() override { return PixelsPerInch; }
  void SetTranslationTable(const TWideStringList& Table) override { Translations = Table; }

 private:
  TCursor FCursor = crDefault;
};

// Installs a fresh ScriptedUI and puts the headless one back at the end.
class InstalledScriptedUI {
 public:
  InstalledScriptedUI() : FUI(std::make_shared<ScriptedUI>()) { SetSystemUI(FUI); }
  ~InstalledScriptedUI() { SetSystemUI(nullptr); }
  ScriptedUI* operator->() const { return FUI.get(); }
  ScriptedUI& operator*() const { return *FUI; }

 private:
  std::shared_ptr<ScriptedUI> FUI;
};

}  // namespace zv::test
