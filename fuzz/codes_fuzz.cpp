// Field codes, GUID text and the date parsers over one text; the first byte
// picks the date format. A field code of the add-in with a UID is encoded and
// read back.
#include "core/dates/date_parse.h"
#include "core/dates/date_xchg.h"
#include "core/protocol/field_codes.h"
#include "core/runtime/exceptions.h"
#include "core/text/field_parts.h"
#include "core/text/guid_text.h"
#include "core/xml/xml_date_time.h"
#include "fuzz_env.h"

namespace zv {
namespace {

void Guarded(void (*Step)(const WString&), const WString& S) {
  try {
    Step(S);
  } catch (const EKV&) {
  }
}

void FieldCode(const WString& S) {
  WString UID, Data, CodeText, Tag;
  CodeTextToOleFieldType(S);
  BookmarkExtractUID(S);
  // A code of a tag alone is read, but the add-in never writes one that way.
  if (!DecodeKVField(S, UID, Data, CodeText, Tag) || UID.empty()) return;
  WString UID2, Data2, CodeText2, Tag2;
  if (!DecodeKVField(EncodeKVField(Tag, UID, Data), UID2, Data2, CodeText2, Tag2) || Tag2 != Tag || UID2 != UID ||
      Data2 != Data)
    __builtin_trap();
}

void Guid(const WString& S) {
  StringToGUIDEx(S);
  WideStringToGUID(S);
}

void Parts(const WString& S) {
  KVExtractInt(S);
  TWideStringList List;
  ExtractMultiParts(S, &List, nullptr);
  ExtractNames(S, &List, nullptr);
  IsQuotedString(S);
}

void XchgDates(const WString& S) {
  ParseDateXchg(S, 0);
  ParseTimeXchg(S, 0);
  ParseDateTimeXchg(S, 0);
  KVDBDateTimeToDateTime(WStringView(S));
}

void XmlDates(const WString& S) {
  TDateTime Value;
  XMLStrToDateTime(S, Value);
  ISODateTime2DateTime(S);
  Str2Time(S);
}

}  // namespace

void fuzz::Run(const uint8_t* Data, size_t Size) {
  if (Size == 0) return;
  const WString S = fuzz::Text(Data + 1, Size - 1);
  const TDateType Type = MakeDateType(static_cast<TDateTypeYear>(Data[0] & 1),
                                      static_cast<TDateTypeMonth>((Data[0] >> 1) & 1),
                                      static_cast<TDateTypeOrder>((Data[0] >> 2) % 4));
  try {
    ParseDate(S, Type, 0);
  } catch (const EKV&) {
  }
  for (auto Step : {FieldCode, Guid, Parts, XchgDates, XmlDates}) Guarded(Step, S);
}

}  // namespace zv
