/*
 * Formats the list and writes it out in two separate steps. DoFormat prepares the groups, brings
 * the in-text disambiguation into the shared references, then sorts and numbers, so the order and
 * the numbers rest on the final marks. DoOutput later writes the formatter's result, and only
 * after a successful run.
 */
#include "document/systems/bib_manager.h"

#include "core/runtime/exceptions.h"
#include "document/citations/addin_references.h"
#include "document/editor/ole_document.h"
#include "document/systems/list_field.h"
#include "format/output/producers.h"
#include "model/settings/addin_config.h"
#include "model/style/style_config_file.h"

namespace zv {

TFmtRefItemCitToBib::TFmtRefItemCitToBib(TFmtReferences& ARefsDst) : FRefsDst(ARefsDst) { Backup(); }

void TFmtRefItemCitToBib::Backup() {
  // Copies pair with the shared references by index, so that list must keep its count and order
  // until Restore.
  for (int32_t I = 0; I < FRefsDst.Count(); ++I) {
    TItemPtr<TFmtReference> Copy = MakeItem<TFmtReference>();
    Copy->Assign(*FRefsDst.Items(I));
    FRefsOri.AddItemPtr(Copy.release());
  }
}

void TFmtRefItemCitToBib::Restore(TRefCitToBibFlags Flags) {
  for (int32_t I = 0; I < FRefsDst.Count(); ++I) {
    TFmtReference& R = *FRefsDst.Items(I);
    const int32_t YearLetter = R.AmbYearLetter;
    const int32_t AddInitial = R.AmbAddInitial;
    const int32_t Authors = R.AmbAuthors;
    // Assign overwrites the whole record, so the three marks are read first. With only
    // rcbfAmbYearLetter, a reference that came out with letter 2 and AmbAuthors 3 keeps the 2 and
    // gets its earlier AmbAuthors back.
    R.Assign(*FRefsOri.Items(I));
    if (Flags.Contains(rcbfAmbYearLetter)) R.AmbYearLetter = YearLetter;
    if (Flags.Contains(rcbfAmbAuthors)) {
      R.AmbAddInitial = AddInitial;
      R.AmbAuthors = Authors;
    }
  }
}

TBibManager::TBibManager(IFormatManagerEnvironment& AEnv)
    : TFormatManager(AEnv), FProducer(OleDoc().CreateProducer()), FFormater(Create<TEndnoteFormater>()) {
  // The formatter gets a plain pointer; this object owns the producer and, by member order,
  // destroys it after the formatter.
  FFormater->SetProducer(FProducer.get());
}

bool TBibManager::Format() {
  for (int32_t I = 0; I < FEnv.GetAddinRefs().GetCount(); ++I) FEnv.GetAddinRefs().GetItems(I)->OmitAuthors = false;
  return TFormatManager::Format();
}

void TBibManager::DeleteField() { FEnv.GetFormatFields().DeleteBibFields(); }

void TBibManager::SetOleEditorProp(const TKVOleEditorProp* Value) {
  if (Value != nullptr) FFormater->FOleEditorProp.Assign(Value);
}

bool TBibManager::DoFormat() {
  TStyleConfigFile* Style = FEnv.GetStyle();
  KV_ASSERT(Style != nullptr);
  TFmtRefGroups& Groups = FEnv.GetRefGroups();
  if (Groups.Count() == 0) return false;
  FFormater->FStyle = Style;
  FFormater->SetGroups(&Groups);
  if (!FFormater->CanExecute()) return false;
  FFormater->DoPrepare();
  PassCitFmtPrepareResultsToBib();
  FEnv.SortGroups();
  FFormater->FStartingNumber = ConfigAddinUser().StartingNumber;
  FFormater->CalculateBibNumberings();
  // Numbering is already done here, so a style that generates no list still has numbers for its
  // citations.
  return Style->GetDefaultLayer().GetCurrent().GetGenBib() && FFormater->DoExecute();
}

void TBibManager::PassCitFmtPrepareResultsToBib() {
  const TKVStyleAmbiguousSetting& Amb = FEnv.GetStyle()->AmbiguousCitationSetting;
  TRefCitToBibFlags Flags;
  if (Amb.AddLetterForYear != scaylAsIs) Flags.Include(rcbfAmbYearLetter);
  if (Amb.AddAuthors || Amb.IncludeNameInitials != scniUndefined) Flags.Include(rcbfAmbAuthors);
  // Without a flag nothing would survive Restore, so both the copying and the citation preparation
  // are skipped.
  if (Flags == TRefCitToBibFlags()) return;
  // Must be built before PrepareCitationFormat: its constructor takes the copies that Restore
  // returns to.
  TFmtRefItemCitToBib Passer(FEnv.GetAddinRefs().References());
  FEnv.PrepareCitationFormat();
  Passer.Restore(Flags);
}

// A list field without a citation left would list references no citation cites.
void TBibManager::DoOutput() {
  if (FEnv.GetRefGroups().Count() == 0) return DeleteField();
  // After a failed run the existing list field keeps its text.
  if (!FormatSuccess()) return;
  TKVOleFieldsOfDocument& Fields = FEnv.GetFormatFields();
  WriteLastListField(Fields, Fields.BibFields(), &TKVOleFieldsOfDocument::NewBibField, FFormater->GetResult());
}

}  // namespace zv
