/*
 * Sets up a four-column table widget and fills its rows as plain text. SetUpReferenceGrid comes
 * first, the caller then makes the rows, SetGridRow writes their cells and SelectGridRow picks
 * one. SetGridReferenceRow only turns a reference into such a row.
 */
#include "ui/dialogs/reference_grid.h"

#include "core/runtime/text.h"
#include "format/refs/fmt_reference.h"
#include "ui/qt_string.h"

#include <QHeaderView>

#include <memory>

namespace zv {

void SetUpReferenceGrid(QTableWidget& Grid, const TGridWidths& Widths) {
  Grid.setColumnCount(4);
  Grid.setHorizontalHeaderLabels({QString(), QStringLiteral("Year"), QStringLiteral("Author"), QStringLiteral("Title")});
  Grid.setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid.setSelectionMode(QAbstractItemView::SingleSelection);
  Grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid.setAlternatingRowColors(true);
  Grid.setWordWrap(false);
  Grid.verticalHeader()->hide();
  QHeaderView& Header = *Grid.horizontalHeader();
  Header.setSectionResizeMode(QHeaderView::Interactive);
  Header.setStretchLastSection(true);
  Header.setHighlightSections(false);
  const int Columns[] = {Widths.Image, Widths.Year, Widths.Author};
  // Only the first three columns get a width; the title is the last section and stretches.
  for (int I = 0; I < 3; ++I) Grid.setColumnWidth(I, Columns[I]);
}

void SetGridRow(QTableWidget& Grid, int Row, const WString& Image, const WString& Year, const WString& Author,
                const WString& Title) {
  const WString* Cells[] = {&Image, &Year, &Author, &Title};
  for (int I = 0; I < 4; ++I) {
    QTableWidgetItem* Item = Grid.item(Row, I);
    // A cell has no item until one is set. Later writes reuse the item and change only its text,
    // so a row can be rewritten freely.
    if (Item == nullptr) {
      auto Made = std::make_unique<QTableWidgetItem>();
      Item = Made.get();
      Grid.setItem(Row, I, Made.release());  // the grid owns its items
    }
    Item->setText(ToQString(*Cells[I]));
  }
}

void SetGridReferenceRow(QTableWidget& Grid, int Row, const TFmtReference& Ref) {
  // The empty image text also clears whatever the cell held before.
  SetGridRow(Grid, Row, WString(), IntToStr(Ref.Year()), Ref.Author(), Ref.Title());
}

void SelectGridRow(QTableWidget& Grid, int Row) {
  // Column 0 becomes the current cell, while the Rows flag extends the selection to the whole row
  // and replaces the former one.
  Grid.setCurrentCell(Row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  Grid.scrollToItem(Grid.item(Row, 0));
}

}  // namespace zv
