#pragma once
// TFmtReference: a reference as the formatter sees it, with the user's options
// for one citation (kept in the payload's "Extra" element) and the state one
// formatting run builds up; TFmtReferences, a list that makes such records.

#include "core/runtime/string_list.h"
#include "core/runtime/wstring.h"
#include "format/names/fmt_person_names.h"
#include "model/items/references.h"

#include <cstdint>
#include <vector>

namespace zv {

class TFmtRefGroup;

class TFmtReference : public TReference {
 public:
  TFmtReference() = default;

  TItemPtr<TKVItem> Create() const override { return MakeItem<TFmtReference>(); }
  // The reference copy; from another formatted reference also the citation
  // options, the author, editor and tertiary names and the formatting state
  // (not the subsidiary and translated names, the groups, the index or the
  // translated publisher) and a replaced author text. IsAnonymous follows the
  // copied author text, the replaced one where there is one.
  void Assign(const TKVItem& Source) override;

  // The five per-citation options back to none.
  void ClearExtraInfo();
  // Abstract, notes and cited text emptied, so they do not travel with the reference.
  void ClearHugeItems();
  // How many items a field holds, for plural texts; "" means the cited pages.
  int32_t GetPluralCount(const WString& AField);
  // 0 without cited pages, 2 when they hold ",", "-" or ";", else 1.
  int32_t GetCitPagesPluralCount() const;
  // For each name field without a translated value: its names parsed, their
  // pinyin counterpart parsed and stored as the translated value. Raises what
  // the pinyin translator raises.
  void DoTranslateNames();
  // "_translated_title" is not blank.
  bool HasTranslatedInfo();
  // An anonymous work's author text for one formatting run (its quoted title);
  // the author text it replaces is remembered the first time only.
  void SetAnonymousAuthor(const WString& AText);
  // The remembered author text back; nothing when no author was replaced.
  void RestoreAnonymousAuthor();

  // The groups whose citations cite this reference; those citations own them.
  std::vector<TFmtRefGroup*>& Groups() { return FGroups; }
  const std::vector<TFmtRefGroup*>& Groups() const { return FGroups; }

  // Author-date disambiguation.
  int32_t AmbAddInitial = 0;
  int32_t AmbAuthors = 0;
  WString AmbTitle;
  int32_t AmbYearLetter = 0;
  TFmtPersonNames AuthorNames;
  // Options of one citation.
  bool CitOmitAuthors = false;
  bool CitOmitYear = false;
  WString CitPages;
  WString CitPrefix;
  WString CitSuffix;
  // The reference manager's database the reference comes from.
  WString DBUID;
  TFmtPersonNames EditorNames;
  TFmtPersonNames SubsidiaryNames;
  // Position in the document's shared reference set.
  int32_t Index = 0;
  bool AnonymousOutputed = false;
  bool IsAnonymous = false;
  WString Journal;
  bool JournalUseAbbrevFont = false;
  bool OmitAuthors = false;
  TFmtPersonNames OtherNames;
  int32_t PageCount = 0;
  WString Pages;
  WString PublisherText;
  TFmtPersonNames TranslatedNames;
  int32_t VolumeCount = 0;
  TFmtPersonNames TranslatedEditorNames;
  TFmtPersonNames TranslatedOtherNames;
  WString TranslatedPublisherText;
  TFmtPersonNames TranslatedSubsidiaryNames;

 protected:
  ~TFmtReference() override = default;
  void DoAfterLoadFromXML() override;
  void DoLoadXMLExtra(const WString& Name, const WString& Value) override;
  void DoSaveXMLExtra(TWideStringList& List) override;

 private:
  std::vector<TFmtRefGroup*> FGroups;
  bool FAuthorReplaced = false;
  WString FReplacedAuthor;
};

using TFmtReferenceEnumerator = TItemEnumerator<TFmtReference>;

// Reading the payload makes TFmtReference records.
class TFmtReferences : public TReferences {
 public:
  using TReferences::TReferences;

  TFmtReference* Items(int32_t Index) const;
  TFmtReferenceEnumerator GetEnumerator() const { return TFmtReferenceEnumerator(*this); }
  // Appends the record itself, without entering it in the ID index; an owning
  // list takes over the caller's reference.
  TFmtReference* AddItemPtr(TFmtReference* AItem);
  void ClearHugeItems();

 protected:
  TItemPtr<TReference> DoCreateItem() override { return MakeItem<TFmtReference>(); }
};

// Copies of Src's references into Dest; false, copying nothing, when Dest does
// not own its records. A missing list raises "Assertion failure".
bool ReferencesToFmtReferences(const TReferences* Src, TFmtReferences* Dest);

}  // namespace zv
