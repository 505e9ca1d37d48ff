// zv-screenshots OUTDIR: shows each of the GUI's boxes and dialogs in a real
// window and saves a picture of it as OUTDIR/NAME.png, for a look at texts,
// icons, buttons and layout.
// Needs a display (tools/screenshots.sh runs it under Xvfb).

#include "core/messages/system_ui.h"
#include "core/runtime/string_list.h"
#include "sample_citation.h"
#include "ui/dialogs/frm_edit_group.h"
#include "ui/dialogs/frm_edit_reference.h"
#include "ui/dialogs/frm_select_reference.h"
#include "ui/qt_system_ui.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace zv;

// A citation of three references, two of them grouped, with options and
// texts that need decoding.
std::unique_ptr<sample::TSampleCitation> SampleCitation() {
  const std::vector<sample::TSampleRef> Refs = {
      {2019, u"Adams, J.; Brown, K.", u"Cell growth &amp; division in &lt;i&gt;E. coli&lt;/i&gt;"},
      {2021, u"Clark, M.", u"A survey of citation styles"},
      {2008, u"\u5F20\u4E09", u"\u6587\u732E\u5F15\u7528\u89C4\u8303"}};
  auto Sample = std::make_unique<sample::TSampleCitation>(Refs, std::vector<std::vector<int>>{{0, 1}, {2}});
  Sample->Ref(0).CitPages = u"12-15";
  Sample->Ref(0).CitPrefix = u"see ";
  Sample->Citation().Groups().Items(0).Prefix = u"e.g. ";
  return Sample;
}

// Selects Row of the open dialog's grid once its loop runs.
void SelectRowWhenOpen(int Row) {
  QTimer::singleShot(0, [Row] {
    for (QWidget* Widget : QApplication::topLevelWidgets())
      if (auto* Grid = Widget->findChild<QTableWidget*>(QStringLiteral("grdReferences")); Grid && Widget->isVisible())
        Grid->setCurrentCell(Row, 0);
  });
}

struct TShot {
  const char* Name;
  std::function<void(TQtSystemUI&)> Show;
};

