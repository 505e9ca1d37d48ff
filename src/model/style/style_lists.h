#pragma once
// The two list settings of a style format: in-text citations and bibliography
// (or note-list) entries, each with author lists, sort fields and templates.

#include "core/persist/published.h"
#include "model/style/style_authors.h"
#include "model/style/style_consts.h"
#include "model/style/style_font.h"
#include "model/style/style_templates.h"

#include <cstdint>

namespace zv {

class TKVStyleFormat;

class TKVStyleCustomLists : public TPersistent {
 public:
  explicit TKVStyleCustomLists(TKVStyleFormat* AStyleFormat) : FStyleFormat(AStyleFormat) {}
  TKVStyleCustomLists(const TKVStyleCustomLists&) = delete;
  TKVStyleCustomLists& operator=(const TKVStyleCustomLists&) = delete;
  const TClassInfo& ClassInfo() const override;
  // AuthorLists, SortOrder, the sort type as the source's getter answers it, Templates.
  virtual void Assign(const TKVStyleCustomLists& Source);

  virtual TSCSortType GetSortType() const = 0;
  virtual void SetSortType(TSCSortType Value) = 0;
  // The owning format; null for free-standing lists.
  TKVStyleFormat* StyleFormat() const { return FStyleFormat; }

  TKVStyleAuthorLists AuthorLists;
  // The fields that entries are sorted by.
  TKVStyleTemplateFields SortOrder;
  TKVStyleTemplates Templates{this};

 protected:
  TSCSortType FSortType = scstDontSort;

 private:
  TKVStyleFormat* FStyleFormat;
};

class TKVStyleCitation : public TKVStyleCustomLists {
 public:
  explicit TKVStyleCitation(TKVStyleFormat* AStyleFormat);
  const TClassInfo& ClassInfo() const override;
  // The lists part from any lists; the rest only from a citation. Colours and
  // the omit-author answers stay.
  void Assign(const TKVStyleCustomLists& Source) override;

  TSCSortType GetSortType() const override { return FSortType; }
  // scstByAppearance is stored as scstByBibliography.
  void SetSortType(TSCSortType Value) override;
  int32_t GetNumberRngInterval() const { return FNumberRngInterval; }
  // 0 or less stores 1.
  void SetNumberRngInterval(int32_t Value);
  // Paint the fonts of every template field and of the prefix, separator and
  // suffix, primary or secondary.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TColor SecondaryColor() const { return FSecondaryColor; }
  void SetSecondaryColor(TColor Value);

  // OmitRepeated and the first template of the chosen templates holds the
  // field "author"; computed once per value of UseSecondTemplates.
  bool IsOmmitConsecutiveAuthor(bool UseSecondTemplates);
  // The secondary member when UseSecondTemplates, else the primary one;
  // SecondTemplatesEnabled is the caller's business.
  TKVStyleTemplates& CurrentTemplates(bool UseSecondTemplates);
  TKVStyleText& CurrentPrefix(bool UseSecondTemplates);
  TKVStyleText& CurrentSeparator(bool UseSecondTemplates);
  TKVStyleText& CurrentSuffix(bool UseSecondTemplates);
  TSCYearFormat CurrentYearFormat(bool UseSecondTemplates) const;

  // Stored only while UseGroupNumber.
  WString GroupNumberingSeparator;
  WString NumberRngConn;
  TSCNumberType NumberType = scntNormal;
  bool OmitRepeated = false;
  bool OmitRepeated_ForAmb = false;
  bool OmitRepeated_NoOmit = false;
  WString OmitRepeated_Sep;
  bool UseGroupNumber = false;
  bool UseNumberRange = false;
  TKVStyleText Prefix;
  TKVStyleText Separator;
  TKVStyleText Suffix;
  TSCYearFormat YearFormat = scyfFourDigits;
  TKVStyleTemplates SecondaryTemplates{this};
  TKVStyleText SecondaryPrefix;
  TKVStyleText SecondarySeparator;
  TKVStyleText SecondarySuffix;
  bool SecondTemplatesEnabled = false;
  TSCYearFormat SecondaryYearFormat = scyfFourDigits;

 private:
  int32_t FNumberRngInterval = 1;
  TColor FColor = 0;
  TColor FSecondaryColor = 0;
  // By UseSecondTemplates: the answer and whether it was computed.
  bool FOmitAuthor[2] = {false, false};
  bool FOmitAuthorKnown[2] = {false, false};
};

class TKVStyleBibliography : public TKVStyleCustomLists {
 public:
  explicit TKVStyleBibliography(TKVStyleFormat* AStyleFormat);
  const TClassInfo& ClassInfo() const override;
  // The lists part from any lists; the rest only from a bibliography.
  void Assign(const TKVStyleCustomLists& Source) override;

  // scstByAppearance whenever SortOrder holds no field.
  TSCSortType GetSortType() const override;
  void SetSortType(TSCSortType Value) override { FSortType = Value; }

  bool DefaultLayerForTranslatedAuthor = false;
  // Applied to editors.
  TKVStyleAuthorLists EditorLists;
  TKVStyleTemplateFields PrefixFields;
  TKVStyleTemplateFields SuffixFields;
  TSCBibNumberSpacing NumberSpacing = scbnsBefore;
  WString SubsequentSameAuthorText;
  TSCSubsequentAuthor SubsequentSameAuthor = scsaAsIs;
  TSCCapitalization TitleCapitalization = sccAsIs;
};

}  // namespace zv
