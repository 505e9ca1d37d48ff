#pragma once
// TfrmSelectReference: the reference picker of the locate and find commands:
// the references of a citation's groups in a grid; a click on a row or Enter
// picks one, Escape picks none.

#include "core/runtime/guid.h"
#include "format/refs/fmt_ref_group.h"
#include "format/refs/fmt_reference.h"

#include <QDialog>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv {

class TfrmSelectReference final : public QDialog {
 public:
  // True when the user picked a reference; UID then holds its UID and is
  // left as it was otherwise. GUI thread.
  static bool ShowForm(const TFmtRefGroups& Groups, TGUID& UID);

  TfrmSelectReference();

 protected:
  // Enter with a row selected picks it: the grid passes the key on.
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  void Fill(const TFmtRefGroups& Groups);
  // The reference of the selected row; nullptr when none is selected.
  TFmtReference* Selected() const;

  TFmtReferences FRefs{false, false};
  QVBoxLayout FLayout{this};
  QTableWidget grdReferences;
};

}  // namespace zv
