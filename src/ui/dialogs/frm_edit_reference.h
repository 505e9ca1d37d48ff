#pragma once
// TfrmEditReference: the citation editor of styles that keep every reference
// in a group of its own: one row per reference, in the order the citation
// is written in, with the reference's options.

#include "ui/dialogs/frm_edit_citation.h"

namespace zv {

// The author and title texts with the entities the reference manager leaves
// in them decoded: "&nbsp;" (as a plain blank), "&lt;", "&gt;", "&quot;",
// "&apos;", "&times;", "&divide;", and "&amp;" last, each replaced throughout
// in that order, so "&amp;lt;" becomes "&lt;".
WString EscapeXml(const WString& Text);

class TfrmEditReference final : public TfrmEditCitation {
 public:
  // True when the user confirmed; the options and the order are then in the
  // citation's objects for the command to write. GUI thread.
  static bool ShowForm(TCitation& ACitation, bool AEnableSecondTemplates) {
    return ShowEditor<TfrmEditReference>(ACitation, AEnableSecondTemplates);
  }

  TfrmEditReference(TInitKey Key, TCitation& ACitation);

 protected:
  void DeleteReference(int Row) override;
  int GetReferenceCount() const override { return FReferences.Count(); }
  TFmtReference* GetSelectedReference() const override;
  void InitializeData() override;
  bool MoveReference(int FromRow, int ToRow) override;
  void RenderRow(int Row) override;
  // Reference i goes into group i; groups are added as needed, and groups
  // beyond the references stay, empty. Asserts that the citation has a group.
  void SaveCitationsOrder() override;
  void SelectionChanged(int Row) override;
  void WriteOptions(int Row) override;
  void UpdateActions() override;

 private:
  // nullptr outside the list.
  TFmtReference* RefAt(int Row) const;
};

}  // namespace zv
