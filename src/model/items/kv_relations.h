#pragma once
// Links from a record to other records (TKVRelationItem), and a record's list
// of them, which keeps the links removed since the last Unchanged.

#include "core/runtime/string_list.h"
#include "core/runtime/wstring.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zv {

class TKVItem;
class TKVRelationItems;

enum TKVRelationDirection : uint8_t { rdForward, rdBackward };
enum TKVRelationState : uint8_t { rsNew, rsNormal, rsModified };

class TKVRelationItem {
 public:
  explicit TKVRelationItem(TKVRelationItems* AOwner) : FOwner(AOwner) {}
  // Direction, linked record, state and type index.
  void Assign(const TKVRelationItem& Source);

  TKVRelationDirection Direction() const { return FDirection; }
  void SetDirection(TKVRelationDirection Value) { FDirection = Value; }
  TKVItem* KVItem() const { return FKVItem; }
  void SetKVItem(TKVItem* Value) { FKVItem = Value; }
  TKVRelationState State() const { return FState; }
  void SetState(TKVRelationState Value) { FState = Value; }
  int32_t TypeIndex() const { return FTypeIndex; }
  void SetTypeIndex(int32_t Value) { FTypeIndex = Value; }
  // The owner's type name at TypeIndex; empty without one.
  WString TypeName() const;

 private:
  TKVRelationDirection FDirection = rdForward;
  TKVItem* FKVItem = nullptr;
  TKVRelationItems* FOwner;
  TKVRelationState FState = rsNormal;
  int32_t FTypeIndex = 0;
};

// When OwnsItems, the list holds one reference of every linked record, also of
// those behind removed links, and releases it when the link goes for good.
class TKVRelationItems {
 public:
  TKVRelationItems(TKVItem* AOwner, bool AOwnsItems) : FOwner(AOwner), FOwnsItems(AOwnsItems) {}
  TKVRelationItems(const TKVRelationItems&) = delete;
  TKVRelationItems& operator=(const TKVRelationItems&) = delete;
  ~TKVRelationItems();

  // A new link in state rsNormal; an owning list takes over one reference of AItem.
  TKVRelationItem& Add(TKVItem* AItem);
  // A link that was stored (not rsNew) is kept among the removed links when
  // KeepDeleted; an owning list releases the record of a link it does not keep.
  void Delete(int32_t Index, bool KeepDeleted);
  void Clear(bool KeepDeleted);
  // Every link becomes rsNormal; the removed links are forgotten.
  void Unchanged();
  // Both lists become copies of Source's: an owning list duplicates the records.
  void Assign(const TKVRelationItems& Source);

  int32_t Count() const { return static_cast<int32_t>(FItemsValid.size()); }
  int32_t DeletedCount() const { return static_cast<int32_t>(FItemsDeleted.size()); }
  bool IsDirty() const;
  TKVItem* Owner() const { return FOwner; }
  bool OwnsItems() const { return FOwnsItems; }
  const TWideStringList* TypeNames() const { return FTypeNames; }
  // Not owned.
  void SetTypeNames(const TWideStringList* Value) { FTypeNames = Value; }
  TKVRelationItem& Items(int32_t Index) const;
  TKVRelationItem& ItemsDeleted(int32_t Index) const;

 private:
  using TLinks = std::vector<std::unique_ptr<TKVRelationItem>>;
  void ReleaseItem(TKVItem* AItem) const;
  void ClearLinks(TLinks& Links);
  void CopyLinks(const TLinks& From, TLinks& To, bool SourceOwnsItems);

  TLinks FItemsDeleted;
  TLinks FItemsValid;
  const TWideStringList* FTypeNames = nullptr;
  TKVItem* FOwner;
  bool FOwnsItems;
};

}  // namespace zv
