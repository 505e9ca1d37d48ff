#include "host/addin/command_executor.h"

#include "core/log/debug_log.h"
#include "core/messages/system_ui.h"
#include "core/messages/translation.h"
#include "core/messages/warnings.h"
#include "core/protocol/field_codes.h"
#include "core/protocol/net_mode.h"
#include "core/runtime/text.h"
#include "document/citations/citation.h"
#include "document/documents/kv_document.h"
#include "document/host_manager.h"
#include "host/addin/addin.h"
#include "host/endpoint/request_gate.h"
#include "host/ribbon/recent_style_adapter.h"
#include "model/config/cfg_file_info_matrix.h"
#include "model/config/cfg_file_observer.h"
#include "model/config/config_list.h"
#include "model/config/config_usage.h"
#include "model/settings/addin_config.h"
#include "model/settings/sys_config.h"
#include "model/style/style_config_list.h"

#include <exception>

namespace zv {

namespace {

}  // namespace

TCommandExecutor::~TCommandExecutor() = default;

void TCommandExecutor::Execute(const WString& Id) { Execute(AddinCommandIdToCommand(Id)); }

void TCommandExecutor::Execute(const TAddinCommand& Command) {
  NetMode().FCommandCode = Command.Code;
  try {
    // Requests never set the protocol object's document ID: every request
    // works on the one document the registry keeps for it.
    FKVDoc = &FAddin.ObtainActiveDocumentByID(NetMode().FDocId);
    ExecuteOnDocument(Command);
  } catch (...) {
    try {
      FAddin.CommandExecuted(Command.Code);
    } catch (const std::exception& E) {
      DbgInfo(u"error: saving the settings: " + Utf8ToW(E.what()), u"[ZV.WPS]");
    }
    throw;
  }
  FAddin.CommandExecuted(Command.Code);
}

void TCommandExecutor::ExecuteOnDocument(const TAddinCommand& Command) {
  Doc().NewSession();
  switch (Command.Code) {
    case nacRunKV: return GoToKivrel();
    case nacSearch: return Search();
    case nacPref: return Preference();
    case nacWindows: Warn(NacToStr(Command.Code) + u" not implemented yet.", iInfo);
    case nacHelp:
      NetMode().SetResponeOpenUrl(ConfigSys().URLWordAddinHelp);
      return SetType(u"Complete");
    case nacFindDuplicate:
      NetMode().SetResponeOpenUrl(ConfigSys().URLWordAddinFindDup);
      return SetType(u"Complete");
    default: return DbgInfo(Command.Id, u"Unknown command");
  }
}

TKVDocument& TCommandExecutor::Doc() const { return *FKVDoc; }

WString TCommandExecutor::Step() { return TJSONObjectHelper(NetMode().FRequestJo.get()).Get_ValueS(u"step"); }

void TCommandExecutor::SetType(const WString& Type) { NetMode().FResponeType = Type; }

bool TCommandExecutor::FormFlag() { return NetMode().FShowForm; }

void TCommandExecutor::SetFormFlag() { NetMode().FShowForm = true; }

void TCommandExecutor::Preference() {
  if (!FormFlag()) {
    SetFormFlag();
    return SetType(u"Complete");
  }
  FChange = FAddin.UI().ShowPreferenceForm(Doc());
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
