#include "ui/dialogs/frm_edit_citation.h"

#include "core/messages/system_ui.h"
#include "core/messages/translation.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/reset_on_exit.h"
#include "document/citations/ref_citation.h"
#include "document/services/host_manager.h"
#include "ui/dialogs/reference_grid.h"
#include "ui/qt_string.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include <utility>

namespace zv {

namespace {

TRefCitation& AsRefCitation(TCitation& Citation) {
  auto* Ref = dynamic_cast<TRefCitation*>(&Citation);
  KV_ASSERT(Ref != nullptr);
  return *Ref;
}

}  // namespace

TRefOptionsPanel::TRefOptionsPanel(const std::function<void()>& OnChange) {
  setObjectName(QStringLiteral("pnlCitations"));
  FLayout.setContentsMargins(0, 0, 0, 0);
  chkOmitAuthor.setText(QStringLiteral("Don't display &author name"));
  chkOmitYear.setText(QStringLiteral("Don't display &year"));
  lblPages.setText(QStringLiteral("Cited Pages:"));
  lblPrefix.setText(QStringLiteral("Citation Prefix:"));
  lblSuffix.setText(QStringLiteral("Citation Suffix:"));
  const std::pair<QLabel*, QLineEdit*> Edits[] = {
      {&lblPages, &edtPages}, {&lblPrefix, &edtPrefix}, {&lblSuffix, &edtSuffix}};
  FLayout.addWidget(&chkOmitAuthor, 0, 0, 1, 2);
  FLayout.addWidget(&chkOmitYear, 1, 0, 1, 2);
  int Row = 2;
  for (const auto& [Label, Edit] : Edits) {
    Label->setBuddy(Edit);
    FLayout.addWidget(Label, Row, 0);
    FLayout.addWidget(Edit, Row++, 1);
    connect(Edit, &QLineEdit::textChanged, this, OnChange);
  }
  for (QCheckBox* Check : {&chkOmitAuthor, &chkOmitYear}) connect(Check, &QCheckBox::toggled, this, OnChange);
  chkOmitAuthor.setObjectName(QStringLiteral("chkOmitAuthor"));
  chkOmitYear.setObjectName(QStringLiteral("chkOmitYear"));
  edtPages.setObjectName(QStringLiteral("edtPages"));
  edtPrefix.setObjectName(QStringLiteral("edtPrefix"));
  edtSuffix.setObjectName(QStringLiteral("edtSuffix"));
}

void TRefOptionsPanel::Fill(const TFmtReference& Ref) {
  chkOmitAuthor.setChecked(Ref.CitOmitAuthors);
  chkOmitYear.setChecked(Ref.CitOmitYear);
  edtPrefix.setText(ToQString(Ref.CitPrefix));
  edtSuffix.setText(ToQString(Ref.CitSuffix));
  edtPages.setText(ToQString(Ref.CitPages));
}

void TRefOptionsPanel::WriteTo(TFmtReference& Ref) const {
  Ref.CitOmitAuthors = chkOmitAuthor.isChecked();
  Ref.CitOmitYear = chkOmitYear.isChecked();
  Ref.CitPages = ToWString(edtPages.text());
  Ref.CitPrefix = ToWString(edtPrefix.text());
  Ref.CitSuffix = ToWString(edtSuffix.text());
}

TfrmEditCitation::TfrmEditCitation(TInitKey Key, TCitation& ACitation)
    : TfrmBase(Key), FCitation(AsRefCitation(ACitation)) {
  setWindowTitle(QStringLiteral("Edit Citation"));
  FMainLayout.addWidget(&pnlGrid, 1);
  FMainLayout.addWidget(&pnlActions);
  FMainLayout.addWidget(&grpSettings);

  FGridLayout.setContentsMargins(0, 0, 0, 0);
  grdReferences.setObjectName(QStringLiteral("grdReferences"));
  SetUpReferenceGrid(grdReferences, {40, 45, 150});
  FGridLayout.addWidget(&grdReferences, 1);
  FGridLayout.addWidget(&pnlMove);
  FMoveLayout.setContentsMargins(0, 0, 0, 0);
  btnMoveUp.setObjectName(QStringLiteral("btnMoveUp"));
  btnMoveDown.setObjectName(QStringLiteral("btnMoveDown"));
  btnMoveUp.setArrowType(Qt::UpArrow);
  btnMoveDown.setArrowType(Qt::DownArrow);
  for (QToolButton* Button : {&btnMoveUp, &btnMoveDown}) {
    Button->setIconSize(QSize(16, 16));
    FMoveLayout.addWidget(Button);
  }
  FMoveLayout.addStretch(1);

  FActionsLayout.setContentsMargins(0, 0, 0, 0);
  const std::pair<QPushButton*, const char*> Actions[] = {
      {&btnEdit, "btnEdit"}, {&btnDelete, "btnDelete"}, {&btnUpdate, "btnUpdate"}};
  for (const auto& [Button, Name] : Actions) {
    Button->setObjectName(QString::fromLatin1(Name));
    Button->setAutoDefault(false);
    FActionsLayout.addWidget(Button);
  }
  btnEdit.setText(QStringLiteral("&Edit"));
  btnDelete.setText(QStringLiteral("&Delete"));
  btnUpdate.setText(QStringLiteral("&Update"));
  FActionsLayout.addStretch(1);
  chkUseSecondTmpl.setObjectName(QStringLiteral("chkUseSecondTmpl"));
  chkUseSecondTmpl.setText(QStringLiteral("Use secondary templates"));
  FActionsLayout.addWidget(&chkUseSecondTmpl);

  grpSettings.setObjectName(QStringLiteral("grpSettings"));
  grpSettings.setTitle(QStringLiteral("Formatted Settings"));
  FSettingsLayout.addWidget(&pnlCitations);

  connect(grdReferences.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& Current) {
            Guarded([&] {
              SelectionChanged(Current.row());
              UpdateActions();
            });
          });
  connect(&btnEdit, &QPushButton::clicked, this, [this] { Guarded([this] { actEditExecute(); }); });
  connect(&btnDelete, &QPushButton::clicked, this, [this] { Guarded([this] { actDeleteExecute(); }); });
  connect(&btnUpdate, &QPushButton::clicked, this, [this] { FCitation.FDoUpdate = true; });
  connect(&btnMoveUp, &QToolButton::clicked, this, [this] { Guarded([this] { MoveSelected(-1); }); });
  connect(&btnMoveDown, &QToolButton::clicked, this, [this] { Guarded([this] { MoveSelected(1); }); });
  connect(&chkUseSecondTmpl, &QCheckBox::toggled, this, [this](bool Checked) {
    if (!FIsLoadingCustomInfo) FCitation.FUseSecondaryTemplates = Checked;
  });
  // Cancel asks about unsaved changes; a dialog ended from outside does not.
  disconnect(&CancelButton(), &QPushButton::clicked, nullptr, nullptr);
  connect(&CancelButton(), &QPushButton::clicked, this, [this] { UserCancel(); });
}

