/*
 * Keeps records in order in FItems and, when FHash exists, also finds them by ID without a walk.
 * Ownership means one reference per record: AddItem takes it over, Delete and Clear release it
 * with Free. The hash is a second view of FItems, so AddItem, Delete and Clear update both, while
 * an ID that changes inside the list is picked up only by Rehash. Assign is Clear followed by
 * AddItems, which copies the records for an owning list.
 */
#include "model/items/categorized_items.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"

#include <algorithm>

namespace zv {

TCategorizedItems::TCategorizedItems(TKVItemType AItemType, bool AOwnsItems, bool AUseHash)
    : FHash(AUseHash ? std::make_unique<std::unordered_map<int32_t, TCategorizedItem*>>() : nullptr),
      FItemType(AItemType),
      FOwnsItems(AOwnsItems) {}

TCategorizedItems::~TCategorizedItems() {
  if (FOwnsItems) Clear();
}

void TCategorizedItems::CheckIndex(int32_t Index) const {
  if (Index < 0 || Index >= Count()) throw EKV(u"List index out of bounds (" + IntToStr(Index) + u")");
}

TCategorizedItem* TCategorizedItems::Items(int32_t Index) const {
  CheckIndex(Index);
  return FItems[Index];
}

int32_t TCategorizedItems::IndexOf(const TCategorizedItem* AItem) const {
  const auto It = std::find(FItems.begin(), FItems.end(), AItem);
  return It == FItems.end() ? -1 : static_cast<int32_t>(It - FItems.begin());
}

void TCategorizedItems::IndexItem(TCategorizedItem* AItem) {
  // ID -1 marks a record without an ID and is never indexed; a later record of the same ID
  // replaces the entry.
  if (FHash && AItem->ID() != -1) FHash->insert_or_assign(AItem->ID(), AItem);
}

TCategorizedItem* TCategorizedItems::AddItem(TCategorizedItem* AItem) {
  IndexItem(AddUnindexed(AItem));
  return AItem;
}

TCategorizedItem* TCategorizedItems::AddUnindexed(TCategorizedItem* AItem) {
  KV_ASSERT(AItem != nullptr);
  FItems.push_back(AItem);
  return AItem;
}

TCategorizedItems& TCategorizedItems::AddItems(const TCategorizedItems& Other) {
  // a copy of the other list's records first: Other may be this list
  const std::vector<TCategorizedItem*> Source = Other.FItems;
  for (TCategorizedItem* Item : Source) {
    if (!FOwnsItems) {
      AddItem(Item);
      continue;
    }
    TItemPtr<TKVItem> Copy = Item->Create();
    // Set before Assign so the copy already has it while the source's fields are taken over. Copy
    // keeps the reference until the cast is checked, then release hands it to the list.
    Copy->SetOwnsRelations(FOwnsRelations);
    Copy->Assign(*Item);
    auto* Record = dynamic_cast<TCategorizedItem*>(Copy.get());
    KV_ASSERT(Record != nullptr);
    Copy.release();
    AddItem(Record);
  }
  return *this;
}

void TCategorizedItems::Clear() {
  std::vector<TCategorizedItem*> Gone;
  // The list and index are emptied before any record is freed, so code reached through Free finds
  // no freed record here.
  Gone.swap(FItems);
  if (FHash) FHash->clear();
  if (FOwnsItems)
    for (TCategorizedItem* Item : Gone) Item->Free();
}

void TCategorizedItems::Delete(int32_t Index) {
  if (Index < 0 || Index >= Count()) return;
  TCategorizedItem* Item = FItems[Index];
  // Another record of the same ID (or one never indexed) keeps its entry.
  if (FHash)
    if (const auto Indexed = FHash->find(Item->ID()); Indexed != FHash->end() && Indexed->second == Item)
      FHash->erase(Indexed);
  FItems.erase(FItems.begin() + Index);
  if (FOwnsItems) Item->Free();
}

void TCategorizedItems::DeleteItems(const TCategorizedItems& Other) {
  // The pointers are copied first because Delete shrinks FItems, which is Other's own vector when
  // a list is passed to itself.
  const std::vector<TCategorizedItem*> Source = Other.FItems;
  for (const TCategorizedItem* Item : Source) {
    const int32_t ID = Item->ID();
    const auto It =
        std::find_if(FItems.begin(), FItems.end(), [ID](const TCategorizedItem* Own) { return Own->ID() == ID; });
    if (It != FItems.end()) Delete(static_cast<int32_t>(It - FItems.begin()));
  }
}

TCategorizedItem* TCategorizedItems::FindByID(int32_t AID) const {
  if (FHash) {
    const auto Found = FHash->find(AID);
    // With two records of ID 7, the index gives the one indexed last, while the walk below gives
    // the first in order.
    return Found != FHash->end() ? Found->second : nullptr;
  }
  for (TCategorizedItem* Item : FItems)
    if (Item->ID() == AID) return Item;
  return nullptr;
}

TCategorizedItem* TCategorizedItems::FindByUID(const TGUID& AUID) const {
  for (TCategorizedItem* Item : FItems)
    if (Item->UID() == AUID) return Item;
  return nullptr;
}

void TCategorizedItems::Move(int32_t CurIndex, int32_t NewIndex) {
  if (CurIndex == NewIndex) return;
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  TCategorizedItem* Item = FItems[CurIndex];
  // NewIndex counts after the removal: moving 0 to 2 in A B C D gives B C D, then B C A D.
  FItems.erase(FItems.begin() + CurIndex);
  FItems.insert(FItems.begin() + NewIndex, Item);
}

void TCategorizedItems::Move(const TCategorizedItem* AItem, int32_t NewIndex) {
  KV_ASSERT(AItem != nullptr);
  Move(IndexOf(AItem), NewIndex);
}

void TCategorizedItems::Rehash() {
  if (!FHash) return;
  FHash->clear();
  for (TCategorizedItem* Item : FItems) IndexItem(Item);
}

bool TCategorizedItems::IsDirty() const {
  return std::any_of(FItems.begin(), FItems.end(), [](const TCategorizedItem* Item) {
    return Item->IsDirty() || Item->IsDetailsDirty() || Item->IsRelationsDirty();
  });
}

void TCategorizedItems::Assign(const TCategorizedItems& Source) {
  if (&Source == this) return;
  Clear();
  AddItems(Source);
}

void TCategorizedItems::AcceptDefaultValues(const TWideStringList& Defaults, bool Overwrite) {
  bool Any = false;
  // Without one usable value the records are not walked at all.
  for (int I = 0; I < Defaults.Count() && !Any; ++I) Any = !Defaults.ValueFromIndex(I).empty();
  if (!Any) return;
  for (TCategorizedItem* Item : FItems) Item->AcceptDefaultValues(Defaults, Overwrite);
}

TNote* TNotes::Items(int32_t Index) const {
  // Items is not virtual, so through a TCategorizedItems reference the untyped version runs
  // instead.
  auto* Note = dynamic_cast<TNote*>(TCategorizedItems::Items(Index));
  KV_ASSERT(Note != nullptr);
  return Note;
}

}  // namespace zv
