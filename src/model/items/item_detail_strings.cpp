#include "model/items/item_detail_strings.h"

#include "model/meta/meta_field_def.h"

namespace zv {

void TItemDetailStringList::Put(int Index, const WString& S) {
  THashedWideStringList::Put(Index, S);
  PutObject(Index, nullptr);
  DoNotify(Index, false);
}

void TItemDetailStringList::InsertItem(int Index, const WString& S, void* AObject) {
  THashedWideStringList::InsertItem(Index, S, AObject);
  DoNotify(Index, false);
}

void TItemDetailStringList::Delete(int Index) {
  DoNotify(Index, true);
  THashedWideStringList::Delete(Index);
}

void TItemDetailStringList::Clear() {
  DoNotify(-1, true);
  THashedWideStringList::Clear();
}

void TItemDetailStringList::Assign(const TWideStringList& Other) {
  if (&Other == this) return;
  const bool FromDetails = dynamic_cast<const TItemDetailStringList*>(&Other) != nullptr;
  const TUpdateScope Update(*this);
  Clear();
  for (int I = 0; I < Other.Count(); ++I) AddObject(Other.Strings(I), FromDetails ? Other.Objects(I) : nullptr);
}

void TItemDetailStringList::DoNotify(int Index, bool Deleted) {
  if (!FNotify) return;
  if (Index >= 0 && Objects(Index) == nullptr && !Strings(Index).empty()) DoUpdateFieldType(Index);
  FNotify(Index, Deleted);
}

void TItemDetailStringList::DoUpdateFieldType(int Index) {
  const WString& Line = Strings(Index);
  const size_t Eq = Line.find(u'=');
  const WStringView Name = Eq == WString::npos ? WStringView() : WStringView(Line).substr(0, Eq);
  // The definitions are shared and only read; the list's objects are untyped.
  PutObject(Index, const_cast<TMetaFieldDef*>(&FFieldDefs->GetFields(Name)));
}

}  // namespace zv
