/*
 * Edits the references as one plain list in which grid row i is item i of FReferences, with no
 * rows for groups. Moves and deletions change that list and the grid together, while the
 * citation's groups stay as they are until SaveCitationsOrder deals the references out again, one
 * to a group. RefAt is the shared range check behind selection, options and button states.
 */
#include "ui/dialogs/frm_edit_reference.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "document/citations/ref_citation.h"
#include "ui/dialogs/reference_grid.h"

namespace zv {

WString EscapeXml(const WString& Text) {
  // The table order is the replacement order. Were "&amp;" replaced first, "&amp;lt;" would turn
  // into "&lt;" and then, wrongly, into "<".
  static const std::pair<WStringView, WStringView> Entities[] = {
      {u"&nbsp;", u" "},        {u"&lt;", u"<"},          {u"&gt;", u">"},      {u"&quot;", u"\""},
      {u"&apos;", u"'"},        {u"&times;", u"\u00D7"}, {u"&divide;", u"\u00F7"}, {u"&amp;", u"&"}};
  WString Result = Text;
  for (const auto& [Entity, Char] : Entities) Result = ReplaceAll(Result, Entity, Char);
  return Result;
}

TfrmEditReference::TfrmEditReference(TInitKey Key, TCitation& ACitation) : TfrmEditCitation(Key, ACitation) {
  btnEdit.hide();
}

void TfrmEditReference::DeleteReference(int Row) {
  FReferences.Delete(Row);
  grdReferences.removeRow(Row);
}

TFmtReference* TfrmEditReference::GetSelectedReference() const { return RefAt(SelectedRow()); }

void TfrmEditReference::InitializeData() {
  TfrmEditCitation::InitializeData();
  grdReferences.setRowCount(FReferences.Count());
  for (int Row = 0; Row < FReferences.Count(); ++Row) RenderRow(Row);
  if (FReferences.Count() > 0) SelectGridRow(grdReferences, 0);
}

// Row 0 is a valid target here, as no group row has to stay on top. Only the two given rows are
// redrawn, so they should be neighbours; a longer move would also shift the rows between.
bool TfrmEditReference::MoveReference(int FromRow, int ToRow) {
  if (ToRow < 0 || ToRow >= FReferences.Count()) return false;
  FReferences.Move(FromRow, ToRow);
  RenderRow(FromRow);
  RenderRow(ToRow);
  SelectGridRow(grdReferences, ToRow);
  return true;
}

void TfrmEditReference::RenderRow(int Row) {
  const TFmtReference& Ref = *FReferences.Items(Row);
  SetGridRow(grdReferences, Row, WString(), IntToStr(Ref.Year()), EscapeXml(Ref.Author()), EscapeXml(Ref.Title()));
}

void TfrmEditReference::SaveCitationsOrder() {
  TFmtRefGroups& Groups = FCitation.Groups();
  // The groups still hold the references from before; without this step, adding them below would
  // list them twice.
  Groups.ClearReferences();
  KV_ASSERT(Groups.Count() > 0);
  while (Groups.Count() < FReferences.Count()) AddNewGroup();
  // With three references and one group, two groups have just been added, and references 0, 1 and
  // 2 go to groups 0, 1 and 2.
  for (int32_t I = 0; I < FReferences.Count(); ++I) Groups.Items(I).References().AddItem(FReferences.Items(I));
}

void TfrmEditReference::SelectionChanged(int Row) {
  if (const TFmtReference* Ref = RefAt(Row)) FillOptions(*Ref);
}

void TfrmEditReference::WriteOptions(int Row) {
  if (TFmtReference* Ref = RefAt(Row)) pnlCitations.WriteTo(*Ref);
}

TFmtReference* TfrmEditReference::RefAt(int Row) const {
  return Row >= 0 && Row < FReferences.Count() ? FReferences.Items(Row) : nullptr;
}

void TfrmEditReference::UpdateActions() {
  const int Row = SelectedRow();
  const bool Selected = RefAt(Row) != nullptr;
  for (QWidget* Control : {static_cast<QWidget*>(&btnDelete), static_cast<QWidget*>(&btnUpdate),
                           static_cast<QWidget*>(&grpSettings)})
    Control->setEnabled(Selected);
  btnMoveUp.setEnabled(Selected && Row >= 1);
  // In a list of three, rows 0 and 1 can move down and row 2 cannot.
  btnMoveDown.setEnabled(Selected && Row < FReferences.Count() - 1);
}

}  // namespace zv
