#pragma once
// TKVOleField: one of the add-in's fields of a document (citation, bibliography,
// figure, comment, comment list, report) as the citation logic sees it. Code,
// data, ID and document-order index are read once and kept; the result and the
// footnotes last written are remembered, so an unchanged one is not sent again.

#include "core/protocol/addin_consts.h"
#include "core/protocol/net_mode.h"
#include "core/runtime/wstring.h"

#include <cstdint>
#include <memory>

namespace zv {

class TKVFootnoteResults;
class TKVOleFieldDataProvider;

class TKVOleField {
 public:
  // The field reads and stores its data through FieldData, which must outlive it.
  TKVOleField(TKVOleFieldDataProvider& FieldData, TOleFieldType FieldType);
  virtual ~TKVOleField() = default;
  TKVOleField(const TKVOleField&) = delete;
  TKVOleField& operator=(const TKVOleField&) = delete;

  // The code without data; empty for a field that is no add-in field.
  const WString& GetCode();
  // The field's data (for a citation its field data document); empty when it has none.
  const WString& GetData();
  // Stores Value as the field's data and queues its field data variable. Raises
  // EWarning "Can not insert too many references in one citation" (message type
  // "Warning") when the encoded value passes the limit; nothing changes then.
  void SetData(const WString& Value);
  // The field ID; a field whose code carries none gets a new one here.
  const WString& GetID();
  // The position in document order from the snapshot entry; raises EConvertError
  // when its "index" is not an integer.
  int32_t GetIndex();
  void InvalidateIndex() { FIndex = -1; }
  // Queues Text unless it is the text written last (RTF or not); an empty text
  // queues nothing but is remembered.
  void WriteResult(const WString& Text, bool IsRTF);
  // Queues the footnotes unless their text form is the one written last.
  void WriteFootnotes(const TKVFootnoteResults& Results);
  // The next result and footnotes are queued whatever was written last: what
  // was last queued never reached the document.
  void ForgetWritten() {
    FCacheFootnote.clear();
    FCacheInText.clear();
  }
  // Gives a citation or comment field the ID NewUID and stores its data under
  // it; asserts the kind. The code in the document stays as it is.
  void ResetID(const WString& NewUID);
  // Makes Code the snapshot code; the ID and the kind follow from it. Nothing
  // for an empty Code.
  void SetFieldJoInfo(const WString& Code);
  // The snapshot entry ({"code", "index"}) the field reads; never null.
  void SetFieldJo(TJSONObjectPtr FieldJo);
  // A field kept past its request keeps a copy of its entry instead of the
  // whole request the entry lies in.
  void KeepOwnFieldJo();
  // The "code" of the snapshot entry: the code as the document holds it, data
  // included; empty for a field created in this request.
  WString SnapshotCode() const;
  // The code the document holds the field under, which every action on it
  // names: the snapshot code, else (a field created in this request) GetCode.
  WString HeldCode();
  // The field got another ID than its snapshot code carries: a copy of a
  // field listed before it, whose code the document holds for both.
  bool IsCopy() const;

  // Whether the field still stands for a field of the document.
  virtual bool GetValidate() const = 0;
  // The font at the field, for the citation formatter's current position.
  virtual void GetFieldFont(WString& FontName, int32_t& FontSize) const = 0;
  // Queues a move to this field.
  virtual void Locate() = 0;
  virtual void MoveCursor() = 0;

  TOleFieldType FFieldType;
  // Where the field was created (set by the document's CreateField).
  TOleFieldPos FFieldPos = ofpSelection;
  // The story the snapshot listed the field under.
  TOleFieldStory FFieldStory = ofsUnknown;
  // Only a page query of a desktop editor sets it.
  int32_t FPageNumber = 0;

 protected:
  virtual WString DoGetCode() = 0;
  virtual WString DoGetData() = 0;
  virtual int32_t DoGetIndex() = 0;
  virtual void DoSetData(const WString& Value) = 0;
  virtual void DoResetID(const WString& NewUID, const WString& NewCode) = 0;
  virtual void DoWriteFootnotes(const TKVFootnoteResults& Results) = 0;
  virtual void DoWriteResult(const WString& Text, bool IsRTF) = 0;

  TKVOleFieldDataProvider& FFieldData;
  // Empty: not read yet.
  WString FCode;
  WString FData;
  WString FUID;
  int32_t FIndex = -1;
  TJSONObjectPtr FFieldJo;

 private:
  WString FCacheFootnote;
  WString FCacheInText;
};

// A field kind as a document hands it to its field lists.
using TKVOleFieldClass = std::unique_ptr<TKVOleField> (*)(TKVOleFieldDataProvider&, TOleFieldType);
template <class T>
std::unique_ptr<TKVOleField> NewOleField(TKVOleFieldDataProvider& FieldData, TOleFieldType FieldType) {
  return std::make_unique<T>(FieldData, FieldType);
}

}  // namespace zv
