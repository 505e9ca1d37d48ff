// zv-screenshots OUTDIR: shows each of the GUI's boxes and dialogs in a real
// window and saves a picture of it as OUTDIR/NAME.png, for a look at texts,
// icons, buttons and layout. The dialogs read a sample data root in a
// temporary HOME.
// Needs a display (tools/screenshots.sh runs it under Xvfb).

#include "core/messages/system_ui.h"
#include "core/runtime/string_list.h"
#include "core/runtime/text_conv.h"
#include "document/documents/kv_application.h"
#include "document/editor/linux_word_document.h"
#include "host/writer/writer_client.h"
#include "model/config/cfg_file_info_matrix.h"
#include "model/settings/addin_config.h"
#include "model/style/style_config_file.h"
#include "sample_citation.h"
#include "ui/dialogs/dialog_service.h"
#include "ui/dialogs/frm_edit_group.h"
#include "ui/dialogs/frm_edit_reference.h"
#include "ui/dialogs/frm_format.h"
#include "ui/dialogs/frm_preference.h"
#include "ui/dialogs/frm_select_reference.h"
#include "ui/dialogs/frm_select_style.h"
#include "ui/qt_string.h"
#include "ui/qt_system_ui.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
  // Each inner list holds positions in Refs: {0, 1} puts Adams and Clark in one group, {2} leaves
  // the third reference in a group of its own.
  auto Sample = std::make_unique<sample::TSampleCitation>(Refs, std::vector<std::vector<int>>{{0, 1}, {2}});
  Sample->Ref(0).CitPages = u"12-15";
  Sample->Ref(0).CitPrefix = u"see ";
  Sample->Citation().Groups().Items(0).Prefix = u"e.g. ";
  return Sample;
}

// Selects Row of the open dialog's grid once its loop runs.
void SelectRowWhenOpen(int Row) {
  // The zero timer fires only when an event loop next runs, which is the dialog's own, so this
  // must be called before the dialog is shown. Row is captured by value because this function has
  // returned by then.
  QTimer::singleShot(0, [Row] {
    for (QWidget* Widget : QApplication::topLevelWidgets())
      if (auto* Grid = Widget->findChild<QTableWidget*>(QStringLiteral("grdReferences")); Grid && Widget->isVisible())
        Grid->setCurrentCell(Row, 0);
  });
}

// The preference dialog of a document of its own, on the tab at Tab.
void ShowPreference(int Tab) {
  // Declared before App, which is built on it, so it is destroyed after App.
  TAddinUI Service;
  TKVApplication App{Service, DoCreateKVOleApplication};
  QTimer::singleShot(0, [Tab] {
    for (QWidget* Widget : QApplication::topLevelWidgets())
      if (auto* Form = dynamic_cast<TfrmPreference*>(Widget)) Form->Tabs().setCurrentIndex(Tab);
  });
  TfrmBase::ShowForm<TfrmPreference>(&App.GetActiveDocument());
}

// Name is the stem of the picture's file name. Show has to run the event loop of its box and
// return once the box is closed; TGrabber does its work inside that loop.
struct TShot {
  const char* Name;
  std::function<void(TQtSystemUI&)> Show;
};

// Opens the style browser, with Prepare run on it once it shows.
void SelectStyleName(const std::function<void(TfrmSelectStyleForm&)>& Prepare) {
  // Queued before Select, which keeps control until the browser closes. If there is no form when
  // the timer fires, Prepare is skipped.
  QTimer::singleShot(0, [Prepare] {
    if (TfrmSelectStyleForm* Form = SelectStyleForm()) Prepare(*Form);
  });
  WString Name;
  TfrmSelectStyleForm::Select(Name);
}

