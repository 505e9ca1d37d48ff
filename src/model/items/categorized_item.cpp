/*
 * Keeps a record's own fields beside a lazily loaded list of name=value details and tracks what
 * changed. GetValues and SetValues ask the subclass first, then the built-in names, then the
 * details. A change to a detail line comes back through DetailsNotify, which marks the record and,
 * outside loading, has the parsed part lists rebuilt. SetDetails uses the loading state to put
 * that rebuilding off until all lines are in place, and Assign clears the change flags last. TNote
 * adds an author, a lazily loaded content stream and a parsed list for ftCate.
 */
#include "model/items/categorized_item.h"

#include "core/dates/date_xchg.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "core/text/field_parts.h"
#include "core/text/guid_text.h"
#include "model/items/kv_relations.h"
#include "model/meta/meta_data_mgr.h"

namespace zv {

namespace {

bool IsDateType(TFieldType T) { return T == ftDate || T == ftDateTime; }

// Holds a record in the loading state, also when an error leaves early.
class TLoadingState {
 public:
  // Remembers the state found on entry, so the destructor puts back whatever was there, even
  // isLoading when scopes nest.
  explicit TLoadingState(TKVItem& Item) : FItem(Item), FState(Item.State()) { FItem.SetState(isLoading); }
  ~TLoadingState() { FItem.SetState(FState); }
  TLoadingState(const TLoadingState&) = delete;
  TLoadingState& operator=(const TLoadingState&) = delete;

