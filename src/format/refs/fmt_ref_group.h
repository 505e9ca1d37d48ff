#pragma once
// Citation groups: TFmtRefGroup, the ordered references of one citation with
// its prefix, suffix and numbering, and TFmtRefGroups, an ordered list of
// groups with its XML form ("Group" elements with "Prefix", "Suffix" and
// "References").

#include "core/containers/m3_array.h"
#include "core/runtime/guid.h"
#include "core/runtime/wstring.h"
#include "core/xml/xml_document.h"
#include "format/refs/fmt_reference.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zv {

// The document layer's citation a group belongs to; this layer only carries it.
class TCitation;

// Owns its two lists, not the references in them.
class TFmtRefGroup {
 public:
  TFmtRefGroup() = default;
  TFmtRefGroup(const TFmtRefGroup&) = delete;
  TFmtRefGroup& operator=(const TFmtRefGroup&) = delete;

  // Not owning, indexed by ID.
  TFmtReferences& References() { return FReferences; }
  const TFmtReferences& References() const { return FReferences; }
  // Empties the list; the references stay.
  void ClearReferences() { FReferences.Clear(); }
  // The groups that every reference of this one belongs to (by the references'
  // group lists), in the first reference's order; linear in those lists.
  std::vector<TFmtRefGroup*> GetGroupsOfRefs() const;
  // Every reference of this group is one of Group's (by Group's references).
  bool ReferencesIn(const TFmtRefGroup& Group) const;

  int32_t BibNum = 0;
  TCitation* Citation = nullptr;
  // Position in the sorted group list.
  int32_t Index = -1;
  bool IsMirror = false;
  // The group this one repeats.
  TFmtRefGroup* MirrorMain = nullptr;
  int32_t PageNumber = 0;
  WString Prefix;
  WString Suffix;

 private:
  TFmtReferences FReferences{false, true};
};

// Writes the references of a group into its "Group" element.
using TFmtRefGroupSaveEvent = std::function<void(TFmtRefGroup& Group, TXmlNode Node)>;
// Reads the rest of a "Group" element into a new group (prefix and suffix are
// read) and keeps the group by moving it out; a group left in place is freed.
using TFmtRefGroupLoadEvent = std::function<void(std::unique_ptr<TFmtRefGroup>& Group, TXmlNode Node)>;

class TFmtRefGroups {
 public:
  // An owning list frees its groups when they leave it and when it is freed.
  explicit TFmtRefGroups(bool AOwned) : FOwned(AOwned) {}
  ~TFmtRefGroups();
  TFmtRefGroups(const TFmtRefGroups&) = delete;
  TFmtRefGroups& operator=(const TFmtRefGroups&) = delete;

  bool Owned() const { return FOwned; }
  int32_t Count() const { return static_cast<int32_t>(FList.size()); }
  // The references of all groups together.
  int32_t RefCount() const;
  // Raises "List index out of bounds" outside the list.
  TFmtRefGroup& Items(int32_t Index) const;
  int32_t IndexOf(const TFmtRefGroup* AItem) const;

  // An owning list takes groups over, any other list points at them; giving
  // one the other kind raises "Assertion failure".
  TFmtRefGroup& Add(std::unique_ptr<TFmtRefGroup> AItem) { return Insert(std::move(AItem), Count()); }
  TFmtRefGroup& Add(TFmtRefGroup& AItem) { return Insert(AItem, Count()); }
  TFmtRefGroup& Insert(std::unique_ptr<TFmtRefGroup> AItem, int32_t Index);
  TFmtRefGroup& Insert(TFmtRefGroup& AItem, int32_t Index);
  void Delete(int32_t Index);
  // Nothing for a group not in the list.
  void Delete(const TFmtRefGroup* AGroup);
  void Clear();

  void ClearReferences();
  // Releases one reference of each reference of each group and empties the
  // groups: the references LoadXML made without a callback belong to no list.
  void FreeReferences();
  // The first reference of that UID, the groups searched in order; nullptr when none.
  TFmtReference* FindReference(const TGUID& UID) const;
  // Results holds the groups in their new order. An owning list takes that
  // order and numbers the groups' Index from 0; Results must hold exactly its
  // groups, else "Assertion failure" and nothing changes. Any other list
  // becomes the groups of Results, their Index untouched.
  void ApplySortResults(const TM3Array& Results);

  // One group per child element of ANode, in order. Without OnGroup the
  // groups are appended to this list, which must own them, with new
  // references read from their "References" element (none without one); an
  // item that cannot be read raises EReferencesPayload and leaves the list as
  // it was. With OnGroup the callback decides where a group goes.
  void LoadXML(TXmlNode ANode, const TFmtRefGroupLoadEvent& OnGroup = nullptr);
  // A "Group" child of ANode per group with references: "Prefix" and "Suffix"
  // when set, then the references, written by OnGroup or as a "References" element.
  void SaveXML(TXmlNode ANode, const TFmtRefGroupSaveEvent& OnGroup = nullptr) const;

 private:
  void CheckIndex(int32_t Index, int32_t Limit) const;
  void Release(TFmtRefGroup* AGroup) const;
  void LoadGroups(TXmlNode ANode, const TFmtRefGroupLoadEvent& OnGroup);

  std::vector<TFmtRefGroup*> FList;
  bool FOwned;
};

}  // namespace zv
