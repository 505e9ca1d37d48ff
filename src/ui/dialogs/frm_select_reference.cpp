/*
 * Picks one reference of a citation in a small modal dialog built anew for each call. Fill
 * flattens the groups into FRefs in group order, so that grid row i is item i, and Selected uses
 * this to turn the selected row back into a reference. A click or Enter accepts, and ShowForm then
 * copies out the UID.
 */
#include "ui/dialogs/frm_select_reference.h"

#include "ui/dialogs/reference_grid.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <memory>

namespace zv {

bool TfrmSelectReference::ShowForm(const TFmtRefGroups& Groups, TGUID& UID) {
  const auto Form = std::make_unique<TfrmSelectReference>();
  Form->Fill(Groups);
  if (Form->exec() != QDialog::Accepted) return false;
  if (const TFmtReference* Ref = Form->Selected()) UID = Ref->UID();
  return true;
}

TfrmSelectReference::TfrmSelectReference() {
  setWindowTitle(QStringLiteral("Select Reference"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(591, 190);
  // Centres within the screen area left free by taskbars; the size has to be fixed first, as
  // rect() enters the sum.
  if (const QScreen* Screen = QGuiApplication::primaryScreen())
    move(Screen->availableGeometry().center() - rect().center());
  FLayout.setContentsMargins(0, 0, 0, 0);
  grdReferences.setObjectName(QStringLiteral("grdReferences"));
  SetUpReferenceGrid(grdReferences, {33, 50, 150});
  FLayout.addWidget(&grdReferences);
  // The press has already selected the row when this signal arrives, so Selected finds it after
  // accept.
  connect(&grdReferences, &QTableWidget::cellClicked, this, [this](int Row) {
    if (Row >= 0) accept();
  });
}

void TfrmSelectReference::keyPressEvent(QKeyEvent* Event) {
  const bool Enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
  if (!Enter) return QDialog::keyPressEvent(Event);
  // Enter is consumed even with no row selected, which keeps the dialog open. Other keys go to
  // QDialog, where Escape rejects.
  Event->accept();
  if (Selected() != nullptr) accept();
}

void TfrmSelectReference::Fill(const TFmtRefGroups& Groups) {
  for (int32_t G = 0; G < Groups.Count(); ++G) {
    const TFmtReferences& Refs = Groups.Items(G).References();
    for (int32_t I = 0; I < Refs.Count(); ++I) FRefs.AddItem(Refs.Items(I));
  }
  grdReferences.setRowCount(FRefs.Count());
  for (int32_t Row = 0; Row < FRefs.Count(); ++Row) SetGridReferenceRow(grdReferences, Row, *FRefs.Items(Row));
  // Preselects the first row so that Enter works at once; an empty list has nothing to pick.
  if (FRefs.Count() > 0) SelectGridRow(grdReferences, 0);
}

TFmtReference* TfrmSelectReference::Selected() const {
  const QModelIndexList Rows = grdReferences.selectionModel()->selectedRows();
  return Rows.isEmpty() ? nullptr : FRefs.Items(Rows.first().row());
}

}  // namespace zv
