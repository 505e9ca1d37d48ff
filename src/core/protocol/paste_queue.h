#pragma once
// TPasteQueue: the paste items of one document's formatted result, one per
// field code, handed out one per "Output" request in the order they were queued.

#include "core/protocol/json_helper.h"
#include "core/runtime/wstring.h"

#include <cstddef>

namespace zv {

class TPasteQueue {
 public:
  // An item for a code already queued replaces it and goes to the end.
  void Add(const WString& Code, TJSONObject Item);
  bool Empty() const { return FItems.empty(); }
  size_t Size() const { return FItems.size(); }
  // The first item; the queue must not be empty.
  const TJSONObject& Front() const;
  // Removes the first item and answers it, in constant time; the queue must not be empty.
  TJSONObject Pop();
  void Clear() { FItems = TJSONObject::object(); }
  // The items by code, in hand-out order.
  const TJSONObject& Items() const { return FItems; }

 private:
  TJSONObject FItems = TJSONObject::object();
};

}  // namespace zv
