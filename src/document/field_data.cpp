/*
 * Keeps field data in memory by field ID, in one map per TKVOleFieldDataProvider and one clipboard
 * map shared by the process. Saving replaces what the ID had before, and loading copies the text
 * out and tells whether the ID was there. Document variables take another way: they are queued in
 * the reply through NetMode.
 */
#include "document/field_data.h"

#include "core/log/debug_log.h"
#include "core/protocol/net_mode.h"
#include "core/runtime/format.h"

namespace zv {

namespace {

// Value is overwritten even on a miss, with empty text; only the result tells a missing key from
// one stored with empty text.
bool Find(const std::unordered_map<WString, WString>& Map, const WString& Key, WString& Value) {
  const auto It = Map.find(Key);
  Value = It == Map.end() ? WString() : It->second;
  return It != Map.end();
}

}  // namespace

void TKVOleFieldDataProvider::Clear() {
  FFieldData.clear();
  // There is one clipboard map for all providers, so clearing any of them empties it for the
  // others too.
  ClipBoardFieldDataProvider().Clear();
  DbgInfo(u"Clear", u"TKVOleFieldDataProvider.Clear");
}

bool TKVOleFieldDataProvider::LoadCachedData(const WString& ID, WString& Data) const {
  const bool Found = Find(FFieldData, ID, Data);
  DbgInfo(Format(u"LoadCachedData ID:%s, Data:%s", {ID, Data}), u"TKVOleFieldDataProvider.LoadCachedData");
  return Found;
}

void TKVOleFieldDataProvider::SaveCachedData(const WString& ID, const WString& Data) {
  FFieldData.insert_or_assign(ID, Data);
  DbgInfo(Format(u"SaveCachedData ID:%s, Data:%s", {ID, Data}), u"TKVOleFieldDataProvider.SaveCachedData");
}

void TKVClipBoardFieldDataProvider::Clear() { FClipBoardData.clear(); }

bool TKVClipBoardFieldDataProvider::LoadClipboarData(const WString& ID, WString& Data) const {
  const bool Found = Find(FClipBoardData, ID, Data);
  DbgInfo(Format(u" ID:%s, Data:%s", {ID, Data}), u"TKVClipBoardFieldDataProvider.LoadClipboarData");
  return Found;
}

void TKVClipBoardFieldDataProvider::SaveClipboarData(const WString& ID, const WString& Text) {
  FClipBoardData.insert_or_assign(ID, Text);
  DbgInfo(Format(u" ID:%s, Data:%s", {ID, Text}), u"TKVClipBoardFieldDataProvider.SaveClipboarData");
}

TKVClipBoardFieldDataProvider& ClipBoardFieldDataProvider() {
  static TKVClipBoardFieldDataProvider Provider;
  return Provider;
}

void WDWriteDocVarible(const WString& Name, const WString& Value) { NetMode().SetResponeWriteVariable(Name, Value); }

}  // namespace zv
