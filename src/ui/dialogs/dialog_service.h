#pragma once
// TAddinUI: the host's dialog service. Opens the citation editors, the
// reference picker and the format and preference dialogs on the GUI thread,
// and reports a dialog's end to the protocol object, on which the command's
// waiting request goes on. There is no progress display on this platform.

#include "document/services/addin_ui.h"

namespace zv {

class TAddinUI final : public IAddinUI {
 public:
  void CloseProgress() override {}
  // Comments are not edited on this platform: false at once, nothing reported.
  bool ShowEditCommentForm(TCitation&) override { return false; }
  bool ShowEditGroupForm(TCitation& Citation, bool EnableSecondTemplates) override;
  // Not reported here: its command reports it.
  bool ShowEditReferenceForm(TCitation& Citation, bool EnableSecondTemplates) override;
  bool ShowFormatForm(TKVDocument& Document) override;
  bool ShowPreferenceForm(TKVDocument& Document) override;
  bool ShowSelectReferenceForm(TFmtRefGroups& Groups, TGUID& UID) override;
  void UpdateProgress(int32_t, int32_t) override {}
};

}  // namespace zv
