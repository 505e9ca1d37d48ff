#include "core/protocol/paste_queue.h"

#include "core/runtime/exceptions.h"

#include <utility>

namespace zv {

void TPasteQueue::Add(const WString& Code, TJSONObject Item) { TJSONObjectHelper(FItems).Set_ValueO(Code, std::move(Item)); }

const TJSONObject& TPasteQueue::Front() const {
  KV_ASSERT(!FItems.empty());
  return FItems.begin().value();
}

TJSONObject TPasteQueue::Pop() {
  KV_ASSERT(!FItems.empty());
  const auto First = FItems.begin();
  TJSONObject Item = std::move(First.value());
  FItems.erase(First);
  return Item;
}

}  // namespace zv