// A data root of sample styles and recent styles in a temporary HOME, with a
// fresh cipher key.
void PrepareSampleHome(const QTemporaryDir& Home) {
  // Has to come before the first use of a path or setting below, so that nothing is read from or
  // written to the real home folder.
  setenv("HOME", Home.path().toLocal8Bit().constData(), 1);
  QString Key;
  // Four 32-bit numbers, each padded with zeros to 8 hexadecimal digits, give the 32 digits of a
  // 128-bit key. Without the padding a small number such as 0x1F would add only two digits and the
  // key would be too short.
  for (int I = 0; I < 4; ++I)
    Key += QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
  // Set before the first save, so that the sample files are written and later read under the same
  // key.
  setenv("ZV_CIPHER_KEY", Key.toLatin1().constData(), 1);
  QDir(Home.path()).mkpath(QStringLiteral("ZorvikWpsAddin/Config"));
  // The user folder lies under the desktop's documents folder, here in HOME too.
  QDir(Home.path()).mkpath(QStringLiteral(".config"));
  // QFile does not create folders, hence the mkpath before it. $HOME goes into the file literally;
  // whoever reads the file resolves it, which leads to the temporary HOME.
  QFile Dirs(Home.filePath(QStringLiteral(".config/user-dirs.dirs")));
  if (Dirs.open(QIODevice::WriteOnly)) Dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
  // Name chooses the file, while Title and Category are stored in the style. The browser shots
  // depend on these rows: one picks a category by position, the other searches for "numbered",
  // which occurs in three titles, twice with a capital.
  const struct {
    const char16_t *Name, *Title, *Category;
  } Styles[] = {
      {u"Author-Date", u"Author-Date", u"General"},
      {u"Numbered", u"Numbered", u"General"},
      {u"Numbered-Bilingual", u"Numbered (bilingual)", u"Chinese"},
      {u"Footnotes", u"Footnotes with Ibid.", u"Humanities"},
      {u"Chemistry-Letters", u"Chemistry Letters", u"Chemistry"},
      {u"Journal-of-Fluids", u"Journal of Fluids (numbered)", u"Engineering"},
      {u"History-Review", u"History Review", u"Humanities (classic)"},
      {u"Plain", u"Plain list", u""},
  };
  for (const auto& S : Styles) {
    const WString FileName = CfgFileInfoMatrix(cftStyle).FileNameSys(S.Name);
    // The folder must exist before SaveToFile; for a folder that is already there the call does
    // nothing.
    std::filesystem::create_directories(std::filesystem::path(WToUtf8(FileName)).parent_path());
    const auto Style = Create<TStyleConfigFile>();
    Style->SetTitle(S.Title);
    Style->SetCategory(S.Category);
    Style->SaveToFile(FileName);
  }
  // Recent styles are listed by Name, not by Title: "Footnotes" is the style titled "Footnotes
  // with Ibid.".
  ConfigAddinUser().RecentStyles.SetText(u"Numbered\nAuthor-Date\nFootnotes\n");
  ConfigAddinUser().StyleName = u"Numbered";
  ConfigAddinUser().StartingNumber = 1;
  ConfigAddinUser().Save();
}

