/*
 * Keeps all names once and shows a subset through a list of indexes, so filtering copies no text.
 * SetNames fills the parallel name and text lists and shows everything; Filter rebuilds only the
 * indexes, always from the full list and not from the last result.
 */
#include "ui/dialogs/style_list_model.h"

#include "core/runtime/exceptions.h"
#include "ui/qt_string.h"

#include <utility>

namespace zv {

void TStyleListModel::SetNames(std::vector<WString> Names) {
  beginResetModel();
  FNames = std::move(Names);
  FTexts.clear();
  FTexts.reserve(FNames.size());
  FShown.clear();
  for (size_t I = 0; I < FNames.size(); ++I) {
    FTexts.push_back(ToQString(FNames[I]));
    FShown.push_back(I);
  }
  endResetModel();
}

int TStyleListModel::Filter(const std::function<bool(const WString& Name)>& Visible) {
  // The reset brackets make attached views drop their old rows and selection, since row numbers
  // change meaning.
  beginResetModel();
  FShown.clear();
  for (size_t I = 0; I < FNames.size(); ++I)
    if (!Visible || Visible(FNames[I])) FShown.push_back(I);
  endResetModel();
  return static_cast<int>(FShown.size());
}

const WString& TStyleListModel::NameAt(int Row) const {
  KV_ASSERT(Row >= 0 && static_cast<size_t>(Row) < FShown.size());
  // With names A, B, C and a filter accepting A and C, FShown is 0, 2, so row 1 gives C.
  return FNames[FShown[static_cast<size_t>(Row)]];
}

int TStyleListModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : static_cast<int>(FShown.size());
}

QVariant TStyleListModel::data(const QModelIndex& Index, int Role) const {
  if (Role != Qt::DisplayRole || !Index.isValid() || Index.row() >= rowCount()) return QVariant();
  return FTexts[FShown[static_cast<size_t>(Index.row())]];
}

}  // namespace zv
