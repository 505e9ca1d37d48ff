#include "ui/dialogs/dialog_service.h"

#include "core/protocol/net_mode.h"
#include "ui/dialogs/frm_edit_group.h"
#include "ui/dialogs/frm_edit_reference.h"
#include "ui/dialogs/frm_format.h"
#include "ui/dialogs/frm_preference.h"
#include "ui/dialogs/frm_select_reference.h"

#include <functional>

namespace zv {

namespace {

// Reports the dialog's end also when it raised (as no change), so the waiting
// request is never left waiting; the exception goes on to the command.
bool Reported(const std::function<bool()>& Show) {
  bool Result = false;
  try {
    Result = Show();
  } catch (...) {
    NetMode().SetShowFormEnd(false);
    throw;
  }
  NetMode().SetShowFormEnd(Result);
  return Result;
}

}  // namespace

bool TAddinUI::ShowEditGroupForm(TCitation& Citation, bool EnableSecondTemplates) {
  return Reported([&] { return TfrmEditGroup::ShowForm(Citation, EnableSecondTemplates); });
}

bool TAddinUI::ShowEditReferenceForm(TCitation& Citation, bool EnableSecondTemplates) {
  return TfrmEditReference::ShowForm(Citation, EnableSecondTemplates);
}

bool TAddinUI::ShowFormatForm(TKVDocument& Document) {
  return Reported([&] { return TfrmBase::ShowForm<TfrmFormat>(&Document); });
}

bool TAddinUI::ShowPreferenceForm(TKVDocument& Document) {
  return Reported([&] { return TfrmBase::ShowForm<TfrmPreference>(&Document); });
}

bool TAddinUI::ShowSelectReferenceForm(TFmtRefGroups& Groups, TGUID& UID) {
  return Reported([&] { return TfrmSelectReference::ShowForm(Groups, UID); });
}

}  // namespace zv
