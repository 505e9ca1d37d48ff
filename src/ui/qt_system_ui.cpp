/*
 * Puts up message and input boxes on the GUI thread and keeps the wait cursor and the first
 * screen's resolution up to date there. A caller hands its box to FGui.Run and waits for the
 * answer; when Run reports false, the text goes to the debug log and the caller gets the answer of
 * a box ended without a button. The cursor and the resolution are atomics, so reading them needs
 * neither the GUI thread nor a lock, while the translation table is shared under FLock. Closing
 * FGui, at the end of the event loop or in the destructor, is what switches boxes from shown to
 * logged.
 */
#include "ui/qt_system_ui.h"

#include "core/log/debug_log.h"
#include "core/runtime/exceptions.h"
#include "ui/qt_string.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <bit>
#include <optional>
#include <utility>
#include <vector>

namespace zv {

namespace {

struct TButtonKind {
  const char16_t* Text;
  QMessageBox::ButtonRole Role;
};

// Indexed by TMsgDlgBtn. The roles place the buttons; no role of a button that
// cannot cancel is one Qt would take for the escape button on its own.
constexpr TButtonKind ButtonKinds[] = {
    {u"Yes", QMessageBox::YesRole},       {u"No", QMessageBox::NoRole},
    {u"OK", QMessageBox::AcceptRole},     {u"Cancel", QMessageBox::RejectRole},
    {u"Abort", QMessageBox::RejectRole},  {u"Retry", QMessageBox::AcceptRole},
    {u"Ignore", QMessageBox::AcceptRole}, {u"All", QMessageBox::YesRole},
    {u"No to All", QMessageBox::ActionRole}, {u"Yes to All", QMessageBox::YesRole},
    {u"Help", QMessageBox::HelpRole},     {u"Close", QMessageBox::RejectRole},
};
// Twelve captions give bits 0 to 11, so the mask is 4095; a bit above that has no entry in
// ButtonKinds to show.
constexpr TMsgDlgButtons AllButtons = (1u << std::size(ButtonKinds)) - 1;

struct TBoxKind {
  const char16_t* Title;  // nullptr: the application's name
  QMessageBox::Icon Icon;
};

// Indexed by TMsgDlgType.
constexpr TBoxKind BoxKinds[] = {
    {u"Warning", QMessageBox::Warning},         {u"Error", QMessageBox::Critical},
    {u"Information", QMessageBox::Information}, {u"Confirm", QMessageBox::Question},
    {nullptr, QMessageBox::NoIcon},
};

bool Has(TMsgDlgButtons Btns, TMsgDlgBtn Btn) { return (Btns & Buttons({Btn})) != 0; }

// The order decides which button stands for escaping: Yes, No and Cancel give Cancel, Yes and No
// give No, OK and Help give OK.
std::optional<TMsgDlgBtn> CancelButton(TMsgDlgButtons Btns) {
  for (const TMsgDlgBtn Btn : {mbCancel, mbNo, mbAbort, mbClose, mbOK})
    if (Has(Btns, Btn)) return Btn;
  // A lone button outside the list is its own escape: only Retry is bit 5, and countr_zero gives
  // 5, its index in ButtonKinds.
  if (std::has_single_bit(Btns)) return static_cast<TMsgDlgBtn>(std::countr_zero(Btns));
  // Yes with Yes to All, for example, offers nothing that means cancelling.
  return std::nullopt;
}

// Shared by the box that was never shown and the one closed from outside, so both give the caller
// the same answer.
TModalResult EndedWithoutButton(TMsgDlgButtons Btns) {
  const std::optional<TMsgDlgBtn> Cancel = CancelButton(Btns);
  return Cancel ? ModalResultOf(*Cancel) : mrCancel;
}

}  // namespace

TQtSystemUI::TQtSystemUI() {
  KV_ASSERT(qobject_cast<QApplication*>(QCoreApplication::instance()));
  QObject& Context = FGui.Context();
  // Called before the signals are connected, so the resolution is known when the constructor
  // returns.
  FollowFirstScreen();
  QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, &Context, [this] { FollowFirstScreen(); });
  // Threads that are still to ask for a box must not wait for a loop that has ended.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &Context, [this] { Close(); });
}

TQtSystemUI::~TQtSystemUI() {
  Close();
  // Qt keeps override cursors on a stack for the whole application; one left there would outlive
  // this object.
  if (FWaitShown) QGuiApplication::restoreOverrideCursor();
}

TModalResult TQtSystemUI::MessageBox(const WString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Btns,
                                     TMsgDlgBtn DefBtn) {
  // Unknown bits go before the check, so a set made of nothing else counts as empty.
  const TMsgDlgButtons Shown = Btns & AllButtons;
  KV_ASSERT(Shown != 0 && DlgType < std::size(BoxKinds));
  TModalResult Result = mrNone;
  // The lambda writes to locals of this frame, which relies on Run waiting for it to finish.
  if (FGui.Run([&] { Result = ShowMessageBox(Msg, DlgType, Shown, DefBtn); })) return Result;
  DbgInfo(u"message: " + Msg, u"[ZV.WPS]");
  return EndedWithoutButton(Shown);
}