TfrmEditCitation::~TfrmEditCitation() {
  for (const std::unique_ptr<TFmtRefGroup>& Group : FNewGroups) FCitation.Groups().Delete(Group.get());
}

bool TfrmEditCitation::Run(bool AEnableSecondTemplates) {
  InitializeData();
  chkUseSecondTmpl.setEnabled(AEnableSecondTemplates);
  chkUseSecondTmpl.setVisible(AEnableSecondTemplates);
  Loading([this] { chkUseSecondTmpl.setChecked(FCitation.FUseSecondaryTemplates); });
  UpdateActions();
  if (!RunWithSettings()) return false;
  // The group manager takes over the groups that hold references; the others go.
  for (std::unique_ptr<TFmtRefGroup>& Group : FNewGroups)
    if (Group->References().Count() > 0) static_cast<void>(Group.release());
  std::erase(FNewGroups, nullptr);
  return true;
}

bool TfrmEditCitation::ConfirmSave() {
  if (!FIsDirty && !FIsOrderDirty) return false;
  return DlgQueryWarning(_(u"Save changes?"), false);
}

void TfrmEditCitation::InitializeData() {
  const TFmtRefGroups& Groups = FCitation.Groups();
  for (int32_t G = 0; G < Groups.Count(); ++G) {
    const TFmtReferences& Refs = Groups.Items(G).References();
    for (int32_t I = 0; I < Refs.Count(); ++I) FReferences.AddItem(Refs.Items(I));
  }
}

void TfrmEditCitation::SaveSettings() {
  if (FIsOrderDirty) SaveCitationsOrder();
}

void TfrmEditCitation::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() != Qt::Key_Escape || Event->modifiers() != Qt::NoModifier) return TfrmBase::keyPressEvent(Event);
  Event->accept();
  UserCancel();
}

void TfrmEditCitation::closeEvent(QCloseEvent* Event) {
  if (!isVisible()) return TfrmBase::closeEvent(Event);
  Event->ignore();
  UserCancel();
}

TFmtRefGroup& TfrmEditCitation::AddNewGroup() {
  TFmtRefGroup& Group = *FNewGroups.emplace_back(std::make_unique<TFmtRefGroup>());
  Group.Citation = &FCitation;
  return FCitation.Groups().Add(Group);
}

int TfrmEditCitation::SelectedRow() const { return grdReferences.currentRow(); }

void TfrmEditCitation::FillOptions(const TFmtReference& Ref) {
  Loading([&] { pnlCitations.Fill(Ref); });
}

void TfrmEditCitation::Loading(const std::function<void()>& Fill) {
  const TResetOnExit<bool> Reset(FIsLoadingCustomInfo, FIsLoadingCustomInfo);
  FIsLoadingCustomInfo = true;
  Fill();
}

void TfrmEditCitation::OptionsChanged() {
  if (FIsLoadingCustomInfo) return;
  const int Row = SelectedRow();
  if (Row < 0) return;
  Guarded([&] {
    WriteOptions(Row);
    FIsDirty = true;
  });
}

void TfrmEditCitation::UserCancel() {
  Guarded([this] {
    if (ConfirmSave())
      accept();
    else
      reject();
  });
}

void TfrmEditCitation::actEditExecute() {
  TFmtReference* Ref = GetSelectedReference();
  if (Ref == nullptr) return;
  HostManager().EnsureHost();
  if (!HostManager().EditReference(*Ref)) return;
  FIsDirty = true;
  RenderRow(SelectedRow());
}

void TfrmEditCitation::actDeleteExecute() {
  const int Row = SelectedRow();
  if (Row < 0) return;
  DeleteReference(Row);
  FIsDirty = true;
  FIsOrderDirty = true;
  UpdateActions();
}

void TfrmEditCitation::MoveSelected(int Delta) {
  const int Row = SelectedRow();
  if (Row < 0 || !MoveReference(Row, Row + Delta)) return;
  FIsOrderDirty = true;
  UpdateActions();
  if (FBalloonShowed) return;
  FBalloonShowed = true;
  DlgOk(_(u"Setting the orders of in-text citations only takes effect with styles of ") + u"\"Don't Sort\"" +
        u" property in Citations.");
}

}  // namespace zv
