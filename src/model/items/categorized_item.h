#pragma once
// TCategorizedItem: a record with a template, a GUID, star, tag and name=value
// detail fields, every field readable and writable by name (GetValues /
// SetValues); and the note record TNote.

#include "core/files/fast_string_stream.h"
#include "core/runtime/date_core.h"
#include "core/runtime/guid.h"
#include "core/runtime/string_list.h"
#include "model/items/item_detail_strings.h"
#include "model/items/kv_item.h"

#include <memory>

namespace zv {

class TMetaTemplate;

class TCategorizedItem : public TKVItem {
 public:
  explicit TCategorizedItem(TKVItemType AItemType);

  TItemPtr<TKVItem> Create() const override { return MakeItem<TCategorizedItem>(ItemType()); }
  // The TKVItem copy, the details (or none), template, flags, star, tag, GUID,
  // category counts, read flag; then Unchanged.
  void Assign(const TKVItem& Source) override;
  void Unchanged() override;
  void AssignDirtyFlags(const TKVItem& Source) override;
  void LoadAll() override;
  void MakeNew(bool ClearRelations) override;

  // Field names compare exactly: "id", "title", "temp", "template", "rel_flags",
  // "star", "tag", "uid" and "is_read" are the record's own, every other name
  // is a detail. Date details are stored as minutes since 1900-01-01 and read
  // back in the exchange form.
  WString GetValues(const WString& Name);
  // A GUID text that is not one raises EConvertError and changes nothing.
  void SetValues(const WString& Name, const WString& Text);

  // Made on first use, bound to the field definitions of the record's kind.
  TItemDetailStringList& GetDetails();
  // Replaces every detail line by Value's lines (none for nullptr).
  void SetDetails(const TWideStringList* Value);
  void ReloadDetails() { FDetails.reset(); }
  bool HasDetails() const { return FDetails != nullptr; }

  bool IsDetailsDirty() const { return FIsDetailsDirty; }
  TMPFieldTypes MPFieldTypesChanged() const { return FMPFieldTypesChanged; }
  // Names of the multi-part fields that changed, each with its definition.
  const TWideStringList& MPFieldNamesChanged() const { return FMPFieldNamesChanged; }
  const TMetaTemplate& MetaTemplate() const { return *FMetaTemplate; }
  void SetMetaTemplate(const TMetaTemplate& Value);
  const WString& MetaTemplateName() const { return FMetaTemplateName; }
  // Keeps the given name even when an unknown name resolves to another template.
  void SetMetaTemplateName(const WString& Value);
  uint32_t NumCategory() const { return FNumCategory.All; }
  void SetNumCategory(uint32_t Value) { FNumCategory.All = Value; }
  uint16_t NumCategoryNormal() const { return FNumCategory.Normal(); }
  void SetNumCategoryNormal(uint16_t Value) { FNumCategory.SetNormal(Value); }
  uint16_t NumCategoryRecycler() const { return FNumCategory.Recycler(); }
  void SetNumCategoryRecycler(uint16_t Value) { FNumCategory.SetRecycler(Value); }
  int32_t RelationFlags() const { return FRelationFlags; }
  void SetRelationFlags(int32_t Value);
  // The flags of the kinds of the linked records; nothing without links.
  void ResetRelationFlags();
  int32_t Star() const { return FStar; }
  void SetStar(int32_t Value);
  int32_t Tag() const { return FTag; }
  void SetTag(int32_t Value);
  const TGUID& UID() const { return FUID; }
  void SetUID(const TGUID& Value);
  bool OnlyTouch() const { return FOnlyTouch; }
  void SetOnlyTouch(bool Value) { FOnlyTouch = Value; }
  bool IsClearRefFields() const { return FIsClearRefFields; }
  void SetIsClearRefFields(bool Value) { FIsClearRefFields = Value; }
  bool IsRead() const { return FIsRead; }
  void SetIsRead(bool Value);

  TDateTime DateAccessed() { return GetDetailDate(u"_accessed"); }
  void SetDateAccessed(TDateTime Value) { SetDetailDate(u"_accessed", Value); }
  TDateTime DateCreated() { return GetDetailDate(u"_created"); }
  void SetDateCreated(TDateTime Value) { SetDetailDate(u"_created", Value); }
  TDateTime DateModified() { return GetDetailDate(u"_modified"); }
  void SetDateModified(TDateTime Value) { SetDetailDate(u"_modified", Value); }
  WString Keywords() { return GetDetails().Values(u"_keywords"); }
  void SetKeywords(const WString& Value) { GetDetails().SetValue(u"_keywords", Value); }

