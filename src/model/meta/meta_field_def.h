#pragma once
// Field definitions: which fields a kind of record has and what kind of value
// each holds, read from the "Field" entries of the field-definition files.

#include "core/containers/hash_map.h"
#include "core/containers/owned_list.h"
#include "model/meta/flags_adapter.h"
#include "model/meta/meta_field.h"

#include <memory>

namespace zv {

class TMetaFieldDef : public TMetaField {
 public:
  using TMetaField::TMetaField;

  bool IsNeedSaveToUser() const override { return IsUserField(); }
  // "Flags" (the letters E and W mean "not") and "FieldType" (ftString when unknown).
  void LoadFromXMLSys(TXmlNode Node) override;
  // "FieldType" only; an empty or unknown text keeps the current type.
  void LoadFromXMLUser(TXmlNode Node) override;
  void SetEditable(bool Value) override { SetFlag(ffEditable, Value); }
  void SetViewable(bool Value) override { SetFlag(ffViewable, Value); }
  void SaveToXMLSys(TXmlNode Node) override;
  void SaveToXMLUser(TXmlNode Node) override;

  // A new adapter for the caller, who adds its captions and owns it: the
  // relation kinds for "rel_flags", else one without captions. For a type other
  // than ftFlags an empty read-only one, like NullFlagsAdapter.
  std::unique_ptr<TMetaFlagsAdapter> FlagsAdapter() const;
};

// The definitions of one kind of record in file order, indexed by exact name.
class TMetaFieldDefs {
 public:
  explicit TMetaFieldDefs(TKVCateItemType AItemType) : FItemType(AItemType) {}
  TMetaFieldDefs(const TMetaFieldDefs&) = delete;
  TMetaFieldDefs& operator=(const TMetaFieldDefs&) = delete;

  TKVCateItemType ItemType() const { return FItemType; }
  int32_t Count() const { return FList.Count(); }

  // Entered in the name index even with the empty name; a later entry of the
  // same name shadows the earlier one.
  TMetaFieldDef& Add(const WString& AFieldName);
  TMetaFieldDef& Insert(const WString& AFieldName, int32_t Index);
  void Delete(int32_t AIndex);
  void Clear();
  // Position of the definition registered under the name, or -1.
  int32_t IndexOfField(WStringView AFieldName) const;
  // Raises "List index out of bounds" outside the list.
  TMetaFieldDef& GetFieldByIndex(int32_t AIndex) const { return FList[AIndex]; }
  // NullMetaFieldDef when the exact name has no definition.
  const TMetaFieldDef& GetFields(WStringView AFieldName) const;
  void Assign(const TMetaFieldDefs& Source);

  // The system file never yields user fields; the user file adds only user
  // fields and never changes a definition already present. A list of more
  // than kMaxReadItems entries raises ETooManyItems, changing nothing; so do
  // the loaders of the templates.
  void LoadFromXMLSys(TXmlNode Node);
  void LoadFromXMLUser(TXmlNode Node);
  void SaveToXMLSys(TXmlNode Node);
  void SaveToXMLUser(TXmlNode Node);

 private:
  TMetaFieldDef* Find(WStringView AFieldName) const;
  void Unregister(const TMetaFieldDef& Def);

  TKVCateItemType FItemType;
  TOwnedList<TMetaFieldDef> FList;
  THashMapWStr FNameHashes{101};
};

}  // namespace zv
