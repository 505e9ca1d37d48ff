#pragma once
// TMetaField: what field definitions and template fields share (name, value
// type, flags, the name classes), and the texts of types and flag letters in
// the field-definition files.

#include "core/runtime/wstring.h"
#include "core/xml/xml_document.h"
#include "model/kv_consts.h"

#include <utility>

namespace zv {

// Letters of the flags in the files, indexed by TFieldFlag; a letter means "not".
inline constexpr char16_t CFieldFlagChars[3] = {u'V', u'E', u'W'};
inline constexpr TFieldFlags CAllFieldFlags{ffVisible, ffEditable, ffViewable};

WString FieldTypeName(TFieldType Value);
// The type whose name matches without regard to ASCII case; Default when none does.
TFieldType FieldTypeValue(WStringView Name, TFieldType Default);
// Includes Flag when SFlags lacks its letter and Def is true; otherwise excludes it.
void FieldFlagLoad(WStringView SFlags, TFieldFlag Flag, TFieldFlags& Flags, bool Def);
// With Flag set, deletes the first occurrence of its letter; without, appends
// the letter unless the text already holds it.
void FieldFlagSave(WString& SFlags, TFieldFlag Flag, TFieldFlags Flags);

class TMetaField {
 public:
  explicit TMetaField(WString AName) : FName(std::move(AName)) {}
  virtual ~TMetaField() = default;
  TMetaField(const TMetaField&) = delete;
  TMetaField& operator=(const TMetaField&) = delete;

  // Type, flags and name.
  virtual void Assign(const TMetaField& Source);

  // Master: at least two units and not starting with "_". User: shorter than
  // two units or starting with "__". Every non-master field is a detail field.
  static bool FieldIsMasterField(WStringView AFieldName);
  static bool FieldIsUserField(WStringView AFieldName);
  bool IsMasterField() const { return FieldIsMasterField(FName); }
  bool IsDetailField() const { return !IsMasterField(); }
  bool IsUserField() const { return FieldIsUserField(FName); }
  bool IsMPField() const { return CMPFieldTypes.Contains(FFieldType); }
  bool IsMasterFieldForSearch() const { return !IsMPField() && IsMasterField() && FName != u"content"; }
  bool IsDetailFieldForSearch() const { return !IsMPField() && IsDetailField(); }
  bool IsNull() const { return FName.empty(); }

  const WString& Name() const { return FName; }
  TFieldType FieldType() const { return FFieldType; }
  void SetFieldType(TFieldType Value) { FFieldType = Value; }
  TFieldFlags Flags() const { return FFlags; }
  void SetFlag(TFieldFlag Flag, bool Value);
  bool Editable() const { return FFlags.Contains(ffEditable); }
  bool Viewable() const { return FFlags.Contains(ffViewable); }
  // Only a field definition may change these two; elsewhere an assertion failure.
  virtual void SetEditable(bool Value);
  virtual void SetViewable(bool Value);

  virtual bool IsNeedSaveToUser() const = 0;
  virtual void LoadFromXMLSys(TXmlNode Node);
  virtual void LoadFromXMLUser(TXmlNode Node);
  // Both add "Name".
  virtual void SaveToXMLSys(TXmlNode Node);
  virtual void SaveToXMLUser(TXmlNode Node);

 protected:
  TFieldType FFieldType = ftString;
  WString FName;
  TFieldFlags FFlags = CAllFieldFlags;
};

}  // namespace zv