  // Each default with a value is set when Overwrite or when the field is empty.
  void AcceptDefaultValues(const TWideStringList& Defaults, bool Overwrite);

  // The parsed parts of one multi-part type; nullptr when the class keeps none.
  virtual TWideStringList* GetMPFields(TMPFieldType AType);

 protected:
  ~TCategorizedItem() override;

  // A subclass's own fields; false leaves the name to the record.
  virtual bool DoGetValues(const WString& Name, WString& Text);
  virtual bool DoSetValues(const WString& Name, const WString& Text);
  // Index and IsDelete are those of the detail change (-1 with IsDelete: all
  // lines go); subclasses rebuild their parsed lists of the named types.
  virtual void HandleMultiPartsChanged(TMPFieldTypes Types, int Index, bool IsDelete);
  // Adds every multi-part detail line to the changed names.
  void HandleMultiPartsInDetails();
  // Splits each detail line of the given types into GetMPFields of its type,
  // skipping line Index when IsDelete; nothing when all lines go.
  void SplitMPDetails(TMPFieldTypes Types, int Index, bool IsDelete);
  void AddMPFieldNameChanged(const WString& Name, const TMetaFieldDef& Def);
  // The detail list when it exists; parsed lists are rebuilt from it.
  TItemDetailStringList* Details() const { return FDetails.get(); }

 private:
  TItemDetailStringList& CreateDetails();
  void DetailsNotify(int Index, bool IsDelete);
  const TMetaTemplate& FindTemplate(WStringView Name) const;
  TDateTime GetDetailDate(const WString& Name);
  void SetDetailDate(const WString& Name, TDateTime Value);

  std::unique_ptr<TItemDetailStringList> FDetails;
  bool FIsDetailsDirty = false;
  TWideStringList FMPFieldNamesChanged;
  TMPFieldTypes FMPFieldTypesChanged;
  const TMetaTemplate* FMetaTemplate;
  WString FMetaTemplateName;
  int32_t FRelationFlags = 0;
  int32_t FStar = 0;
  int32_t FTag = 0;
  TGUID FUID = CItemUIDNull;
  TNumCateRec FNumCategory;
  bool FOnlyTouch = false;
  bool FIsClearRefFields = false;
  bool FIsRead = false;
};

class TNote : public TCategorizedItem {
 public:
  TNote();

  TItemPtr<TKVItem> Create() const override { return MakeItem<TNote>(); }
  // Also author, content bytes (or none) and plain text.
  void Assign(const TKVItem& Source) override;
  void Unchanged() override;
  void AssignDirtyFlags(const TKVItem& Source) override;
  void LoadAll() override;
  TWideStringList* GetMPFields(TMPFieldType AType) override;

  const WString& Author() const { return FAuthor; }
  void SetAuthor(const WString& Value);
  // Made on first use (then filled by the loader when there is one).
  TFastStringStream& Content();
  // The content becomes a copy of Value's bytes.
  void SetContent(TFastStringStream& Value);
  int32_t ContentCapacity() { return Content().Capacity(); }
  void SetContentCapacity(int32_t Value) { Content().SetCapacity(Value); }
  const uint8_t* ContentMemory() { return Content().Memory(); }
  bool IsContentDirty() const { return FIsContentDirty; }
  void SetIsContentDirty(bool Value) { FIsContentDirty = Value; }
  const WString& PlainText() const { return FPlainText; }
  // Not a change of the record.
  void SetPlainText(const WString& Value) { FPlainText = Value; }

 protected:
  ~TNote() override = default;
  bool DoGetValues(const WString& Name, WString& Text) override;
  bool DoSetValues(const WString& Name, const WString& Text) override;
  void HandleMultiPartsChanged(TMPFieldTypes Types, int Index, bool IsDelete) override;

 private:
  WString FAuthor;
  std::unique_ptr<TFastStringStream> FContent;
  bool FIsContentDirty = false;
  WString FPlainText;
  TWideStringList FMPCates;
};

}  // namespace zv
