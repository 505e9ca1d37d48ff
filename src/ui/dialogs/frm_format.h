#pragma once
// TfrmFormat: the output style and formatting options of a whole format
// (recent style, proofreading report, synchronisation, starting number, the
// two template colours), written to the user settings on OK.

#include "ui/dialogs/color_combo.h"
#include "ui/dialogs/frm_base.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv {

class TfrmFormat : public TfrmBase {
 public:
  explicit TfrmFormat(TInitKey Key);

  QComboBox& StylesBox() { return cbbStyles; }
  QPushButton& BrowseButton() { return btnBrowse; }
  QCheckBox& GenReportBox() { return chkGenReport; }
  QCheckBox& UpdateFieldsBox() { return chkUpdateFields; }
  QLineEdit& StartingNumEdit() { return edtStartingNum; }
  TColorComboBox& PrimaryColorBox() { return btnPrimaryColor; }
  TColorComboBox& SecondaryColorBox() { return btnSecondaryColor; }

 protected:
  void LoadSettings() override;
  void SaveSettings() override;
  void showEvent(QShowEvent* Event) override;

 private:
  void LoadStyleTitles();
  // OK only while the chosen recent style's file exists.
  void UpdateOkEnabled();
  void btnBrowseClick();

  QGridLayout FGrid{&ClientArea()};
  QLabel lblRefStyle;
  QComboBox cbbStyles;
  QPushButton btnBrowse;
  QCheckBox chkGenReport;
  QCheckBox chkUpdateFields;
  QLabel lblStartingNum;
  QLineEdit edtStartingNum;
  QIntValidator FStartingNumValidator;
  QLabel lblPrimaryColor;
  TColorComboBox btnPrimaryColor;
  QLabel lblSecondaryColor;
  TColorComboBox btnSecondaryColor;
};

}  // namespace zv
