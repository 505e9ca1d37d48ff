#pragma once
// Templates: the types of records (a journal article, a note type) with the
// fields each shows, in groups and display order, and the template lists of
// notes and references. Look-ups that find nothing answer the placeholders.

#include "core/containers/hash_map.h"
#include "core/containers/owned_list.h"
#include "model/meta/meta_field.h"

#include <climits>
#include <cstdint>

namespace zv {

class TMetaFieldDefs;
class TMetaTemplate;
class TMetaTemplates;

// One field within one template. Type, editable and viewable are copies of
// the field definition of the same name; visibility is the template's own.
class TMetaFieldTmpl : public TMetaField {
 public:
  TMetaFieldTmpl(TMetaTemplate* AOwner, WString AName) : TMetaField(std::move(AName)), FOwner(AOwner) {}

  // Also group, sort key and title from another template field.
  void Assign(const TMetaField& Source) override;

  const WString& Group() const { return FGroup; }
  void SetGroup(const WString& Value) { FGroup = Value; }
  int32_t GroupIdx() const { return FGroupIdx; }
  const WString& Title() const { return FTitle; }
  void SetTitle(const WString& Value) { FTitle = Value; }
  // Position in the template; -1 without template.
  int32_t Index() const;
  // Moves the field, or stores Value as its sort key while the template
  // collects index changes.
  void SetIndex(int32_t Value);
  // The key the fields sort by within their group.
  int32_t SortKey() const { return FIndex; }
  void SetSortKey(int32_t Value) { FIndex = Value; }
  TMetaTemplate* Owner() const { return FOwner; }
  bool Visible() const { return FFlags.Contains(ffVisible); }
  void SetVisible(bool Value) { SetFlag(ffVisible, Value); }
  // Keeps the template's name index in step.
  void SetName(const WString& AName);
  bool IsDefaultTmpl() const;

  // Same position, type, name and group; title and visibility too unless
  // one of the two belongs to a default template.
  bool SameTo(const TMetaFieldTmpl& AField) const;
  // A user field, or one that differs from its system counterpart.
  bool IsNeedSaveToUser() const override;
  void LoadFromXMLSys(TXmlNode Node) override;
  void LoadFromXMLUser(TXmlNode Node) override;
  void SaveToXMLSys(TXmlNode Node) override;
  void SaveToXMLUser(TXmlNode Node) override;

 private:
  friend class TMetaTemplate;
  WString FGroup;
  int32_t FGroupIdx = 0;
  int32_t FIndex = INT32_MAX;
  int32_t FIndexForSave = 0;
  TMetaTemplate* FOwner;
  WString FTitle;
};

class TMetaTemplate {
 public:
  TMetaTemplate(TMetaTemplates* AOwner, WString AName) : FName(std::move(AName)), FOwner(AOwner) {}
  TMetaTemplate(const TMetaTemplate&) = delete;
  TMetaTemplate& operator=(const TMetaTemplate&) = delete;

