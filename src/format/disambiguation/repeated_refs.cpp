/*
 * Finds the reference cited just before a given one and uses it for two tests: whether both are
 * the same record, and which leading template fields repeat its values. Both tests go through
 * GetPreviousRef, which looks inside the group, then at the group before, then at the citation
 * before. HandleIbidRef leaves its result in the Status of the fields, so they must be evaluated
 * for the current reference first.
 */
#include "format/disambiguation/repeated_refs.h"

namespace zv {

namespace {

TFmtReference* CurrentRef(const TFmtRefGroups& Groups, int32_t IdxGrp, int32_t IdxRef) {
  return Groups.Items(IdxGrp).References().Items(IdxRef);
}

// The last reference of the citation before, when its first and last groups hold any.
TFmtReference* LastOfPreviousCitation(const TFmtRefGroups* GroupsPrev) {
  if (GroupsPrev == nullptr || GroupsPrev->Count() == 0) return nullptr;
  const TFmtReferences& First = GroupsPrev->Items(0).References();
  const TFmtReferences& Last = GroupsPrev->Items(GroupsPrev->Count() - 1).References();
  if (First.Count() == 0 || Last.Count() == 0) return nullptr;
  return Last.Items(Last.Count() - 1);
}

}  // namespace

TFmtReference* GetPreviousRef(const TFmtRefGroups& GroupsCurr, const TFmtRefGroups* GroupsPrev, int32_t IdxGrp,
                              int32_t IdxRef) {
  const TFmtReferences& Refs = GroupsCurr.Items(IdxGrp).References();
  Refs.Items(IdxRef);  // a position outside the group raises here
  if (Refs.Count() > 1) return IdxRef > 0 ? Refs.Items(IdxRef - 1) : nullptr;
  if (IdxGrp == 0) return LastOfPreviousCitation(GroupsPrev);
  const TFmtReferences& Before = GroupsCurr.Items(IdxGrp - 1).References();
  return Before.Count() > 0 ? Before.Items(0) : nullptr;
}

bool HandleIbidRef(const TFmtRefGroups& GroupsCurr, const TFmtRefGroups* GroupsPrev, int32_t IdxGrp, int32_t IdxRef,
                   TKVStyleTemplateFields& AFields) {
  TFmtReference& Ref = *CurrentRef(GroupsCurr, IdxGrp, IdxRef);
  TFmtReference* Prev = GetPreviousRef(GroupsCurr, GroupsPrev, IdxGrp, IdxRef);
  if (Prev == nullptr) return false;
  // Text items never move LastSame, so they are skipped only when a later field repeats. For text,
  // author, text, year with only the author repeated, LastSame ends at 1: items 0 and 1 are
  // skipped, while the text before the year stays.
  int LastSame = -1;
  for (int I = 0; I < AFields.Count(); ++I) {
    const TKVStyleTemplateField& Item = *AFields.GetItem(I);
    if (Item.Status == scfsSkip || Item.FieldType != scftField) continue;
    if (Ref.GetValues(Item.Text) != Prev->GetValues(Item.Text)) break;
    LastSame = I;
  }
  for (int I = 0; I <= LastSame; ++I) AFields.GetItem(I)->Status = scfsSkip;
  return LastSame >= 0;
}

bool IsRefConsecutive(const TFmtRefGroups& GroupsCurr, const TFmtRefGroups* GroupsPrev, int32_t IdxGrp,
                      int32_t IdxRef) {
  const TFmtReference* Prev = GetPreviousRef(GroupsCurr, GroupsPrev, IdxGrp, IdxRef);
  return Prev != nullptr && Prev->ID() == CurrentRef(GroupsCurr, IdxGrp, IdxRef)->ID();
}

}  // namespace zv
