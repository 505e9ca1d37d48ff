/*
 * Wraps another dialog service and passes each call on to it, holding a TGateOpenForDialog for as
 * long as the dialog call runs. Results and reference arguments go through unchanged.
 */
#include "host/addin/gated_addin_ui.h"

#include "host/addin/request_gate.h"

namespace zv {

bool TGatedAddinUI::ShowEditCommentForm(TCitation& Citation) {
  // The guard is destroyed after the inner call has returned or raised, so the gate's state is
  // restored on both paths.
  const TGateOpenForDialog Open;
  return FInner->ShowEditCommentForm(Citation);
}

bool TGatedAddinUI::ShowEditGroupForm(TCitation& Citation, bool EnableSecondTemplates) {
  const TGateOpenForDialog Open;
  return FInner->ShowEditGroupForm(Citation, EnableSecondTemplates);
}

bool TGatedAddinUI::ShowEditReferenceForm(TCitation& Citation, bool EnableSecondTemplates) {
  const TGateOpenForDialog Open;
  return FInner->ShowEditReferenceForm(Citation, EnableSecondTemplates);
}

bool TGatedAddinUI::ShowFormatForm(TKVDocument& Document) {
  const TGateOpenForDialog Open;
  return FInner->ShowFormatForm(Document);
}

bool TGatedAddinUI::ShowPreferenceForm(TKVDocument& Document) {
  const TGateOpenForDialog Open;
  return FInner->ShowPreferenceForm(Document);
}

bool TGatedAddinUI::ShowSelectReferenceForm(TFmtRefGroups& Groups, TGUID& UID) {
  const TGateOpenForDialog Open;
  return FInner->ShowSelectReferenceForm(Groups, UID);
}

}  // namespace zv
