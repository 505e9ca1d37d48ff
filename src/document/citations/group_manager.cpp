/*
 * Builds, mirrors, sorts and frees the reference groups of a document. A new group is filled with
 * references, appended to the owning list, linked to its citation and then compared with groups
 * that share its references. Mirror detection depends on Index and on the lowest groups remembered
 * in FLowest, so the operations here that remove groups or renumber them clear that cache first.
 */
#include "document/citations/group_manager.h"

#include "document/citations/addin_references.h"
#include "document/citations/citation.h"
#include "document/citations/group_sorter.h"
#include "model/style/style_config_file.h"

#include <algorithm>
#include <utility>

namespace zv {

namespace {

// A copy of the pointers lets InsertCitation keep looping while each DoAddRefsAndGroup call works
// on the shared references.
std::vector<TFmtReference*> RefList(const TFmtReferences& Refs) {
  std::vector<TFmtReference*> List;
  List.reserve(static_cast<size_t>(Refs.Count()));
  for (int32_t I = 0; I < Refs.Count(); ++I) List.push_back(Refs.Items(I));
  return List;
}

// The groups that repeat Group (they share its references) stand alone.
void UnmirrorFrom(const TFmtRefGroup& Group) {
  // A mirror sharing two references with Group is met twice; by the second visit its MirrorMain is
  // already null, so nothing happens.
  for (int32_t I = 0; I < Group.References().Count(); ++I)
    for (TFmtRefGroup* Other : Group.References().Items(I)->Groups())
      if (Other->MirrorMain == &Group) {
        Other->IsMirror = false;
        Other->MirrorMain = nullptr;
      }
}

}  // namespace

void TGroupManager::InsertCitation(TCitation& Citation) {
  const std::vector<TFmtReference*> Refs = RefList(FEnv.GetAddinRefs().NewlyAddedRefs());
  if (Citation.HandleGroups()) {
    DoAddRefsAndGroup(std::make_unique<TFmtRefGroup>(), Citation, Refs);
    return;
  }
  for (TFmtReference* R : Refs) DoAddRefsAndGroup(std::make_unique<TFmtRefGroup>(), Citation, {R});
}

void TGroupManager::AddRefsAndGroup(std::unique_ptr<TFmtRefGroup> Group, TCitation& Citation,
                                    const TFmtReferences& Refs) {
  DoAddRefsAndGroup(std::move(Group), Citation, RefList(Refs));
}

void TGroupManager::AddRefsAndGroup(std::unique_ptr<TFmtRefGroup> Group, TCitation& Citation, TFmtReference& Ref) {
  DoAddRefsAndGroup(std::move(Group), Citation, {&Ref});
}

void TGroupManager::DoAddRefsAndGroup(std::unique_ptr<TFmtRefGroup> Group, TCitation& Citation,
                                      const std::vector<TFmtReference*>& Refs) {
  Group->Citation = &Citation;
  Group->PageNumber = Citation.Field().FPageNumber;
  // Held collects references the citation already has and those repeated within Refs. If the
  // citation holds B and Refs is A, A, B, the group gets A once and Held gets A and B.
  TFmtReferences Held(false, false);
  for (TFmtReference* R : Refs) {
    if (Citation.HasReference(*R) || Group->References().IndexOf(R) >= 0) {
      Held.AddItem(R);
      continue;
    }
    Group->References().AddItem(R);
    R->Groups().push_back(Group.get());
  }
  FEnv.GetAddinRefs().Delete(Held);
  TFmtRefGroup* Added = AddGroup(Citation, std::move(Group));
  // Mirror handling compares Index values, so it has to wait until AddGroup has numbered the
  // group.
  if (Added != nullptr && Citation.HandleMirrorGroups()) HandleMirrorGroup(*Added, GenFootnotes(FEnv.GetStyle()));
}

TFmtRefGroup* TGroupManager::AddGroup(TCitation& Citation, std::unique_ptr<TFmtRefGroup> Group) {
  // DoAddRefsAndGroup entered an empty group in no reference's list, so freeing it on return
  // leaves no pointer to it there.
  if (Group->References().Count() == 0) return nullptr;
  Group->Index = FGroups.Count();
  TFmtRefGroup& Added = FGroups.Add(std::move(Group));
  Citation.Groups().Add(Added);
  return &Added;
}

// AGroup repeats the earliest group, by index, that cites all of its
// references; without one, the groups citing exactly its references repeat it.
void TGroupManager::HandleMirrorGroup(TFmtRefGroup& AGroup, bool IsJudgeCurrentPage) {
  if (AGroup.References().Count() == 0) return;
  // The group of lowest Index that holds the first reference is the one to
  // repeat when it holds them all: no group holding them has a lower Index.
  TFmtRefGroup* Lowest = LowestGroupOf(*AGroup.References().Items(0));
  // Shortcut past the full search: if group 0 cites A and B and new group 3 cites A, the lowest
  // group of A is 0 and group 3 mirrors it. When page matters and the lowest group is on another
  // page, a later group may still qualify, so the search below runs.
  if (Lowest != nullptr && Lowest != &AGroup && Lowest->Index < AGroup.Index &&
      (!IsJudgeCurrentPage || Lowest->PageNumber == AGroup.PageNumber) && AGroup.ReferencesIn(*Lowest)) {
    AGroup.IsMirror = true;
    AGroup.MirrorMain = Lowest;
    return;
  }
  std::vector<TFmtRefGroup*> MGroups = AGroup.GetGroupsOfRefs();
  if (MGroups.size() < 2) return;
  int32_t MinIdx = AGroup.Index;
  TFmtRefGroup* BGroup = nullptr;
  // Walking backwards keeps erase from shifting entries still to be visited. For an AGroup of
  // index 5 and entries 7, 2, 4, the loop meets 4, then 2, and ends with 2 as BGroup; 7 stays in
  // the list but is never chosen.
  for (size_t I = MGroups.size(); I-- > 0;) {
    TFmtRefGroup* Entry = MGroups[I];
    if ((IsJudgeCurrentPage && Entry->PageNumber != AGroup.PageNumber) || Entry == &AGroup) {
      MGroups.erase(MGroups.begin() + static_cast<ptrdiff_t>(I));
    } else if (Entry->Index < MinIdx) {
      BGroup = Entry;
      MinIdx = Entry->Index;
    }
  }
  if (BGroup != nullptr) {
    AGroup.IsMirror = true;
    AGroup.MirrorMain = BGroup;
    return;
  }
  // No earlier group was found, so later ones become the mirrors. The entries cite all of AGroup's
  // references, hence an equal count means the same set.
  for (TFmtRefGroup* Entry : MGroups)
    if (Entry->References().Count() == AGroup.References().Count()) {
      Entry->IsMirror = true;
      Entry->MirrorMain = &AGroup;
    }
}

TFmtRefGroup* TGroupManager::LowestGroupOf(const TFmtReference& Ref) {
  const std::vector<TFmtRefGroup*>& Groups = Ref.Groups();
  TLowestGroup& Lowest = FLowest[&Ref];
  // A list shorter than Seen shows that groups have left, so the scan restarts. A removal followed
  // by an addition would keep the size and go unnoticed here, which is why DeleteCitationGroups
  // clears the cache itself.
  if (Lowest.Seen > Groups.size()) Lowest = TLowestGroup();
  for (; Lowest.Seen < Groups.size(); ++Lowest.Seen) {
    TFmtRefGroup* Group = Groups[Lowest.Seen];
    if (Lowest.Group == nullptr || Group->Index <= Lowest.Group->Index) Lowest.Group = Group;
  }
  return Lowest.Group;
}

void TGroupManager::DeleteCitationGroups(TCitation& Citation) {
  ForgetLowestGroups();
  TAddinReferences& Shared = FEnv.GetAddinRefs();
  TFmtRefGroups& Groups = Citation.Groups();
  while (Groups.Count() > 0) {
    TFmtRefGroup& Group = Groups.Items(0);
    // This drops only the citation's pointer. The group must live until the last step of the loop,
    // because the steps between still read its references.
    Groups.Delete(0);
    UnmirrorFrom(Group);
    Shared.RemoveGroupFromRefs(Group);
    Shared.Delete(Group.References());
    FGroups.Delete(&Group);
  }
}

void TGroupManager::AddNewGroups(TFmtRefGroups& Groups) {
  ForgetLowestGroups();
  const int32_t InsPoint = FGroups.Count();
  // InsPoint stays fixed, so going from last to first preserves the order: with 5 groups present
  // and X, Y new, Y enters at 5, then X at 5 pushes Y to 6.
  for (int32_t I = Groups.Count() - 1; I >= 0; --I) {
    TFmtRefGroup& Group = Groups.Items(I);
    if (Group.Index >= 0) continue;
    // Owned frees an empty group at the end of the pass, after Groups has dropped its pointer;
    // otherwise FGroups takes it over.
    std::unique_ptr<TFmtRefGroup> Owned(&Group);
    if (Group.References().Count() == 0)
      Groups.Delete(I);
    else
      FGroups.Insert(std::move(Owned), InsPoint);
  }
  for (int32_t I = InsPoint; I < FGroups.Count(); ++I) FGroups.Items(I).Index = I;
}

void TGroupManager::Sort() {
  ForgetLowestGroups();
  TStyleConfigFile* Style = FEnv.GetStyle();
  if (Style == nullptr) return;
  TKVStyleFormat& Format = Style->GetDefaultLayer().GetCurrent();
  const TSCSortType SortType = Format.GetGenFootnotes() ? scstByAppearance : Format.Bibliography.GetSortType();
  // The sort order is passed even when sorting by appearance, since a null one would make the
  // comparer treat all groups as equal.
  if (SortType != scstDontSort) SortGroups(FGroups, SortType, &Format.Bibliography.SortOrder);
}

void TGroupManager::Clear() {
  ForgetLowestGroups();
  FGroups.Clear();
}

}  // namespace zv