bool TQtSystemUI::InputBox(const WString& Caption, const WString& Prompt, WString& Value) {
  bool Confirmed = false;
  if (FGui.Run([&] { Confirmed = ShowInputBox(Caption, Prompt, Value); })) return Confirmed;
  DbgInfo(u"input: " + Caption + u": " + Prompt, u"[ZV.WPS]");
  return false;
}

TCursor TQtSystemUI::GetCursor() { return FCursor; }

void TQtSystemUI::SetCursor(TCursor Cursor) {
  // Stored before the post: GetCursor sees the new value at once, and ApplyCursor takes whatever
  // is current when it runs, so an hourglass set and reset in between never shows.
  FCursor = Cursor;
  FGui.Post([this] { ApplyCursor(); });
}

int TQtSystemUI::DisplayPixelsPerInch() { return FPixelsPerInch; }

void TQtSystemUI::SetTranslationTable(const TWideStringList& Table) {
  std::lock_guard<std::mutex> Guard(FLock);
  FTranslations = Table;
}

void TQtSystemUI::Close() { FGui.Close(); }

// An empty translation keeps the English text: a button must not lose its caption.
WString TQtSystemUI::Translate(const WString& Text) {
  std::lock_guard<std::mutex> Guard(FLock);
  const int Index = FTranslations.IndexOfName(Text);
  if (Index < 0) return Text;
  WString Translated = FTranslations.ValueFromIndex(Index);
  return Translated.empty() ? Text : Translated;
}

TModalResult TQtSystemUI::ShowMessageBox(const WString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Btns,
                                         TMsgDlgBtn DefBtn) {
  const TBoxKind& Kind = BoxKinds[DlgType];
  QMessageBox Box;
  Box.setIcon(Kind.Icon);
  Box.setWindowTitle(Kind.Title ? ToQString(Translate(Kind.Title)) : QGuiApplication::applicationDisplayName());
  // Messages carry names from files and documents: never read them as markup.
  Box.setTextFormat(Qt::PlainText);
  Box.setText(ToQString(Msg));
  const std::optional<TMsgDlgBtn> Cancel = CancelButton(Btns);
  std::vector<std::pair<QAbstractButton*, TMsgDlgBtn>> Added;
  for (size_t I = 0; I < std::size(ButtonKinds); ++I) {
    const auto Btn = static_cast<TMsgDlgBtn>(I);
    if (!Has(Btns, Btn)) continue;
    QPushButton* Button = Box.addButton(ToQString(Translate(ButtonKinds[I].Text)), ButtonKinds[I].Role);
    // Remembers which button object stands for which answer, as Qt reports the click by pointer.
    Added.emplace_back(Button, Btn);
    if (Btn == DefBtn) Box.setDefaultButton(Button);
    // An empty Cancel equals no button, so the box is then left without an escape button.
    if (Btn == Cancel) Box.setEscapeButton(Button);
  }
  Box.exec();
  for (const auto& [Button, Btn] : Added)
    if (Button == Box.clickedButton()) return ModalResultOf(Btn);
  // Reached when the box ended with no clicked button, as when the host closes it.
  return EndedWithoutButton(Btns);
}

bool TQtSystemUI::ShowInputBox(const WString& Caption, const WString& Prompt, WString& Value) {
  QInputDialog Box;
  Box.setInputMode(QInputDialog::TextInput);
  Box.setWindowTitle(ToQString(Caption));
  Box.setLabelText(ToQString(Prompt));
  Box.setTextValue(ToQString(Value));
  Box.setOkButtonText(ToQString(Translate(u"OK")));
  Box.setCancelButtonText(ToQString(Translate(u"Cancel")));
  if (Box.exec() != QDialog::Accepted) return false;
  // Value is written on confirmation only; a cancelled box leaves the caller's text as it was.
  Value = ToWString(Box.textValue());
  return true;
}

// The first screen's resolution is kept, not asked for: formatting reads it
// for every entry, on any thread.
void TQtSystemUI::FollowFirstScreen() {
  // Without this each call would add a connection, and a screen that is no longer the first would
  // go on triggering updates.
  QObject::disconnect(FScreenWatch);
  const QList<QScreen*> Screens = QGuiApplication::screens();
  if (Screens.isEmpty()) {
    FPixelsPerInch = 0;
    return;
  }
  FPixelsPerInch = qRound(Screens.first()->logicalDotsPerInch());
  FScreenWatch = QObject::connect(Screens.first(), &QScreen::logicalDotsPerInchChanged, &FGui.Context(),
                                  [this] { FollowFirstScreen(); });
}

void TQtSystemUI::ApplyCursor() {
  const bool Wait = FCursor == crHourGlass;
  // Keeps one push to one pop on Qt's cursor stack: a second crHourGlass in a row pushes nothing.
  // Any cursor other than crHourGlass counts as no wait cursor.
  if (Wait == FWaitShown) return;
  if (Wait)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
  FWaitShown = Wait;
}

}  // namespace zv
