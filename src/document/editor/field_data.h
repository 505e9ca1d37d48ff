#pragma once
// The field data of a document's fields, cached by field ID from the request's
// document variables, the process-wide store of texts the report and the
// commands hand over by key, and the queuing of a document variable.

#include "core/runtime/wstring.h"

#include <unordered_map>

namespace zv {

// Each field's data variable holds its encoded code (" ADDIN ZV.Ref.{ID}data").
class TKVOleFieldDataProvider {
 public:
  // Also empties the process-wide clipboard store.
  void Clear();
  // True and the encoded code when ID is cached; false and empty text otherwise.
  bool LoadCachedData(const WString& ID, WString& Data) const;
  // Adds the pair or replaces the value of a cached ID.
  void SaveCachedData(const WString& ID, const WString& Data);

 private:
  std::unordered_map<WString, WString> FFieldData;
};

class TKVClipBoardFieldDataProvider {
 public:
  void Clear();
  // True and the text when ID is held; false and empty text otherwise.
  bool LoadClipboarData(const WString& ID, WString& Data) const;
  void SaveClipboarData(const WString& ID, const WString& Text);

 private:
  std::unordered_map<WString, WString> FClipBoardData;
};

// The process-wide store, created on first use. Not locked: one request at a time uses it.
TKVClipBoardFieldDataProvider& ClipBoardFieldDataProvider();

// Queues the document variable Name with Value in the reply; a later value of
// the same name in the same reply replaces it, so the add-in receives the data
// the field holds last.
void WDWriteDocVarible(const WString& Name, const WString& Value);

}  // namespace zv
