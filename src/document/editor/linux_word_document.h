#pragma once
// TLinuxWordDocument: the document the host knows only through the add-in's
// requests. Fields, their order and their data come from the snapshot of the
// request being handled (the protocol object); every change is a document
// action of the reply. TLinuxWordApplication makes such documents.

#include "document/editor/ole_document.h"

namespace zv {

class TLinuxWordDocument : public TKVOleDocument {
 public:
  using TKVOleDocument::TKVOleDocument;

  TKVOleFieldClass GetFieldClass() const override;
  // A new field over the request's "current" entry: its kind and ID come from
  // that code (oftField for a word-processor field, oftNone without a code).
  std::unique_ptr<TKVOleField> GetCurrentField() override;
  // The ID carried by the bookmark name of the request's "currentinfo".
  WString GetCurrentBibUID() const override;
  // Queues the move with the message the add-in shows when there is no such
  // bookmark; the answer is false, as the add-in decides.
  bool LocateBookmark(const WString& Name) override;
  TKVOleLocation LocationSave() const override { return TKVOleLocation(); }
  void NewSession() override { InvalidateFieldIndexes(); }
  TKVOleEditorProp& GetOleEditorProp() override;
  WString FindFieldData(const WString& FieldID) const override;

  bool GetIsValid() const override { return false; }
  bool CheckSubDocumentOpened() const override { return false; }
  void Activate() override {}
  bool InsertRTF(const WString&) override { return false; }
  void BatchPaste() override {}
  void GetFootnoteFont(WString&, int32_t&) const override {}
  void GetFieldExtraPageNumber(TKVOleField&) override {}
  void GetFieldExtraPageNumbers(TKVOleFields&) override {}

  WString GetEditorName() const override { return u"MSWord"; }
  WString GetEditorCaption() const override { return u"MS Word"; }
  bool GetDocNeedUpgrade() const override { return true; }
  bool GetFootnoteRequireDefaultFont() const override { return true; }

 protected:
  void DoBeginUpdate() override {}
  void DoEndUpdate() override {}
  TKVProducerClass GetProducerClass() const override;
  // The document's variables are not in the snapshot, and a write is queued
  // only for field data (WDWriteDocVarible).
  WString ReadDocVarible(const WString&) const override { return WString(); }
  void WriteDocVarible(const WString&, const WString&) override {}

 private:
  TKVOleEditorProp FOleEditorProp;
};

class TLinuxWordApplication final : public TKVOleApplication {
 public:
  // The add-in names no documents of its own.
  int32_t GetDocumentCount() const override { return 0; }
  std::unique_ptr<TKVOleDocument> NewDocument() const override;
};

// The system's application factory.
std::unique_ptr<TKVOleApplication> DoCreateKVOleApplication();

}  // namespace zv
