/*
 * Replaces the user with two queues read from JSON, one for dialogs and one for boxes. Parse fills
 * both, and TScriptedAddinUI and TScriptedSystemUI take entries from the front as the host asks
 * for dialogs and boxes. A matching entry opens a plain modal window that a timer ends, and the
 * rest of the entry supplies the answer. The queues share one lock, since boxes may be asked for
 * on other threads than the dialogs.
 */
#include "ui/scripted_dialogs.h"

#include "core/log/debug_log.h"
#include "core/protocol/net_mode.h"
#include "core/runtime/text_conv.h"
#include "document/citations/citation.h"
#include "format/refs/fmt_ref_group.h"
#include "ui/qt_string.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <array>

namespace zv {

namespace {

const WString kTag = u"[ZV.Script]";

// Indexed by TMsgDlgBtn.
constexpr std::array<const char16_t*, 12> kButtonNames = {u"Yes", u"No",       u"OK",        u"Cancel",
                                                          u"Abort", u"Retry",  u"Ignore",    u"All",
                                                          u"NoToAll", u"YesToAll", u"Help", u"Close"};

// Returns a reference into Script, or to a static empty array when the member is absent, so Script
// must outlive the loop over the result.
const TJSONObject& ArrayMember(const TJSONObject& Script, const char* Name) {
  static const TJSONObject Empty = TJSONObject::array();
  const auto It = Script.find(Name);
  if (It == Script.end()) return Empty;
  if (!It->is_array()) throw EDialogScript(u"The dialog script's \"" + Utf8ToW(Name) + u"\" is not an array");
  return *It;
}

// A value that is not a number makes the JSON library throw, which Parse turns into EDialogScript.
int MsOf(const TJSONObject& Entry) {
  const int Ms = Entry.value("ms", 0);
  if (Ms < 0) throw EDialogScript(u"The dialog script has a negative \"ms\"");
  return Ms;
}

// A modal window that ends by itself after Ms; false when it ended cancelled
// (by the script or by the host's close).
bool RunWindow(const WString& Title, int Ms, bool Ok) {
  QDialog Window;
  Window.setWindowTitle(ToQString(Title));
  // A coarse timer, Qt's choice from two seconds on, may end the window up to 5% early.
  QTimer::singleShot(Ms, Qt::PreciseTimer, &Window, [&Window, Ok] { Ok ? Window.accept() : Window.reject(); });
  // exec runs its own event loop, in which the timer fires; even with Ms at 0 the window is opened
  // before it ends.
  return Window.exec() == QDialog::Accepted;
}

}  // namespace

std::shared_ptr<TDialogScript> TDialogScript::Parse(const std::string& Json) {
  const TJSONObject Script = ParseJSON(Json);
  if (!Script.is_object()) throw EDialogScript(u"The dialog script is not a JSON object");
  auto Result = std::make_shared<TDialogScript>();
  try {
    for (const TJSONObject& Entry : ArrayMember(Script, "dialogs")) {
      TScriptedDialog D;
      // "form" is required: at() throws when it is missing, while the value() calls below fall
      // back to defaults.
      D.Form = Utf8ToW(Entry.at("form").get<std::string>());
      D.Ok = Entry.value("ok", true);
      D.Ms = MsOf(Entry);
      D.Clear = Entry.value("clear", false);
      D.Pick = Entry.value("pick", 0);
      D.Style = Utf8ToW(Entry.value("style", std::string()));
      Result->FDialogs.push_back(std::move(D));
    }
    for (const TJSONObject& Entry : ArrayMember(Script, "boxes")) {
      TScriptedBox B;
      B.Ms = MsOf(Entry);
      // The presence of "input" decides the kind of box, so a "button" beside it is ignored. A
      // null input gives Confirm false and an empty text.
      if (Entry.contains("input")) {
        B.IsInput = true;
        B.Confirm = !Entry.at("input").is_null();
        if (B.Confirm) B.Input = Utf8ToW(Entry.at("input").get<std::string>());
      } else {
        B.Button = Utf8ToW(Entry.at("button").get<std::string>());
      }
      Result->FBoxes.push_back(std::move(B));
    }
  } catch (const nlohmann::json::exception& E) {
    throw EDialogScript(u"The dialog script has an entry of the wrong form: " + Utf8ToW(E.what()));
  }
  return Result;
}

// Looks at the front entry only and leaves it there on a mismatch. With "Format" in front, a
// request for "Preference" fails, and "Format" still answers when its own dialog comes.
bool TDialogScript::NextDialog(const WString& Form, TScriptedDialog& Dialog) {
  std::lock_guard<std::mutex> Guard(FLock);
  if (FDialogs.empty() || FDialogs.front().Form != Form) return false;
  Dialog = std::move(FDialogs.front());
  FDialogs.pop_front();
  return true;
}

// One queue serves both kinds: an input entry in front makes a message box miss the script, and is
// kept for the next input box.
bool TDialogScript::NextBox(bool IsInput, TScriptedBox& Box) {
  std::lock_guard<std::mutex> Guard(FLock);
  if (FBoxes.empty() || FBoxes.front().IsInput != IsInput) return false;
  Box = std::move(FBoxes.front());
  FBoxes.pop_front();
  return true;
}

// Dialog is filled before the window opens; its other members count for the callers only when this
// returns true.
bool TScriptedAddinUI::Run(const WString& Form, TScriptedDialog& Dialog) {
  if (!FScript->NextDialog(Form, Dialog)) {
    DbgInfo(u"not in the script, cancelled: " + Form, kTag);
    return false;
  }
  const bool Ok = RunWindow(Form, Dialog.Ms, Dialog.Ok);
  DbgInfo(Form + (Ok ? u": OK" : u": Cancel"), kTag);
  return Ok;
}

bool TScriptedAddinUI::EditCitation(const WString& Form, TCitation& Citation) {
  TScriptedDialog Dialog;
  const bool Ok = Run(Form, Dialog);
  if (Ok && Dialog.Clear) Citation.Groups().Clear();
  return Ok;
}

// Comments are not edited in a dialog on this platform.
bool TScriptedAddinUI::ShowEditCommentForm(TCitation&) { return false; }

bool TScriptedAddinUI::ShowEditGroupForm(TCitation& Citation, bool) {
  const bool Ok = EditCitation(u"EditGroup", Citation);
  NetMode().SetShowFormEnd(Ok);
  return Ok;
}

bool TScriptedAddinUI::ShowEditReferenceForm(TCitation& Citation, bool) { return EditCitation(u"EditReference", Citation); }

bool TScriptedAddinUI::ShowFormatForm(TKVDocument&) {
  TScriptedDialog Dialog;
  const bool Ok = Run(u"Format", Dialog);
  NetMode().SetShowFormEnd(Ok);
  return Ok;
}

bool TScriptedAddinUI::ShowPreferenceForm(TKVDocument&) {
  TScriptedDialog Dialog;
  const bool Ok = Run(u"Preference", Dialog);
  NetMode().SetShowFormEnd(Ok);
  return Ok;
}

bool TScriptedAddinUI::ShowSelectReferenceForm(TFmtRefGroups& Groups, TGUID& UID) {
  TScriptedDialog Dialog;
  bool Ok = Run(u"SelectReference", Dialog);
  if (Ok) {
    int Index = Dialog.Pick;
    // From here Ok means that a reference was found; it also ends the loop.
    Ok = false;
    for (int32_t G = 0; G < Groups.Count() && !Ok; ++G) {
      const TFmtReferences& Refs = Groups.Items(G).References();
      if (Index < Refs.Count()) {
        UID = Refs.Items(Index)->UID();
        Ok = true;
      } else {
        // Pick runs on through the groups: with groups of 2 and 3 references, a pick of 3 leaves 1
        // after the first group and takes the second reference of the next. A pick past the last
        // reference leaves UID alone and reports a cancel.
        Index -= Refs.Count();
      }
    }
  }
  NetMode().SetShowFormEnd(Ok);
  return Ok;
}

WString TScriptedAddinUI::SelectStyle() {
  TScriptedDialog Dialog;
  return Run(u"SelectStyle", Dialog) ? Dialog.Style : WString();
}

TScriptedSystemUI::TScriptedSystemUI(std::shared_ptr<TDialogScript> Script) : FScript(std::move(Script)) {
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &FGui.Context(), [this] { FGui.Close(); });
}

