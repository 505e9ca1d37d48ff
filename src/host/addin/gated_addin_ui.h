#pragma once
// The dialog service as the add-in hands it to the document layer and the
// commands: each dialog of a replay leaves the request gate open while it shows.

#include "document/services/addin_ui.h"

#include <memory>

namespace zv {

class TGatedAddinUI final : public IAddinUI {
 public:
  explicit TGatedAddinUI(std::unique_ptr<IAddinUI> Inner) : FInner(std::move(Inner)) {}

  void CloseProgress() override { FInner->CloseProgress(); }
  bool ShowEditCommentForm(TCitation& Citation) override;
  bool ShowEditGroupForm(TCitation& Citation, bool EnableSecondTemplates) override;
  bool ShowEditReferenceForm(TCitation& Citation, bool EnableSecondTemplates) override;
  bool ShowFormatForm(TKVDocument& Document) override;
  bool ShowPreferenceForm(TKVDocument& Document) override;
  bool ShowSelectReferenceForm(TFmtRefGroups& Groups, TGUID& UID) override;
  void UpdateProgress(int32_t Total, int32_t Current) override { FInner->UpdateProgress(Total, Current); }

 private:
  std::unique_ptr<IAddinUI> FInner;
};

}  // namespace zv
