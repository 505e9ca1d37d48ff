/*
 * Turns one ribbon request into work on its document and a reply that names the next step. Execute
 * selects the document and its kept state, refuses steps of a replaced command, then dispatches by
 * command code; commands that take several steps pick their branch through RunStep. The step, the
 * form flag and the reply's type and message travel in NetMode(), while results that must outlast
 * one request, such as a picked style name, stay in the pending command. A command formats once,
 * and doFormat then hands out the result over the requests that follow.
 */
#include "host/addin/command_executor.h"

#include "core/log/debug_log.h"
#include "core/messages/translation.h"
#include "core/messages/warnings.h"
#include "core/protocol/net_mode.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "document/documents/kv_document.h"
#include "document/editor/document_state.h"
#include "document/editor/ole_fields.h"
#include "document/services/host_manager.h"
#include "host/addin/addin.h"
#include "host/addin/request_gate.h"
#include "host/ribbon/recent_style_adapter.h"
#include "model/config/cfg_file_info_matrix.h"
#include "model/config/cfg_file_observer.h"
#include "model/config/config_list.h"
#include "model/config/config_usage.h"
#include "model/settings/addin_config.h"
#include "model/settings/sys_config.h"
#include "model/style/style_config_list.h"

#include <algorithm>
#include <array>
#include <exception>

