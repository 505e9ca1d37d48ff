#pragma once
// Author-list settings of a citation, a bibliography and a bibliography's
// editors: shortening long lists, keeping the last author, separators, name
// format and translated names.

#include "core/persist/published.h"
#include "model/style/style_consts.h"

#include <cstdint>

namespace zv {

// With Enabled and at least NumMore names, the first NumList names are kept and
// Text follows them.
class TKVStyleAuthorAbbrev : public TPersistent {
 public:
  const TClassInfo& ClassInfo() const override;
  void Assign(const TKVStyleAuthorAbbrev& Source);
  bool EqualTo(const TKVStyleAuthorAbbrev& AAbbrev) const;

  bool Enabled = false;
  int32_t NumList = 0;
  int32_t NumMore = 0;
  TUBBString Text;
};

// With Enabled and at least NumberGEAuthors names, the first NumberListAuthors
// names and the last one are kept, TextInserted before the last. Not copyable:
// the author lists' copy leaves it alone.
class TKVStyleKeepLastAuthor : public TPersistent {
 public:
  TKVStyleKeepLastAuthor() = default;
  TKVStyleKeepLastAuthor(const TKVStyleKeepLastAuthor&) = delete;
  TKVStyleKeepLastAuthor& operator=(const TKVStyleKeepLastAuthor&) = delete;
  const TClassInfo& ClassInfo() const override;

  bool Enabled = false;
  int32_t NumberGEAuthors = 8;
  int32_t NumberListAuthors = 6;
  WString TextInserted = u",... ";
};

class TKVStyleAuthorSeparator : public TPersistent {
 public:
  const TClassInfo& ClassInfo() const override;
  void Assign(const TKVStyleAuthorSeparator& Source);
  // The stored conditions of SepBeforeLast and SepBetween.
  bool CanSaveSepLast() const { return !SepBeforeLast.empty(); }
  bool CanSaveSepBetween() const { return !SepBetween.empty(); }

  int32_t NumEnd = 100;
  int32_t NumStart = 1;
  WString SepBeforeLast;
  WString SepBetween;
};

class TKVStyleAuthorLists : public TPersistent {
 public:
  TKVStyleAuthorLists() = default;
  TKVStyleAuthorLists(const TKVStyleAuthorLists&) = delete;
  TKVStyleAuthorLists& operator=(const TKVStyleAuthorLists&) = delete;
  const TClassInfo& ClassInfo() const override;
  // The abbreviations, the name format, the separators and TitlePos; the
  // publisher, keep-last-author and translated-name settings stay.
  void Assign(const TKVStyleAuthorLists& Source);
  // Separator1 covers 1 to N names and Separator2 N to 100, N at least 2.
  void FixSeparators();

  TKVStyleAuthorAbbrev AbbrevFirst;
  TKVStyleAuthorAbbrev AbbrevThereAfter;
  bool ReplacePublisherEnabled = false;
  TKVStyleKeepLastAuthor KeepLastAuthor;
  WString TranslatedAfter = u")";
  WString TranslatedBefore = u"(";
  bool TranslatedCombine = false;
  TTranslatedCombinePosition TranslatedCombinePosition = cpAuthorNameFirst;
  TSCNameCapitalization NameFormat_Capitalization = scncAsIs;
  TSCNameInitial NameFormat_Initials = scniFullName;
  TSCNameOrder NameFormat_NameOrderFirst = scnoGivennameFirst;
  TSCNameOrder NameFormat_NameOrderOther = scnoGivennameFirst;
  TSCNameOrder NameFormat_NameOrderTranslated = scnoGivennameFirst;
  WString ReplacePublisherText;
  TKVStyleAuthorSeparator Separator1;
  TKVStyleAuthorSeparator Separator2;
  TSCNameTitlePos TitlePos = scntpBefore;
};

}  // namespace zv
