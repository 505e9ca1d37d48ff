/*
 * Builds and splits the add-in's field codes and converts between GUID text and bookmark names.
 * Decoding finds the tag, the UID and the data by position, so it depends on the exact layout that
 * EncodeKVField writes. Positions are 1-based.
 */
#include "core/protocol/field_codes.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"

namespace zv {

namespace {

const WString kAddin = u" ADDIN";
// 36 units of GUID text plus the two braces.
constexpr int kUIDLength = 38;

bool IsListTag(const WString& Tag) { return Tag == u"ZV.Bib" || Tag == u"ZV.Cml"; }

TOleFieldType KindOfTag(const WString& Tag) {
  for (int T = oftCitation; T <= oftCheckReport; ++T)
    if (COleFieldCodesKV(static_cast<TOleFieldType>(T)) == Tag) return static_cast<TOleFieldType>(T);
  return oftNone;
}

}  // namespace

WString EncodeKVField(const WString& Tag, const WString& UID, const WString& Value) {
  if (!IsListTag(Tag)) return Format(u"%s %s.%s%s", {kAddin, Tag, UID, Value});
  KV_ASSERT(UID.empty());
  KV_ASSERT(Value.empty());
  return Format(u"%s %s", {kAddin, Tag});
}

bool DecodeKVField(const WString& Text, WString& UID, WString& Data, WString& CodeText, WString& Tag) {
  if (Length(Text) < 7 || !StartsWith(Text, kAddin)) return false;
  // The tag itself contains a dot, so the search is for ".{". In " ADDIN ZV.Ref.{uid}data" P is
  // 14: the tag is units 8 to 13, the UID 15 to 52, and the data starts at 53.
  const int P = Pos(u".{", Text);
  Tag = P == 0 ? Copy(Text, 8, Length(Text)) : Copy(Text, 8, P - 8);
  if (KindOfTag(Tag) == oftNone) return false;
  if (P == 0) {
    UID.clear();
    Data.clear();
    CodeText = Text;
    return true;
  }
  // A list field never carries a UID; such a code is foreign, not a broken invariant.
  if (IsListTag(Tag)) return false;
  UID = Copy(Text, P + 1, kUIDLength);
  Data = Copy(Text, P + 1 + kUIDLength, Length(Text));
  // CodeText is the code rebuilt without its data.
  CodeText = EncodeKVField(Tag, UID, u"");
  return true;
}

TOleFieldType CodeTextToOleFieldType(const WString& ACodeText) {
  WString UID, Data, CodeText, Tag;
  return DecodeKVField(ACodeText, UID, Data, CodeText, Tag) ? KindOfTag(Tag) : oftField;
}

// UID must be braced, since its first and last units are dropped unseen.
WString BookmarkGenNameBibStr(const WString& UID) {
  return ReplaceAll(u"_kvb" + Copy(UID, 2, Length(UID) - 2), u"-", u"_");
}

WString BookmarkGenNameBib(const TGUID& UID) { return BookmarkGenNameBibStr(GUIDToString(UID)); }

WString BookmarkExtractUID(const WString& ABookmarkName) {
  const WString Name = Trim(ABookmarkName);
  const WString Prefix = Copy(Name, 1, 4);
  if (Name.empty() || (Prefix != u"_kvb" && Prefix != u"_kvf")) return WString();
  // Anything after the 36 units is ignored.
  return Format(u"{%s}", {ReplaceAll(Copy(Name, 5, 36), u"_", u"-")});
}

TGUID StringToGUIDEx(const WString& Str) {
  return StringToGUID(Length(Str) == 36 ? u"{" + Str + u"}" : Str);
}

}  // namespace zv
