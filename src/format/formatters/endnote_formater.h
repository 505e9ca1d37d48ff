#pragma once
// TEndnoteFormater: the bibliography list at the end of a document: a title,
// one paragraph per entry with padded numbers and a hanging indent measured
// from the layout-start fields, a bookmark per reference, and for a twin
// bilingual style a second list in the other language.

#include "core/messages/progress.h"
#include "format/formatters/bib_formater.h"

namespace zv {

class TEndnoteFormater : public TBibFormater {
 public:
  explicit TEndnoteFormater(TInitKey Key) : TBibFormater(Key) {}

  // Continuous numbering unless the default layer numbers per page.
  void CalculateBibNumberings() override;
  // Also: the default layer's bibliography has a template.
  bool CanExecute() override;

  // No paragraph mark before the first entry or after the last, and no title.
  bool FOmitParaLayout = false;
  // Told each group's position; may be null.
  IProgress* FProgress = nullptr;

 protected:
  // Names made unambiguous, then the title.
  void DoExecuteBefore() override;
  void DoExecuteParaLayoutEnd() override;
  void DoExecuteParaLayoutStart(int32_t IdxGrp) override;
  void DoExecuteProgress(int32_t APosition, int32_t ARange) override;
  void DoPrepareBefore() override;
  // Kept as the default layer's LayoutStartLength, which the RTF producer indents by.
  int32_t DoCalculateLayoutStartLength() override;

 private:
  void HandleAmbAuthorsAndInitials();
  void DoWriteBibTitle();
};

}  // namespace zv