TScriptedSystemUI::~TScriptedSystemUI() { FGui.Close(); }

TModalResult TScriptedSystemUI::MessageBox(const WString& Msg, TMsgDlgType, TMsgDlgButtons Btns, TMsgDlgBtn DefBtn) {
  DbgInfo(Msg, kTag);
  TScriptedBox Box;
  // The default button stands unless the scripted name matches exactly and that button is offered:
  // for Yes and No with No as default, "Yes" answers Yes but "OK" answers No.
  TModalResult Result = ModalResultOf(DefBtn);
  if (!FScript->NextBox(false, Box)) return Result;
  for (size_t B = 0; B < kButtonNames.size(); ++B)
    if (Box.Button == kButtonNames[B] && (Btns & Buttons({static_cast<TMsgDlgBtn>(B)})) != 0)
      Result = ModalResultOf(static_cast<TMsgDlgBtn>(B));
  bool Ended = false;
  const bool Ran = FGui.Run([&] { Ended = RunWindow(u"Box", Box.Ms, true); });
  // A window cut short, or never run because FGui was closed, gives mrCancel whatever buttons were
  // offered.
  return Ran && Ended ? Result : mrCancel;
}

bool TScriptedSystemUI::InputBox(const WString& Caption, const WString& Prompt, WString& Value) {
  DbgInfo(Caption + u" " + Prompt, kTag);
  TScriptedBox Box;
  if (!FScript->NextBox(true, Box)) return false;
  bool Ended = false;
  const bool Ran = FGui.Run([&] { Ended = RunWindow(u"Input", Box.Ms, true); });
  // The window opens for a null input too and is accepted by its timer; Confirm then turns that
  // into a cancel, with Value untouched.
  if (!Ran || !Ended || !Box.Confirm) return false;
  Value = Box.Input;
  return true;
}

}  // namespace zv
