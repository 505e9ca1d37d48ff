#pragma once
// TFootnoteFormater: the footnotes of one citation field, one complete output
// per citation group with its number, and the style's short forms for a
// reference repeated from the note before.

#include "format/formatters/bib_formater.h"
#include "format/refs/footnote_results.h"

namespace zv {

class TFootnoteFormater : public TBibFormater {
 public:
  explicit TFootnoteFormater(TInitKey Key) : TBibFormater(Key) {}

  // Raises "Assertion failure" when the inputs are set but the default
  // layer's format does not make footnotes.
  bool CanExecute() override;

  // The groups of the citation before this one; may be null.
  TFmtRefGroups* FPrevGroups = nullptr;
  TKVFootnoteResults FResults;

 protected:
  void DoExecuteBefore() override { FResults.Clear(); }
  // The layout-end fields, then the group's output becomes a footnote.
  void DoExecuteLayoutEnd(TFmtReference& ARef, TFmtRefGroup& AGroup) override;
  // A reference repeated from the note before: its consecutive-reference or
  // repeated-source text instead of the fields that repeat.
  void DoExecuteWriteBibFieldsBefore(int32_t IdxGrp, int32_t IdxRef, TKVStyleTemplateFields& Fields) override;
  void DoPrepareBefore() override;
  int32_t DoCalculateLayoutStartLength() override;
};

}  // namespace zv