 private:
  TKVItem& FItem;
  TKVItemState FState;
};

}  // namespace

TCategorizedItem::TCategorizedItem(TKVItemType AItemType) : TKVItem(AItemType), FMetaTemplate(&FindTemplate(u"")) {
  FMetaTemplateName = FMetaTemplate->Name();
  FMPFieldNamesChanged.Duplicates = dupIgnore;
  // Sorted and ignoring duplicates, the list keeps one entry per field name; SetDetails relies on
  // this when it records names both before and after the swap.
  FMPFieldNamesChanged.SetSorted(true);
}

TCategorizedItem::~TCategorizedItem() = default;

const TMetaTemplate& TCategorizedItem::FindTemplate(WStringView Name) const {
  return MetaDataMgr().GetTemplates(ItemType()).GetTemplates(Name);
}

void TCategorizedItem::Assign(const TKVItem& Source) {
  if (&Source == this) return;
  TKVItem::Assign(Source);
  if (const auto* S = dynamic_cast<const TCategorizedItem*>(&Source)) {
    // A source whose details were not read yet is not made to load them. The copy then drops its
    // own list, and a later GetDetails starts afresh.
    if (S->FDetails)
      SetDetails(S->FDetails.get());
    else
      FDetails.reset();
    FMetaTemplate = S->FMetaTemplate;
    FMetaTemplateName = S->FMetaTemplateName;
    FRelationFlags = S->FRelationFlags;
    FStar = S->FStar;
    FTag = S->FTag;
    FUID = S->FUID;
    FNumCategory = S->FNumCategory;
    FIsRead = S->FIsRead;
    FIsClearRefFields = S->FIsClearRefFields;
  }
  // SetDetails above has marked the record and its details as changed, so the flags are cleared
  // only here. The call is virtual and also clears those of a subclass.
  Unchanged();
}

void TCategorizedItem::Unchanged() {
  TKVItem::Unchanged();
  FIsDetailsDirty = false;
  FMPFieldTypesChanged = TMPFieldTypes();
  FMPFieldNamesChanged.Clear();
}

// Assign ends with cleared flags, so a copy that is to stay as dirty as its source needs this call
// after it.
void TCategorizedItem::AssignDirtyFlags(const TKVItem& Source) {
  TKVItem::AssignDirtyFlags(Source);
  if (const auto* S = dynamic_cast<const TCategorizedItem*>(&Source)) {
    FIsDetailsDirty = S->FIsDetailsDirty;
    FMPFieldTypesChanged = S->FMPFieldTypesChanged;
    FMPFieldNamesChanged.Assign(S->FMPFieldNamesChanged);
  }
}

void TCategorizedItem::LoadAll() {
  TKVItem::LoadAll();
  GetDetails();
}

void TCategorizedItem::MakeNew(bool ClearRelations) {
  TKVItem::MakeNew(ClearRelations);
  FUID = CItemUIDNull;
  FNumCategory.All = 0;
  FIsDetailsDirty = true;
  FMPFieldTypesChanged = CMPFieldTypes;
}

WString TCategorizedItem::GetValues(const WString& Name) {
  if (Name.empty()) return WString();
  WString Text;
  if (DoGetValues(Name, Text)) return Text;
  if (Name == u"id") return IntToStr(ID());
  if (Name == u"title") return Title();
  if (Name == u"temp") return Temp();
  // This is the name of the template actually found, which can differ from MetaTemplateName when
  // the stored name is unknown.
  if (Name == u"template") return FindTemplate(FMetaTemplateName).Name();
  if (Name == u"rel_flags") return IntToStr(FRelationFlags);
  if (Name == u"star") return IntToStr(FStar);
  if (Name == u"tag") return IntToStr(FTag);
  if (Name == u"uid") return GUIDToWideString(FUID);
  if (Name == u"is_read") return IntToStr(FIsRead ? 1 : 0);

  Text = GetDetails().Values(Name);
  const TFieldType Type = FMetaTemplate->GetFields(Name).FieldType();
  if (!IsDateType(Type)) return Text;
  // A stored "2880" is 2880 / 1440 = 2 days after the starting day, before it is written in the
  // exchange form.
  const TDateTime Date = KVDBDateTimeToDateTime(Text);
  // an empty, zero or non-numeric stored value: give back what is stored
  if (Date == KVDBDateTimeToDateTime(0)) return Text;
  return Type == ftDate ? KVDateToStrXchg(Date) : KVDateTimeToStrXchg(Date);
}

void TCategorizedItem::SetValues(const WString& Name, const WString& Text) {
  if (Name.empty()) return;
  if (DoSetValues(Name, Text)) return;
  int32_t N = 0;
  // The integer fields below ignore text that is no integer: "abc" for star leaves the old value.
  // For is_read any nonzero number counts, so "2" is read back as "1".
  const bool IsInt = TryStrToInt(Text, N);
  if (Name == u"id") {
    if (IsInt) SetID(N);
  } else if (Name == u"title") {
    SetTitle(Text);
  } else if (Name == u"temp") {
    SetTemp(Text);
  } else if (Name == u"template") {
    SetMetaTemplateName(Text);
  } else if (Name == u"rel_flags") {
    if (IsInt) SetRelationFlags(N);
  } else if (Name == u"star") {
    if (IsInt) SetStar(N);
  } else if (Name == u"tag") {
    if (IsInt) SetTag(N);
  } else if (Name == u"uid") {
    SetUID(WideStringToGUID(Text));
  } else if (Name == u"is_read") {
    if (IsInt) SetIsRead(N != 0);
  } else if (IsDateType(FMetaTemplate->GetFields(Name).FieldType())) {
    const TDateTime Date = KVStrToDateTimeXchg(Trim(Text), 0);
    // a text that is no date removes the field
    GetDetails().SetValue(Name, Date != 0 ? DateTimeToKVDBDateTimeStr(Date) : WString());
  } else {
    GetDetails().SetValue(Name, Text);
  }
}

TItemDetailStringList& TCategorizedItem::CreateDetails() {
  FDetails = std::make_unique<TItemDetailStringList>(MetaDataMgr().GetFieldDefs(ItemType()));
  FDetails->SetNotify([this](int Index, bool Deleted) { DetailsNotify(Index, Deleted); });
  return *FDetails;
}

TItemDetailStringList& TCategorizedItem::GetDetails() {
  if (!FDetails) {
    // The list exists before the loader runs, so a GetDetails call made while loading returns it
    // instead of starting a second load. A record with ID -1, one already loading or one without a
    // loader just gets an empty list.
    CreateDetails();
    if (ID() != -1 && State() != isLoading && Loader() != nullptr) Loader()->LoadDetails(*this);
  }
  return *FDetails;
}

void TCategorizedItem::SetDetails(const TWideStringList* Value) {
  // Replacing a list by itself would clear the lines before they are copied.
  if (Value != nullptr && Value == FDetails.get()) return;
  // CreateDetails rather than GetDetails, since loaded lines would be cleared at once. The list
  // stays even when it ends up empty, so GetDetails does not load afterwards unless ReloadDetails
  // drops it.
  TItemDetailStringList& Details = FDetails ? *FDetails : CreateDetails();
  // Only a detail list's objects are field definitions; other lines are bound anew.
  const bool TakeObjects = dynamic_cast<const TItemDetailStringList*>(Value) != nullptr;
  {
    // While loading, DetailsNotify only sets flags, so nothing is rebuilt line by line. Update is
    // destroyed before Loading, so a notification sent when the update ends still finds the
    // loading state.
    const TLoadingState Loading(*this);
    const TUpdateScope Update(Details);
    // Records the old names before Clear, as a field missing from the new lines would otherwise
    // not be listed as changed.
    HandleMultiPartsInDetails();
    Details.Clear();
    if (Value != nullptr) {
      for (int I = 0; I < Value->Count(); ++I)
        Details.AddObject(Value->Strings(I), TakeObjects ? Value->Objects(I) : nullptr);
      HandleMultiPartsInDetails();
    }
  }
  HandleMultiPartsChanged(CMPFieldTypes, -1, false);
}

void TCategorizedItem::DetailsNotify(int Index, bool IsDelete) {
  Changed();
  FIsDetailsDirty = true;
  if (State() == isLoading) return;
  if (Index < 0) {
    HandleMultiPartsChanged(CMPFieldTypes, -1, IsDelete);
    HandleMultiPartsInDetails();
    return;
  }
  // The definition is read through Index, so on a delete the line must still be in the list. A
  // line without a definition or of another type needs no rebuild.
  const TMetaFieldDef* Def = FDetails->FieldDef(Index);
  if (Def == nullptr || !CMPFieldTypes.Contains(Def->FieldType())) return;
  HandleMultiPartsChanged(TMPFieldTypes{Def->FieldType()}, Index, IsDelete);
  AddMPFieldNameChanged(Def->Name(), *Def);
}

void TCategorizedItem::HandleMultiPartsInDetails() {
  KV_ASSERT(FDetails);
  for (int I = 0; I < FDetails->Count(); ++I) {
    const TMetaFieldDef* Def = FDetails->FieldDef(I);
    if (Def != nullptr && CMPFieldTypes.Contains(Def->FieldType())) AddMPFieldNameChanged(Def->Name(), *Def);
  }
}

void TCategorizedItem::AddMPFieldNameChanged(const WString& Name, const TMetaFieldDef& Def) {
  FMPFieldNamesChanged.AddObject(Name, const_cast<TMetaFieldDef*>(&Def));
}

void TCategorizedItem::HandleMultiPartsChanged(TMPFieldTypes Types, int, bool) {
  FMPFieldTypesChanged = TMPFieldTypes::FromBits(FMPFieldTypesChanged.Bits() | Types.Bits());
}

void TCategorizedItem::SplitMPDetails(TMPFieldTypes Types, int Index, bool IsDelete) {
  if ((Index < 0 && IsDelete) || !FDetails) return;
  for (int I = 0; I < FDetails->Count(); ++I) {
    if (IsDelete && I == Index) continue;
    const TMetaFieldDef* Def = FDetails->FieldDef(I);
    if (Def == nullptr || !Types.Contains(Def->FieldType())) continue;
    TWideStringList* Parts = GetMPFields(Def->FieldType());
    if (Parts == nullptr) continue;
    void* Stub = const_cast<TMetaFieldDef*>(Def);
    if (Def->FieldType() == ftName)
      ExtractNames(FDetails->ValueFromIndex(I), Parts, Stub);
    else
      ExtractMultiParts(FDetails->ValueFromIndex(I), Parts, Stub);
  }
}

TWideStringList* TCategorizedItem::GetMPFields(TMPFieldType) { return nullptr; }

bool TCategorizedItem::DoGetValues(const WString&, WString&) { return false; }

bool TCategorizedItem::DoSetValues(const WString&, const WString&) { return false; }

void TCategorizedItem::SetMetaTemplate(const TMetaTemplate& Value) {
  if (Value.Name() == FMetaTemplateName) return;
  FMetaTemplate = &Value;
  FMetaTemplateName = Value.Name();
  Changed();
}

void TCategorizedItem::SetMetaTemplateName(const WString& Value) {
  if (Value == FMetaTemplateName) return;
  FMetaTemplateName = Value;
  FMetaTemplate = &FindTemplate(Value);
  Changed();
}

void TCategorizedItem::SetRelationFlags(int32_t Value) {
  if (Value == FRelationFlags) return;
  FRelationFlags = Value;
  Changed();
}

void TCategorizedItem::ResetRelationFlags() {
  // Relations not loaded yet leave the stored flags alone, while a loaded but empty list sets them
  // to 0. Masks are combined with OR, so three linked notes set the same bits as one.
  if (!IsRelationsLoaded()) return;
  const TKVRelationItems& Links = Relations();
  int32_t Flags = 0;
  for (int32_t I = 0; I < Links.Count(); ++I)
    if (const TKVItem* Linked = Links.Items(I).KVItem()) Flags |= CRelFlagsMasks[Linked->ItemType()];
  SetRelationFlags(Flags);
}

void TCategorizedItem::SetStar(int32_t Value) {
  if (Value == FStar) return;
  FStar = Value;
  Changed();
}

void TCategorizedItem::SetTag(int32_t Value) {
  if (Value == FTag) return;
  FTag = Value;
  Changed();
}

void TCategorizedItem::SetUID(const TGUID& Value) {
  if (IsSameGUID(Value, FUID)) return;
  FUID = Value;
  Changed();
}

void TCategorizedItem::SetIsRead(bool Value) {
  if (Value == FIsRead) return;
  FIsRead = Value;
  Changed();
}

TDateTime TCategorizedItem::GetDetailDate(const WString& Name) {
  return KVDBDateTimeToDateTime(GetDetails().Values(Name));
}

void TCategorizedItem::SetDetailDate(const WString& Name, TDateTime Value) {
  GetDetails().SetValue(Name, DateTimeToKVDBDateTimeStr(Value));
}

void TCategorizedItem::AcceptDefaultValues(const TWideStringList& Defaults, bool Overwrite) {
  for (int I = 0; I < Defaults.Count(); ++I) {
    const WString Value = Defaults.ValueFromIndex(I);
    if (Value.empty()) continue;
    const WString Name = Defaults.Names(I);
    // GetValues gives "0" for a star of 0, which is not empty, so without Overwrite a default for
    // such a number field has no effect.
    if (Overwrite || GetValues(Name).empty()) SetValues(Name, Value);
  }
}

TNote::TNote() : TCategorizedItem(itNote) {}

void TNote::Assign(const TKVItem& Source) {
  if (&Source == this) return;
  TCategorizedItem::Assign(Source);
  if (const auto* S = dynamic_cast<const TNote*>(&Source)) {
    FAuthor = S->FAuthor;
    if (S->FContent) {
      // The bytes are written into a fresh stream, which leaves its position at the end; it is
      // moved back to 0 for the first reader.
      FContent = std::make_unique<TFastStringStream>();
      FContent->WriteBuffer(S->FContent->Memory(), S->FContent->Size());
      FContent->SetPosition(0);
    } else {
      FContent.reset();
    }
    FPlainText = S->FPlainText;
  }
  Unchanged();
}

void TNote::Unchanged() {
  TCategorizedItem::Unchanged();
  FIsContentDirty = false;
}

void TNote::AssignDirtyFlags(const TKVItem& Source) {
  TCategorizedItem::AssignDirtyFlags(Source);
  if (const auto* S = dynamic_cast<const TNote*>(&Source)) FIsContentDirty = S->FIsContentDirty;
}

void TNote::LoadAll() {
  TCategorizedItem::LoadAll();
  Content();
}

TWideStringList* TNote::GetMPFields(TMPFieldType AType) {
  return AType == ftCate ? &FMPCates : TCategorizedItem::GetMPFields(AType);
}

void TNote::SetAuthor(const WString& Value) {
  if (Value == FAuthor) return;
  FAuthor = Value;
  Changed();
}

TFastStringStream& TNote::Content() {
  if (!FContent) {
    // The stream is in place before the loader runs, so a loader that calls Content gets this one
    // to fill.
    FContent = std::make_unique<TFastStringStream>();
    if (ID() != -1 && Loader() != nullptr) Loader()->LoadExtraData(*this);
  }
  return *FContent;
}

void TNote::SetContent(TFastStringStream& Value) {
  if (!FContent) FContent = std::make_unique<TFastStringStream>();
  FContent->LoadFromStream(Value);
}

bool TNote::DoGetValues(const WString& Name, WString& Text) {
  if (Name != u"author") return false;
  Text = FAuthor;
  return true;
}

bool TNote::DoSetValues(const WString& Name, const WString& Text) {
  if (Name != u"author") return false;
  SetAuthor(Text);
  return true;
}

void TNote::HandleMultiPartsChanged(TMPFieldTypes Types, int Index, bool IsDelete) {
  TCategorizedItem::HandleMultiPartsChanged(Types, Index, IsDelete);
  if (!Types.Contains(ftCate)) return;
  // SplitMPDetails does not empty the list itself, so the old parts go first; when all lines are
  // deleted the list simply stays empty.
  FMPCates.Clear();
  SplitMPDetails(TMPFieldTypes{ftCate}, Index, IsDelete);
}

}  // namespace zv
