#include "ui/dialogs/frm_base.h"

#include "core/messages/system_ui.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/reset_on_exit.h"
#include "core/runtime/text_conv.h"

#include <QEventLoop>

#include <exception>

namespace zv {

TfrmBase::TfrmBase(TInitKey) {
  resize(640, 480);
  FLayout.setContentsMargins(0, 0, 0, 0);
  FLayout.setSpacing(0);
  FLayout.addWidget(&FClient, 1);
  FLayout.addWidget(&pnlBottom);
  pnlBottom.setFixedHeight(40);
  FBottomLayout.setContentsMargins(8, 6, 8, 6);
  FBottomLayout.addStretch(1);
  btnOk.setText(QStringLiteral("Ok"));
  btnCancel.setText(QStringLiteral("Cancel"));
  btnOk.setDefault(true);
  FBottomLayout.addWidget(&btnOk);
  FBottomLayout.addWidget(&btnCancel);
  connect(&btnOk, &QPushButton::clicked, this, [this] { Guarded([this] { btnOkClick(); }); });
  connect(&btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  timerSetTop.setInterval(1000);
  connect(&timerSetTop, &QTimer::timeout, this, [this] { Guarded([this] { timerSetTopTimer(); }); });
  timerSetTop.start();
}

void TfrmBase::Init(TInitKey) { FormLocalize(); }

bool TfrmBase::RunWithSettings() {
  LoadSettings();
  if (RunModal() != QDialog::Accepted) return false;
  SaveSettings();
  return true;
}

int TfrmBase::RunModal() {
  setResult(QDialog::Rejected);
  setWindowModality(Qt::ApplicationModal);
  QEventLoop Loop;
  connect(this, &QDialog::finished, &Loop, &QEventLoop::quit);
  show();
  Loop.exec(QEventLoop::DialogExec);
  return result();
}

void TfrmBase::btnOkClick() { accept(); }

void TfrmBase::Guarded(const std::function<void()>& Work) {
  try {
    Work();
  } catch (const EKV& E) {
    DlgWarning(E.Message());
  } catch (const std::exception& E) {
    DlgWarning(Utf8ToW(E.what()));
  }
}

void TfrmBase::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (!FShowingAgain) btnOk.setFocus();
  ForceForegroundWindow(static_cast<intptr_t>(winId()));
}

// Changing a window's flags re-creates and hides it: a shown dialog is shown again.
void TfrmBase::timerSetTopTimer() {
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
  const bool Shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint);
  const TResetOnExit ShownAgain(FShowingAgain, false);
  FShowingAgain = true;
  if (Shown) show();
}

}  // namespace zv
