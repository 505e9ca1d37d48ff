#pragma once
// Style templates: per reference type, the fields and literal texts that make up
// a citation or a bibliography entry, each with its font and the dependences
// that make it appear only under conditions on other elements.

#include "core/persist/collection.h"
#include "model/style/style_consts.h"
#include "model/style/style_font.h"

#include <memory>

namespace zv {

class TKVStyleCustomLists;
class TKVStyleTemplateFields;

class TKVStyleDependence : public TCollectionItem {
 public:
  const TClassInfo& ClassInfo() const override;
  void Assign(const TKVStyleDependence& Source);

  TSCDependentCondition Condition = scdcVisible;
  // Position of the depended element in the same field collection; -1 for none.
  int32_t DependedItem = -1;
  WString DependedField;
  TSCDependentRelation Relation = scdrAnd;
};

class TKVStyleDependences : public TItemCollection<TKVStyleDependence> {
 public:
  TKVStyleDependences() = default;
  TKVStyleDependences(const TKVStyleDependences&) = delete;
  TKVStyleDependences& operator=(const TKVStyleDependences&) = delete;
  const TClassInfo& ClassInfo() const override;
  // Raises "List index out of bounds (%d)" outside the collection.
  TKVStyleDependence& GetItems(int Index) const;
  void Assign(const TKVStyleDependences& Source);

  // Set by the formatting engine on the dependences it makes itself; never stored.
  bool Auto = false;
};

class TKVStyleTemplateField : public TCollectionItem {
 public:
  explicit TKVStyleTemplateField(TKVStyleTemplateFields* ACollection) : FCollection(ACollection) {}
  TKVStyleTemplateField(const TKVStyleTemplateField&) = delete;
  TKVStyleTemplateField& operator=(const TKVStyleTemplateField&) = delete;
  const TClassInfo& ClassInfo() const override;
  // Required and Status stay.
  void Assign(const TKVStyleTemplateField& Source);

  bool IsTextField() const { return FieldType == scftText; }
  bool IsTextOrSpecialTextField() const;
  // The neighbours in the owning collection; null at either end.
  TKVStyleTemplateField* GetNextSibling() const;
  TKVStyleTemplateField* GetPrevSibling() const;
  TKVStyleTemplateFields& Collection() const { return *FCollection; }

  TKVStyleDependences Dependences;
  TSCFieldType FieldType = scftText;
  TKVStyleFont Font;
  // The field name for scftField; the text for the literal kinds.
  WString Text;
  bool Required = false;

  // Working state of the formatting engine; never stored.
  WString PluralText;
  bool UsePlural = false;
  TSCFieldStatus Status = scfsUnknown;

 private:
  TKVStyleTemplateFields* FCollection;
};

class TKVStyleTemplateFields : public TCollection {
 public:
  TKVStyleTemplateFields() = default;
  TKVStyleTemplateFields(const TKVStyleTemplateFields&) = delete;
  TKVStyleTemplateFields& operator=(const TKVStyleTemplateFields&) = delete;
  const TClassInfo& ClassInfo() const override;
  // Null outside the collection.
  TKVStyleTemplateField* GetItem(int Index) const;
  TKVStyleTemplateField& Add() { return static_cast<TKVStyleTemplateField&>(TCollection::Add()); }
  TKVStyleTemplateField& Insert(int Index) { return static_cast<TKVStyleTemplateField&>(TCollection::Insert(Index)); }
  // The first field of that kind whose Text equals AText exactly; -1 when none.
  int IndexOfField(WStringView AText, TSCFieldType AFieldType) const;
  void Assign(const TKVStyleTemplateFields& Source);

 protected:
  std::unique_ptr<TCollectionItem> CreateItem() override;
};

class TKVStyleTemplate : public TCollectionItem {
 public:
  const TClassInfo& ClassInfo() const override;
  void Assign(const TKVStyleTemplate& Source);

  TKVStyleTemplateFields Fields;
  // The reference type it formats, compared without regard to case.
  WString TypeName;
};

class TKVStyleTemplates : public TItemCollection<TKVStyleTemplate> {
 public:
  explicit TKVStyleTemplates(TKVStyleCustomLists* ALists) : FLists(ALists) {}
  TKVStyleTemplates(const TKVStyleTemplates&) = delete;
  TKVStyleTemplates& operator=(const TKVStyleTemplates&) = delete;
  const TClassInfo& ClassInfo() const override;
  TKVStyleCustomLists* Lists() const { return FLists; }

  // Raises "List index out of bounds (%d)" outside the collection.
  TKVStyleTemplate& GetItem(int Index) const;
  void SetItem(int Index, const TKVStyleTemplate& Value);
  // The first template of that type name (case ignored), else the first one;
  // asserts that there is a template.
  TKVStyleTemplate& GetItemByTypeName(WStringView ATypeName) const;
  // Moves the first "Generic" template to the front; false when there is none.
  bool AdjustOrder();
  void Assign(const TKVStyleTemplates& Source);

 private:
  TKVStyleCustomLists* FLists;
};

}  // namespace zv
