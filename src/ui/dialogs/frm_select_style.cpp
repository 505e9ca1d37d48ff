/*
 * Browses the installed styles: a tree of views and a search box both narrow one list of names.
 * Either input becomes a TStyleTest, which FilterItems applies to the list model. The model holds
 * names only, and each is looked up in the shared CfgListSys() when its style is needed. Select
 * runs a single form that is kept between calls, and FreeSelectStyleForm destroys it when the
 * application quits or the chooser object goes. TStyleBrowserChooser registers Select as the style
 * chooser for as long as it lives.
 */
#include "ui/dialogs/frm_select_style.h"

#include "core/dates/date_ui.h"
#include "core/files/file_utils.h"
#include "core/messages/system_ui.h"
#include "core/messages/translation.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/string_list.h"
#include "core/runtime/text.h"
#include "host/writer/writer_client.h"
#include "model/config/config_list.h"
#include "model/kv_consts.h"
#include "model/settings/addin_config.h"
#include "model/style/style_config_list.h"
#include "ui/dialogs/navigate_icons.h"
#include "ui/gui_thread.h"
#include "ui/qt_string.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace zv {

namespace {

// Stored untranslated; each use passes the text through ulang::_, so the language in force at that
// moment applies.
const WString SStyleMgrRecent = u"Recent";
const WString SStyleMgrFindRes = u"Find Results";
const WString SStyleMgrDefault = u"Default";
const WString SStyleMgrCategory = u"Category";
const WString SNoCfgFileSelectedFmt = u"Please select a %s from above list first";

// Sole owner of the form: null until Select creates it and again after FreeSelectStyleForm.
std::unique_ptr<TfrmSelectStyleForm>& Instance() {
  static std::unique_ptr<TfrmSelectStyleForm> Form;
  return Form;
}

TStyleConfigList& CfgListSys() { return InstanceSys<TStyleConfigList>(); }

// Field contains Folded, a text already folded.
bool ContainsFolded(WStringView Field, const WString& Folded) {
  return WideCaseFold(Field).find(Folded) != WString::npos;
}

// AText is folded once, when the test is built, and kept by value, so the test may outlive it. The
// member pointer lets one function serve title, category, source and subject. "nat" matches
// "Nature", and an empty text matches every style.
TStyleTest ContainsTest(const WString& (TIndependentConfigItem::*Field)() const, const WString& AText) {
  return [Field, Folded = WideCaseFold(AText)](const TKVCustomConfigItem& Style) {
    return ContainsFolded((Style.*Field)(), Folded);
  };
}

std::unordered_set<WString> FoldedLines(const TWideStringList& Lines) {
  std::unordered_set<WString> Folded;
  for (int I = 0; I < Lines.Count(); ++I) Folded.insert(WideCaseFold(Lines.Strings(I)));
  return Folded;
}

// The recent list holds style names: a style is listed by its name, and also,
// as a title list would be, by a title equal to one of them.
TStyleTest RecentTest(const TWideStringList& RecentStyles) {
  return [Names = FoldedLines(RecentStyles)](const TKVCustomConfigItem& Style) {
    return Names.count(WideCaseFold(Style.Name())) != 0 || Names.count(WideCaseFold(Style.Title())) != 0;
  };
}

}  // namespace

// Types without a case, 4 among them, give a null test, which DoNavigateFilterItems takes as
// "leave the list alone".
TStyleTest NavigateFilterTest(int AFilterType, const WString& AText) {
  switch (AFilterType) {
    case 0:
      return [](const TKVCustomConfigItem&) { return true; };
    case 1:
      // Empty text needs its own test, as a search for an empty string would match every category
      // instead of none.
      if (AText.empty()) return [](const TKVCustomConfigItem& Style) { return Style.Category().empty(); };
      return ContainsTest(&TIndependentConfigItem::Category, AText);
    case 2:
      return ContainsTest(&TIndependentConfigItem::Source, AText);
    case 3:
      return ContainsTest(&TIndependentConfigItem::Subject, AText);
    case 5:
      // Text that is no number counts as 0, and styles never used are still left out: "3" lists
      // those used three times or more, "" those used at least once.
      return [Least = StrToIntDef(AText, 0)](const TKVCustomConfigItem& Style) {
        const int32_t Used = Style.UsedCount();
        return Used >= Least && Used != 0;
      };
    case 6: {
      // The text holds one title per line, and a style's title must equal one of them apart from
      // case; containing it is not enough.
      TWideStringList Lines;
      Lines.SetText(AText);
      return [Titles = FoldedLines(Lines)](const TKVCustomConfigItem& Style) {
        return Titles.count(WideCaseFold(Style.Title())) != 0;
      };
    }
    default:
      return nullptr;
  }
}

