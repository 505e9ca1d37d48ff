/*
 * Lets the user pick a recent output style and set the options of a format. The style box mirrors
 * the list in RecentStyleAdapter(), so a box index is also an index into that list, and the two
 * must be refreshed together. LoadSettings fills the controls from the adapter and the user
 * configuration, and SaveSettings writes them back. Browsing adds a style chosen through the host
 * and reloads the box.
 */
#include "ui/dialogs/frm_format.h"

#include "core/runtime/string_list.h"
#include "core/runtime/text.h"
#include "document/services/host_manager.h"
#include "host/ribbon/recent_style_adapter.h"
#include "model/settings/addin_config.h"
#include "ui/qt_string.h"

namespace zv {

TfrmFormat::TfrmFormat(TInitKey Key) : TfrmBase(Key) {
  setWindowTitle(QStringLiteral("Format"));
  lblRefStyle.setText(QStringLiteral("Select an output style"));
  btnBrowse.setText(QStringLiteral("Browse"));
  chkGenReport.setText(QStringLiteral("Generate proofread report"));
  chkUpdateFields.setText(QStringLiteral("Synchronize records from active Kivrel library"));
  lblStartingNum.setText(QStringLiteral("Starting number:"));
  edtStartingNum.setText(QStringLiteral("1"));
  // The default range admits any int, negative ones too. Unfinished text such as "" or "-" can
  // still stand in the edit, so SaveSettings has its own fallback.
  edtStartingNum.setValidator(&FStartingNumValidator);
  lblPrimaryColor.setText(QStringLiteral("Primary Template Color"));
  lblSecondaryColor.setText(QStringLiteral("Secondary Template Color"));

  FGrid.setContentsMargins(16, 16, 16, 8);
  FGrid.addWidget(&lblRefStyle, 0, 0, 1, 3);
  FGrid.addWidget(&cbbStyles, 1, 0, 1, 2);
  FGrid.addWidget(&btnBrowse, 1, 2);
  FGrid.addWidget(&chkGenReport, 2, 0, 1, 3);
  FGrid.addWidget(&chkUpdateFields, 3, 0, 1, 3);
  FGrid.addWidget(&lblStartingNum, 4, 0);
  FGrid.addWidget(&edtStartingNum, 4, 1);
  FGrid.addWidget(&lblPrimaryColor, 5, 0);
  FGrid.addWidget(&btnPrimaryColor, 5, 1);
  FGrid.addWidget(&lblSecondaryColor, 6, 0);
  FGrid.addWidget(&btnSecondaryColor, 6, 1);
  FGrid.setColumnStretch(1, 1);
  FGrid.setRowStretch(7, 1);

  connect(&cbbStyles, &QComboBox::currentIndexChanged, this, [this] { UpdateOkEnabled(); });
  connect(&btnBrowse, &QPushButton::clicked, this, [this] { Guarded([this] { btnBrowseClick(); }); });
}

void TfrmFormat::LoadSettings() {
  RecentStyleAdapter().Load();
  LoadStyleTitles();
  // Must follow LoadStyleTitles, which refills the box and so loses any index set earlier.
  cbbStyles.setCurrentIndex(RecentStyleAdapter().GetCurrentIndex());
  const TKVConfigAddinUser& Config = ConfigAddinUser();
  chkUpdateFields.setChecked(Config.SynchronizedFormat);
  edtStartingNum.setText(ToQString(IntToStr(Config.StartingNumber)));
  // Loading and saving use the same conversion, since swapping the outer bytes undoes itself:
  // 0x112233 becomes 0x332211 and back.
  btnPrimaryColor.SetColor(RGBtoBGR(static_cast<uint32_t>(Config.TemplateColor)));
  btnSecondaryColor.SetColor(RGBtoBGR(static_cast<uint32_t>(Config.SecondTemplateColor)));
  chkGenReport.setChecked(Config.GenerateReport);
}

void TfrmFormat::SaveSettings() {
  TKVConfigAddinUser& Config = ConfigAddinUser();
  Config.SynchronizedFormat = chkUpdateFields.isChecked();
  // Has no control in this dialog; each save turns it on.
  Config.IncTextFrames = true;
  int32_t StartingNumber = 1;
  // Text that is no number, an empty edit included, counts as 1.
  if (!TryStrToInt(ToWString(edtStartingNum.text()), StartingNumber)) StartingNumber = 1;
  Config.StartingNumber = StartingNumber;
  Config.TemplateColor = static_cast<int32_t>(RGBtoBGR(btnPrimaryColor.Color()));
  Config.SecondTemplateColor = static_cast<int32_t>(RGBtoBGR(btnSecondaryColor.Color()));
  Config.GenerateReport = chkGenReport.isChecked();
  RecentStyleAdapter().SetCurrentIndex(cbbStyles.currentIndex());
  RecentStyleAdapter().Save();
}

void TfrmFormat::showEvent(QShowEvent* Event) {
  // Checked at each show, because a style's file may have come or gone without any change of
  // index.
  TfrmBase::showEvent(Event);
  UpdateOkEnabled();
}

void TfrmFormat::LoadStyleTitles() {
  TWideStringList Titles;
  RecentStyleAdapter().LoadTitles(Titles);
  // Clearing and refilling moves the current index, and each move would run UpdateOkEnabled on a
  // half-filled box. Callers set the index and the OK state afterwards.
  const QSignalBlocker Blocker(cbbStyles);
  cbbStyles.clear();
  for (int I = 0; I < Titles.Count(); ++I) cbbStyles.addItem(ToQString(Titles.Strings(I)));
}

void TfrmFormat::UpdateOkEnabled() { OkButton().setEnabled(RecentStyleAdapter().GetExists(cbbStyles.currentIndex())); }

void TfrmFormat::btnBrowseClick() {
  HostManager().EnsureHost();
  const WString StyleName = HostManager().SelectStyle();
  // No style chosen: list and selection stay as they are.
  if (StyleName.empty()) return;
  RecentStyleAdapter().Add(StyleName);
  LoadStyleTitles();
  cbbStyles.setCurrentIndex(0);
  // Needed although the index was just set: the refilled box already stands at 0, so
  // setCurrentIndex emits no signal.
  UpdateOkEnabled();
}

}  // namespace zv
