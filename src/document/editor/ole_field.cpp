/*
 * Reads code, data, ID and index on first demand through the subclass's Do methods, and leaves out
 * a write whose text equals the last one. The entry in FFieldJo ties the field to the document:
 * SetFieldJoInfo takes ID and kind from its code, HeldCode prefers that code for naming the field,
 * and IsCopy compares its ID with FUID.
 */
#include "document/editor/ole_field.h"

#include "core/log/debug_log.h"
#include "core/protocol/field_codes.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/guid.h"
#include "format/refs/footnote_results.h"

namespace zv {

TKVOleField::TKVOleField(TKVOleFieldDataProvider& FieldData, TOleFieldType FieldType)
    : FFieldType(FieldType), FFieldData(FieldData), FFieldJo(std::make_shared<TJSONObject>(TJSONObject::object())) {}

const WString& TKVOleField::GetCode() {
  // Empty text means not read yet, so a field without a code asks DoGetCode again at each call.
  if (FCode.empty()) FCode = DoGetCode();
  return FCode;
}

const WString& TKVOleField::GetData() {
  if (FData.empty()) FData = DoGetData();
  return FData;
}

void TKVOleField::SetData(const WString& Value) {
  // DoSetData may raise, so FData takes the new value only after it.
  DoSetData(Value);
  FData = Value;
}

// Reading the code sets the ID of a code that carries one.
const WString& TKVOleField::GetID() {
  if (FUID.empty()) GetCode();
  if (FUID.empty()) {
    FUID = GUIDToString(CreateGUID());
    DbgInfo(FUID, u"TKVOleField.GetID CreateNewID");
  }
  return FUID;
}

int32_t TKVOleField::GetIndex() {
  if (FIndex == -1) FIndex = DoGetIndex();
  return FIndex;
}

void TKVOleField::WriteResult(const WString& Text, bool IsRTF) {
  if (Text == FCacheInText) return;
  DoWriteResult(Text, IsRTF);
  FCacheInText = Text;
}

void TKVOleField::WriteFootnotes(const TKVFootnoteResults& Results) {
  const WString Text = Results.ToString();
  if (Text == FCacheFootnote) return;
  DoWriteFootnotes(Results);
  FCacheFootnote = Text;
}

void TKVOleField::ResetID(const WString& NewUID) {
  KV_ASSERT(FFieldType == oftCitation || FFieldType == oftComment);
  DbgInfo(NewUID, u"TKVOleField.ResetID;");
  DoResetID(NewUID, EncodeKVField(WString(COleFieldCodesKV(FFieldType)), NewUID, u""));
}

void TKVOleField::SetFieldJoInfo(const WString& Code) {
  if (Code.empty()) return;
  TJSONObjectHelper(*FFieldJo).Set_ValueS(u"code", Code);
  WString Data, CodeText, Tag;
  // The ID is decoded straight into FUID; clearing it on failure lets the next GetID look for one
  // or create it.
  if (!DecodeKVField(Code, FUID, Data, CodeText, Tag)) FUID.clear();
  FFieldType = CodeTextToOleFieldType(Code);
}

void TKVOleField::SetFieldJo(TJSONObjectPtr FieldJo) {
  KV_ASSERT(FieldJo != nullptr);
  FFieldJo = std::move(FieldJo);
}

void TKVOleField::KeepOwnFieldJo() { FFieldJo = std::make_shared<TJSONObject>(*FFieldJo); }

WString TKVOleField::SnapshotCode() const {
  return TJSONObjectHelper(static_cast<const TJSONObject*>(FFieldJo.get())).Get_ValueS(u"code");
}

WString TKVOleField::HeldCode() {
  WString Code = SnapshotCode();
  return Code.empty() ? GetCode() : Code;
}

bool TKVOleField::IsCopy() const {
  WString UID, Data, CodeText, Tag;
  // With A in the snapshot code and B in FUID this is true; an ID not yet read, or a code that
  // does not decode, gives false.
  return !FUID.empty() && DecodeKVField(SnapshotCode(), UID, Data, CodeText, Tag) && UID != FUID;
}

}  // namespace zv