TfrmSelectStyleForm::TfrmSelectStyleForm(TInitKey Key) : TfrmBase(Key) {
  setWindowTitle(QStringLiteral("Select an output style"));
  resize(775, 535);
  FLayout.setContentsMargins(8, 8, 8, 0);
  FLayout.addWidget(&FSplitter);
  FSplitter.addWidget(&tvwNavigate);
  FSplitter.addWidget(&FRight);
  // Only the right pane grows with the window; the tree keeps its width.
  FSplitter.setStretchFactor(1, 1);
  FSplitter.setSizes({220, 555});
  tvwNavigate.setHeaderHidden(true);
  tvwNavigate.setIconSize(QSize(16, 16));

  lblQuickSerachTitle.setText(QStringLiteral("Quick Find"));
  cbeSearchText.setEditable(true);
  cbeSearchText.setInsertPolicy(QComboBox::NoInsert);
  btnSearch.setText(QStringLiteral("&Find"));
  FSearchLayout.setContentsMargins(0, 0, 0, 0);
  FSearchLayout.addWidget(&lblQuickSerachTitle);
  FSearchLayout.addWidget(&cbeSearchText, 1);
  FSearchLayout.addWidget(&btnSearch);
  FRightLayout.setContentsMargins(0, 0, 0, 0);
  FRightLayout.addWidget(&FSearchRow);
  FRightLayout.addWidget(&ListView1, 1);
  FRightLayout.addWidget(&pnlInfoDetail);
  FInfoLayout.addWidget(&lblDateCreated);
  FInfoLayout.addWidget(&lblDateModified);
  pnlInfoDetail.hide();
  ListView1.setModel(&FStyles);
  ListView1.setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1.setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1.setUniformItemSizes(true);
  // The view would otherwise get Enter first; eventFilter turns it into OK.
  ListView1.installEventFilter(this);
  BottomLayout().insertWidget(0, &lblInfoFileName);

  connect(&tvwNavigate, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* Node) { Guarded([&] { tvwNavigateChange(Node); }); });
  connect(&cbeSearchText, &QComboBox::editTextChanged, this,
          [this](const QString& Text) { Guarded([&] { SearchText(ToWString(Text)); }); });
  connect(&btnSearch, &QPushButton::clicked, this,
          [this] { Guarded([this] { SearchText(ToWString(cbeSearchText.currentText())); }); });
  // The selection model comes with setModel, so this must stay below that call: a later setModel
  // would bring a new one without this connection.
  connect(ListView1.selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { Guarded([this] { ListView1Change(); }); });
  connect(&ListView1, &QListView::doubleClicked, this, [this] { Guarded([this] { btnOkClick(); }); });
  FillList();
  DoInitNavigate();
}

bool TfrmSelectStyleForm::Select(WString& AStyleName) {
  KV_ASSERT(IsGuiThread());
  // Cleared first, so a cancelled dialog leaves an empty name and not the caller's old text.
  AStyleName.clear();
  std::unique_ptr<TfrmSelectStyleForm>& Form = Instance();
  if (!Form) {
    Form = Create<TfrmSelectStyleForm>();
    // A window must not outlive the application: gone when its event loop ends.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &FreeSelectStyleForm);
  }
  if (Form->RunModal() != QDialog::Accepted) return false;
  if (const TKVCustomConfigItem* Style = Form->SelectedStyle()) AStyleName = Style->Name();
  return true;
}

std::vector<WString> TfrmSelectStyleForm::ShownNames() const {
  std::vector<WString> Names;
  for (int Row = 0; Row < FStyles.rowCount(); ++Row) Names.push_back(FStyles.NameAt(Row));
  return Names;
}

void TfrmSelectStyleForm::FillList() {
  const TStyleConfigList& List = CfgListSys();
  std::vector<WString> Names;
  Names.reserve(static_cast<size_t>(List.Count()));
  for (int I = 0; I < List.Count(); ++I) Names.push_back(List.GetItems(I).Name());
  FStyles.SetNames(std::move(Names));
}

void TfrmSelectStyleForm::DoInitNavigate() {
  // Keeps tvwNavigateChange from running while the node pointers it compares with are still being
  // set.
  const QSignalBlocker Blocker(tvwNavigate);
  FRecentNavigateNode = &AddNode(nullptr, ulang::_(SStyleMgrRecent), NavigateIcon(niRecent));
  FFindResNavigateNode = &AddNode(nullptr, ulang::_(SStyleMgrFindRes), NavigateIcon(niFindResults));
  FDefaultNavigateNode =
      &AddNode(nullptr, Format(u"%s(%d)", {ulang::_(SStyleMgrDefault), CfgListSys().Count()}), NavigateIcon(niAll));
  FCategoryNavigateNode = &AddNode(nullptr, ulang::_(SStyleMgrCategory), NavigateIcon(niCategories));
  GetCategoryNodeList();
}

