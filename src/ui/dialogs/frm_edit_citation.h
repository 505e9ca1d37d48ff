#pragma once
// TfrmEditCitation: what the two citation editors share: the grid of the
// citation's references with delete, move and edit in the reference manager,
// the options of one reference written straight into it, the secondary
// templates switch, and the question when a changed editor is cancelled.

#include "core/runtime/two_phase.h"
#include "format/refs/fmt_ref_group.h"
#include "format/refs/fmt_reference.h"
#include "ui/dialogs/frm_base.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

namespace zv {

class TCitation;
class TRefCitation;

// The five options of a reference within one citation.
class TRefOptionsPanel : public QWidget {
 public:
  // OnChange runs on every change of a control, also one made by Fill.
  explicit TRefOptionsPanel(const std::function<void()>& OnChange);

  void Fill(const TFmtReference& Ref);
  void WriteTo(TFmtReference& Ref) const;

 private:
  QGridLayout FLayout{this};
  QCheckBox chkOmitAuthor;
  QCheckBox chkOmitYear;
  QLabel lblPages;
  QLineEdit edtPages;
  QLabel lblPrefix;
  QLineEdit edtPrefix;
  QLabel lblSuffix;
  QLineEdit edtSuffix;
};

// The editor points into the citation's groups and references: it lives only
// within its ShowForm, inside the command that owns the citation.
class TfrmEditCitation : public TfrmBase {
 public:
  // Made by Create<T>(Citation) of a derived editor; Citation must be a reference citation.
  TfrmEditCitation(TInitKey Key, TCitation& ACitation);
  // Groups the editor made that nobody took over leave the citation and are freed.
  ~TfrmEditCitation() override;

 protected:
  // The body of each editor's ShowForm: fill, run modally, and on OK write
  // the order back. True on OK; the groups the editor made that hold
  // references then stay in the citation for its group manager to take over.
  template <class T>
  static bool ShowEditor(TCitation& ACitation, bool AEnableSecondTemplates) {
    std::unique_ptr<T> Form = Create<T>(ACitation);
    return Form->Run(AEnableSecondTemplates);
  }
  bool Run(bool AEnableSecondTemplates);

  // Asked when the user cancels a changed editor: true when the changes are
  // to be kept, the editor then ending as confirmed.
  virtual bool ConfirmSave();
  virtual void DeleteReference(int Row) = 0;
  virtual int GetReferenceCount() const = 0;
  // The reference of the selected row; nullptr when that is none.
  virtual TFmtReference* GetSelectedReference() const = 0;
  // The citation's references, group by group, into FReferences.
  virtual void InitializeData();
  // False when ToRow lies outside what the editor allows.
  virtual bool MoveReference(int FromRow, int ToRow) = 0;
  virtual void RenderRow(int Row) = 0;
  virtual void SaveCitationsOrder() = 0;
  virtual void SelectionChanged(int Row) = 0;
  // Writes the option controls into the selected row's object.
  virtual void WriteOptions(int Row) = 0;
  // Enables the actions and the settings for the selected row.
  virtual void UpdateActions() = 0;

  void SaveSettings() override;
  // Escape and the window's close are the user cancelling.
  void keyPressEvent(QKeyEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

  // A new empty group linked to the citation, appended to its groups; the
  // editor owns it until Run hands it over.
  TFmtRefGroup& AddNewGroup();
  // The selected row; -1 when none.
  int SelectedRow() const;
  // Fills the reference options from Ref without writing anything back.
  void FillOptions(const TFmtReference& Ref);
  // Runs Fill with the loading flag set, so the controls' changes write nothing.
  void Loading(const std::function<void()>& Fill);
  // The option controls' change events run this.
  void OptionsChanged();

  TRefCitation& FCitation;  // not owned
  TFmtReferences FReferences{false, true};
  bool FIsDirty = false;
  bool FIsOrderDirty = false;
  bool FIsLoadingCustomInfo = false;
  bool FBalloonShowed = false;

  QVBoxLayout FMainLayout{&ClientArea()};
  QWidget pnlGrid;
  QHBoxLayout FGridLayout{&pnlGrid};
  QWidget pnlMove;
  QVBoxLayout FMoveLayout{&pnlMove};
  QWidget pnlActions;
  QHBoxLayout FActionsLayout{&pnlActions};
  QGroupBox grpSettings;
  QVBoxLayout FSettingsLayout{&grpSettings};
  QTableWidget grdReferences;
  QToolButton btnMoveUp;
  QToolButton btnMoveDown;
  QPushButton btnEdit;
  QPushButton btnDelete;
  QPushButton btnUpdate;
  QCheckBox chkUseSecondTmpl;
  TRefOptionsPanel pnlCitations{[this] { OptionsChanged(); }};

 private:
  void UserCancel();
  void actEditExecute();
  void actDeleteExecute();
  void MoveSelected(int Delta);

  std::vector<std::unique_ptr<TFmtRefGroup>> FNewGroups;
};

}  // namespace zv
