#include "core/persist/collection.h"

#include "core/runtime/exceptions.h"

namespace zv {

const TClassInfo& TCollection::ClassInfo() const {
  static const TClassInfo Info(u"TCollection", {});
  return Info;
}

TCollectionItem& TCollection::Items(int Index) const {
  KV_ASSERT(Index >= 0 && Index < Count());
  return *FItems[Index];
}

TCollectionItem& TCollection::Add() {
  FItems.push_back(CreateItem());
  return *FItems.back();
}

void TCollection::Delete(int Index) {
  KV_ASSERT(Index >= 0 && Index < Count());
  FItems.erase(FItems.begin() + Index);
}

}  // namespace zv
