#pragma once
// TCategorizedItems: an ordered list of records, optionally owning them and
// optionally indexed by ID, and the typed walk over such a list.

#include "core/runtime/guid.h"
#include "core/runtime/string_list.h"
#include "model/items/categorized_item.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace zv {

class TCategorizedItems;

// MoveNext answers false once the last record has been reached.
template <class T>
class TItemEnumerator {
 public:
  explicit TItemEnumerator(const TCategorizedItems& AList) : FList(&AList) {}
  bool MoveNext();
  T* Current() const;

 private:
  int32_t FIndex = -1;
  const TCategorizedItems* FList;
};

// An owning list holds one reference of each of its records and releases it
// when the record leaves the list; a record shared with another holder
// therefore needs that holder's _AddRef.
class TCategorizedItems {
 public:
  TCategorizedItems(bool AOwnsItems, bool AUseHash) : TCategorizedItems(itUnknown, AOwnsItems, AUseHash) {}
  TCategorizedItems(const TCategorizedItems&) = delete;
  TCategorizedItems& operator=(const TCategorizedItems&) = delete;
  virtual ~TCategorizedItems();

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // Raises "List index out of bounds" outside the list.
  TCategorizedItem* Items(int32_t Index) const;
  int32_t IndexOf(const TCategorizedItem* AItem) const;
  TItemEnumerator<TCategorizedItem> GetEnumerator() const { return TItemEnumerator<TCategorizedItem>(*this); }
  const std::vector<TCategorizedItem*>& List() const { return FItems; }

  // Appends the record itself; an owning list takes over the caller's reference.
  TCategorizedItem* AddItem(TCategorizedItem* AItem);
  // An owning list appends copies, any other the records themselves.
  TCategorizedItems& AddItems(const TCategorizedItems& Other);
  void Clear();
  // An index outside the list is ignored.
  void Delete(int32_t Index);
  void Delete(const TCategorizedItem* AItem) { Delete(IndexOf(AItem)); }
  // For each record of Other, the first record here with the same ID.
  void DeleteItems(const TCategorizedItems& Other);
  TCategorizedItem* FindByID(int32_t AID) const;
  TCategorizedItem* FindByUID(const TGUID& AUID) const;
  void Move(int32_t CurIndex, int32_t NewIndex);
  void Move(const TCategorizedItem* AItem, int32_t NewIndex);
  // The ID index anew from the records that have an ID; a later one wins.
  void Rehash();
  bool IsDirty() const;
  // Clear, then AddItems.
  virtual void Assign(const TCategorizedItems& Source);
  void AcceptDefaultValues(const TWideStringList& Defaults, bool Overwrite);

  TKVItemType ItemType() const { return FItemType; }
  bool OwnsItems() const { return FOwnsItems; }
  bool OwnsRelations() const { return FOwnsRelations; }
  // What the copies of AddItems get as their OwnsRelations.
  void SetOwnsRelations(bool Value) { FOwnsRelations = Value; }

 protected:
  TCategorizedItems(TKVItemType AItemType, bool AOwnsItems, bool AUseHash);
  // AddItem without entering the record in the ID index.
  TCategorizedItem* AddUnindexed(TCategorizedItem* AItem);

 private:
  void CheckIndex(int32_t Index) const;
  void IndexItem(TCategorizedItem* AItem);

  // Grows with the records, so the many short lists of a document stay small.
  std::unique_ptr<std::unordered_map<int32_t, TCategorizedItem*>> FHash;
  std::vector<TCategorizedItem*> FItems;
  TKVItemType FItemType;
  bool FOwnsItems;
  bool FOwnsRelations = false;
};

template <class T>
bool TItemEnumerator<T>::MoveNext() {
  if (FIndex >= FList->Count() - 1) return false;
  ++FIndex;
  return true;
}

template <class T>
T* TItemEnumerator<T>::Current() const {
  auto* Item = dynamic_cast<T*>(FList->Items(FIndex));
  KV_ASSERT(Item != nullptr);
  return Item;
}

using TCategorizedItemEnumerator = TItemEnumerator<TCategorizedItem>;
using TNoteEnumerator = TItemEnumerator<TNote>;

// The notes of a list, typed.
class TNotes : public TCategorizedItems {
 public:
  TNotes(bool AOwnsItems, bool AUseHash) : TCategorizedItems(itNote, AOwnsItems, AUseHash) {}
  TNote* Items(int32_t Index) const;
  TNoteEnumerator GetEnumerator() const { return TNoteEnumerator(*this); }
};

}  // namespace zv