  int32_t Count() const { return FList.Count(); }
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t Value) { FImageIndex = Value; }
  // Position in the list; -1 without list.
  int32_t Index() const;
  void SetIndex(int32_t Value);
  int32_t SortKey() const { return FIndex; }
  void SetSortKey(int32_t Value) { FIndex = Value; }
  // The list's kind; an assertion failure without list.
  TKVCateItemType GetItemType() const;
  const WString& Name() const { return FName; }
  // Keeps the list's name index in step.
  void SetName(const WString& AName);
  TMetaTemplates* Owner() const { return FOwner; }
  const WString& Title() const { return FTitle; }
  void SetTitle(const WString& Value) { FTitle = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  bool IsDefaultTmpl() const { return FIsDefaultTmpl; }
  // Shorter than two units or starting with "_".
  bool IsUserTemplate() const;

  // Registered under the name unless it is empty.
  TMetaFieldTmpl& Add(const WString& AName);
  TMetaFieldTmpl& Insert(const WString& AName, int32_t Index);
  void Delete(int32_t AIndex);
  void Clear();
  void Move(int32_t CurIndex, int32_t NewIndex) { FList.Move(CurIndex, NewIndex); }

  // Exact names; -1 when none.
  int32_t IndexOf(WStringView AFieldName) const;
  int32_t IndexOfField(const TMetaFieldTmpl* AField) const { return FList.IndexOf(AField); }
  // The first field whose title matches without regard to case.
  int32_t IndexOfTitle(WStringView ATitle) const;
  // NullMetaFieldTmpl when none.
  const TMetaFieldTmpl& GetFields(WStringView AFieldName) const;
  // The first field whose title matches exactly.
  const TMetaFieldTmpl& GetFieldByTitle(WStringView ATitle) const;
  // Raises "List index out of bounds" outside the list.
  TMetaFieldTmpl& GetFieldByIndex(int32_t APos) const { return FList[APos]; }

  void BeginUpdateFieldIndex() { FUpdatingFieldIndex = true; }
  void EndUpdateFieldIndex();
  // Groups numbered by first appearance (case ignored), then a stable sort by
  // group number and sort key.
  void SortFields();
  // Each field takes its type from the definition of its name and keeps only
  // the flags that definition has.
  void SynchronizeFields(const TMetaFieldDefs& AFields);
  bool SameTo(const TMetaTemplate& ATemplate) const;
  // Without list, or differing from its system counterpart.
  bool IsNeedSaveToUser() const;
  // Fields, icon, title and visibility; not the name or sort key.
  void Assign(const TMetaTemplate& Source);

  void LoadFromXMLSys(TXmlNode Node);
  void LoadFromXMLUser(TXmlNode Node);
  // AIndex is the template's position, written as "Index".
  void SaveToXMLSys(TXmlNode Node, int32_t AIndex);
  void SaveToXMLUser(TXmlNode Node, int32_t AIndex);

 private:
  friend class TMetaFieldTmpl;
  friend class TMetaTemplates;
  TMetaFieldTmpl* Find(WStringView AFieldName) const;
  void Unregister(const TMetaFieldTmpl& Field);

  int32_t FImageIndex = 0;
  int32_t FIndex = 0;
  bool FIsDefaultTmpl = false;
  TOwnedList<TMetaFieldTmpl> FList;
  WString FName;
  THashMapWStr FNameHashes{101};
  TMetaTemplates* FOwner;
  WString FTitle;
  bool FUpdatingFieldIndex = false;
  bool FVisible = true;
};

class TMetaTemplates {
 public:
  explicit TMetaTemplates(TKVCateItemType AItemType) : FItemType(AItemType) {}
  TMetaTemplates(const TMetaTemplates&) = delete;
  TMetaTemplates& operator=(const TMetaTemplates&) = delete;

  // The field definitions of the same kind; none for a free-standing list.
  const TMetaFieldDefs* FieldDefs() const { return FFieldDefs; }
  void SetFieldDefs(const TMetaFieldDefs* Value) { FFieldDefs = Value; }
  TKVCateItemType ItemType() const { return FItemType; }
  int32_t Count() const { return FList.Count(); }

  // Registered under the name unless it is empty.
  TMetaTemplate& Add(const WString& AName);
  TMetaTemplate& Insert(const WString& AName, int32_t Index);
  void Delete(int32_t AIndex);
  void Clear();
  void Move(int32_t CurIndex, int32_t NewIndex) { FList.Move(CurIndex, NewIndex); }

  // -1 for the empty name or when none.
  int32_t IndexOf(WStringView AName) const;
  int32_t IndexOfTemplate(const TMetaTemplate* AItem) const { return FList.IndexOf(AItem); }
  // The template of that exact name; for an empty or unknown name the first
  // template; NullMetaTemplate when the list is empty.
  const TMetaTemplate& GetTemplates(WStringView Name) const;
  // NullMetaTemplate for an empty or unknown name.
  const TMetaTemplate& GetTemplatesExplicit(WStringView Name) const;
  // NullMetaTemplate outside the list.
  const TMetaTemplate& GetTemplateByIndex(int32_t AIndex) const;
  // The visible template with AIndex visible templates before it.
  const TMetaTemplate& GetTemplateByVisibleIndex(int32_t AIndex) const;

  void BeginUpdateTemplateIndex() { FUpdatingTemplateIndex = true; }
  void EndUpdateTemplateIndex();
  // A stable sort by sort key.
  void SortTemplates();
  void SortFields();
  void SynchronizeFields(const TMetaFieldDefs& AFields);
  bool SameTo(const TMetaTemplates& ATemplates) const;
  // The templates; the kind and the field definitions stay.
  void Assign(const TMetaTemplates& Source);

  void LoadFromXMLSys(TXmlNode Node);
  // Adds templates and fields, or changes those present; never removes one.
  void LoadFromXMLUser(TXmlNode Node);
  void SaveToXMLSys(TXmlNode Node);
  // Only what differs from the system file.
  void SaveToXMLUser(TXmlNode Node);

 private:
  friend class TMetaTemplate;
  TMetaTemplate* Find(WStringView AName) const;
  void Unregister(const TMetaTemplate& Template);

  const TMetaFieldDefs* FFieldDefs = nullptr;
  TKVCateItemType FItemType;
  TOwnedList<TMetaTemplate> FList;
  THashMapWStr FNameHashes{61};
  bool FUpdatingTemplateIndex = false;
};

// Two template fields by group number, then sort key.
int SortFunc_ByFieldIndex(void* Item1, void* Item2);
// Two templates by sort key.
int SortFunc_ByItemIndex(void* Item1, void* Item2);

}  // namespace zv
