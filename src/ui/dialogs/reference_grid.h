#pragma once
// The grid in which the citation editors and the reference picker list
// references: a row per entry, whole rows selected, read-only, with an image
// column and the year, author and title, the title taking the width left over.

#include "core/runtime/wstring.h"

#include <QTableWidget>

namespace zv {

class TFmtReference;

// Widths of the image, year and author columns; the title takes the rest.
struct TGridWidths {
  int Image, Year, Author;
};

void SetUpReferenceGrid(QTableWidget& Grid, const TGridWidths& Widths);
// Writes the four cells of Row, which must exist.
void SetGridRow(QTableWidget& Grid, int Row, const WString& Image, const WString& Year, const WString& Author,
                const WString& Title);
// The reference's year, author and title as they are stored.
void SetGridReferenceRow(QTableWidget& Grid, int Row, const TFmtReference& Ref);
// Selects Row and scrolls it into view.
void SelectGridRow(QTableWidget& Grid, int Row);

}  // namespace zv
