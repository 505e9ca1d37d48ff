#pragma once
// The style browser's list: one entry per style name, in the order given once,
// of which a filter shows some. Entries hold names, not the list's items: the
// system list frees its items when it reads its index again.

#include "core/runtime/wstring.h"

#include <QAbstractListModel>

#include <functional>
#include <vector>

namespace zv {

class TStyleListModel : public QAbstractListModel {
 public:
  void SetNames(std::vector<WString> Names);
  // Shows the entries whose name Visible accepts, every entry without a test;
  // answers how many are shown.
  int Filter(const std::function<bool(const WString& Name)>& Visible);
  // The name of a shown row.
  const WString& NameAt(int Row) const;

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;

 private:
  std::vector<WString> FNames;
  std::vector<QString> FTexts;
  std::vector<size_t> FShown;  // indexes into FNames
};

}  // namespace zv
