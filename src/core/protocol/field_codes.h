#pragma once
// Field codes of the add-in's document fields (" ADDIN ZV.Ref.{uid}data"),
// bookmark names of bibliography entries and GUID text.

#include "core/protocol/addin_consts.h"
#include "core/runtime/guid.h"
#include "core/runtime/wstring.h"

namespace zv {

// The list tags "ZV.Bib" and "ZV.Cml" take no UID and no value (asserted).
WString EncodeKVField(const WString& Tag, const WString& UID, const WString& Value);
// Splits a field code; true only for one of the add-in's tags. The outputs are
// meaningful only when the result is true.
bool DecodeKVField(const WString& Text, WString& UID, WString& Data, WString& CodeText, WString& Tag);
// The add-in kind of a decodable code, else oftField.
TOleFieldType CodeTextToOleFieldType(const WString& ACodeText);

// "_kvb" + the GUID text without braces, "-" as "_".
WString BookmarkGenNameBibStr(const WString& UID);
WString BookmarkGenNameBib(const TGUID& UID);
// The braced GUID text of a "_kvb"/"_kvf" bookmark name, or empty text.
WString BookmarkExtractUID(const WString& ABookmarkName);
// Also accepts the 36 units without braces; raises EConvertError otherwise.
TGUID StringToGUIDEx(const WString& Str);

}  // namespace zv
