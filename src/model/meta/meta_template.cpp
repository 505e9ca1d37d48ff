/*
 * Keeps templates and their fields in two nested lists, each owning its elements and indexing them
 * by name with plain pointers. An index setter moves the element at once or, during an update,
 * only records the number until the list is sorted at the end of the update. SynchronizeFields
 * takes types and flag limits from the field definitions. IsNeedSaveToUser compares an element,
 * through SameTo, with its system counterpart from the metadata manager to tell whether it must go
 * to the user file.
 */
#include "model/meta/meta_template.h"

#include "core/runtime/text.h"
#include "model/meta/meta_data_mgr.h"
#include "model/meta/meta_field_def.h"
#include "model/meta/meta_placeholders.h"

#include <unordered_map>

namespace zv {

void TMetaFieldTmpl::Assign(const TMetaField& Source) {
  TMetaField::Assign(Source);
  // A source that is a field definition has no group, index or title, so only the base part is
  // copied then. The owner stays as it is in both cases.
  if (const auto* From = dynamic_cast<const TMetaFieldTmpl*>(&Source)) {
    FGroup = From->FGroup;
    FIndex = From->FIndex;
    FTitle = From->FTitle;
  }
}

int32_t TMetaFieldTmpl::Index() const { return FOwner ? FOwner->IndexOfField(this) : -1; }

void TMetaFieldTmpl::SetIndex(int32_t Value) {
  if (!FOwner || Value == Index()) return;
  // While the update lasts the list keeps its order, so setting one index does not shift the
  // positions of the other fields; EndUpdateFieldIndex sorts afterwards.
  if (FOwner->FUpdatingFieldIndex)
    FIndex = Value;
  else
    FOwner->Move(Index(), Value);
}

void TMetaFieldTmpl::SetName(const WString& AName) {
  if (AName == FName) return;
  // Unregister looks the field up by its current name, so it must run before FName changes.
  if (FOwner && !FName.empty()) FOwner->Unregister(*this);
  FName = AName;
  if (FOwner) FOwner->FNameHashes.Add(FName, this);
}

bool TMetaFieldTmpl::IsDefaultTmpl() const { return FOwner && FOwner->IsDefaultTmpl(); }

bool TMetaFieldTmpl::SameTo(const TMetaFieldTmpl& AField) const {
  if (Index() != AField.Index() || FFieldType != AField.FFieldType || FName != AField.FName ||
      FGroup != AField.FGroup)
    return false;
  // Title and visibility count only when neither field belongs to a default template.
  if (IsDefaultTmpl() || AField.IsDefaultTmpl()) return true;
  return FTitle == AField.FTitle && Visible() == AField.Visible();
}

// A non-user field without a system counterpart is compared with the placeholder, whose empty name
// differs from its own, so it is saved.
bool TMetaFieldTmpl::IsNeedSaveToUser() const { return IsUserField() || !SameTo(FindSysFieldTmpl(*this)); }

int32_t TMetaTemplate::Index() const { return FOwner ? FOwner->IndexOfTemplate(this) : -1; }

void TMetaTemplate::SetIndex(int32_t Value) {
  if (!FOwner || Value == Index()) return;
  if (FOwner->FUpdatingTemplateIndex)
    FIndex = Value;
  else
    FOwner->Move(Index(), Value);
}

TKVCateItemType TMetaTemplate::GetItemType() const {
  KV_ASSERT(FOwner != nullptr);
  return FOwner->ItemType();
}

void TMetaTemplate::SetName(const WString& AName) {
  if (AName == FName) return;
  if (FOwner && !FName.empty()) FOwner->Unregister(*this);
  FName = AName;
  if (FOwner) FOwner->FNameHashes.Add(FName, this);
}

// One underscore is enough here, while a field needs two: "_ab" is a user template but not a user
// field.
bool TMetaTemplate::IsUserTemplate() const { return FName.size() < 2 || FName[0] == u'_'; }

TMetaFieldTmpl& TMetaTemplate::Add(const WString& AName) { return Insert(AName, Count()); }

TMetaFieldTmpl& TMetaTemplate::Insert(const WString& AName, int32_t Index) {
  TMetaFieldTmpl& Field = FList.Insert(Index, std::make_unique<TMetaFieldTmpl>(this, AName));
  // Unlike in TMetaFieldDefs, a field inserted with an empty name stays out of the index and is
  // reached by position or title.
  if (!AName.empty()) FNameHashes.Add(AName, &Field);
  return Field;
}

void TMetaTemplate::Delete(int32_t AIndex) {
  Unregister(FList[AIndex]);
  FList.Delete(AIndex);
}

void TMetaTemplate::Clear() {
  FNameHashes.Clear();
  FList.Clear();
}

TMetaFieldTmpl* TMetaTemplate::Find(WStringView AFieldName) const {
  void* Data = nullptr;
  FNameHashes.Find(AFieldName, Data);
  return static_cast<TMetaFieldTmpl*>(Data);
}

// A shadowed field is not in the index; removing its name would lose the
// entry of the field that shadows it.
void TMetaTemplate::Unregister(const TMetaFieldTmpl& Field) {
  if (Find(Field.Name()) == &Field) FNameHashes.Delete(Field.Name());
}

int32_t TMetaTemplate::IndexOf(WStringView AFieldName) const {
  const TMetaFieldTmpl* Field = Find(AFieldName);
  return Field ? FList.IndexOf(Field) : -1;
}

// Uses WideSameText while GetFieldByTitle compares exactly, so a title differing only in case can
// be found here and not there. The first match wins in both.
int32_t TMetaTemplate::IndexOfTitle(WStringView ATitle) const {
  for (int32_t I = 0; I < Count(); ++I)
    if (WideSameText(FList[I].Title(), ATitle)) return I;
  return -1;
}

const TMetaFieldTmpl& TMetaTemplate::GetFields(WStringView AFieldName) const {
  const TMetaFieldTmpl* Field = Find(AFieldName);
  return Field ? *Field : NullMetaFieldTmpl();
}

const TMetaFieldTmpl& TMetaTemplate::GetFieldByTitle(WStringView ATitle) const {
  for (int32_t I = 0; I < Count(); ++I)
    if (FList[I].Title() == ATitle) return FList[I];
  return NullMetaFieldTmpl();
}

void TMetaTemplate::EndUpdateFieldIndex() {
  FUpdatingFieldIndex = false;
  SortFields();
}

void TMetaTemplate::SortFields() {
  // Groups are numbered by first appearance in the present order, ignoring case: the groups A, B,
  // a get 0, 1, 0, so sorting brings the first and third fields together. The numbering must be
  // finished before the sort, which reads it.
  std::unordered_map<WString, int32_t> Groups;
  for (int32_t I = 0; I < Count(); ++I) {
    TMetaFieldTmpl& Field = FList[I];
    const auto [It, Added] = Groups.try_emplace(WideCaseFold(Field.FGroup), static_cast<int32_t>(Groups.size()));
    Field.FGroupIdx = It->second;
  }
  FList.MergeSort(SortFunc_ByFieldIndex);
}

void TMetaTemplate::SynchronizeFields(const TMetaFieldDefs& AFields) {
  for (int32_t I = 0; I < Count(); ++I) {
    TMetaFieldTmpl& Field = FList[I];
    const TMetaFieldDef& Def = AFields.GetFields(Field.Name());
    Field.FFieldType = Def.FieldType();
    // A definition can take flags away but not add them: visible and editable against visible and
    // viewable leaves visible. A field without a definition meets the placeholder, so it becomes a
    // string and keeps its flags.
    Field.FFlags = TFieldFlags::FromBits(Field.FFlags.Bits() & Def.Flags().Bits());
  }
}

bool TMetaTemplate::SameTo(const TMetaTemplate& ATemplate) const {
  if (Count() != ATemplate.Count()) return false;
  // A default template on either side skips the comparison of the templates' own data, but the
  // fields must still agree in number and content.
  if (!FIsDefaultTmpl && !ATemplate.FIsDefaultTmpl &&
      (Index() != ATemplate.Index() || FImageIndex != ATemplate.FImageIndex || FName != ATemplate.FName ||
       FTitle != ATemplate.FTitle || FVisible != ATemplate.FVisible))
    return false;
  for (int32_t I = 0; I < Count(); ++I)
    if (!FList[I].SameTo(ATemplate.FList[I])) return false;
  return true;
}

bool TMetaTemplate::IsNeedSaveToUser() const { return !FOwner || !SameTo(FindSysTemplate(*this)); }

void TMetaTemplate::Assign(const TMetaTemplate& Source) {
  if (&Source == this) return;
  Clear();
  // FName is left alone, as changing it here would bypass the owner's name index;
  // TMetaTemplates::Assign passes the name to Add instead.
  FImageIndex = Source.FImageIndex;
  FTitle = Source.FTitle;
  FVisible = Source.FVisible;
  for (int32_t I = 0; I < Source.Count(); ++I) {
    const TMetaFieldTmpl& From = Source.FList[I];
    Add(From.Name()).Assign(From);
  }
}

TMetaTemplate& TMetaTemplates::Add(const WString& AName) { return Insert(AName, Count()); }

TMetaTemplate& TMetaTemplates::Insert(const WString& AName, int32_t Index) {
  TMetaTemplate& Template = FList.Insert(Index, std::make_unique<TMetaTemplate>(this, AName));
  if (!AName.empty()) FNameHashes.Add(AName, &Template);
  return Template;
}

void TMetaTemplates::Delete(int32_t AIndex) {
  Unregister(FList[AIndex]);
  FList.Delete(AIndex);
}

void TMetaTemplates::Clear() {
  FNameHashes.Clear();
  FList.Clear();
}

TMetaTemplate* TMetaTemplates::Find(WStringView AName) const {
  if (AName.empty()) return nullptr;
  void* Data = nullptr;
  FNameHashes.Find(AName, Data);
  return static_cast<TMetaTemplate*>(Data);
}

void TMetaTemplates::Unregister(const TMetaTemplate& Template) {
  // A template shadowed by another of the same name must not remove that one's entry.
  if (Find(Template.Name()) == &Template) FNameHashes.Delete(Template.Name());
}

int32_t TMetaTemplates::IndexOf(WStringView AName) const {
  const TMetaTemplate* Template = Find(AName);
  return Template ? FList.IndexOf(Template) : -1;
}

const TMetaTemplate& TMetaTemplates::GetTemplates(WStringView Name) const {
  if (const TMetaTemplate* Template = Find(Name)) return *Template;
  // An unknown name gives the first template, or the placeholder when the list is empty;
  // GetTemplatesExplicit has no such fallback.
  return GetTemplateByIndex(0);
}

const TMetaTemplate& TMetaTemplates::GetTemplatesExplicit(WStringView Name) const {
  const TMetaTemplate* Template = Find(Name);
  return Template ? *Template : NullMetaTemplate();
}

const TMetaTemplate& TMetaTemplates::GetTemplateByIndex(int32_t AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? FList[AIndex] : NullMetaTemplate();
}

const TMetaTemplate& TMetaTemplates::GetTemplateByVisibleIndex(int32_t AIndex) const {
  // AIndex counts down over the visible templates: with the second of three hidden, 1 gives the
  // third. A negative or too large index ends at the placeholder.
  for (int32_t I = 0; I < Count(); ++I) {
    if (!FList[I].Visible()) continue;
    if (AIndex == 0) return FList[I];
    --AIndex;
  }
  return NullMetaTemplate();
}

void TMetaTemplates::EndUpdateTemplateIndex() {
  FUpdatingTemplateIndex = false;
  SortTemplates();
}

void TMetaTemplates::SortTemplates() { FList.MergeSort(SortFunc_ByItemIndex); }

void TMetaTemplates::SortFields() {
  for (int32_t I = 0; I < Count(); ++I) FList[I].SortFields();
}

void TMetaTemplates::SynchronizeFields(const TMetaFieldDefs& AFields) {
  for (int32_t I = 0; I < Count(); ++I) FList[I].SynchronizeFields(AFields);
}

bool TMetaTemplates::SameTo(const TMetaTemplates& ATemplates) const {
  if (FItemType != ATemplates.FItemType || Count() != ATemplates.Count()) return false;
  for (int32_t I = 0; I < Count(); ++I)
    if (!FList[I].SameTo(ATemplates.FList[I])) return false;
  return true;
}

void TMetaTemplates::Assign(const TMetaTemplates& Source) {
  if (&Source == this) return;
  Clear();
  for (int32_t I = 0; I < Source.Count(); ++I) {
    const TMetaTemplate& From = Source.FList[I];
    Add(From.Name()).Assign(From);
  }
}

namespace {
template <class T>
int CompareInt(T A, T B) {
  // Comparing rather than subtracting avoids overflow for keys that lie far apart.
  return A < B ? -1 : (A > B ? 1 : 0);
}
}  // namespace

int SortFunc_ByFieldIndex(void* Item1, void* Item2) {
  const auto* A = static_cast<const TMetaFieldTmpl*>(Item1);
  const auto* B = static_cast<const TMetaFieldTmpl*>(Item2);
  // The group decides first: group 0 with key 9 stands before group 1 with key 2.
  if (const int R = CompareInt(A->GroupIdx(), B->GroupIdx())) return R;
  return CompareInt(A->SortKey(), B->SortKey());
}

int SortFunc_ByItemIndex(void* Item1, void* Item2) {
  return CompareInt(static_cast<const TMetaTemplate*>(Item1)->SortKey(),
                    static_cast<const TMetaTemplate*>(Item2)->SortKey());
}

}  // namespace zv
