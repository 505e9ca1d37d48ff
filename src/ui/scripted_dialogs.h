#pragma once
// A dialog service and message boxes that answer from a script instead of the
// user, for running the whole host in tests. Every dialog and box is a real
// modal window on the GUI thread (a box asked for on another thread waits there
// for it) that ends by itself after the script's delay; the host's close ends
// it as cancelled, as it ends the real ones. Dialogs report their end to the
// protocol object as the real ones do.
//
// Script: {"dialogs": [{"form", "ok", "ms", "clear", "pick"}], "boxes": [{"button", "ms"} | {"input", "ms"}]}.
// "form" names the dialog expected ("Format", "Preference", "EditGroup",
// "EditReference", "SelectReference", "SelectStyle"); "ok" (default true)
// confirms it; "ms" (default 0) keeps it open that long; "clear" takes every
// reference out of the edited citation; "pick" is the index of the reference
// the picker answers, counted through the groups; "style" the name the style
// browser answers. "button" is the box's
// answer ("Yes", "No", "OK", "Cancel", ...); "input" the input box's text, null
// to cancel it. A dialog that is not the next one expected, or comes when the
// script has none left, is cancelled; a box beyond the script answers its
// default button, an input box is cancelled.

#include "core/messages/system_ui.h"
#include "core/protocol/json_helper.h"
#include "core/runtime/exceptions.h"
#include "document/services/addin_ui.h"
#include "ui/gui_thread.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace zv {

class EDialogScript : public EKV {
 public:
  using EKV::EKV;
};

struct TScriptedDialog {
  WString Form;
  bool Ok = true;
  int Ms = 0;
  bool Clear = false;
  int Pick = 0;
  WString Style;
};

struct TScriptedBox {
  bool IsInput = false;
  WString Button;  // a message box's answer
  bool Confirm = true;  // an input box's
  WString Input;
  int Ms = 0;
};

// The script's two queues, shared by the dialog service and the boxes.
class TDialogScript {
 public:
  // Raises EDialogScript naming what is wrong.
  static std::shared_ptr<TDialogScript> Parse(const std::string& Json);

  bool NextDialog(const WString& Form, TScriptedDialog& Dialog);
  bool NextBox(bool IsInput, TScriptedBox& Box);

 private:
  std::mutex FLock;
  std::deque<TScriptedDialog> FDialogs;
  std::deque<TScriptedBox> FBoxes;
};

// Runs on the GUI thread, as the dialog service does.
class TScriptedAddinUI final : public IAddinUI {
 public:
  explicit TScriptedAddinUI(std::shared_ptr<TDialogScript> Script) : FScript(std::move(Script)) {}

  void CloseProgress() override {}
  bool ShowEditCommentForm(TCitation& Citation) override;
  bool ShowEditGroupForm(TCitation& Citation, bool EnableSecondTemplates) override;
  bool ShowEditReferenceForm(TCitation& Citation, bool EnableSecondTemplates) override;
  bool ShowFormatForm(TKVDocument& Document) override;
  bool ShowPreferenceForm(TKVDocument& Document) override;
  bool ShowSelectReferenceForm(TFmtRefGroups& Groups, TGUID& UID) override;
  void UpdateProgress(int32_t, int32_t) override {}
  // The style browser: the chosen name, empty when none was chosen.
  WString SelectStyle();

 private:
  // The dialog's window; true when the script confirms it and nothing ended it before.
  bool Run(const WString& Form, TScriptedDialog& Dialog);
  bool EditCitation(const WString& Form, TCitation& Citation);

  std::shared_ptr<TDialogScript> FScript;
};

class TScriptedSystemUI final : public TSystemUI {
 public:
  // Created on the GUI thread while the QApplication exists; closes itself
  // when the application's event loop has ended.
  explicit TScriptedSystemUI(std::shared_ptr<TDialogScript> Script);
  ~TScriptedSystemUI() override;

  TModalResult MessageBox(const WString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Btns, TMsgDlgBtn DefBtn) override;
  bool InputBox(const WString& Caption, const WString& Prompt, WString& Value) override;
  TCursor GetCursor() override { return crDefault; }
  void SetCursor(TCursor) override {}
  int DisplayPixelsPerInch() override { return 96; }
  void SetTranslationTable(const TWideStringList&) override {}

 private:
  std::shared_ptr<TDialogScript> FScript;
  TGuiThread FGui;
};

}  // namespace zv
