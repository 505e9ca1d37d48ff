#include "model/items/kv_item.h"

#include "model/items/kv_relations.h"

namespace zv {

TKVItem::TKVItem(TKVItemType AItemType) : FItemType(AItemType) {}

TKVItem::~TKVItem() = default;

void TKVItem::Free() {
  if (_NeedDestroy()) delete this;
}

void TKVItem::Assign(const TKVItem& Source) {
  if (&Source == this) return;
  FID = Source.FID;
  if (FLoader == nullptr) FLoader = Source.FLoader;
  if (Source.FRelations)
    SetRelations(*Source.FRelations);
  else
    FRelations.reset();
  FTitle = Source.FTitle;
  FTemp = Source.FTemp;
  Unchanged();
}

void TKVItem::MakeNew(bool ClearRelations) {
  FID = -1;
  FIsDirty = true;
  FLoader = nullptr;
  if (ClearRelations) Relations().Clear(false);
}

void TKVItem::SetOwnsRelations(bool Value) {
  if (!FRelations) FOwnsRelations = Value;
}

TKVRelationItems& TKVItem::Relations() {
  if (!FRelations) {
    FRelations = std::make_unique<TKVRelationItems>(this, FOwnsRelations);
    if (FID != -1 && FLoader != nullptr) FLoader->LoadRelations(*this);
  }
  return *FRelations;
}

void TKVItem::SetRelations(const TKVRelationItems& Value) {
  if (!FRelations) FRelations = std::make_unique<TKVRelationItems>(this, FOwnsRelations);
  FRelations->Assign(Value);
}

void TKVItem::ReloadRelations() { FRelations.reset(); }

bool TKVItem::IsRelationsDirty() const { return FRelations && FRelations->IsDirty(); }

void TKVItem::SetTitle(const WString& Value) {
  if (Value == FTitle) return;
  FTitle = Value;
  Changed();
}

void TKVItem::Changed() {
  if (FState != isLoading) FIsDirty = true;
}

void TResourceItem::Assign(const TKVItem& Source) {
  if (&Source == this) return;
  TKVItem::Assign(Source);
  if (const auto* Resource = dynamic_cast<const TResourceItem*>(&Source)) {
    FData = Resource->FData;
    FUrl = Resource->FUrl;
  }
  Unchanged();
}

void TResourceItem::SetData(const WString& Value) {
  if (Value == FData) return;
  FData = Value;
  Changed();
}

void TResourceItem::SetUrl(const WString& Value) {
  if (Value == FUrl) return;
  FUrl = Value;
  Changed();
}

}  // namespace zv