// Adds one node per category with its number of styles, sorted without regard to case. Categories
// "Law", "" and "Law" give Law(2) and one node for the uncategorized with (1).
void TfrmSelectStyleForm::GetCategoryNodeList() {
  const TStyleConfigList& List = CfgListSys();
  const WString Uncategorized = ulang::_(WString(SUnCate));
  std::unordered_map<WString, int> Counts;
  std::vector<WString> Names;
  for (int I = 0; I < List.Count(); ++I) {
    const WString& Category = List.GetItems(I).Category();
    const WString& Name = Category.empty() ? Uncategorized : Category;
    // The count before the increment is 0 only at the first sighting, so each name is listed once.
    if (Counts[Name]++ == 0) Names.push_back(Name);
  }
  std::vector<std::pair<WString, WString>> Sorted;  // folded, name
  Sorted.reserve(Names.size());
  // std::move is only a cast here: the fold is computed before the new pair takes the string over.
  for (WString& Name : Names) Sorted.emplace_back(WideCaseFold(Name), std::move(Name));
  // Names that differ only in case compare equal and keep the order in which they were found.
  std::stable_sort(Sorted.begin(), Sorted.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  const QIcon Icon = NavigateIcon(niCategory);
  for (const auto& [Folded, Name] : Sorted)
    AddNode(FCategoryNavigateNode, Format(u"%s(%d)", {Name, Counts[Name]}), Icon);
}

QTreeWidgetItem& TfrmSelectStyleForm::AddNode(QTreeWidgetItem* Parent, const WString& Text, const QIcon& Icon) {
  auto Node = std::make_unique<QTreeWidgetItem>(QStringList{ToQString(Text)});
  Node->setIcon(0, Icon);
  // The reference is taken before release() hands the node to its parent or the tree, which owns
  // it from then on. It stays valid as long as the node is there.
  QTreeWidgetItem& Added = *Node;
  if (Parent)
    Parent->addChild(Node.release());
  else
    tvwNavigate.addTopLevelItem(Node.release());
  return Added;
}

void TfrmSelectStyleForm::showEvent(QShowEvent* Event) {
  TfrmBase::showEvent(Event);
  // A form shown again keeps its node, search text and list.
  if (ShowingAgain()) return;
  // Making the node current runs tvwNavigateChange, which lists all styles.
  tvwNavigate.setCurrentItem(FDefaultNavigateNode);
  tvwNavigate.setFocus();
}

// Turns the chosen node into a filter. The search text and the result caption are reset before
// filtering, because FilterItems writes the new count into that caption. The find results node
// matches no branch, so choosing it leaves the list as it is.
void TfrmSelectStyleForm::tvwNavigateChange(QTreeWidgetItem* Node) {
  if (!Node) return;
  OkButton().setEnabled(true);
  if (Node == FRecentNavigateNode) {
    ClearSearchText();
    ResetFindResults();
    // Reads the settings again, so that the test is built from the stored recent styles.
    ConfigAddinUser().Load();
    FilterItems(RecentTest(ConfigAddinUser().RecentStyles));
  } else if (Node == FCategoryNavigateNode) {
    // The heading stands for no category of its own; the list stays, and OK waits until a style is
    // selected.
    OkButton().setEnabled(false);
  } else if (Node->parent() == FCategoryNavigateNode) {
    ClearSearchText();
    ResetFindResults();
    const WString Text = ToWString(Node->text(0));
    // Cuts the count off the caption. Positions start at 1, and 0 means not found: in "Law(12)"
    // the bracket is at 4, so three characters are copied.
    WString Category = Copy(Text, 1, Pos(u"(", Text) == 0 ? Length(Text) : Pos(u"(", Text) - 1);
    // Undoes the label GetCategoryNodeList gave to styles without a category; filter type 1
    // expects empty text for them.
    if (Category == ulang::_(WString(SUnCate))) Category.clear();
    DoNavigateFilterItems(1, Category);
  } else if (Node == FDefaultNavigateNode) {
    ResetFindResults();
    ClearSearchText();
    DoNavigateFilterItems(0, WString());
  }
}

void TfrmSelectStyleForm::ResetFindResults() {
  FFindResNavigateNode->setText(0, ToQString(ulang::_(SStyleMgrFindRes)));
}

void TfrmSelectStyleForm::ClearSearchText() {
  // Unblocked, clearing the box would start a search for empty text and filter the list an extra
  // time.
  const QSignalBlocker Blocker(cbeSearchText);
  cbeSearchText.setEditText(QString());
}

void TfrmSelectStyleForm::DoNavigateFilterItems(int AFilterType, const WString& AText) {
  if (TStyleTest Test = NavigateFilterTest(AFilterType, AText)) FilterItems(Test);
}

// An empty Test is passed on as an empty function and not wrapped, since calling it would throw.
// The explicit std::function gives both branches one type.
void TfrmSelectStyleForm::FilterItems(const TStyleTest& Test) {
  const TStyleConfigList& List = CfgListSys();
  const int Shown = FStyles.Filter(Test ? [&](const WString& Name) {
    const TKVCustomConfigItem* Style = List.FindByName(Name);
    // A name no longer in the style list finds no item and is filtered out.
    return Style && Test(*Style);
  } : std::function<bool(const WString&)>());
  FFindResNavigateNode->setText(0, ToQString(ulang::_(SStyleMgrFindRes) + u" (" + IntToStr(Shown) + u") "));
  // Called directly, so the details match the selection even if filtering sent no selection
  // signal.
  ListView1Change();
}

void TfrmSelectStyleForm::SearchText(const WString& Text) {
  // Runs at each change of the text; empty text asks for no filter at all.
  FilterItems(Text.empty() ? TStyleTest() : ContainsTest(&TIndependentConfigItem::Title, Text));
}

TKVCustomConfigItem* TfrmSelectStyleForm::SelectedStyle() const {
  const QModelIndexList Selected = ListView1.selectionModel()->selectedIndexes();
  if (Selected.isEmpty()) return nullptr;
  // Goes by name, because a row number changes its meaning with every filter.
  return CfgListSys().FindByName(FStyles.NameAt(Selected.first().row()));
}

void TfrmSelectStyleForm::ListView1Change() {
  TKVCustomConfigItem* Style = SelectedStyle();
  UpdateItemInfo(Style);
  if (!Style) return;
  // A style's file is loaded when the style is first selected and then kept on the item. The
  // labels are already set by then, so they are right even if loading throws.
  if (!Style->CfgFile() && CfgListSys().InfoMatrix().FileExistsSys(Style->Name())) CreateCfgFileAndLoad(*Style);
  OkButton().setEnabled(true);
}

void TfrmSelectStyleForm::UpdateItemInfo(const TKVCustomConfigItem* Style) {
  if (!Style) {
    lblInfoFileName.clear();
    lblDateCreated.clear();
    lblDateModified.clear();
    return;
  }
  lblInfoFileName.setText(ToQString(WideExtractFileName(CfgListSys().InfoMatrix().FileNameSys(Style->Name()))));
  lblDateCreated.setText(ToQString(KVDateToStrUI(Style->DateCreated())));
  lblDateModified.setText(ToQString(KVDateToStrUI(Style->DateModified())));
}

// Loaded aside first: a file that fails to load leaves the item without one.
void TfrmSelectStyleForm::CreateCfgFileAndLoad(TKVCustomConfigItem& Style) {
  const TStyleConfigList& List = CfgListSys();
  std::unique_ptr<TKVCustomConfigFile> File = List.CfgFileClass()();
  // File still owns the new object here; if loading throws, it is destroyed and SetCfgFile is
  // never reached.
  File->LoadFromFile(List.InfoMatrix().FileNameSys(Style.Name()));
  Style.SetCfgFile(std::move(File));
}

// Double click and Enter both end here; without a selected style the user is warned and the dialog
// stays open.
void TfrmSelectStyleForm::btnOkClick() {
  if (SelectedStyle()) {
    accept();
    return;
  }
  DlgWarning(Format(ulang::_(SNoCfgFileSelectedFmt), {CfgListSys().InfoMatrix().Caption()}));
}

bool TfrmSelectStyleForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == &ListView1 && Event->type() == QEvent::KeyPress) {
    const int Key = static_cast<QKeyEvent*>(Event)->key();
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
      Guarded([this] { btnOkClick(); });
      // True ends the event, so neither the view nor the dialog acts on the same key press again.
      return true;
    }
  }
  return TfrmBase::eventFilter(Watched, Event);
}

TfrmSelectStyleForm* SelectStyleForm() { return Instance().get(); }

// May run more than once, at quit and from the chooser's destructor: resetting an empty pointer
// does nothing.
void FreeSelectStyleForm() { Instance().reset(); }

TStyleBrowserChooser::TStyleBrowserChooser() {
  SetStyleChooser([] {
    WString Name;
    // The result can be ignored, because Select leaves the name empty when the user cancels.
    TfrmSelectStyleForm::Select(Name);
    return Name;
  });
}

TStyleBrowserChooser::~TStyleBrowserChooser() {
  // Unregistered before the form is freed, so that no later request through the chooser can create
  // it anew.
  SetStyleChooser(nullptr);
  FreeSelectStyleForm();
}

}  // namespace zv