namespace zv {

namespace {

const WString kDefaultStyle = u"Author-Date";

bool StyleExists(const WString& Name) { return CfgFileInfoMatrix(cftStyle).FileExists(Name); }

// Fills the setting itself, so later steps, which read the settings again in doFormat, use the
// same style.
void EnsureStyleName() {
  if (ConfigAddinUser().StyleName.empty()) ConfigAddinUser().StyleName = kDefaultStyle;
}

// The steps a reply names for its command to go on with.
bool IsLaterStep(TAddinStep S) {
  // stpCommand is left out because it starts a command. StepOfPendingCommand lets a step that is
  // not listed here through without comparing command ids.
  constexpr std::array kLaterSteps = {stpDocInfo, stpOutput, stpCurrentField, stpCurrentBibUID, stpWait};
  return std::find(kLaterSteps.begin(), kLaterSteps.end(), S) != kLaterSteps.end();
}

}  // namespace

TCommandExecutor::~TCommandExecutor() = default;

void TCommandExecutor::Execute(const WString& Id) { Execute(AddinCommandIdToCommand(Id)); }

// The document and state are selected first, because the pending-command check, Doc() and
// Pending() all read that selection. If saving the settings raises after a command that succeeded,
// that exception reaches the caller.
void TCommandExecutor::Execute(const TAddinCommand& Command) {
  NetMode().FCommandCode = Command.Code;
  try {
    // Requests never set the protocol object's document ID: every request
    // works on the one document the registry keeps for it, with the state
    // kept for the request's "docid".
    FKVDoc = &FAddin.ObtainActiveDocumentByID(NetMode().FDocId);
    Doc().GetOleDoc().UseState(TJSONObjectHelper(NetMode().FRequestJo.get()).Get_ValueS(u"docid"));
    if (!StepOfPendingCommand(Command)) {
      // Set before Warn, so the reply already ends the command should Warn leave by an exception.
      SetType(stpComplete);
      Warn(_(u"The command was interrupted by another command; run it again."), iWarm);
    }
    ExecuteOnDocument(Command);
  } catch (...) {
    // A std::exception from saving is only logged, so the bare throw below still passes on what
    // the command itself raised.
    try {
      FAddin.CommandExecuted(Command.Code);
    } catch (const std::exception& E) {
      DbgInfo(u"error: saving the settings: " + Utf8ToW(E.what()), u"[ZV.WPS]");
    }
    throw;
  }
  FAddin.CommandExecuted(Command.Code);
}

// With Running.Id "A", a stpOutput step of command "B" gives false and one of "A" gives true. An
// empty Running.Id accepts a later step of whichever command sends it.
bool TCommandExecutor::StepOfPendingCommand(const TAddinCommand& Command) {
  TKVDocumentState& State = Doc().GetOleDoc().State();
  TKVPendingCommand& Running = State.Command();
  if (Step() == stpCommand) {
    // The replay of a first step that opens a dialog goes on with its command.
    if (FormFlag()) return true;
    // Tested before Clear, since a queue that still holds items is how unfetched results are
    // recognised.
    if (!State.PasteQueue()->Empty()) ForgetUnsentResults();
    State.PasteQueue()->Clear();
    // Running refers to the stored state, so this also drops the last command's Formatted flag,
    // picked names and kept field.
    Running = TKVPendingCommand();
    Running.Id = Command.Id;
    return true;
  }
  return !IsLaterStep(Step()) || Running.Id.empty() || Running.Id == Command.Id;
}

void TCommandExecutor::ForgetUnsentResults() {
  if (FKVDoc == nullptr) return;
  TKVOleDocument& OleDoc = Doc().GetOleDoc();
  for (TKVOleFieldsOfDocument* Lists : {&OleDoc.RefFields(), &OleDoc.CommentFields()})
    for (TKVOleFields* Fields : {&Lists->BibFields(), &Lists->ReportFields()})
      for (TKVOleField& Field : *Fields) Field.ForgetWritten();
}

// nacHelp and nacFindDuplicate finish in one request; nacUnknown only writes a log line and leaves
// the reply type alone. There is no default, so a new command code does nothing until it has a
// case here.
void TCommandExecutor::ExecuteOnDocument(const TAddinCommand& Command) {
  Doc().NewSession();
  switch (Command.Code) {
    case nacRunKV: return GoToKivrel();
    case nacSearch: return Search();
    case nacInsert: return InsertCitation();
    case nacInsertComment: return InsertComment();
    case nacInsertNote: return InsertNote();
    case nacFormat: return FormatBib(false);
    case nacEdit: return EditCitation();
    case nacLocateBib: return LocateBib();
    case nacLocate: return Locate();
    case nacUnformat: return Unformat();
    case nacRemoveFields: return RemoveFields();
    case nacUpdate: return Update(true);
    case nacPref: return Preference();
    case nacWindows: return Warn(NacToStr(Command.Code) + u" not implemented yet.", iInfo);
    case nacHelp:
      NetMode().SetResponeOpenUrl(ConfigSys().URLWordAddinHelp);
      return SetType(stpComplete);
    case nacStyleMenu: return ApplyStyleByIndex(Command.Param);
    case nacSelStyle: return ShowSelectStyleForm();
    case nacQuickFormat: return FormatBib(true);
    case nacFindDuplicate:
      NetMode().SetResponeOpenUrl(ConfigSys().URLWordAddinFindDup);
      return SetType(stpComplete);
    case nacUnknown: return DbgInfo(Command.Id, u"Unknown command");
  }
}

TKVDocument& TCommandExecutor::Doc() const { return *FKVDoc; }

TKVPendingCommand& TCommandExecutor::Pending() const { return Doc().GetOleDoc().State().Command(); }

// The flag lives in the pending command: a repeated stpDocInfo finds it set and skips Format, and
// the first step of the next command clears it.
void TCommandExecutor::FormatOnce(const std::function<void()>& Format) const {
  if (Pending().Formatted) return;
  Format();
  Pending().Formatted = true;
}

// Runs at most one handler, and before it returns, which is why handlers may capture their
// caller's parameters by reference. With no match and no Other, nothing runs and the reply type
// stays as it was.
void TCommandExecutor::RunStep(std::initializer_list<TStepHandler> Handlers, const std::function<void()>& Other) {
  const TAddinStep S = Step();
  const auto Handler =
      std::find_if(Handlers.begin(), Handlers.end(), [S](const TStepHandler& H) { return H.Step == S; });
  if (Handler != Handlers.end())
    Handler->Run();
  else if (Other)
    Other();
}

TAddinStep TCommandExecutor::Step() { return NetMode().FStep; }

void TCommandExecutor::SetType(TAddinStep Type) { NetMode().FResponeType = Type; }

bool TCommandExecutor::FormFlag() { return NetMode().FShowForm; }

void TCommandExecutor::SetFormFlag() { NetMode().FShowForm = true; }

// The tail shared by the formatting commands; steps other than these two do nothing. The type is
// set before SetWritePasteRtf, so a type chosen by that call would stand.
void TCommandExecutor::doFormat() {
  RunStep({{stpDocInfo,
            [this] {
              SetType(stpOutput);
              FormatOnce([this] { Doc().OleSwitchStyle(ConfigAddinUser().StyleName); });
              NetMode().SetWritePasteRtf();
            }},
           {stpOutput, [] {
              SetType(stpOutput);
              NetMode().SetWritePasteRtf();
            }}});
}

// A quick format goes straight to stpDocInfo. Otherwise the first pass sets the form flag, the
// replay shows the dialog, and stpDocInfo goes on only if FShowFormChange is set.
void TCommandExecutor::FormatBib(bool Quick) {
  RunStep({{stpCommand,
            [this, Quick] {
              EnsureStyleName();
              if (Quick) return SetType(stpDocInfo);
              if (!FormFlag()) {
                SetFormFlag();
                return SetType(stpDocInfo);
              }
              FAddin.UI().ShowFormatForm(Doc());
            }},
           {stpDocInfo,
            [this, Quick] {
              if (!Quick && !NetMode().FShowFormChange) return SetType(stpComplete);
              // Update reads the same request step, so its stpDocInfo handler runs here. It leaves
              // the type at stpComplete, which doFormat must then replace with stpOutput.
              if (!Pending().Formatted && ConfigAddinUser().SynchronizedFormat) Update(false);
              doFormat();
            }},
           {stpOutput, [this] { doFormat(); }}});
}

// With Format false this is the refresh that other commands run inside their own stpDocInfo step:
// it updates and notifies the observers but formats nothing.
void TCommandExecutor::Update(bool Format) {
  RunStep({{stpCommand,
            [] {
              HostManager().EnsureHost();
              SetType(stpDocInfo);
            }},
           {stpDocInfo,
            [this, Format] {
              // Without this exit, a repeated stpDocInfo would update the document and raise the
              // use count a second time.
              if (Format && Pending().Formatted) return SetType(stpOutput);
              Doc().OleUpdate();
              CfgFileObservers().NotifyAll(nullptr);
              if (!Format) return SetType(stpComplete);
              FormatOnce([this] { Doc().OleFormat(); });
              IncreaseUserCount(Doc().Style().Name());
              SetType(stpOutput);
            }}},
          [this] { doFormat(); });
}

// Text that is not a number falls back to index 0, the first recent style.
void TCommandExecutor::ApplyStyleByIndex(const WString& Param) {
  const TWideStringList& Recent = ConfigAddinUser().RecentStyles;
  KV_ASSERT(Recent.Count() > 0);
  ApplyStyleByName(Recent.Strings(StrToIntDef(Param, 0)));
}

void TCommandExecutor::ApplyStyleByName(const WString& Name) {
  RunStep({{stpCommand,
            [&Name] {
              if (Name.empty()) return SetType(stpComplete);
              if (!StyleExists(Name)) Warn(_(u"Cannot locate style '%s', please check your settings."), {Name}, iInfo);
              HostManager().EnsureHost();
              SetType(stpDocInfo);
            }},
           {stpDocInfo,
            [this, &Name] {
              if (Pending().Formatted) return SetType(stpOutput);
              // Leaves stpComplete as the type; the SetType that ends this handler replaces it.
              if (ConfigAddinUser().SynchronizedFormat) Update(false);
              FormatOnce([this, &Name] { Doc().OleSwitchStyle(Name); });
              // The use count and the recent styles change only after the format, so a format that
              // raised alters neither.
              IncreaseUserCount(Name);
              RecentStyleAdapter().Switch(Name);
              SetType(stpOutput);
            }}},
          [this] { doFormat(); });
}

// A name without a matching item counts nothing. Saving goes through the item's owner, so the list
// that holds the style is the one written.
void TCommandExecutor::IncreaseUserCount(const WString& StyleName) {
  TKVCustomConfigItem* Item = FindByNameAll<TStyleConfigList>(StyleName);
  if (Item == nullptr) return;
  Item->SetUsedCount(Item->UsedCount() + 1);
  Item->Owner()->InstanceData().Save();
}

// The first pass answers stpWait, and the replay shows the picker and keeps the name. An empty
// pick ends at stpWait; otherwise stpDocInfo joins ApplyStyleByName at its second step.
void TCommandExecutor::ShowSelectStyleForm() {
  RunStep({{stpCommand,
            [this] {
              HostManager().EnsureHost();
              if (!FormFlag()) {
                SetFormFlag();
                return SetType(stpWait);
              }
              {
                // This dialog comes from the host manager and not from the gated dialog service,
                // so the gate is opened here. The block ends that before the result goes to
                // NetMode().
                const TGateOpenForDialog Open;
                Pending().SelectFormStyleName = HostManager().SelectStyle();
              }
              NetMode().SetShowFormEnd(!Pending().SelectFormStyleName.empty());
            }},
           {stpWait, [] { SetType(NetMode().FShowFormChange ? stpDocInfo : stpComplete); }}},
          [this] { ApplyStyleByName(Pending().SelectFormStyleName); });
}

void TCommandExecutor::Unformat() {
  RunStep({{stpCommand, [] { SetType(stpDocInfo); }}}, [this] {
    Doc().OleUnformat();
    NetMode().FMsg = _(u"Unformat successful");
    SetType(stpComplete);
  });
}

void TCommandExecutor::RemoveFields() {
  RunStep({{stpCommand,
            [] {
              SetType(stpDocInfo);
              Warn(_(u"After removing field codes, you can not do any formating for this document and is NOT "
                     u"recoverable! Continue anyway?"),
                   iConfirm);
            }}},
          [this] {
            doFormat();
            // Read after doFormat, so the message goes only with a reply that ends the command and
            // not with each paste item.
            if (NetMode().FResponeType == stpComplete) NetMode().FMsg = _(u"Field codes removed");
          });
}

// Needs no RunStep: the form flag alone tells the first pass, which only sets it, from the replay,
// which shows the dialog.
void TCommandExecutor::Preference() {
  if (!FormFlag()) {
    SetFormFlag();
    return SetType(stpComplete);
  }
  Pending().Change = FAddin.UI().ShowPreferenceForm(Doc());
  Doc().GetOleDoc().Activate();
}

void TCommandExecutor::GoToKivrel() {
  HostManager().EnsureHost();
  HostManager().Activate();
}

void TCommandExecutor::Search() {
  HostManager().EnsureHost();
  HostManager().ShowSearchWindow(Doc().GetOleDoc().GetEditorName());
}

}  // namespace zv
