/*
 * Edits grouped references through one flat list, FRefsAndGroups, that matches the grid row for
 * row: a group's entry, then the entries of its references. InitializeData flattens the citation
 * into that list, and MoveReference and DeleteReference change list and grid together. Which group
 * a reference belongs to follows only from its position, until SaveCitationsOrder rebuilds the
 * citation's groups from the list. Options and group texts take a shorter path: WriteOptions puts
 * them straight into the objects the entries point to.
 */
#include "ui/dialogs/frm_edit_group.h"

#include "core/messages/translation.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "document/citations/ref_citation.h"
#include "ui/dialogs/reference_grid.h"
#include "ui/qt_string.h"

#include <algorithm>
#include <utility>

namespace zv {

TfrmEditGroup::TfrmEditGroup(TInitKey Key, TCitation& ACitation) : TfrmEditCitation(Key, ACitation) {
  btnMoveUp.setToolTip(QStringLiteral("Move up"));
  btnMoveDown.setToolTip(QStringLiteral("Move down"));
  pnlGroups.setObjectName(QStringLiteral("pnlGroups"));
  edtGrpPrefix.setObjectName(QStringLiteral("edtGrpPrefix"));
  edtGrpSuffix.setObjectName(QStringLiteral("edtGrpSuffix"));
  lblGrpPrefix.setText(QStringLiteral("Group Prefix:"));
  lblGrpSuffix.setText(QStringLiteral("Group Suffix:"));
  FGroupsLayout.setContentsMargins(0, 0, 0, 0);
  const std::pair<QLabel*, QLineEdit*> Edits[] = {{&lblGrpPrefix, &edtGrpPrefix}, {&lblGrpSuffix, &edtGrpSuffix}};
  int Row = 0;
  for (const auto& [Label, Edit] : Edits) {
    Label->setBuddy(Edit);
    FGroupsLayout.addWidget(Label, Row, 0);
    FGroupsLayout.addWidget(Edit, Row++, 1);
    // setText emits textChanged too, not just typing, which is why SelectionChanged fills these
    // edits inside Loading.
    connect(Edit, &QLineEdit::textChanged, this, [this] { OptionsChanged(); });
  }
  // Row is 2 by now, so the empty row below both edits takes the spare height.
  FGroupsLayout.setRowStretch(Row, 1);
  FSettingsLayout.addWidget(&pnlGroups);
  pnlGroups.hide();
  // The settings keep their height when a group row shows the smaller panel.
  grpSettings.setMinimumHeight(grpSettings.sizeHint().height());
}

// Group rows cannot be deleted, so row 0 stays a group. List and grid must drop the same row, or
// every later index would point at the wrong entry.
void TfrmEditGroup::DeleteReference(int Row) {
  KV_ASSERT(IsReferenceRow(Row));
  FRefsAndGroups.erase(FRefsAndGroups.begin() + Row);
  grdReferences.removeRow(Row);
}

int TfrmEditGroup::GetReferenceCount() const {
  return static_cast<int>(
      std::count_if(FRefsAndGroups.begin(), FRefsAndGroups.end(), [](const TRow& R) { return R.Ref != nullptr; }));
}

TFmtReference* TfrmEditGroup::GetSelectedReference() const {
  const int Row = SelectedRow();
  return IsReferenceRow(Row) ? FRefsAndGroups[static_cast<size_t>(Row)].Ref : nullptr;
}

void TfrmEditGroup::InitializeData() {
  TfrmEditCitation::InitializeData();
  TFmtRefGroups& Groups = FCitation.Groups();
  while (Groups.Count() < Groups.RefCount()) AddNewGroup();
  for (int32_t G = 0; G < Groups.Count(); ++G) {
    TFmtRefGroup& Group = Groups.Items(G);
    // Every group gets a row, even an empty one, as a place to move references to. With three
    // references in groups of two and one, a third group is added and the list has six rows.
    FRefsAndGroups.push_back({&Group, nullptr, G + 1});
    const TFmtReferences& Refs = Group.References();
    for (int32_t I = 0; I < Refs.Count(); ++I) FRefsAndGroups.push_back({nullptr, Refs.Items(I), 0});
  }
  // The list must be complete here, because RenderRow reads its entries.
  grdReferences.setRowCount(static_cast<int>(FRefsAndGroups.size()));
  for (int Row = 0; Row < grdReferences.rowCount(); ++Row) RenderRow(Row);
  // The group rows' caption, translated, fits its column.
  const int Caption = grdReferences.fontMetrics().horizontalAdvance(ToQString(_(u"Group"))) + 12;
  grdReferences.setColumnWidth(0, std::max(grdReferences.columnWidth(0), Caption));
}

// Swaps two entries, so the rows should be neighbours and FromRow a reference row. With rows G1,
// a, G2, b, moving b from 3 to 2 gives G1, a, b, G2: b joins the first group and the second is
// left empty.
bool TfrmEditGroup::MoveReference(int FromRow, int ToRow) {
  if (ToRow <= 0 || ToRow >= static_cast<int>(FRefsAndGroups.size())) return false;
  std::swap(FRefsAndGroups[static_cast<size_t>(FromRow)], FRefsAndGroups[static_cast<size_t>(ToRow)]);
  RenderRow(FromRow);
  RenderRow(ToRow);
  SelectGridRow(grdReferences, ToRow);
  return true;
}

void TfrmEditGroup::RenderRow(int Row) {
  const TRow& Entry = FRefsAndGroups[static_cast<size_t>(Row)];
  if (Entry.Ref != nullptr)
    SetGridReferenceRow(grdReferences, Row, *Entry.Ref);
  else
    SetGridRow(grdReferences, Row, _(u"Group"), u"  " + IntToStr(Entry.GroupNo), WString(), WString());
}

void TfrmEditGroup::SaveCitationsOrder() {
  TFmtRefGroups& Groups = FCitation.Groups();
  Groups.ClearReferences();
  Groups.Clear();
  // The group the following references belong to; each group row replaces it.
  TFmtRefGroup* Last = nullptr;
  for (const TRow& Entry : FRefsAndGroups) {
    if (Entry.Ref == nullptr) {
      Last = &Groups.Add(*Entry.Group);
      continue;
    }
    // Holds because MoveReference keeps references out of row 0.
    KV_ASSERT(Last != nullptr);
    Last->References().AddItem(Entry.Ref);
  }
}

void TfrmEditGroup::SelectionChanged(int Row) {
  if (Row < 0 || Row >= static_cast<int>(FRefsAndGroups.size())) return;
  const TRow& Entry = FRefsAndGroups[static_cast<size_t>(Row)];
  pnlGroups.setVisible(Entry.Ref == nullptr);
  pnlCitations.setVisible(Entry.Ref != nullptr);
  if (Entry.Ref != nullptr) return FillOptions(*Entry.Ref);
  Loading([&] {
    edtGrpPrefix.setText(ToQString(Entry.Group->Prefix));
    edtGrpSuffix.setText(ToQString(Entry.Group->Suffix));
  });
}

void TfrmEditGroup::WriteOptions(int Row) {
  const TRow& Entry = FRefsAndGroups[static_cast<size_t>(Row)];
  if (Entry.Ref != nullptr) return pnlCitations.WriteTo(*Entry.Ref);
  Entry.Group->Prefix = ToWString(edtGrpPrefix.text());
  Entry.Group->Suffix = ToWString(edtGrpSuffix.text());
}

void TfrmEditGroup::UpdateActions() {
  const int Row = SelectedRow();
  const bool OnReference = IsReferenceRow(Row);
  for (QPushButton* Button : {&btnEdit, &btnDelete, &btnUpdate}) Button->setEnabled(OnReference);
  // A reference in row 1 is already directly below the first group; one step up would take row 0.
  btnMoveUp.setEnabled(OnReference && Row > 1);
  btnMoveDown.setEnabled(OnReference && Row < static_cast<int>(FRefsAndGroups.size()) - 1);
  // Group rows count here as well, since their prefix and suffix are edited in the same box.
  grpSettings.setEnabled(Row >= 0);
}

// The range is tested first, so a row such as -1 never reaches the index.
bool TfrmEditGroup::IsReferenceRow(int Row) const {
  return Row >= 0 && Row < static_cast<int>(FRefsAndGroups.size()) && FRefsAndGroups[static_cast<size_t>(Row)].Ref;
}

}  // namespace zv
