/*
 * Implements the tree of style templates: a list of templates, each with fields, each field with
 * its dependences. Published properties are copied through CopyPublished, while the collections
 * copy themselves by clearing the target and adding one assigned item per source item. Lookups
 * differ in how they treat a bad index: dependences and templates raise an exception, fields
 * answer null, which the sibling methods build on. A template is looked up by type name, with the
 * first one as the fallback, so the order that AdjustOrder sets decides what unknown types get.
 */
#include "model/style/style_templates.h"

#include "core/persist/copy_published.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"

namespace zv {

namespace {

// Valid indexes run from 0 to Count - 1, so an empty list rejects every index, 0 included.
void CheckListIndex(int Index, int Count) {
  if (Index < 0 || Index >= Count) throw EKV(u"List index out of bounds (" + IntToStr(Index) + u")");
}

}  // namespace

const TClassInfo& TKVStyleDependence::ClassInfo() const {
  static const TClassInfo Info = TPropsBuilder<TKVStyleDependence>(u"TKVStyleDependence")
                                     .Enum(u"Condition", &TKVStyleDependence::Condition, scdcVisible)
                                     .Integer(u"DependedItem", &TKVStyleDependence::DependedItem, -1)
                                     .String(u"DependedField", &TKVStyleDependence::DependedField)
                                     .Enum(u"Relation", &TKVStyleDependence::Relation, scdrAnd)
                                     .Build();
  return Info;
}

void TKVStyleDependence::Assign(const TKVStyleDependence& Source) {
  CopyPublished(TKVStyleDependence::ClassInfo(), *this, Source);
}

const TClassInfo& TKVStyleDependences::ClassInfo() const {
  // The property list is empty because a collection's content is its items, not published members.
  static const TClassInfo Info(u"TKVStyleDependences", {});
  return Info;
}

TKVStyleDependence& TKVStyleDependences::GetItems(int Index) const {
  CheckListIndex(Index, Count());
  return Items(Index);
}

void TKVStyleDependences::Assign(const TKVStyleDependences& Source) {
  // Without this test, assigning a collection to itself would clear the source before the loop
  // reads it.
  if (&Source == this) return;
  Clear();
  // Each item is added first and then filled, so the target owns new items and shares none with
  // Source. Auto is not touched.
  for (int I = 0; I < Source.Count(); ++I) Add().Assign(Source.Items(I));
}

const TClassInfo& TKVStyleTemplateField::ClassInfo() const {
  static const TClassInfo Info = TPropsBuilder<TKVStyleTemplateField>(u"TKVStyleTemplateField")
                                     .Object(u"Dependences", &TKVStyleTemplateField::Dependences)
                                     .Enum(u"FieldType", &TKVStyleTemplateField::FieldType, scftText)
                                     .Object(u"Font", &TKVStyleTemplateField::Font)
                                     .String(u"Text", &TKVStyleTemplateField::Text)
                                     .Boolean(u"Required", &TKVStyleTemplateField::Required, false)
                                     .Build();
  return Info;
}

void TKVStyleTemplateField::Assign(const TKVStyleTemplateField& Source) {
  // Whether the field is required stays the target's own.
  CopyPublished(TKVStyleTemplateField::ClassInfo(), *this, Source, {u"Required"});
  // The plural members are unpublished, so they are copied by hand. Status is also unpublished and
  // keeps the target's value.
  PluralText = Source.PluralText;
  UsePlural = Source.UsePlural;
}

bool TKVStyleTemplateField::IsTextOrSpecialTextField() const {
  return FieldType == scftText || FieldType == scftTab || FieldType == scftPara;
}

TKVStyleTemplateField* TKVStyleTemplateField::GetNextSibling() const {
  // No end check is needed: for the last field the index equals Count, and for the first field
  // GetPrevSibling asks for -1, and GetItem answers null to both. The position is looked up on
  // each call, so it stays right after inserts and moves.
  return FCollection->GetItem(FCollection->IndexOf(*this) + 1);
}

TKVStyleTemplateField* TKVStyleTemplateField::GetPrevSibling() const {
  return FCollection->GetItem(FCollection->IndexOf(*this) - 1);
}

const TClassInfo& TKVStyleTemplateFields::ClassInfo() const {
  static const TClassInfo Info(u"TKVStyleTemplateFields", {});
  return Info;
}

TKVStyleTemplateField* TKVStyleTemplateFields::GetItem(int Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  // The unchecked cast holds because CreateItem, which makes the items of this collection, creates
  // nothing but TKVStyleTemplateField.
  return &static_cast<TKVStyleTemplateField&>(Items(Index));
}

int TKVStyleTemplateFields::IndexOfField(WStringView AText, TSCFieldType AFieldType) const {
  for (int I = 0; I < Count(); ++I) {
    const TKVStyleTemplateField& F = *GetItem(I);
    // Both kind and text must match, so a literal text "author" is not found when the field
    // "author" is asked for.
    if (F.FieldType == AFieldType && F.Text == AText) return I;
  }
  return -1;
}

void TKVStyleTemplateFields::Assign(const TKVStyleTemplateFields& Source) {
  if (&Source == this) return;
  Clear();
  // Keeping the source's order matters, since DependedItem refers to other fields by position.
  for (int I = 0; I < Source.Count(); ++I) Add().Assign(*Source.GetItem(I));
}

std::unique_ptr<TCollectionItem> TKVStyleTemplateFields::CreateItem() {
  // Each field gets a pointer back to this collection, which its sibling methods use.
  return std::make_unique<TKVStyleTemplateField>(this);
}

const TClassInfo& TKVStyleTemplate::ClassInfo() const {
  static const TClassInfo Info = TPropsBuilder<TKVStyleTemplate>(u"TKVStyleTemplate")
                                     .Object(u"Fields", &TKVStyleTemplate::Fields)
                                     .String(u"TypeName", &TKVStyleTemplate::TypeName)
                                     .Build();
  return Info;
}

void TKVStyleTemplate::Assign(const TKVStyleTemplate& Source) {
  CopyPublished(TKVStyleTemplate::ClassInfo(), *this, Source);
}

const TClassInfo& TKVStyleTemplates::ClassInfo() const {
  static const TClassInfo Info(u"TKVStyleTemplates", {});
  return Info;
}

TKVStyleTemplate& TKVStyleTemplates::GetItem(int Index) const {
  CheckListIndex(Index, Count());
  return Items(Index);
}

// Copies Value into the existing item instead of replacing it, so references to that item stay
// valid. A bad index raises in GetItem.
void TKVStyleTemplates::SetItem(int Index, const TKVStyleTemplate& Value) { GetItem(Index).Assign(Value); }

TKVStyleTemplate& TKVStyleTemplates::GetItemByTypeName(WStringView ATypeName) const {
  // The fallback below needs an item 0, so an empty collection is ruled out first.
  KV_ASSERT(Count() > 0);
  for (int I = 0; I < Count(); ++I)
    if (WideSameText(Items(I).TypeName, ATypeName)) return Items(I);
  return Items(0);
}

bool TKVStyleTemplates::AdjustOrder() {
  for (int I = 0; I < Count(); ++I) {
    if (WideSameText(Items(I).TypeName, u"Generic")) {
      // Once AdjustOrder has succeeded, the fallback of GetItemByTypeName is the "Generic"
      // template. Returning at once leaves further templates of that name where they are.
      if (I > 0) Move(I, 0);
      return true;
    }
  }
  return false;
}

void TKVStyleTemplates::Assign(const TKVStyleTemplates& Source) {
  // FLists is not assigned: the target stays tied to its own lists.
  if (&Source == this) return;
  Clear();
  for (int I = 0; I < Source.Count(); ++I) Add().Assign(Source.Items(I));
}

}  // namespace zv
