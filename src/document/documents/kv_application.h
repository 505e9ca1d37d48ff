#pragma once
// TKVApplication: the registry of the add-in's documents, one TKVDocument per
// document ID, created on first use and kept for the life of the process; it
// forwards progress to the dialog service.

#include "core/runtime/wstring.h"
#include "document/documents/base_application.h"
#include "document/documents/kv_document.h"
#include "document/editor/ole_document.h"

#include <memory>
#include <vector>

namespace zv {

class IAddinUI;

// Not locked: one request at a time works on the registry.
class TKVApplication final : public TKVBaseApplication {
 public:
  // UI must outlive the registry; OleFactory makes the editor application once.
  TKVApplication(IAddinUI& UI, TKVOleApplicationFactory OleFactory);
  ~TKVApplication() override;

  // The document of the current request's ID.
  TKVDocument& GetActiveDocument() { return GetItemsByID(FDocID); }
  // The document whose ID equals DocID without regard to the case of A to Z;
  // a new one when none does.
  TKVDocument& GetItemsByID(WStringView DocID);
  // A new document with the ID DocID, appended to the registry.
  TKVDocument& AddById(WStringView DocID);

  int32_t GetCount() const { return static_cast<int32_t>(FDocuments.size()); }
  // Frees the document at Index; nothing outside the list.
  void Delete(int32_t Index);
  // Frees every document whose editor document is no longer valid.
  void Purge();
  // Follows the editor's open documents: without any, every document goes.
  void DocumentChanged();
  // The data of the field FieldID that another valid document holds (its ID
  // differing from DocumentID beyond the case of A to Z), each read anew;
  // empty when none has it or while a citation is being inserted.
  WString RequireCrossDocumentFieldData(WStringView DocumentID, const WString& FieldID);
  // The editor's open documents (none on this platform).
  int32_t GetDocumentCount() const { return FOleApp->GetDocumentCount(); }
  const WString& DocID() const { return FDocID; }
  void SetDocID(const WString& Value) { FDocID = Value; }
  TKVOleApplication& OleApp() const { return *FOleApp; }

  // The user setting LiveFormat.
  bool GetLiveFormat() override;
  void Close() override;
  void Update(int32_t Total, int32_t Current) override;

 private:
  // Declared so that the documents go before the editor application.
  std::unique_ptr<TKVOleApplication> FOleApp;
  std::vector<std::unique_ptr<TKVDocument>> FDocuments;
  WString FDocID;
  IAddinUI& FUI;
};

}  // namespace zv
