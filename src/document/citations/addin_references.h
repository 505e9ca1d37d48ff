#pragma once
// TAddinReferences: the distinct references of one citation system of a
// document, merged by UID and shared by all its citations. Each shared record
// counts its users (the group entries that hold it) in its own count and
// knows its position in the set.

#include "core/containers/hash_map.h"
#include "format/refs/fmt_ref_group.h"
#include "format/refs/fmt_reference.h"
#include "model/items/references.h"

#include <cstdint>

namespace zv {

class TAddinReferences {
 public:
  TAddinReferences() = default;
  TAddinReferences(const TAddinReferences&) = delete;
  TAddinReferences& operator=(const TAddinReferences&) = delete;
  ~TAddinReferences();

  // Merges Refs in order and answers their shared records (NewlyAddedRefs). A
  // known UID keeps its first-seen values; every answered record gains a user.
  TFmtReferences& Add(const TReferences& Refs);
  // Releases one user of each shared record of Refs (found by UID), the last
  // first; a record without other users leaves the set and those after it
  // move up. Records the set does not hold are passed over.
  void Delete(const TFmtReferences& Refs);
  // Empties the set; the records go whatever their users.
  void Clear();
  // True and the shared record's position when its UID is known.
  bool FindItem(const TReference& Reference, int32_t& Index) const;
  // Takes Group out of every shared record's group list.
  void RemoveGroupFromRefs(const TFmtRefGroup& Group);
  TFmtReference* GetItems(int32_t Index) const { return FReferences.Items(Index); }
  int32_t GetCount() const { return FReferences.Count(); }
  // Every shared record back to the set's own reference alone.
  void ClearReferencesRefCounts();

  TFmtReferences& References() { return FReferences; }
  // The shared records the last Add answered, in its order.
  TFmtReferences& NewlyAddedRefs() { return FNewlyAddedRefs; }

 private:
  TFmtReference* Find(const TGUID& UID) const;

  THashMapGUID FHashes{1021};
  TFmtReferences FNewlyAddedRefs{false, false};
  TFmtReferences FReferences{true, true};
};

}  // namespace zv
