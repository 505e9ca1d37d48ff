/*
 * Implements what field definitions and template fields share: type names, flag letters, name
 * classes and the basic XML steps. FieldFlagSave writes the letters that FieldFlagLoad reads. The
 * load methods do nothing and the save methods write the name, for subclasses to extend.
 */
#include "model/meta/meta_field.h"

#include "core/runtime/text.h"

namespace zv {

WString FieldTypeName(TFieldType Value) { return EnumNames(Value).Name(Value); }

TFieldType FieldTypeValue(WStringView Name, TFieldType Default) {
  const TEnumNames& Names = EnumNames(TFieldType{});
  // The index doubles as the enum value, so the names must stand in enum order from 0.
  for (int I = 0; I < Names.Count(); ++I)
    if (AsciiSameText(Names.Name(I), Name)) return static_cast<TFieldType>(I);
  return Default;
}

void FieldFlagLoad(WStringView SFlags, TFieldFlag Flag, TFieldFlags& Flags, bool Def) {
  // With the text "E" and Def true, ffEditable is excluded while ffViewable, whose letter is W, is
  // included.
  if (SFlags.find(CFieldFlagChars[Flag]) == WStringView::npos && Def)
    Flags.Include(Flag);
  else
    Flags.Exclude(Flag);
}

void FieldFlagSave(WString& SFlags, TFieldFlag Flag, TFieldFlags Flags) {
  const size_t At = SFlags.find(CFieldFlagChars[Flag]);
  if (Flags.Contains(Flag)) {
    if (At != WString::npos) SFlags.erase(At, 1);
  } else if (At == WString::npos) {
    SFlags += CFieldFlagChars[Flag];
  }
}

void TMetaField::Assign(const TMetaField& Source) {
  FFieldType = Source.FFieldType;
  FFlags = Source.FFlags;
  // No name index learns of this change; the lists add the element under the source's name before
  // they assign.
  FName = Source.FName;
}

bool TMetaField::FieldIsMasterField(WStringView AFieldName) {
  return AFieldName.size() >= 2 && AFieldName[0] != u'_';
}

bool TMetaField::FieldIsUserField(WStringView AFieldName) {
  // So "_ab" is neither a master nor a user field, while "__ab", "a" and the empty name are user
  // fields.
  return AFieldName.size() < 2 || StartsWith(AFieldName, u"__");
}

void TMetaField::SetFlag(TFieldFlag Flag, bool Value) {
  if (Value)
    FFlags.Include(Flag);
  else
    FFlags.Exclude(Flag);
}

void TMetaField::SetEditable(bool) { AssertionFailed(__FILE__, __LINE__); }
void TMetaField::SetViewable(bool) { AssertionFailed(__FILE__, __LINE__); }

void TMetaField::LoadFromXMLSys(TXmlNode) {}
void TMetaField::LoadFromXMLUser(TXmlNode) {}
void TMetaField::SaveToXMLSys(TXmlNode Node) { Node.AddAttribute(u"Name", FName); }
void TMetaField::SaveToXMLUser(TXmlNode Node) { Node.AddAttribute(u"Name", FName); }

}  // namespace zv
