#pragma once
// TfrmBase: what the host's modal dialogs share: an OK and Cancel panel along
// the bottom, settings loaded before the dialog shows and saved only when the
// user confirms, and stay-on-top from one second after creation.

#include "core/runtime/two_phase.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace zv {

class TKVDocument;

class TfrmBase : public QDialog {
 public:
  // Made with Create<T>(), whose second phase runs FormLocalize. Design size
  // 640 by 480, centred, no owner.
  explicit TfrmBase(TInitKey);
  void Init(TInitKey);

  // Creates a T for Doc, loads its settings, runs it modally and saves its
  // settings only on OK. True on OK. The dialog is freed when it has closed,
  // also when it was ended from outside (the host stopping), which saves nothing.
  // Raises what LoadSettings and SaveSettings raise. GUI thread.
  template <class T>
  static bool ShowForm(TKVDocument* Doc) {
    std::unique_ptr<T> Form = Create<T>();
    Form->FKVDoc = Doc;
    return Form->RunWithSettings();
  }

  // LoadSettings, RunModal, and SaveSettings when it ended with OK. True on OK.
  bool RunWithSettings();
  // Shows the dialog application-modal and runs until it is ended (accept,
  // reject, Escape, its close): its result, QDialog::Accepted on OK. The loop is
  // tied to the dialog's end rather than to its visibility, so the window
  // being re-created for stay-on-top does not end it.
  int RunModal();

  QPushButton& OkButton() { return btnOk; }
  QPushButton& CancelButton() { return btnCancel; }

 protected:
  // Run once, when the form is created: texts set by code, through _.
  virtual void FormLocalize() {}
  virtual void LoadSettings() {}
  virtual void SaveSettings() {}
  // The OK button's action; here it ends the dialog with OK.
  virtual void btnOkClick();

  // The area above the OK and Cancel panel, where a dialog puts its controls.
  QWidget& ClientArea() { return FClient; }
  // The panel's row: a stretch, then the two buttons.
  QHBoxLayout& BottomLayout() { return FBottomLayout; }
  // Runs an event handler's Work; what it raises is shown in a warning box
  // and the dialog stays open.
  static void Guarded(const std::function<void()>& Work);

  // OK becomes the active control when the dialog opens, not when the
  // stay-on-top step shows it again.
  void showEvent(QShowEvent* Event) override;
  // True while the stay-on-top step shows the dialog again: what the user
  // has focused or chosen stays as it is.
  bool ShowingAgain() const { return FShowingAgain; }

  TKVDocument* FKVDoc = nullptr;  // not owned

 private:
  void timerSetTopTimer();

  QVBoxLayout FLayout{this};
  QWidget FClient;
  QWidget pnlBottom;
  QHBoxLayout FBottomLayout{&pnlBottom};
  QPushButton btnOk;
  QPushButton btnCancel;
  QTimer timerSetTop;
  bool FShowingAgain = false;
};

}  // namespace zv
