/*
 * Shows the user's switches on one tab and the add-in's name, version and notice on another. The
 * constructor only builds the layout; texts that need a translation or the document's editor are
 * set in LoadSettings, along with the check states. SaveSettings writes all three switches back,
 * the two hidden ones included, and stores the configuration.
 */
#include "ui/dialogs/frm_preference.h"

#include "core/messages/translation.h"
#include "core/runtime/date_core.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "document/documents/kv_document.h"
#include "document/editor/ole_document.h"
#include "model/settings/addin_config.h"
#include "ui/dialogs/about_images.h"
#include "ui/qt_string.h"

namespace zv {

namespace {

constexpr char16_t kVersion[] = u"1.0.0062";
constexpr int kNoticeFirstYear = 2020;

// The closing year comes from the machine's clock: in 2030 the notice reads 2020-2030.
WString MakerNotice() {
  int Year, Month, Day;
  DecodeDate(Now(), Year, Month, Day);
  return Format(u"Copyright \u00A9 %d-%d Zorvik. All rights reserved.", {kNoticeFirstYear, Year});
}

}  // namespace

TfrmPreference::TfrmPreference(TInitKey Key) : TfrmBase(Key) {
  setWindowTitle(QStringLiteral("Preference"));
  resize(576, height());
  FLayout.setContentsMargins(8, 8, 8, 0);
  FLayout.addWidget(&tbcTabs);
  tbcTabs.addTab(&tabOptions, QStringLiteral("Options"));
  tbcTabs.addTab(&tabAbout, QStringLiteral("About"));

  chkLiveFormat.setText(QStringLiteral("&Enable instant formatting"));
  lblRestartLF.setText(QStringLiteral("The change takes effect when the add-in starts again."));
  lblRestartLF.setWordWrap(true);
  FOptionsLayout.setContentsMargins(16, 16, 16, 16);
  // The casts give the braced list a single element type, without which the loop would not
  // compile.
  for (QWidget* Control : {static_cast<QWidget*>(&chkLiveFormat), static_cast<QWidget*>(&chkAutoStartKV),
                           static_cast<QWidget*>(&chkAutoCloseKV), static_cast<QWidget*>(&lblRestartLF)})
    FOptionsLayout.addWidget(Control);
  FOptionsLayout.addStretch(1);
  // They carry their settings through unchanged: the reference manager is not
  // started or quit from here on this platform.
  chkAutoStartKV.hide();
  chkAutoCloseKV.hide();
  // A layout gives hidden widgets no space, so the instant formatting box stands alone at the top
  // of the tab.
  lblRestartLF.hide();

  imgLogo.setFixedSize(64, 64);
  imgLogo.setPixmap(AddinLogo());
  imgQrcode.setFixedSize(64, 64);
  imgQrcode.setPixmap(AddinCodeImage());
  // Works on a copy of the label's font, so that only the size changes and the family is kept.
  QFont NameFont = lblSoftwareNameLabel.font();
  NameFont.setPointSize(22);
  lblSoftwareNameLabel.setFont(NameFont);
  FAboutLayout.setContentsMargins(24, 24, 24, 24);
  FAboutLayout.setHorizontalSpacing(16);
  FAboutLayout.addWidget(&imgLogo, 0, 0, 2, 1, Qt::AlignTop);
  FAboutLayout.addWidget(&lblSoftwareNameLabel, 0, 1);
  FAboutLayout.addWidget(&lblVersion, 1, 1, Qt::AlignTop);
  FAboutLayout.addWidget(&lblNotice, 3, 0, 1, 2);
  FAboutLayout.addWidget(&imgQrcode, 3, 2, Qt::AlignRight | Qt::AlignBottom);
  FAboutLayout.setColumnStretch(1, 1);
  // Row 2 is empty and takes the spare height, which pushes the notice and the code image in row 3
  // to the bottom.
  FAboutLayout.setRowStretch(2, 1);
  tbcTabs.setCurrentWidget(&tabOptions);
}

void TfrmPreference::LoadSettings() {
  // The next line dereferences the document, so it must be set before the settings are loaded.
  KV_ASSERT(FKVDoc != nullptr);
  const WString Editor = FKVDoc->GetOleDoc().GetEditorCaption();
  // The arguments go in by position, program first and editor second; a translation has to keep
  // that order.
  chkAutoStartKV.setText(ToQString(Format(_(u"&Open %s when running %s"), {u"KivrelWeb", Editor})));
  chkAutoCloseKV.setText(ToQString(Format(_(u"&Quit %s when leaving %s"), {u"KivrelWeb", Editor})));
  lblSoftwareNameLabel.setText(ToQString(Format(u"%s %s", {u"Zorvik", _(u"Writing Addin")})));
  lblVersion.setText(ToQString(Format(u"%s %s", {_(u"Version:"), kVersion})));
  lblNotice.setText(ToQString(MakerNotice()));
  const TKVConfigAddinUser& Config = ConfigAddinUser();
  chkAutoStartKV.setChecked(Config.AutoStart);
  chkAutoCloseKV.setChecked(Config.AutoClose);
  chkLiveFormat.setChecked(Config.LiveFormat());
}

// LoadSettings must have run before: the hidden boxes hold only what it put there, and unset they
// would overwrite both stored switches with false.
void TfrmPreference::SaveSettings() {
  TKVConfigAddinUser& Config = ConfigAddinUser();
  Config.SetLiveFormat(chkLiveFormat.isChecked());
  Config.AutoStart = chkAutoStartKV.isChecked();
  Config.AutoClose = chkAutoCloseKV.isChecked();
  Config.Save();
}

}  // namespace zv
