/*
 * Keeps lists of citation groups, compares groups by the references they share, and reads and
 * writes the lists as XML. Two ownership questions run through it: a list frees its groups only
 * when it owns them, and no group frees its references. References that no other list holds must
 * therefore be released through FreeReferences while the groups still list them; Clear and Delete
 * drop the groups alone. Loading follows the same rule when it undoes a failed read.
 */
#include "format/refs/fmt_ref_group.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "core/xml/xml_chars.h"

#include <algorithm>
#include <unordered_set>

namespace zv {

namespace {

// For references no list owns: released, and the group's list emptied first.
void FreeGroupReferences(TFmtRefGroup& Group) {
  // A copy, because the next call empties the list these pointers come from.
  const std::vector<TCategorizedItem*> References = Group.References().List();
  Group.ClearReferences();
  for (TCategorizedItem* Reference : References) Reference->Free();
}

// Empty text writes no element, and LoadGroups leaves the field empty when the element is absent,
// so both sides agree.
void AddText(TXmlNode Parent, WStringView Name, const WString& Text) {
  if (!Text.empty()) Parent.NodeNewUnicode(Name).SetValueAsUnicode(DropXmlControlChars(Text));
}

}  // namespace

std::vector<TFmtRefGroup*> TFmtRefGroup::GetGroupsOfRefs() const {
  std::vector<TFmtRefGroup*> Result;
  if (FReferences.Count() == 0) return Result;
  // Starts from the first reference's groups and strikes out those each further reference lacks:
  // A, B, C against C, A leaves A, C. It stops early once nothing is left.
  Result = FReferences.Items(0)->Groups();
  for (int32_t I = 1; I < FReferences.Count() && !Result.empty(); ++I) {
    const std::vector<TFmtRefGroup*>& Groups = FReferences.Items(I)->Groups();
    const std::unordered_set<const TFmtRefGroup*> In(Groups.begin(), Groups.end());
    std::erase_if(Result, [&](const TFmtRefGroup* Group) { return In.count(Group) == 0; });
  }
  return Result;
}

// Group's list is read once into a set, not searched per reference.
bool TFmtRefGroup::ReferencesIn(const TFmtRefGroup& Group) const {
  const std::vector<TCategorizedItem*>& Mine = FReferences.List();
  if (&Group == this || Mine.empty()) return true;
  const std::vector<TCategorizedItem*>& Theirs = Group.FReferences.List();
  // A single reference needs one scan, so no set is built for it.
  if (Mine.size() == 1) return std::find(Theirs.begin(), Theirs.end(), Mine.front()) != Theirs.end();
  const std::unordered_set<const TCategorizedItem*> Held(Theirs.begin(), Theirs.end());
  return std::all_of(Mine.begin(), Mine.end(), [&](const TCategorizedItem* R) { return Held.count(R) != 0; });
}

TFmtRefGroups::~TFmtRefGroups() { Clear(); }

// Limit is exclusive. The Insert methods pass Count() + 1, so an Index equal to Count() appends.
void TFmtRefGroups::CheckIndex(int32_t Index, int32_t Limit) const {
  if (Index < 0 || Index >= Limit) throw EKV(u"List index out of bounds (" + IntToStr(Index) + u")");
}

void TFmtRefGroups::Release(TFmtRefGroup* AGroup) const {
  if (!FOwned) return;
  const std::unique_ptr<TFmtRefGroup> Freed(AGroup);
}

int32_t TFmtRefGroups::RefCount() const {
  int32_t N = 0;
  for (const TFmtRefGroup* Group : FList) N += Group->References().Count();
  return N;
}

TFmtRefGroup& TFmtRefGroups::Items(int32_t Index) const {
  CheckIndex(Index, Count());
  return *FList[Index];
}

int32_t TFmtRefGroups::IndexOf(const TFmtRefGroup* AItem) const {
  const auto It = std::find(FList.begin(), FList.end(), AItem);
  return It == FList.end() ? -1 : static_cast<int32_t>(It - FList.begin());
}

TFmtRefGroup& TFmtRefGroups::Insert(std::unique_ptr<TFmtRefGroup> AItem, int32_t Index) {
  KV_ASSERT(FOwned && AItem);
  CheckIndex(Index, Count() + 1);
  // AItem gives up the group only after the list holds it; if the insertion throws, the group is
  // still freed and the list has not taken it.
  FList.insert(FList.begin() + Index, AItem.get());
  return *AItem.release();
}

TFmtRefGroup& TFmtRefGroups::Insert(TFmtRefGroup& AItem, int32_t Index) {
  KV_ASSERT(!FOwned);
  CheckIndex(Index, Count() + 1);
  FList.insert(FList.begin() + Index, &AItem);
  return AItem;
}

void TFmtRefGroups::Delete(int32_t Index) {
  CheckIndex(Index, Count());
  TFmtRefGroup* Group = FList[Index];
  FList.erase(FList.begin() + Index);
  Release(Group);
}

void TFmtRefGroups::Delete(const TFmtRefGroup* AGroup) {
  const int32_t Index = IndexOf(AGroup);
  if (Index >= 0) Delete(Index);
}

void TFmtRefGroups::Clear() {
  std::vector<TFmtRefGroup*> Gone;
  Gone.swap(FList);
  // FList is already empty here, so it never holds a pointer to a freed group.
  for (TFmtRefGroup* Group : Gone) Release(Group);
}

void TFmtRefGroups::ClearReferences() {
  for (TFmtRefGroup* Group : FList) Group->ClearReferences();
}

// The groups stay in the list, empty. A reference listed in two groups is released twice, once for
// each.
void TFmtRefGroups::FreeReferences() {
  for (TFmtRefGroup* Group : FList) FreeGroupReferences(*Group);
}

TFmtReference* TFmtRefGroups::FindReference(const TGUID& UID) const {
  for (const TFmtRefGroup* Group : FList)
    if (TCategorizedItem* Found = Group->References().FindByUID(UID)) return dynamic_cast<TFmtReference*>(Found);
  return nullptr;
}

void TFmtRefGroups::ApplySortResults(const TM3Array& Results) {
  std::vector<TFmtRefGroup*> Sorted;
  Sorted.reserve(static_cast<size_t>(Results.Count()));
  for (int32_t I = 0; I < Results.Count(); ++I) Sorted.push_back(static_cast<TFmtRefGroup*>(Results.Get(I)));
  if (FOwned) {
    // a group missing or repeated would be lost or freed twice
    KV_ASSERT(Sorted.size() == FList.size());
    std::unordered_set<const TFmtRefGroup*> Mine(FList.begin(), FList.end());
    // Erasing answers 0 for a foreign group and for a repeated one. With the sizes equal, passing
    // every check proves a permutation: A, B sorted as A, A fails at the second A. Index is
    // written only after this loop, so a failure changes nothing.
    for (const TFmtRefGroup* Group : Sorted) KV_ASSERT(Mine.erase(Group) == 1);
    for (size_t I = 0; I < Sorted.size(); ++I) Sorted[I]->Index = static_cast<int32_t>(I);
  }
  FList.swap(Sorted);
}

void TFmtRefGroups::LoadGroups(TXmlNode ANode, const TFmtRefGroupLoadEvent& OnGroup) {
  for (TXmlNode Child = ANode.FirstChild(); Child; Child = Child.NextSibling()) {
    // Text and comments between elements are skipped; the element's name is not checked.
    if (!Child.IsElement()) continue;
    auto Group = std::make_unique<TFmtRefGroup>();
    if (const TXmlNode Prefix = Child.NodeByNameUnicode(u"Prefix")) Group->Prefix = Prefix.GetValueAsUnicode();
    if (const TXmlNode Suffix = Child.NodeByNameUnicode(u"Suffix")) Group->Suffix = Suffix.GetValueAsUnicode();
    if (OnGroup) {
      OnGroup(Group, Child);
      continue;
    }
    try {
      Group->References().LoadFromXML(Child.NodeByNameUnicode(u"References"));
      // read records get their IDs after they were added
      Group->References().Rehash();
    } catch (...) {
      // The group's destructor would leave the references read so far unreleased, so they are
      // freed before the error travels on.
      FreeGroupReferences(*Group);
      throw;
    }
    Add(std::move(Group));
  }
}

void TFmtRefGroups::LoadXML(TXmlNode ANode, const TFmtRefGroupLoadEvent& OnGroup) {
  // The list itself is not touched on this path, so a list that does not own its groups may load
  // too. Groups the callback kept before a failure are not taken back.
  if (OnGroup) {
    LoadGroups(ANode, OnGroup);
    return;
  }
  KV_ASSERT(FOwned);
  const int32_t Before = Count();
  try {
    LoadGroups(ANode, nullptr);
  } catch (...) {
    // Removes the appended groups from the end. With 3 groups before and an error in the third
    // child, indexes 4 and 3 go; LoadGroups has already cleaned up the failing group itself.
    while (Count() > Before) {
      FreeGroupReferences(Items(Count() - 1));
      Delete(Count() - 1);
    }
    throw;
  }
}

void TFmtRefGroups::SaveXML(TXmlNode ANode, const TFmtRefGroupSaveEvent& OnGroup) const {
  for (TFmtRefGroup* Group : FList) {
    // A group without references is left out along with its prefix and suffix, so a reload can
    // yield fewer groups.
    if (Group->References().Count() == 0) continue;
    TXmlNode Node = ANode.NodeNewUnicode(u"Group");
    AddText(Node, u"Prefix", Group->Prefix);
    AddText(Node, u"Suffix", Group->Suffix);
    if (OnGroup)
      OnGroup(*Group, Node);
    else
      Group->References().SaveToXML(Node.NodeNewUnicode(u"References"));
  }
}

}  // namespace zv
