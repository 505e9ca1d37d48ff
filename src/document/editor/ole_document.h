#pragma once
// TKVOleDocument: one open word-processor document as the citation logic sees
// it: the field lists of the reference and the comment system, rebuilt from the
// request's snapshot at every enumeration, the field-data cache, the field at
// the cursor, locating, document variables and the producer of formatted text.
// The editor's side is left to a subclass; TKVOleApplication makes documents.

#include "core/runtime/two_phase.h"
#include "core/runtime/wstring.h"
#include "document/editor/document_state.h"
#include "document/editor/ole_base_document.h"
#include "document/editor/ole_field.h"
#include "document/editor/ole_fields.h"
#include "format/formatters/ole_editor_prop.h"
#include "format/output/producers.h"

#include <cstdint>
#include <memory>

namespace zv {

enum TKVOleLocationType : uint8_t { oltFieldUID, oltBookmark, oltTempBookmark };

// A place in the document to return to: a field ID, a bookmark name or a temporary bookmark.
struct TKVOleLocation {
  WString Location;
  TKVOleLocationType LocType = oltFieldUID;
};

// What the formatters ask of the editor that shows the document.
class IKVOleEditorInfo {
 public:
  virtual WString GetEditorName() const = 0;
  virtual WString GetEditorCaption() const = 0;
  virtual bool GetDocNeedUpgrade() const = 0;
  virtual bool GetFootnoteRequireDefaultFont() const = 0;

 protected:
  ~IKVOleEditorInfo() = default;
};

// Made with Create<T>(): the field lists take the subclass's field class.
// Not locked: one request at a time works on a document.
class TKVOleDocument : public TKVOleBaseDocument, public IKVOleEditorInfo {
 public:
  explicit TKVOleDocument(TInitKey);
  ~TKVOleDocument() override;
  // The second phase: the comment system's lists, then the reference system's.
  virtual void Init(TInitKey);

  // Citations, bibliography and report.
  TKVOleFieldsOfDocument& RefFields() { return *FRefFields; }
  // Comment citations and the comment list.
  TKVOleFieldsOfDocument& CommentFields() { return *FCommentFields; }

  // Rebuilds the field lists from the request's snapshot and refills the
  // field-data cache: field data the reply being built already writes takes
  // the place of the snapshot's, so what is formatted now matches what the
  // add-in will hold. A bibliography or report field object stays from request
  // to request of its document ID (UseState) while the snapshots list such a
  // field; figure fields and the word processor's own fields go to no list.
  // Raises EInvalidCast for a story or a field entry that is not an object.
  void EnumerateAllFields();
  // Queues the "Delete" action of a citation or comment citation field and
  // removes and frees it.
  void DeleteField(TKVOleField& Field);

  // The field at the cursor, of kind oftNone when the cursor is in none.
  virtual std::unique_ptr<TKVOleField> GetCurrentField() = 0;
  // The reference ID of the bibliography entry at the cursor, or empty text.
  virtual WString GetCurrentBibUID() const = 0;
  // Queues a move to the bookmark Name; true only when the editor found it.
  virtual bool LocateBookmark(const WString& Name) = 0;
  // The place to return to after formatting.
  virtual TKVOleLocation LocationSave() const = 0;
  // Returns to Location; false when its field or bookmark was not found.
  bool LocationLoad(const TKVOleLocation& Location);
  // At the start of every command: indexes are read again from the snapshot.
  virtual void NewSession() = 0;
  // Marks the document as one of the add-in's (its version and editor variables).
  void Touch();
  // The style name the document was last given (a style switch or a format of it).
  const WString& StyleName() const { return FStyleName; }
  void SetStyleName(const WString& Value);
  // Frees the fields of both systems' lists, as once their codes are gone from the document.
  void RemoveFields();
  std::unique_ptr<TKVCustomProducer> CreateProducer() const { return GetProducerClass()(); }
  virtual TKVOleEditorProp& GetOleEditorProp() = 0;
  // The cached encoded code of a field, or empty text.
  virtual WString FindFieldData(const WString& FieldID) const = 0;

  // The editor operations the commands and the formatting steps call.
  virtual bool GetIsValid() const = 0;
  virtual bool CheckSubDocumentOpened() const = 0;
  virtual void Activate() = 0;
  virtual bool InsertRTF(const WString& RTF) = 0;
  virtual void BatchPaste() = 0;
  // Leaves Name and Size as the caller set them when the editor has no footnote font.
  virtual void GetFootnoteFont(WString& Name, int32_t& Size) const = 0;
  virtual void GetFieldExtraPageNumber(TKVOleField& Field) = 0;
  virtual void GetFieldExtraPageNumbers(TKVOleFields& Fields) = 0;

  // Nests: only the outermost pair reaches the editor; an EndUpdate without its
  // BeginUpdate is an assertion failure. TKVOleDocumentUpdate pairs them.
  void BeginUpdate();
  void EndUpdate();

  // Makes the state of DocId the document's: its kept bibliography and report
  // fields take the place of the previous document's in the reference lists
  // (those go back into their state), and its paste queue becomes the
  // protocol object's. The first call adopts the lists as they are.
  TKVDocumentState& UseState(WStringView DocId);
  // The state in use; that of the empty ID before any UseState.
  TKVDocumentState& State();

  // Set while a format turns the add-in's fields into text.
  bool FRemovingFields = false;

 protected:
  virtual void DoBeginUpdate() = 0;
  virtual void DoEndUpdate() = 0;
  virtual TKVProducerClass GetProducerClass() const = 0;
  virtual WString ReadDocVarible(const WString& Name) const = 0;
  virtual void WriteDocVarible(const WString& Name, const WString& Value) = 0;
  void InvalidateFieldIndexes();

 private:
  void SetFields(TKVOleFields& Fields);
  void LoadAllFieldDataNet();
  void CacheFieldData(const TJSONObject& Variables);
  void SwapKeptFields(TKVDocumentState& State);

  std::unique_ptr<TKVOleFieldsOfDocument> FCommentFields;
  std::unique_ptr<TKVOleFieldsOfDocument> FRefFields;
  std::unique_ptr<TKVDocumentStates> FStates;
  TKVDocumentState* FState = nullptr;
  bool FHasKV2Flag = false;
  int32_t FUpdateCount = 0;
  WString FStyleName;
};

// BeginUpdate for a scope: EndUpdate runs however the scope is left.
class TKVOleDocumentUpdate {
 public:
  explicit TKVOleDocumentUpdate(TKVOleDocument& Document) : FDocument(Document) { FDocument.BeginUpdate(); }
  ~TKVOleDocumentUpdate() { FDocument.EndUpdate(); }
  TKVOleDocumentUpdate(const TKVOleDocumentUpdate&) = delete;
  TKVOleDocumentUpdate& operator=(const TKVOleDocumentUpdate&) = delete;

 private:
  TKVOleDocument& FDocument;
};

// The editor the documents belong to.
class TKVOleApplication {
 public:
  virtual ~TKVOleApplication() = default;
  // The editor's open documents the host knows of.
  virtual int32_t GetDocumentCount() const = 0;
  // A new document of the editor's document class.
  virtual std::unique_ptr<TKVOleDocument> NewDocument() const = 0;
};

using TKVOleApplicationFactory = std::unique_ptr<TKVOleApplication> (*)();

}  // namespace zv
