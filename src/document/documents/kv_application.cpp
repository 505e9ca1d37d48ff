#include "document/documents/kv_application.h"

#include "core/runtime/text.h"
#include "document/addin_ui.h"
#include "model/settings/addin_config.h"

namespace zv {

TKVApplication::TKVApplication(IAddinUI& UI, TKVOleApplicationFactory OleFactory)
    : FOleApp(OleFactory()), FUI(UI) {}

TKVApplication::~TKVApplication() = default;

TKVDocument& TKVApplication::GetItemsByID(WStringView DocID) {
  for (const std::unique_ptr<TKVDocument>& Document : FDocuments)
    if (AsciiSameText(Document->DocId(), DocID)) return *Document;
  return AddById(DocID);
}

TKVDocument& TKVApplication::AddById(WStringView DocID) {
  auto Document = std::make_unique<TKVDocument>(*this, FOleApp->NewDocument());
  Document->SetDocId(WString(DocID));
  FDocuments.push_back(std::move(Document));
  return *FDocuments.back();
}

bool TKVApplication::GetLiveFormat() { return ConfigAddinUser().LiveFormat(); }

void TKVApplication::Close() { FUI.CloseProgress(); }

void TKVApplication::Update(int32_t Total, int32_t Current) { FUI.UpdateProgress(Total, Current); }

}  // namespace zv