// Pictures are taken in this order, all with the same UI object, so a shot that changes UI must
// put it back. Names must differ, or a later picture would overwrite an earlier one.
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
       // The text mixes a tag, an entity and a long path without blanks, so the picture shows both
       // how markup is treated and how lines wrap.
       UI.MessageBox(u"Cannot locate style '<b>Journal of Very Long Names &amp; Titles (Author-Date, with "
                     u"secondary templates)</b>', please check your settings. The style file "
                     u"/home/user/ZorvikWpsAddin/Styles/Journal-of-Very-Long-Names-and-Titles.kvs "
                     u"could not be read.",
                     mtWarning, Buttons({mbOK}), mbOK);
     }},
    {"translated", [](TQtSystemUI& UI) {
       TWideStringList Table;
       // One pair per line, the English caption before the equals sign and its translation after
       // it.
       Table.SetText(u"Warning=\u8B66\u544A\nYes=\u662F\nNo=\u5426\nOK=\u786E\u5B9A\nCancel=\u53D6\u6D88");
       UI.SetTranslationTable(Table);
       UI.MessageBox(u"\u662F\u5426\u4FDD\u5B58\u66F4\u6539\uFF1F", mtWarning, Buttons({mbYes, mbNo}), mbYes);
       WString Value = u"\u5F20\u4E09";
       // The second box of this shot; its picture gets the suffix "-2".
       UI.InputBox(u"\u8F93\u5165", u"\u8D77\u59CB\u7F16\u53F7\uFF1A", Value);
       // An empty table replaces the Chinese one, which would otherwise stay in force for the
       // shots that follow.
       UI.SetTranslationTable(TWideStringList());
     }},
    {"input", [](TQtSystemUI& UI) {
       WString Value = u"1";
       UI.InputBox(u"Input Query", u"Starting number:", Value);
     }},
    {"edit-reference", [](TQtSystemUI&) {
       // Sample owns the citation that the dialog works on, so it must live until ShowForm
       // returns.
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
    {"format", [](TQtSystemUI&) { TfrmBase::ShowForm<TfrmFormat>(nullptr); }},
    {"preference", [](TQtSystemUI&) { ShowPreference(0); }},
    {"preference-about", [](TQtSystemUI&) { ShowPreference(1); }},
    {"style-browser", [](TQtSystemUI&) { SelectStyleName([](TfrmSelectStyleForm&) {}); }},
    {"style-browser-category", [](TQtSystemUI&) {
       SelectStyleName([](TfrmSelectStyleForm& Form) {
         Form.Navigate().expandAll();
         // Positions count from 0, so this is the second category; the sample styles must supply
         // at least two.
         Form.Navigate().setCurrentItem(Form.CategoryNode().child(1));
         Form.StyleList().setCurrentIndex(Form.StyleList().model()->index(0, 0));
       });
     }},
    {"style-browser-find", [](TQtSystemUI&) {
       SelectStyleName([](TfrmSelectStyleForm& Form) { Form.SearchBox().setEditText(QStringLiteral("numbered")); });
     }},
};

// Saves the box once its window is on the screen and painted, then ends it.
class TGrabber {
 public:
  // Created before the box is shown, since showing it blocks the caller; the timer then ticks in
  // the box's event loop.
  TGrabber(const QString& Dir, const char* Name) : FDir(Dir), FName(Name) {
    QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] { Poll(); });
    FTimer.start(50);
  }
  int Saved() const { return FSaved; }

 private:
  void Poll() {
    for (QWidget* Widget : QApplication::topLevelWidgets()) {
      auto* Box = qobject_cast<QDialog*>(Widget);
      // A widget has no window handle until its native window is created, so the handle is tested
      // before isExposed is called on it.
      if (!Box || !Box->isVisible() || !Box->windowHandle() || !Box->windowHandle()->isExposed()) continue;
      // A few polls more: the first expose comes before the first paint.
      if (++FExposedPolls < 6) return;
      // Reached on the sixth poll that finds the box exposed, about 250 ms after the first. The
      // reset gives the next box of the same shot its own full wait.
      FExposedPolls = 0;
      // The first box gets no suffix, the second "-2", the third "-3".
      const QString Suffix = FSaved ? QStringLiteral("-%1").arg(FSaved + 1) : QString();
      const QString File = QDir(FDir).filePath(QString::fromLatin1(FName) + Suffix + QStringLiteral(".png"));
      if (Box->screen()->grabWindow(Box->winId()).save(File))
        std::printf("%s\n", File.toLocal8Bit().constData());
      else
        std::fprintf(stderr, "zv-screenshots: cannot write %s\n", File.toLocal8Bit().constData());
      ++FSaved;
      // Ends the box as if cancelled, so the blocked call in Show returns. It must follow the
      // grab, which reads the window's pixels from the screen.
      Box->reject();
      // Closing the box may destroy widgets that are still in the list, so the loop must not go
      // on.
      return;
    }
  }

  QString FDir;
  // Only the pointer is kept; the names are string literals in Shots and outlive the grabber.
  const char* FName;
  QTimer FTimer;
  int FExposedPolls = 0;
  int FSaved = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  // QApplication has already removed the options it knows, such as -platform, from argc and argv,
  // so only OUTDIR should be left.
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
  // The folder and the sample data in it are deleted when Home is destroyed, so it must outlive
  // the shots.
  const QTemporaryDir Home;
  PrepareSampleHome(Home);
  TQtSystemUI UI;
  int Missing = 0;
  for (const TShot& Shot : Shots) {
    // A new grabber for each shot starts the count and the suffixes afresh; its timer stops at the
    // end of the pass.
    const TGrabber Grabber(Dir, Shot.Name);
    Shot.Show(UI);
    if (Grabber.Saved() == 0) ++Missing;
  }
  // The style browser's form outlives a single call of Select, and widgets must be destroyed while
  // the QApplication still exists.
  FreeSelectStyleForm();
  return Missing == 0 ? 0 : 1;
}
