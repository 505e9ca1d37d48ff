#include "document/editor/linux_word_field.h"

#include "core/messages/translation.h"
#include "core/messages/warnings.h"
#include "core/protocol/field_codes.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "document/editor/field_data.h"
#include "format/refs/footnote_results.h"

namespace zv {

void TLinuxWordField::GetFieldFont(WString& FontName, int32_t& FontSize) const {
  FontName.clear();
  FontSize = 18;
}

void TLinuxWordField::Locate() { NetMode().SetResponeLocateBookmark(HeldCode(), u"filed", u""); }

// A code that carries data after its ID gives that data without the cache. A
// citation made in this request has no snapshot code: its kind and ID make it.
WString TLinuxWordField::DoGetCode() {
  const WString Code = SnapshotCode();
  if (Code.empty()) {
    const bool Created = (FFieldType == oftCitation || FFieldType == oftComment) && !FUID.empty();
    return Created ? EncodeKVField(WString(COleFieldCodesKV(FFieldType)), FUID, u"") : WString();
  }
  WString UID, Data, CodeText, Tag;
  if (!DecodeKVField(Code, UID, Data, CodeText, Tag)) {
    FData.clear();
    return WString();
  }
  FUID = UID;
  FData = Data;
  return CodeText;
}

// The ID and code stay those of the field's own code: a variable whose value
// names another ID must not move the field's data to that ID.
WString TLinuxWordField::DoGetData() {
  WString Data;
  FindStoredData(GetID(), Data);
  return Data;
}

int32_t TLinuxWordField::DoGetIndex() {
  const TJSONObject& Entry = *FFieldJo;
  const auto It = Entry.find("index");
  if (It == Entry.end()) return 0;
  if (!It->is_number_integer())
    throw EConvertError(Format(u"The index %s of field \"%s\" is not an integer", {Utf8ToW(JSONToText(*It)), GetCode()}));
  return TJSONObjectHelper(Entry).Get_ValueI(u"index");
}

void TLinuxWordField::DoSetData(const WString& Value) {
  KV_ASSERT(IsKVFieldType(FFieldType));
  const WString Tag(COleFieldCodesKV(FFieldType));
  const WString ID = GetID();
  const WString Encoded = EncodeKVField(Tag, ID, Value);
  if (Length(Encoded) > kMaxFieldDataLength) Warn(_(u"Can not insert too many references in one citation"), iWarm);
  FCode = EncodeKVField(Tag, ID, u"");
  WDWriteDocVarible(Tag + ID, Encoded);
  FFieldData.SaveCachedData(ID, Encoded);
}

// The new ID is derived from the old one, so a copy that got it in an earlier
// request finds its own data under it; otherwise the copy starts with the data
// of the field it was copied from.
void TLinuxWordField::DoResetID(const WString& NewUID, const WString& NewCode) {
  WString Data;
  const bool Stored = FindStoredData(NewUID, Data);
  if (!Stored) Data = GetData();
  FUID = NewUID;
  FCode = NewCode;
  FData = Data;
  if (!Stored) DoSetData(Data);
}

// Results go to the code the document holds. The add-in writes a code's
// results into the first field that holds it, so a copy, which holds the code
// of the field it was copied from, cannot be written alone: its result goes
// there only when the original sends none in this reply.
void TLinuxWordField::DoWriteFootnotes(const TKVFootnoteResults& Results) {
  const WString Code = HeldCode();
  for (int32_t I = 0; I < Results.Count(); ++I) {
    const WString Key = Format(u"%s#%d", {Code, I});
    if (!IsCopy() || !NetMode().HasResult(Key)) NetMode().SavePasteField(Key, Results.Items(I).Output, true, true);
  }
}

void TLinuxWordField::DoWriteResult(const WString& Text, bool IsRTF) {
  if (Text.empty()) return;
  const WString Code = HeldCode();
  if (!IsCopy() || !NetMode().HasResult(Code)) NetMode().SavePasteField(Code, Text, IsRTF, false);
}

bool TLinuxWordField::FindStoredData(const WString& ID, WString& Data) const {
  WString Encoded, UID, CodeText, Tag;
  FFieldData.LoadCachedData(ID, Encoded);
  if (DecodeKVField(Encoded, UID, Data, CodeText, Tag)) return true;
  Data.clear();
  return false;
}

}  // namespace zv
