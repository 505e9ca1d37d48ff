/*
 * Copies reference records, fills in their translated names and carries the per-citation options
 * to and from the XML payload. After a load, each name field without a translation is parsed and
 * translated, and the result goes back into the record as an ordinary field value. The
 * anonymous-author pair swaps the author text for a while, and Assign takes that state along so
 * that the copy can be restored too.
 */
#include "format/refs/fmt_reference.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "core/text/field_parts.h"
#include "format/names/name_translate.h"
#include "model/kv_consts.h"
#include "model/meta/meta_data_mgr.h"

namespace zv {

namespace {

// A number is true when not zero; "true" and "false" in any case; anything else is false.
bool ExtraBoolean(WStringView Value) {
  int32_t N = 0;
  // The number is tried first: the "1" that DoSaveXMLExtra writes gives true here, "0" gives
  // false.
  if (TryStrToInt(Value, N)) return N != 0;
  return AsciiSameText(Value, u"true");
}

// Each name field with its translated value and the two holders of their names.
struct TNameField {
  const char16_t* Field;
  const char16_t* Translated;
  TFmtPersonNames TFmtReference::*Names;
  TFmtPersonNames TFmtReference::*TranslatedNames;
};

// Pointers to members let one constant table serve every record; DoTranslateNames applies them to
// this.
constexpr TNameField kNameFields[] = {
    {u"author", u"_translated_author", &TFmtReference::AuthorNames, &TFmtReference::TranslatedNames},
    {u"_secondary_author", u"_translated_secondary_author", &TFmtReference::EditorNames,
     &TFmtReference::TranslatedEditorNames},
    {u"_subsidiary_author", u"_translated_subsidiary_author", &TFmtReference::SubsidiaryNames,
     &TFmtReference::TranslatedSubsidiaryNames},
    {u"_tertiary_author", u"_translated_tertiary_author", &TFmtReference::OtherNames,
     &TFmtReference::TranslatedOtherNames},
};

}  // namespace

void TFmtReference::Assign(const TKVItem& Source) {
  // Assigning to itself must stop here, or the lines below would clear the remembered author text.
  if (&Source == this) return;
  TReference::Assign(Source);
  // Reset for a source of another type, so that a text remembered for the old content is never
  // restored over the new author.
  FAuthorReplaced = false;
  FReplacedAuthor.clear();
  if (const auto* S = dynamic_cast<const TFmtReference*>(&Source)) {
    DBUID = S->DBUID;
    CitOmitAuthors = S->CitOmitAuthors;
    CitOmitYear = S->CitOmitYear;
    CitPages = S->CitPages;
    CitPrefix = S->CitPrefix;
    CitSuffix = S->CitSuffix;
    AuthorNames.Assign(S->AuthorNames);
    EditorNames.Assign(S->EditorNames);
    OtherNames.Assign(S->OtherNames);
    AmbAddInitial = S->AmbAddInitial;
    AmbAuthors = S->AmbAuthors;
    AmbTitle = S->AmbTitle;
    AmbYearLetter = S->AmbYearLetter;
    OmitAuthors = S->OmitAuthors;
    PageCount = S->PageCount;
    Pages = S->Pages;
    VolumeCount = S->VolumeCount;
    Journal = S->Journal;
    JournalUseAbbrevFont = S->JournalUseAbbrevFont;
    AnonymousOutputed = S->AnonymousOutputed;
    PublisherText = S->PublisherText;
    FAuthorReplaced = S->FAuthorReplaced;
    FReplacedAuthor = S->FReplacedAuthor;
  }
  // Needs the replacement state copied above: with an empty remembered author and a title standing
  // in Author(), the copy still counts as anonymous.
  IsAnonymous = Trim(FAuthorReplaced ? FReplacedAuthor : Author()).empty();
}

void TFmtReference::ClearExtraInfo() {
  CitOmitAuthors = false;
  CitOmitYear = false;
  CitPages.clear();
  CitPrefix.clear();
  CitSuffix.clear();
}

void TFmtReference::ClearHugeItems() {
  for (const WStringView Field : CRefHugeFields) SetValues(WString(Field), WString());
}

int32_t TFmtReference::GetPluralCount(const WString& AField) {
  // These counts come from parsed names and stored totals, not from the field text, so they are
  // only as current as those.
  if (AField == u"_secondary_author") return EditorNames.Names.Count();
  if (AField == u"_pages") return PageCount;
  if (AField == u"_volume") return VolumeCount;
  if (AField == u"author") return AuthorNames.Names.Count();
  if (AField.empty()) return GetCitPagesPluralCount();
  const WString Value = GetValues(AField);
  if (MetaDataMgr().GetFieldDefs(itRef).GetFields(AField).FieldType() == ftName) {
    TWideStringList Parts;
    return ExtractNames(Value, &Parts, nullptr);
  }
  return Value.empty() ? 0 : 1;
}

int32_t TFmtReference::GetCitPagesPluralCount() const {
  if (CitPages.empty()) return 0;
  // 2 stands for several, not for an exact count: "12" gives 1, while "12-15" and "3,8,11" both
  // give 2.
  return CitPages.find_first_of(u",-;") != WString::npos ? 2 : 1;
}

void TFmtReference::DoTranslateNames() {
  for (const TNameField& F : kNameFields) {
    // A stored translation wins: the field is skipped whole, and neither of its name holders is
    // parsed here.
    if (!GetValues(F.Translated).empty()) continue;
    const WString Value = GetValues(F.Field);
    TPersonNames& Names = (this->*F.Names).Names;
    Names.Parse(Value);
    const WString Translation = TranslateChineseName(Names, IsQuotedString(Value));
    (this->*F.TranslatedNames).Names.Parse(Translation);
    // An empty translation is not stored, so a later call tries the field again.
    if (!Translation.empty()) SetValues(F.Translated, Translation);
  }
}

bool TFmtReference::HasTranslatedInfo() { return !Trim(GetValues(u"_translated_title")).empty(); }

void TFmtReference::SetAnonymousAuthor(const WString& AText) {
  if (!FAuthorReplaced) {
    FReplacedAuthor = Author();
    FAuthorReplaced = true;
  }
  SetAuthor(AText);
}

void TFmtReference::RestoreAnonymousAuthor() {
  if (!FAuthorReplaced) return;
  // The flag alone decides whether FReplacedAuthor counts, so the old text may stay there.
  FAuthorReplaced = false;
  SetAuthor(FReplacedAuthor);
}

void TFmtReference::DoAfterLoadFromXML() { DoTranslateNames(); }

void TFmtReference::DoLoadXMLExtra(const WString& Name, const WString& Value) {
  if (Name == u"DBUID")
    DBUID = Value;
  else if (Name == u"CitPages")
    CitPages = Value;
  else if (Name == u"CitPrefix")
    CitPrefix = Value;
  else if (Name == u"CitSuffix")
    CitSuffix = Value;
  else if (Name == u"CitOmitAuthors")
    CitOmitAuthors = ExtraBoolean(Value);
  else if (Name == u"CitOmitYear")
    CitOmitYear = ExtraBoolean(Value);
}

void TFmtReference::DoSaveXMLExtra(TWideStringList& List) {
  // Empty texts and false options are left out, so a reader must start from cleared options.
  const auto AddText = [&List](WStringView Name, const WString& Value) {
    if (!Value.empty()) List.Add(WString(Name) + u'=' + Value);
  };
  AddText(u"DBUID", DBUID);
  if (CitOmitAuthors) List.Add(u"CitOmitAuthors=1");
  if (CitOmitYear) List.Add(u"CitOmitYear=1");
  AddText(u"CitPages", CitPages);
  AddText(u"CitPrefix", CitPrefix);
  AddText(u"CitSuffix", CitSuffix);
}

TFmtReference* TFmtReferences::Items(int32_t Index) const {
  auto* Reference = dynamic_cast<TFmtReference*>(TCategorizedItems::Items(Index));
  KV_ASSERT(Reference != nullptr);
  return Reference;
}

TFmtReference* TFmtReferences::AddItemPtr(TFmtReference* AItem) {
  AddUnindexed(AItem);
  return AItem;
}

void TFmtReferences::ClearHugeItems() {
  for (int32_t I = 0; I < Count(); ++I) Items(I)->ClearHugeItems();
}

bool ReferencesToFmtReferences(const TReferences* Src, TFmtReferences* Dest) {
  KV_ASSERT(Src != nullptr);
  KV_ASSERT(Dest != nullptr);
  // Checked before any copy is made, because the loop releases each copy to Dest, which must then
  // free it.
  if (!Dest->OwnsItems()) return false;
  for (int32_t I = 0; I < Src->Count(); ++I) {
    TItemPtr<TFmtReference> Copy = MakeItem<TFmtReference>();
    Copy->Assign(*Src->Items(I));
    Dest->AddItem(Copy.release());
  }
  return true;
}

}  // namespace zv
