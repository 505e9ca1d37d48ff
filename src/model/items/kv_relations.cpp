#include "model/items/kv_relations.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "model/items/kv_item.h"

namespace zv {

namespace {

void CheckIndex(int32_t Index, size_t Count) {
  if (Index < 0 || static_cast<size_t>(Index) >= Count)
    throw EKV(u"List index out of bounds (" + IntToStr(Index) + u")");
}

}  // namespace

void TKVRelationItem::Assign(const TKVRelationItem& Source) {
  FDirection = Source.FDirection;
  FKVItem = Source.FKVItem;
  FState = Source.FState;
  FTypeIndex = Source.FTypeIndex;
}

WString TKVRelationItem::TypeName() const {
  const TWideStringList* Names = FOwner ? FOwner->TypeNames() : nullptr;
  if (Names == nullptr || FTypeIndex < 0 || FTypeIndex >= Names->Count()) return WString();
  return Names->Strings(FTypeIndex);
}

TKVRelationItems::~TKVRelationItems() {
  ClearLinks(FItemsDeleted);
  ClearLinks(FItemsValid);
}

void TKVRelationItems::ReleaseItem(TKVItem* AItem) const {
  if (FOwnsItems && AItem != nullptr) AItem->Free();
}

void TKVRelationItems::ClearLinks(TLinks& Links) {
  TLinks Gone = std::move(Links);
  Links.clear();
  for (const auto& Link : Gone) ReleaseItem(Link->KVItem());
}

TKVRelationItem& TKVRelationItems::Add(TKVItem* AItem) {
  auto Link = std::make_unique<TKVRelationItem>(this);
  Link->SetKVItem(AItem);
  FItemsValid.push_back(std::move(Link));
  return *FItemsValid.back();
}

void TKVRelationItems::Delete(int32_t Index, bool KeepDeleted) {
  CheckIndex(Index, FItemsValid.size());
  std::unique_ptr<TKVRelationItem> Link = std::move(FItemsValid[Index]);
  FItemsValid.erase(FItemsValid.begin() + Index);
  if (Link->State() != rsNew && KeepDeleted) {
    auto Kept = std::make_unique<TKVRelationItem>(this);
    Kept->Assign(*Link);
    FItemsDeleted.push_back(std::move(Kept));
  } else {
    // A link that is not kept takes its reference along, whatever its state.
    ReleaseItem(Link->KVItem());
  }
}

void TKVRelationItems::Clear(bool KeepDeleted) {
  for (int32_t I = Count() - 1; I >= 0; --I) Delete(I, KeepDeleted);
}

void TKVRelationItems::Unchanged() {
  for (const auto& Link : FItemsValid) Link->SetState(rsNormal);
  ClearLinks(FItemsDeleted);
}

bool TKVRelationItems::IsDirty() const {
  if (!FItemsDeleted.empty()) return true;
  for (const auto& Link : FItemsValid)
    if (Link->State() != rsNormal) return true;
  return false;
}

void TKVRelationItems::CopyLinks(const TLinks& From, TLinks& To, bool SourceOwnsItems) {
  for (const auto& Source : From) {
    auto Link = std::make_unique<TKVRelationItem>(this);
    if (FOwnsItems) {
      Link->Assign(*Source);
      if (Source->KVItem() != nullptr) {
        TItemPtr<TKVItem> Copy = Source->KVItem()->Create();
        Copy->Assign(*Source->KVItem());
        Link->SetKVItem(Copy.release());
      }
    } else if (SourceOwnsItems) {
      Link->SetKVItem(Source->KVItem());
    } else {
      Link->Assign(*Source);
    }
    To.push_back(std::move(Link));
  }
}

void TKVRelationItems::Assign(const TKVRelationItems& Source) {
  if (&Source == this) return;
  ClearLinks(FItemsDeleted);
  ClearLinks(FItemsValid);
  CopyLinks(Source.FItemsDeleted, FItemsDeleted, Source.FOwnsItems);
  CopyLinks(Source.FItemsValid, FItemsValid, Source.FOwnsItems);
}

TKVRelationItem& TKVRelationItems::Items(int32_t Index) const {
  CheckIndex(Index, FItemsValid.size());
  return *FItemsValid[Index];
}

TKVRelationItem& TKVRelationItems::ItemsDeleted(int32_t Index) const {
  CheckIndex(Index, FItemsDeleted.size());
  return *FItemsDeleted[Index];
}

}  // namespace zv
