#pragma once
// TfrmSelectStyleForm: the style browser. The styles of the system style folder
// with a navigation tree (recent, search results, all, by category) and a quick
// find by title. One browser per process: created on first use, hidden and kept
// when it closes, its list and categories built once. GUI thread only.

#include "core/runtime/wstring.h"
#include "ui/dialogs/frm_base.h"
#include "ui/dialogs/style_list_model.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace zv {

class TKVCustomConfigItem;

// The visibility test of one style.
using TStyleTest = std::function<bool(const TKVCustomConfigItem& Style)>;

// The test of a filter kind over AText (letter case ignored): 0 every style, 1
// Category contains AText (the empty text: the category is empty), 2 Source
// contains it, 3 Subject contains it, 5 used at least AText times (a decimal
// number, else 0) and at least once, 6 Title equals one line of AText. Any
// other kind: no test at all (nullptr), which changes nothing.
TStyleTest NavigateFilterTest(int AFilterType, const WString& AText);

class TfrmSelectStyleForm : public TfrmBase {
 public:
  explicit TfrmSelectStyleForm(TInitKey Key);

  // Shows the process's browser modally, creating it on the first call. True
  // on OK; AStyleName is then the chosen style's Name, else empty. Raises
  // EAssertionFailed off the GUI thread.
  static bool Select(WString& AStyleName);

  QTreeWidget& Navigate() { return tvwNavigate; }
  QTreeWidgetItem& RecentNode() { return *FRecentNavigateNode; }
  QTreeWidgetItem& FindResultsNode() { return *FFindResNavigateNode; }
  QTreeWidgetItem& DefaultNode() { return *FDefaultNavigateNode; }
  QTreeWidgetItem& CategoryNode() { return *FCategoryNavigateNode; }
  QComboBox& SearchBox() { return cbeSearchText; }
  QPushButton& SearchButton() { return btnSearch; }
  QListView& StyleList() { return ListView1; }
  QLabel& InfoFileNameLabel() { return lblInfoFileName; }
  // The names the list shows, in order.
  std::vector<WString> ShownNames() const;

 protected:
  void btnOkClick() override;
  void showEvent(QShowEvent* Event) override;
  // Enter in the list confirms as OK does, and goes no further.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void FillList();
  void DoInitNavigate();
  void GetCategoryNodeList();
  QTreeWidgetItem& AddNode(QTreeWidgetItem* Parent, const WString& Text, const QIcon& Icon);
  void tvwNavigateChange(QTreeWidgetItem* Node);
  void ResetFindResults();
  void ClearSearchText();
  void DoNavigateFilterItems(int AFilterType, const WString& AText);
  void FilterItems(const TStyleTest& Test);
  void SearchText(const WString& Text);
  // The style of the selected entry; nullptr when none is selected or its
  // item has left the list.
  TKVCustomConfigItem* SelectedStyle() const;
  void ListView1Change();
  void UpdateItemInfo(const TKVCustomConfigItem* Style);
  void CreateCfgFileAndLoad(TKVCustomConfigItem& Style);

  QVBoxLayout FLayout{&ClientArea()};
  QSplitter FSplitter;
  QTreeWidget tvwNavigate;
  QWidget FRight;
  QVBoxLayout FRightLayout{&FRight};
  QWidget FSearchRow;
  QHBoxLayout FSearchLayout{&FSearchRow};
  QLabel lblQuickSerachTitle;
  QComboBox cbeSearchText;
  QPushButton btnSearch;
  TStyleListModel FStyles;
  QListView ListView1;
  QWidget pnlInfoDetail;  // kept hidden: the dates are not shown
  QVBoxLayout FInfoLayout{&pnlInfoDetail};
  QLabel lblDateCreated;
  QLabel lblDateModified;
  QLabel lblInfoFileName;

  QTreeWidgetItem* FRecentNavigateNode = nullptr;  // the tree owns its nodes
  QTreeWidgetItem* FFindResNavigateNode = nullptr;
  QTreeWidgetItem* FDefaultNavigateNode = nullptr;
  QTreeWidgetItem* FCategoryNavigateNode = nullptr;
};

// The process's browser, nullptr before the first Select.
TfrmSelectStyleForm* SelectStyleForm();
// Frees the browser, so the next Select builds it anew (tests; before the
// QApplication goes).
void FreeSelectStyleForm();

// From construction to destruction the browser is the writer client's style
// chooser; destruction also frees the browser. Made at start-up on the GUI
// thread, and destroyed there before the QApplication.
class TStyleBrowserChooser {
 public:
  TStyleBrowserChooser();
  ~TStyleBrowserChooser();
  TStyleBrowserChooser(const TStyleBrowserChooser&) = delete;
  TStyleBrowserChooser& operator=(const TStyleBrowserChooser&) = delete;
};

}  // namespace zv
