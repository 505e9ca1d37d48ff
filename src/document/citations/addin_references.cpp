/*
 * Keeps one counted record per UID, reachable through a hash by UID and through a list whose
 * positions the records carry themselves. Add and Delete have to change both together, because a
 * lookup goes through the hash and then relies on the record's Index.
 */
#include "document/citations/addin_references.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"

#include <algorithm>

namespace zv {

TAddinReferences::~TAddinReferences() { Clear(); }

TFmtReference* TAddinReferences::Find(const TGUID& UID) const {
  void* Found = nullptr;
  FHashes.Find(UID, Found);
  return static_cast<TFmtReference*>(Found);
}

// A new record starts with one reference: the set's, which is also its first
// user's, so the count is the number of users.
TFmtReferences& TAddinReferences::Add(const TReferences& Refs) {
  // Each call answers this same list, so the answer of an earlier Add ends here.
  FNewlyAddedRefs.Clear();
  for (int32_t I = 0; I < Refs.Count(); ++I) {
    const TReference& R = *Refs.Items(I);
    TFmtReference* Shared = Find(R.UID());
    // A UID that occurs twice in Refs is created the first time and found the second, so its count
    // is 2 and the answer lists it twice.
    if (Shared != nullptr) {
      Shared->_AddRef();
    } else {
      TItemPtr<TFmtReference> New = MakeItem<TFmtReference>();
      New->Assign(R);
      New->Index = FReferences.Count();
      New->AnonymousOutputed = false;
      New->IsAnonymous = Trim(New->Author()).empty();
      Shared = New.release();
      FReferences.AddItem(Shared);
      FHashes.Add(Shared->UID(), Shared);
    }
    FNewlyAddedRefs.AddItem(Shared);
  }
  return FNewlyAddedRefs;
}

void TAddinReferences::Delete(const TFmtReferences& Refs) {
  for (int32_t I = Refs.Count() - 1; I >= 0; --I) {
    int32_t Index = -1;
    if (!FindItem(*Refs.Items(I), Index)) continue;
    KV_ASSERT(Index >= 0);
    TFmtReference* Shared = FReferences.Items(Index);
    if (Shared->RefCount() > 1) {
      Shared->Free();
      continue;
    }
    // The hash entry goes while the record that supplies its UID is still listed.
    FHashes.Delete(Shared->UID());
    FReferences.Delete(Index);
    // Taking out position 1 of four turns the old positions 2 and 3 into 1 and 2.
    for (int32_t J = Index; J < FReferences.Count(); ++J) FReferences.Items(J)->Index = J;
  }
}

void TAddinReferences::Clear() {
  ClearReferencesRefCounts();
  FNewlyAddedRefs.Clear();
  FReferences.Clear();
  FHashes.Clear();
}

bool TAddinReferences::FindItem(const TReference& Reference, int32_t& Index) const {
  const TFmtReference* Shared = Find(Reference.UID());
  if (Shared == nullptr) return false;
  Index = Shared->Index;
  return true;
}

void TAddinReferences::RemoveGroupFromRefs(const TFmtRefGroup& Group) {
  for (int32_t I = 0; I < FReferences.Count(); ++I) {
    std::vector<TFmtRefGroup*>& Groups = FReferences.Items(I)->Groups();
    // Groups are matched by address, so an equal copy of Group removes nothing.
    Groups.erase(std::remove(Groups.begin(), Groups.end(), &Group), Groups.end());
  }
}

void TAddinReferences::ClearReferencesRefCounts() {
  for (int32_t I = 0; I < FReferences.Count(); ++I) {
    TFmtReference* Shared = FReferences.Items(I);
    while (Shared->RefCount() > 1) Shared->Free();
  }
}

}  // namespace zv
