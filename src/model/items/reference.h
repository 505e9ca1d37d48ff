#pragma once
// TReference: the reference record, with its author text, year and the parsed
// person names, categories and multi-valued parts, and its "Item" element of
// the references payload.

#include "core/runtime/string_list.h"
#include "core/xml/xml_document.h"
#include "model/items/categorized_item.h"

namespace zv {

// A payload that cannot be read as references.
class EReferencesPayload : public EKV {
 public:
  using EKV::EKV;
};

class TReference : public TCategorizedItem {
 public:
  TReference();

  TItemPtr<TKVItem> Create() const override { return MakeItem<TReference>(); }
  // Also author and year, from another reference.
  void Assign(const TKVItem& Source) override;
  // Names (those of the author text first), categories, multi-valued parts.
  TWideStringList* GetMPFields(TMPFieldType AType) override;

  const WString& Author() const { return FAuthor; }
  // Names separated by ";" or U+FF1B; rebuilds the parsed names unless loading.
  void SetAuthor(const WString& Value);
  // 0 means none.
  int32_t Year() const { return FYear; }
  void SetYear(int32_t Value);
  // Carried for callers; neither stored nor copied.
  const WString& SeqNo() const { return FSeqNo; }
  void SetSeqNo(const WString& Value) { FSeqNo = Value; }
  const WString& UserSubjectId() const { return FUserSubjectId; }
  void SetUserSubjectId(const WString& Value) { FUserSubjectId = Value; }

  // Reads one "Item": its first ten child elements by position, whatever their
  // names. Fewer than ten raises EReferencesPayload, a "UID" that is no GUID
  // EConvertError. The record ends dirty.
  void LoadFromXML(TXmlNode Node);
  // Writes "ID", "UID", "Title", "Template", "Star", "Tag", "Author", "Year",
  // "Details" and "Extra" in this order. A detail or extra name that cannot
  // be an element name is left out; control characters other than tab, line
  // feed and carriage return are dropped from the texts.
  void SaveToXML(TXmlNode Node);

 protected:
  ~TReference() override = default;
  bool DoGetValues(const WString& Name, WString& Text) override;
  bool DoSetValues(const WString& Name, const WString& Text) override;
  void HandleMultiPartsChanged(TMPFieldTypes Types, int Index, bool IsDelete) override;

  // Hooks of the payload for subclasses: after reading, before writing, one
  // call per "Extra" child read, and the name=value lines "Extra" is to hold.
  virtual void DoAfterLoadFromXML() {}
  virtual void DoBeforeSaveToXML() {}
  virtual void DoLoadXMLExtra(const WString& Name, const WString& Value);
  virtual void DoSaveXMLExtra(TWideStringList& List);

 private:
  WString FAuthor;
  int32_t FYear = 0;
  TWideStringList FMPCates;
  TWideStringList FMPMultiParts;
  TWideStringList FMPNames;
  WString FSeqNo;
  WString FUserSubjectId;
};

}  // namespace zv
