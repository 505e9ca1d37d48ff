#pragma once
// TCitationFormater: the visible text of one in-text citation from its groups
// and the style's citation settings: numbered («[2-4, 9]», ranges and group
// letters) or author-date (a repeated author left out, year letters, cited
// pages, the user's prefix and suffix), in the document's own font where the
// style leaves font name or size open. One object serves every citation of a
// document in one formatting pass: DoPrepareForAll once with the style and
// every reference of the document, then per citation SetGroups,
// SetUseSecondTemplates, SetProducer, CanExecute, DoPrepare, the position
// font, DoExecute and GetResult. The names, marks and omissions it leaves on
// the shared references are read by the later citations of the pass.

#include "core/runtime/string_list.h"
#include "format/formatters/custom_formater.h"
#include "format/templates/citation_numbers.h"

#include <cstdint>
#include <unordered_set>

namespace zv {

class TCitationFormater : public TKVCustomFormater {
 public:
  explicit TCitationFormater(TInitKey Key) : TKVCustomFormater(Key) {}

  // Also: the references are set, the default layer's citation has a
  // template, there is a group, and secondary templates when they are asked for.
  bool CanExecute() override;
  // Each reference's anonymous text, names for first or later appearance and
  // repeated-author omission; the document-wide preparation first when it has
  // not run.
  void DoPrepare() override;
  // False, writing nothing, when the first current citation template is empty.
  // Raises "Assertion failure" for a mirror group without its main group.
  bool DoExecute() override;
  // Per-page numbering when the default layer numbers footnotes per page.
  void CalculateBibNumberings() override;

  // Once per pass: pages and volumes, author names and disambiguation of every
  // reference of FReferences. Nothing without a style, references or a
  // citation template.
  void DoPrepareForAll();
  // The secondary templates only where the default layer's citation has them enabled and holds one.
  void SetUseSecondTemplates(bool Value);
  bool UseSecondTemplates() const { return FUseSecondTemplates; }
  // Some layer's citation template (or secondary one, where enabled) holds the field AFieldName.
  bool HasTemplateField(WStringView AFieldName) const;
  // Not cited before this citation: FCitedRefUIDs is not set or lacks the UID's text.
  bool IsFirstAppearance(const TFmtReference& ARef);
  // The current layer's et-al. rule for a first or a later appearance.
  const TKVStyleAuthorAbbrev& GetAuthorAbbrev(const TFmtReference& ARef);

  // Set by the document layer: every reference of the document, the UIDs (as
  // braced text) of the references cited before the current citation (a list
  // that only grows until it is emptied), and the document's font at the
  // citation (half-points).
  TFmtReferences* FReferences = nullptr;
  const TWideStringList* FCitedRefUIDs = nullptr;
  WString FCurrentPositionFontName;
  int32_t FCurrentPositionFontSize = 0;

 protected:
  void DoStyleLayerTemplateFieldsLayer(TKVStyleLayer& ALayer) override;
  // Where the font leaves name or size open, the position's font fills them in.
  void DoWriteText(WStringView AText, const TKVStyleFont* AFont, bool Flush) override;
  void RegisterKVFields() override;
  WString GetAPAAnonymousText(TFmtReference& ARef) override;

 private:
  using TNamesOf = TFmtPersonNames TFmtReference::*;

  TKVStyleCitation& DefaultCitation() const;
  // The first current template of ALayer's citation; the primary ones where
  // the layer has no secondary templates, the default layer's where it has none.
  TKVStyleTemplateFields& CitationTemplate(TKVStyleLayer& ALayer) const;

  void DoPageNumberingForAll();
  void DoAuthorNamesForAll();
  void DoAmbiguousCitations();
  void DoAuthorNames(TNamesOf ANames, bool IgnoreOmitAuthors);
  bool IsConsecutiveAuthor(int32_t GroupIdx, bool OmitAmb) const;

  void DoWriteAuthorDate();
  void HandleOmitAuthorsForCitedPages(TFmtReference& ARef, const TKVStyleTemplateFields& Fields,
                                      const TKVStyleCitation& ACitation);
  void SkipTextBetweenAuthorAndYear(TKVStyleTemplateFields& Fields) const;

  void DoWriteBibNumbers();
  void AddRefItems(TFmtBibNumItems& Items, TFmtRefGroup& Group, TSCGroupNumbering GroupNumbering);
  void AddRefItem(TFmtBibNumItems& Items, TFmtRefGroup& Group, TFmtReference& ARef, int32_t NumGroup,
                  int32_t SubNumber, bool InGroup);
  void WriteItem(TFmtBibNumItem& Item, TSCGroupNumbering GroupNumbering);
  // The number, range or group and sub-numbers; connectors in the separator's
  // font with the number's sub- and superscript.
  void WriteItemNumber(const TFmtBibNumItem& Item, const TKVStyleFont& NumFont, TSCGroupNumbering GroupNumbering);

  void DoWriteKVFieldYear(TFmtReference& ARef, TKVStyleTemplateField& Field);
  void DoWriteKVFieldAuthor(TFmtReference& ARef, TKVStyleTemplateField& Field);
  void DoWriteKVFieldTranslatedAuthor(TFmtReference& ARef, TKVStyleTemplateField& Field);
  void DoWriteKVFieldTitle(TFmtReference& ARef, TKVStyleTemplateField& Field);

  bool FUseSecondTemplates = false;
  bool FStyleHasAuthor = false;
  bool FStyleHasTranslatedName = false;
  bool FStyleHasYear = false;
  bool FPrepareForAllExecuted = false;
  // The reference written last in the current citation.
  TFmtReference* FPrevRef = nullptr;
  // Whether the reference written last showed cited pages.
  TSCFieldStatus FCitedPagesState = scfsNormal;
  TKVStyleFont FStyleFontForPlain;
  TKVStyleFont FStyleFontForYearLetter;

  // The texts of a list that only grows until it is emptied, each read once:
  // a look-up reads what was added since the last one. Another list, a
  // shorter one or a changed last text are read anew.
  class TCitedIndex {
   public:
    // AText is in AList, compared as the list compares.
    bool Holds(const TWideStringList& AList, const WString& AText);
    void Clear();

   private:
    std::unordered_set<WString> FKeys;
    const TWideStringList* FList = nullptr;
    bool FCaseSensitive = false;
    int FCount = 0;
    WString FLast;
  };
  TCitedIndex FCitedIndex;
};

}  // namespace zv
