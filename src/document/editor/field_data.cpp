#include "document/editor/field_data.h"

#include "core/log/debug_log.h"
#include "core/protocol/json_helper.h"
#include "core/protocol/net_mode.h"
#include "core/runtime/format.h"

namespace zv {

namespace {

using TTextMap = std::unordered_map<WString, WString>;

// Both stores log every read and write with the key and the text. Their
// classes are silenced in the log: a field's whole data is formatted only
// when the log would take it.
void LogStore(WStringView Fmt, const WString& Key, const WString& Value, const WString& Sender) {
  if (CheckClassIsIgnoer(Sender.substr(0, Sender.find(u'.')))) return;
  DbgInfo(Format(Fmt, {Key, Value}), Sender);
}

bool LoggedFind(const TTextMap& Map, const WString& Key, WString& Value, WStringView Fmt, const WString& Sender) {
  const auto It = Map.find(Key);
  Value = It == Map.end() ? WString() : It->second;
  LogStore(Fmt, Key, Value, Sender);
  return It != Map.end();
}

void LoggedSave(TTextMap& Map, const WString& Key, const WString& Value, WStringView Fmt, const WString& Sender) {
  Map.insert_or_assign(Key, Value);
  LogStore(Fmt, Key, Value, Sender);
}

}  // namespace

void TKVOleFieldDataProvider::Clear() {
  FFieldData.clear();
  ClipBoardFieldDataProvider().Clear();
  DbgInfo(u"Clear", u"TKVOleFieldDataProvider.Clear");
}

bool TKVOleFieldDataProvider::LoadCachedData(const WString& ID, WString& Data) const {
  return LoggedFind(FFieldData, ID, Data, u"LoadCachedData ID:%s, Data:%s", u"TKVOleFieldDataProvider.LoadCachedData");
}

void TKVOleFieldDataProvider::SaveCachedData(const WString& ID, const WString& Data) {
  LoggedSave(FFieldData, ID, Data, u"SaveCachedData ID:%s, Data:%s", u"TKVOleFieldDataProvider.SaveCachedData");
}

void TKVClipBoardFieldDataProvider::Clear() { FClipBoardData.clear(); }

bool TKVClipBoardFieldDataProvider::LoadClipboarData(const WString& ID, WString& Data) const {
  return LoggedFind(FClipBoardData, ID, Data, u" ID:%s, Data:%s", u"TKVClipBoardFieldDataProvider.LoadClipboarData");
}

void TKVClipBoardFieldDataProvider::SaveClipboarData(const WString& ID, const WString& Text) {
  LoggedSave(FClipBoardData, ID, Text, u" ID:%s, Data:%s", u"TKVClipBoardFieldDataProvider.SaveClipboarData");
}

TKVClipBoardFieldDataProvider& ClipBoardFieldDataProvider() {
  static TKVClipBoardFieldDataProvider Provider;
  return Provider;
}

// The protocol object keeps the first value of a name; a field's data saved
// twice in one reply must reach the add-in as saved last.
void WDWriteDocVarible(const WString& Name, const WString& Value) {
  TNetMode& Net = NetMode();
  Net.SetResponeWriteVariable(Name, Value);
  TJSONObjectHelper(TJSONObjectHelper(Net.GetActionNode()).Get_ValueO(u"Variable")).Set_ValueS(Name, Value);
}

}  // namespace zv
