#pragma once
// TfrmEditGroup: the citation editor of styles that group references: each
// group's row followed by its references' rows, with the group's prefix and
// suffix or the reference's options; a reference moved across a group row
// joins that group.

#include "ui/dialogs/frm_edit_citation.h"

#include <vector>

namespace zv {

class TfrmEditGroup final : public TfrmEditCitation {
 public:
  // True when the user confirmed; the options, group texts and grouping are
  // then in the citation's objects for the command to write. GUI thread.
  static bool ShowForm(TCitation& ACitation, bool AEnableSecondTemplates) {
    return ShowEditor<TfrmEditGroup>(ACitation, AEnableSecondTemplates);
  }

  TfrmEditGroup(TInitKey Key, TCitation& ACitation);

 protected:
  // Asserts a reference row.
  void DeleteReference(int Row) override;
  int GetReferenceCount() const override;
  TFmtReference* GetSelectedReference() const override;
  // The citation gets empty groups until it has as many as references, so
  // every reference can be given a group of its own.
  void InitializeData() override;
  // Row 0 stays a group: ToRow must lie within rows 1 to the last.
  bool MoveReference(int FromRow, int ToRow) override;
  void RenderRow(int Row) override;
  // The groups in row order, each with the references below its row; groups
  // left without references stay in the citation's list.
  void SaveCitationsOrder() override;
  void SelectionChanged(int Row) override;
  void WriteOptions(int Row) override;
  void UpdateActions() override;

 private:
  // A group row (Ref null) or a reference row.
  struct TRow {
    TFmtRefGroup* Group = nullptr;
    TFmtReference* Ref = nullptr;
    int32_t GroupNo = 0;  // a group's 1-based position in the citation's list
  };
  bool IsReferenceRow(int Row) const;

  std::vector<TRow> FRefsAndGroups;
  QWidget pnlGroups;
  QGridLayout FGroupsLayout{&pnlGroups};
  QLabel lblGrpPrefix;
  QLineEdit edtGrpPrefix;
  QLabel lblGrpSuffix;
  QLineEdit edtGrpSuffix;
};

}  // namespace zv
