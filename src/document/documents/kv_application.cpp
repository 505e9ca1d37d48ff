/*
 * Looks documents up by ID in a plain list and builds a missing one on the spot, so a lookup can
 * grow the list. The list holds pointers, so a document reference survives growth, but not the
 * removal of that document by Delete, Purge or DocumentChanged.
 */
#include "document/documents/kv_application.h"

#include "core/runtime/reset_on_exit.h"
#include "core/runtime/text.h"
#include "document/services/addin_ui.h"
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

// Does not check for an existing ID: a second document with the same one would stay hidden behind
// the first in GetItemsByID.
TKVDocument& TKVApplication::AddById(WStringView DocID) {
  auto Document = std::make_unique<TKVDocument>(*this, FOleApp->NewDocument());
  Document->SetDocId(WString(DocID));
  FDocuments.push_back(std::move(Document));
  return *FDocuments.back();
}

void TKVApplication::Delete(int32_t Index) {
  if (Index >= 0 && Index < GetCount()) FDocuments.erase(FDocuments.begin() + Index);
}

void TKVApplication::Purge() {
  std::erase_if(FDocuments, [](const std::unique_ptr<TKVDocument>& Document) {
    return !Document->GetOleDoc().GetIsValid();
  });
}

// The editor's document objects are not reachable here, so none is added.
void TKVApplication::DocumentChanged() {
  if (GetDocumentCount() != 0)
    Purge();
  else
    FDocuments.clear();
}

WString TKVApplication::RequireCrossDocumentFieldData(WStringView DocumentID, const WString& FieldID) {
  // The mark also stops a nested call: it is set below while other documents are read, and a
  // request made meanwhile gets an empty answer.
  if (CitationUpdating()) return WString();
  const TResetOnExit<bool> Mark(FCitationUpdating, false);
  FCitationUpdating = true;
  for (const std::unique_ptr<TKVDocument>& Document : FDocuments) {
    TKVOleDocument& OleDoc = Document->GetOleDoc();
    if (!OleDoc.GetIsValid() || AsciiSameText(Document->DocId(), DocumentID)) continue;
    // Forcing skips the live-formatting shortcut, yet a document already read in its current
    // session is not read again.
    Document->Enumerate(true);
    WString Data = OleDoc.FindFieldData(FieldID);
    if (!Data.empty()) return Data;
  }
  return WString();
}

bool TKVApplication::GetLiveFormat() { return ConfigAddinUser().LiveFormat(); }

void TKVApplication::Close() { FUI.CloseProgress(); }

void TKVApplication::Update(int32_t Total, int32_t Current) { FUI.UpdateProgress(Total, Current); }

}  // namespace zv
