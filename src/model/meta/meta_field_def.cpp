/*
 * Keeps the field definitions of one kind of record in a list, with a name index that holds plain
 * pointers into it. Insert, Delete and Clear change both, so that no index entry outlives its
 * definition. The system loader replaces the list and the user loader extends it; on saving,
 * IsUserField splits the definitions between the two files.
 */
#include "model/meta/meta_field_def.h"

#include "model/meta/meta_placeholders.h"
#include "model/meta/meta_xml.h"

namespace zv {

void TMetaFieldDef::LoadFromXMLSys(TXmlNode Node) {
  const WString SFlags = Node.GetAttribute(u"Flags");
  FieldFlagLoad(SFlags, ffEditable, FFlags, true);
  FieldFlagLoad(SFlags, ffViewable, FFlags, true);
  FFieldType = FieldTypeValue(Node.GetAttribute(u"FieldType"), ftString);
}

void TMetaFieldDef::LoadFromXMLUser(TXmlNode Node) {
  FFieldType = FieldTypeValue(Node.GetAttribute(u"FieldType"), FFieldType);
}

void TMetaFieldDef::SaveToXMLSys(TXmlNode Node) {
  TMetaField::SaveToXMLSys(Node);
  // Starting from an empty text, a definition that is neither editable nor viewable gives "EW";
  // one with both flags gets no attribute.
  WString SFlags;
  FieldFlagSave(SFlags, ffEditable, FFlags);
  FieldFlagSave(SFlags, ffViewable, FFlags);
  if (!SFlags.empty()) Node.AddAttribute(u"Flags", SFlags);
  Node.AddAttribute(u"FieldType", FieldTypeName(FFieldType));
}

void TMetaFieldDef::SaveToXMLUser(TXmlNode Node) {
  TMetaField::SaveToXMLUser(Node);
  Node.AddAttribute(u"FieldType", FieldTypeName(FFieldType));
}

std::unique_ptr<TMetaFlagsAdapter> TMetaFieldDef::FlagsAdapter() const {
  // The type is tested first, so a field named "rel_flags" of another type also gets the read-only
  // adapter, which has no field definition.
  if (FFieldType != ftFlags) return TMetaFlagsAdapterUser::MakeReadonly();
  // The adapter keeps a plain pointer to this definition, which must outlive any use of it through
  // the adapter.
  if (FName == u"rel_flags") return std::make_unique<TMetaFlagsAdapterRelations>(this);
  return std::make_unique<TMetaFlagsAdapterUser>(this);
}

TMetaFieldDef& TMetaFieldDefs::Add(const WString& AFieldName) { return Insert(AFieldName, Count()); }

TMetaFieldDef& TMetaFieldDefs::Insert(const WString& AFieldName, int32_t Index) {
  TMetaFieldDef& Def = FList.Insert(Index, std::make_unique<TMetaFieldDef>(AFieldName));
  FNameHashes.Add(AFieldName, &Def);
  return Def;
}

void TMetaFieldDefs::Delete(int32_t AIndex) {
  // Unregister reads the definition's name, so it must run before the list frees it.
  Unregister(FList[AIndex]);
  FList.Delete(AIndex);
}

void TMetaFieldDefs::Clear() {
  FNameHashes.Clear();
  FList.Clear();
}

TMetaFieldDef* TMetaFieldDefs::Find(WStringView AFieldName) const {
  void* Data = nullptr;
  FNameHashes.Find(AFieldName, Data);
  return static_cast<TMetaFieldDef*>(Data);
}

// A shadowed definition is not in the index; removing its name would lose the
// entry of the definition that shadows it.
void TMetaFieldDefs::Unregister(const TMetaFieldDef& Def) {
  if (Find(Def.Name()) == &Def) FNameHashes.Delete(Def.Name());
}

int32_t TMetaFieldDefs::IndexOfField(WStringView AFieldName) const {
  const TMetaFieldDef* Def = Find(AFieldName);
  return Def ? FList.IndexOf(Def) : -1;
}

const TMetaFieldDef& TMetaFieldDefs::GetFields(WStringView AFieldName) const {
  const TMetaFieldDef* Def = Find(AFieldName);
  return Def ? *Def : NullMetaFieldDef();
}

void TMetaFieldDefs::Assign(const TMetaFieldDefs& Source) {
  // Without this test Clear would empty the source before it is copied.
  if (&Source == this) return;
  Clear();
  for (int32_t I = 0; I < Source.Count(); ++I) {
    const TMetaFieldDef& From = Source.GetFieldByIndex(I);
    Add(From.Name()).Assign(From);
  }
}

void TMetaFieldDefs::LoadFromXMLSys(TXmlNode Node) {
  // Entries runs before Clear so that an exception from it leaves the old definitions in place.
  const std::vector<TXmlNode> Fields = Entries(Node);
  Clear();
  for (const TXmlNode Child : Fields) {
    const WString Name = Child.GetAttribute(u"Name");
    if (!TMetaField::FieldIsUserField(Name)) Add(Name).LoadFromXMLSys(Child);
  }
}

void TMetaFieldDefs::LoadFromXMLUser(TXmlNode Node) {
  for (const TXmlNode Child : Entries(Node)) {
    const WString Name = Child.GetAttribute(u"Name");
    // Find also sees what this loop has added, so the first of two equal names wins here, whereas
    // in the system file the later one shadows the earlier.
    if (Find(Name) == nullptr && TMetaField::FieldIsUserField(Name)) Add(Name).LoadFromXMLUser(Child);
  }
}

void TMetaFieldDefs::SaveToXMLSys(TXmlNode Node) {
  for (int32_t I = 0; I < Count(); ++I) {
    TMetaFieldDef& Def = FList[I];
    if (!Def.IsUserField()) Def.SaveToXMLSys(Node.NodeNewUnicode(u"Field"));
  }
}

void TMetaFieldDefs::SaveToXMLUser(TXmlNode Node) {
  for (int32_t I = 0; I < Count(); ++I) {
    TMetaFieldDef& Def = FList[I];
    if (Def.IsNeedSaveToUser()) Def.SaveToXMLUser(Node.NodeNewUnicode(u"Field"));
  }
}

}  // namespace zv
