#pragma once
// TfrmPreference: the user's preferences (instant formatting) and the About
// tab with the add-in's name, version and notice.

#include "ui/dialogs/frm_base.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zv {

class TfrmPreference : public TfrmBase {
 public:
  explicit TfrmPreference(TInitKey Key);

  QTabWidget& Tabs() { return tbcTabs; }
  QCheckBox& LiveFormatBox() { return chkLiveFormat; }
  QCheckBox& AutoStartBox() { return chkAutoStartKV; }
  QCheckBox& AutoCloseBox() { return chkAutoCloseKV; }
  QLabel& SoftwareNameLabel() { return lblSoftwareNameLabel; }
  QLabel& VersionLabel() { return lblVersion; }
  QLabel& NoticeLabel() { return lblNotice; }

 protected:
  // Needs the document: its editor's caption names the two hidden boxes.
  void LoadSettings() override;
  void SaveSettings() override;

 private:
  QVBoxLayout FLayout{&ClientArea()};
  QTabWidget tbcTabs;
  QWidget tabOptions;
  QVBoxLayout FOptionsLayout{&tabOptions};
  QCheckBox chkLiveFormat;
  QCheckBox chkAutoStartKV;
  QCheckBox chkAutoCloseKV;
  QLabel lblRestartLF;
  QWidget tabAbout;
  QGridLayout FAboutLayout{&tabAbout};
  QLabel imgLogo;
  QLabel lblSoftwareNameLabel;
  QLabel lblVersion;
  QLabel lblNotice;
  QLabel imgQrcode;
};

}  // namespace zv
