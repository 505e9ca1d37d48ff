#include "core/persist/collection.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"

#include <algorithm>

namespace zv {

void CheckReadCount(int64_t Count, int32_t Limit, WStringView What) {
  if (Count > Limit)
    throw ETooManyItems(Format(u"\"%s\": %d items is more than the list can hold (%d)", {What, Count, Limit}));
}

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

TCollectionItem& TCollection::Insert(int Index) {
  KV_ASSERT(Index >= 0 && Index <= Count());
  return **FItems.insert(FItems.begin() + Index, CreateItem());
}

void TCollection::Delete(int Index) {
  KV_ASSERT(Index >= 0 && Index < Count());
  FItems.erase(FItems.begin() + Index);
}

void TCollection::Move(int CurIndex, int NewIndex) {
  KV_ASSERT(CurIndex >= 0 && CurIndex < Count() && NewIndex >= 0 && NewIndex < Count());
  const auto Cur = FItems.begin() + CurIndex;
  const auto New = FItems.begin() + NewIndex;
  if (CurIndex < NewIndex)
    std::rotate(Cur, Cur + 1, New + 1);
  else
    std::rotate(New, Cur, Cur + 1);
}

int TCollection::IndexOf(const TCollectionItem& Item) const {
  for (int I = 0; I < Count(); ++I)
    if (FItems[I].get() == &Item) return I;
  return -1;
}

}  // namespace zv