const TShot Shots[] = {
    {"warning", [](TQtSystemUI& UI) {
       UI.MessageBox(u"The citation cannot be edited here.", mtWarning, Buttons({mbOK}), mbOK);
     }},
    {"query-warning", [](TQtSystemUI& UI) {
       UI.MessageBox(u"Save changes?", mtWarning, Buttons({mbYes, mbNo}), mbNo);
     }},
    {"error", [](TQtSystemUI& UI) {
       UI.MessageBox(u"Config file broken:\r\n\r\nFieldDefsSys.dat\r\n\r\nyou need to reinstall", mtError,
                     Buttons({mbOK}), mbOK);
     }},
    {"information", [](TQtSystemUI& UI) {
       UI.MessageBox(u"The bibliography has been updated.", mtInformation, Buttons({mbOK}), mbOK);
     }},
    {"confirmation", [](TQtSystemUI& UI) {
       UI.MessageBox(u"Format the bibliography with the style 'Numbered'?", mtConfirmation,
                     Buttons({mbYes, mbNo, mbCancel}), mbYes);
     }},
    {"custom", [](TQtSystemUI& UI) {
       UI.MessageBox(u"The writer service did not answer.", mtCustom, Buttons({mbAbort, mbRetry, mbIgnore}), mbRetry);
     }},
    {"all-buttons", [](TQtSystemUI& UI) {
       UI.MessageBox(u"Replace the field codes of all citations?", mtConfirmation,
                     Buttons({mbYes, mbNo, mbOK, mbCancel, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose}), mbYesToAll);
     }},
    {"long-message", [](TQtSystemUI& UI) {
       UI.MessageBox(u"Cannot locate style '<b>Journal of Very Long Names &amp; Titles (Author-Date, with "
                     u"secondary templates)</b>', please check your settings. The style file "
                     u"/home/user/ZorvikWpsAddin/Styles/Journal-of-Very-Long-Names-and-Titles.kvs "
                     u"could not be read.",
                     mtWarning, Buttons({mbOK}), mbOK);
     }},
    {"translated", [](TQtSystemUI& UI) {
       TWideStringList Table;
       Table.SetText(u"Warning=\u8B66\u544A\nYes=\u662F\nNo=\u5426\nOK=\u786E\u5B9A\nCancel=\u53D6\u6D88");
       UI.SetTranslationTable(Table);
       UI.MessageBox(u"\u662F\u5426\u4FDD\u5B58\u66F4\u6539\uFF1F", mtWarning, Buttons({mbYes, mbNo}), mbYes);
       WString Value = u"\u5F20\u4E09";
       UI.InputBox(u"\u8F93\u5165", u"\u8D77\u59CB\u7F16\u53F7\uFF1A", Value);
       UI.SetTranslationTable(TWideStringList());
     }},
    {"input", [](TQtSystemUI& UI) {
       WString Value = u"1";
       UI.InputBox(u"Input Query", u"Starting number:", Value);
     }},
    {"edit-reference", [](TQtSystemUI&) {
       const auto Sample = SampleCitation();
       TfrmEditReference::ShowForm(Sample->Citation(), true);
     }},
    {"edit-group-reference", [](TQtSystemUI&) {
       const auto Sample = SampleCitation();
       SelectRowWhenOpen(1);
       TfrmEditGroup::ShowForm(Sample->Citation(), false);
     }},
    {"edit-group-group", [](TQtSystemUI&) {
       const auto Sample = SampleCitation();
       SelectRowWhenOpen(0);
       TfrmEditGroup::ShowForm(Sample->Citation(), true);
     }},
    {"select-reference", [](TQtSystemUI&) {
       const auto Sample = SampleCitation();
       TGUID UID;
       TfrmSelectReference::ShowForm(Sample->Citation().Groups(), UID);
     }},
};

// Saves the box once its window is on the screen and painted, then ends it.
class TGrabber {
 public:
  TGrabber(const QString& Dir, const char* Name) : FDir(Dir), FName(Name) {
    QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] { Poll(); });
    FTimer.start(50);
  }
  int Saved() const { return FSaved; }

 private:
  void Poll() {
    for (QWidget* Widget : QApplication::topLevelWidgets()) {
      auto* Box = qobject_cast<QDialog*>(Widget);
      if (!Box || !Box->isVisible() || !Box->windowHandle() || !Box->windowHandle()->isExposed()) continue;
      // A few polls more: the first expose comes before the first paint.
      if (++FExposedPolls < 6) return;
      FExposedPolls = 0;
      const QString Suffix = FSaved ? QStringLiteral("-%1").arg(FSaved + 1) : QString();
      const QString File = QDir(FDir).filePath(QString::fromLatin1(FName) + Suffix + QStringLiteral(".png"));
      if (Box->screen()->grabWindow(Box->winId()).save(File))
        std::printf("%s\n", File.toLocal8Bit().constData());
      else
        std::fprintf(stderr, "zv-screenshots: cannot write %s\n", File.toLocal8Bit().constData());
      ++FSaved;
      Box->reject();
      return;
    }
  }

  QString FDir;
  const char* FName;
  QTimer FTimer;
  int FExposedPolls = 0;
  int FSaved = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: zv-screenshots OUTDIR\n");
    return 2;
  }
  const QString Dir = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(Dir)) {
    std::fprintf(stderr, "zv-screenshots: cannot create %s\n", argv[1]);
    return 1;
  }
  App.setApplicationDisplayName(QStringLiteral("ZorvikWpsAddinHost"));
  TQtSystemUI UI;
  int Missing = 0;
  for (const TShot& Shot : Shots) {
    const TGrabber Grabber(Dir, Shot.Name);
    Shot.Show(UI);
    if (Grabber.Saved() == 0) ++Missing;
  }
  return Missing == 0 ? 0 : 1;
}
