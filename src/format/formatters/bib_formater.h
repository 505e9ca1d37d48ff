#pragma once
// TBibFormater: bibliography entries, one per citation group, each group's
// references through the style's bibliography templates between the layout's
// start and end fields, with the field writers that need more than a stored
// value (names, titles, journals, year, publisher, degree) and the name and
// journal preparation they write. The base of the bibliography list and the
// footnote formatters.

#include "format/formatters/custom_formater.h"
#include "format/formatters/ref_groups_pass.h"

#include <cstdint>

namespace zv {

class TBibFormater : public TKVCustomFormater {
 public:
  explicit TBibFormater(TInitKey Key) : TKVCustomFormater(Key) {}

  // Names, pages, volumes, anonymous works and publishers of every reference,
  // the numbering of the subclass; with a layer sorted by fields also the
  // author names and journals, so that the caller can sort the groups now.
  void DoPrepare() override;
  // The list, and for a twin bilingual style the second list after it.
  bool DoExecute() override;

  // Skip the layout-start fields up to the bibliography number and a blank after it.
  bool FOmitLayoutStartBeforeBibNumber = false;

 protected:
  // The bilingual combination of a value with its translation.
  WString DoOutputField(const WString& AValue, const WString& ATranslated) override;
  void DoStyleLayerTemplateFieldsLayer(TKVStyleLayer& ALayer) override;
  void RegisterKVFields() override;
  WString GetAPAAnonymousText(TFmtReference& ARef) override { return ARef.Title(); }

  virtual void DoExecuteBefore() {}
  virtual void DoExecuteLayoutEnd(TFmtReference& ARef, TFmtRefGroup& AGroup);
  virtual void DoExecuteLayoutStart(TFmtReference& ARef, TFmtRefGroup& AGroup);
  virtual void DoExecuteParaLayoutEnd() {}
  virtual void DoExecuteParaLayoutStart(int32_t) {}
  virtual void DoExecuteProgress(int32_t, int32_t) {}
  // Before the fields of reference IdxRef of group IdxGrp are written.
  virtual void DoExecuteWriteBibFieldsBefore(int32_t, int32_t, TKVStyleTemplateFields&) {}
  // Translated names of every reference; subclasses number the groups after it.
  virtual void DoPrepareBefore();
  // The hanging indent in points: how far the default layer's layout-start
  // fields reach, measured in their fonts.
  virtual int32_t DoCalculateLayoutStartLength();

  // The steps of the author-name preparation are due for every reference of
  // the groups in their present order.
  void BuildAuthorNamesIndex();
  // Author and translated names of every reference formatted by the
  // bibliography's author lists; a repeated author of one-reference groups
  // made the subsequent-author text. Steps whose inputs did not change since
  // they last ran are left out: the names are those of a walk over all.
  void DoAuthorNames2();
  // Editor, subsidiary and tertiary names and their translations.
  void DoEditorNames();
  // The journal name in the style's abbreviation and capitalization.
  void DoJournalNames(TFmtReference& ARef);
  // FOtherStyleLayer (when there is one) for translated names, else FStyleLayer.
  TKVStyleLayer& GetCorrectLayerForAuthor(bool IsTranslated) const;
  // Some layer sorts its bibliography by fields.
  bool NeedSortByField() const;

  void DoWriteKVFieldDate(TFmtReference& ARef, TKVStyleTemplateField& Field);
  void DoWriteKVFieldYear(TFmtReference& ARef, TKVStyleTemplateField& Field);
  void DoWriteKVFieldAuthor(TFmtReference& ARef, TKVStyleTemplateField& Field);
  void DoWriteKVFieldEditor(TFmtReference& ARef, TKVStyleTemplateField& Field);
  void DoWriteKVFieldTranslatedAuthor(TFmtReference& ARef, TKVStyleTemplateField& Field);
  void DoWriteKVFieldOtherNames(TFmtReference& ARef, TKVStyleTemplateField& Field);
  void DoWriteKVFieldSubsidiaryAuthorNames(TFmtReference& ARef, TKVStyleTemplateField& Field);
  void DoWriteKVFieldJournal(TFmtReference& ARef, TKVStyleTemplateField& Field);
  void DoWriteKVFieldTitle(TFmtReference& ARef, TKVStyleTemplateField& Field);
  void DoWriteKVFieldTertiaryTitle(TFmtReference& ARef, TKVStyleTemplateField& Field);
  void DoWriteKVFieldSecondaryTitle(TFmtReference& ARef, TKVStyleTemplateField& Field);
  void DoWriteKVFieldPublisher(TFmtReference& ARef, TKVStyleTemplateField& Field);
  void DoWriteKVFieldVolumn(TFmtReference& ARef, TKVStyleTemplateField& Field);

  // The layer whose layout fields frame the current entry.
  TKVStyleLayer* FLayoutLayer = nullptr;
  // The second, other-language list of a twin bilingual style is being written.
  bool FIsOutputSecondList = false;

 private:
  bool DoInternalExecute();
  void WriteEntryFields(TFmtReference& ARef, const TFmtRefGroup& AGroup, TKVStyleTemplateFields& Fields);
  void DoWriteEnter();
  TKVStyleTemplateFields& EntryTemplate(TFmtReference& ARef);
  void WriteNumberBlanks(const TFmtRefGroup& AGroup, bool Leading);
  double TextWidthInPoints(WStringView AText, TKVStyleFont& AFont);
  double AddTextWidth(double W, WStringView AText, TKVStyleFont& AFont);
  double NextTabStop(double W) const;
  bool DoAuthorNamesStep(TFmtReference& ARef, TFmtReference* APrev, bool IsTranslated);
  WString DoProcessJournalName(TFmtReference& ARef, const WString& S, bool& UseAbbrevFont);
  // N and their translation T written by the settings ASettings of the current layer.
  void DoWritePersonNamesField(TFmtReference& ARef, TKVStyleTemplateField& Field, TFmtPersonNames& N,
                               TFmtPersonNames& T, TKVStyleAuthorLists TKVStyleBibliography::*ASettings,
                               bool IsAuthor);
  // The anonymous work's full title stands as its author already.
  bool AnonymousTitleWritten(const TFmtReference& ARef) const;
  WString ProcessTitle(TFmtReference& ARef, WString AText);
  void WriteOtherTitle(TFmtReference& ARef, TKVStyleTemplateField& Field);

  TRefGroupsPass FTranslatedNamesPass;
  TRefGroupsPass FAuthorNamesPass;
};

}  // namespace zv
