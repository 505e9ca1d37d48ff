/*
 * Holds the citations of one formatting system in a list that follows field order, and runs
 * insertion, lookup, deletion, formatting and output over it. An insertion finds or creates the
 * citation, moves it to its place, merges the references into the shared set, updates the groups,
 * saves the field data and then formats or writes a placeholder. Positions come from a map built
 * from the list, so a change to the list has to be followed by CitationsChanged.
 */
#include "document/citations/citation_manager.h"

#include "core/runtime/format.h"
#include "core/runtime/text.h"
#include "document/citations/addin_references.h"
#include "document/editor/ole_document.h"
#include "format/formatters/custom_formater.h"
#include "format/formatters/footnote_formater.h"
#include "model/style/style_config_file.h"

#include <utility>

namespace zv {

namespace {

// The citation-updating mark for a scope: reset however the scope is left.
class TCitationUpdating {
 public:
  explicit TCitationUpdating(IFormatManagerEnvironment& Env) : FEnv(Env) { FEnv.SetCitationUpdating(true); }
  ~TCitationUpdating() { FEnv.SetCitationUpdating(false); }
  TCitationUpdating(const TCitationUpdating&) = delete;
  TCitationUpdating& operator=(const TCitationUpdating&) = delete;

 private:
  IFormatManagerEnvironment& FEnv;
};

// The text before the first ";" of an author text, trimmed.
WString FirstAuthor(const WString& Author) {
  // Positions count from 1 and 0 means no semicolon. In "Ab; Cd" it stands at 3, so the first 2
  // characters, "Ab", are taken.
  const int SemiColon = Pos(u";", Author);
  return Trim(SemiColon > 0 ? Copy(Author, 1, SemiColon - 1) : Author);
}

}  // namespace

TCitationManager::TCitationManager(IFormatManagerEnvironment& AEnv)
    : TFormatManager(AEnv), FFormaterCt(AEnv.GetCitationFormater()) {}

// Citations refer back to this manager as their container, so they are freed while its members
// still exist.
TCitationManager::~TCitationManager() { FCitations.Clear(); }

void TCitationManager::InsertCitation(TFmtReferences& References, WString& FieldID, const WString& Param) {
  TCitation* Citation = nullptr;
  {
    const TCitationUpdating Updating(FEnv);
    // Freed at the end of this block unless GetCitationForInsertion takes it over, so the code
    // below reaches the field through the citation.
    std::unique_ptr<TKVOleField> Field = OleDoc().GetCurrentField();
    Citation = Field->FFieldType != oftNone ? GetCitationForInsertion(Field) : &AddNewCitation();
  }
  if (Citation == nullptr) return;
  BeforeInsertCitationReferences(References);
  Citation->SetParam(Param);
  FieldID = Citation->Field().GetID();
  // A new citation is always appended, so it is the last one. An old citation that happens to be
  // last passes as well, and the sort leaves it in place.
  if (Citation == &FCitations[FCitations.Count() - 1]) SortNewlyAddedCitation();
  // Merged first, because the call that updates the groups receives only the citation and not
  // References.
  FEnv.GetAddinRefs().Add(References);
  FEnv.InsertCitationGroups(*Citation);
  Citation->SaveData();
  if (FEnv.GetLiveFormat())
    Citation->Format();
  else
    WriteUnInstantText(*Citation);
}

TCitation& TCitationManager::AddCitation(TKVOleField& Field) {
  TCitation& Citation = FCitations.Add(CreateCitation(Field));
  // Comes before LoadData, which can raise when the citation is already in the list.
  CitationsChanged();
  Citation.LoadData();
  return Citation;
}

TCitation& TCitationManager::AddNewCitation() {
  TKVOleField& Field = GetFormatFields().NewCitationField();
  TCitation& Citation = AddCitation(Field);
  if (GenFootnotes(GetStyle())) OleDoc().GetFieldExtraPageNumber(Field);
  return Citation;
}

TCitation& TCitationManager::GetCitation(std::unique_ptr<TKVOleField>& Field) {
  // The search runs without live formatting too, so the enumeration it asks for happens either
  // way; only the reuse of the citation found depends on the setting.
  if (TCitation* Found = FindCitation(*Field); Found != nullptr && FEnv.GetLiveFormat()) return *Found;
  TCitation& Citation = AddCitation(*Field);
  Citation.TakeField(std::move(Field));
  return Citation;
}

TCitation* TCitationManager::FindCitation(const WString& FieldUID) {
  FEnv.Enumerate(false);
  for (int32_t I = 0; I < FCitations.Count(); ++I)
    if (FCitations[I].Field().GetID() == FieldUID) return &FCitations[I];
  return nullptr;
}

TCitation* TCitationManager::FindCitation(const TGUID& RefUID) const {
  for (int32_t I = 0; I < FCitations.Count(); ++I)
    if (FCitations[I].HasReference(RefUID)) return &FCitations[I];
  return nullptr;
}

// Without live formatting the groups stay until the next rebuild; they no
// longer point at the freed citation.
void TCitationManager::DeleteCitation(TCitation& Citation) {
  if (FEnv.GetLiveFormat()) FEnv.DeleteCitationGroups(Citation);
  // Groups can outlive the citation, so their back pointers are cleared while it still exists.
  for (int32_t I = 0; I < Citation.Groups().Count(); ++I) Citation.Groups().Items(I).Citation = nullptr;
  // PositionOf needs the citation still listed. After this line the Citation reference is dead.
  FCitations.Delete(PositionOf(Citation));
  CitationsChanged();
}

void TCitationManager::DeleteCitationsOfField(const WString& FieldUID) {
  // Runs from the end, so a deletion shifts only entries already checked. Going upwards, removing
  // entry 2 would put entry 3 in its place unchecked.
  for (int32_t I = FCitations.Count() - 1; I >= 0; --I)
    if (FCitations[I].Field().GetID() == FieldUID) DeleteCitation(FCitations[I]);
}

void TCitationManager::DeleteCitation(const WString& FieldUID) {
  if (TCitation* Found = FindCitation(FieldUID)) DeleteCitation(*Found);
}

void TCitationManager::SaveAllData() {
  for (int32_t I = 0; I < FCitations.Count(); ++I) FCitations[I].SaveData();
}

bool TCitationManager::HasBibNumber() {
  TStyleConfigFile* Style = GetStyle();
  if (Style == nullptr) return false;
  // Only the first citation template decides; a layer without templates counts as unnumbered.
  const TKVStyleTemplates& Templates = Style->GetDefaultLayer().References.Citation.Templates;
  return Templates.Count() > 0 && FieldsHasBibNumber(Templates.GetItem(0).Fields);
}

void TCitationManager::Clear() {
  FCitations.Clear();
  CitationsChanged();
}

int32_t TCitationManager::PositionOf(const TCitation& Citation) const {
  if (FPositions.empty())
    for (int32_t I = 0; I < FCitations.Count(); ++I) FPositions.emplace(&FCitations[I], I);
  const auto It = FPositions.find(&Citation);
  // An unlisted citation gives -1, which makes the backward search for a previous citation start
  // at -2 and answer null.
  return It == FPositions.end() ? -1 : It->second;
}

TCitation* TCitationManager::GetPrevCitationWithNonMirrorGroup(const TCitation& Citation) {
  for (int32_t I = PositionOf(Citation) - 1; I >= 0; --I)
    if (FCitations[I].GetContainNonMirrorGroup()) return &FCitations[I];
  return nullptr;
}

void TCitationManager::SetFootnoteFormaterRefGroups() { FEnv.GetFootnoteFormater().FAllRefGroups = &FEnv.GetRefGroups(); }

bool TCitationManager::DoFormat() {
  PrepareFormat();
  for (int32_t I = 0; I < FCitations.Count(); ++I) {
    FCitations[I].DoFormatEx();
    MaintainCitedRefs(I);
  }
  return true;
}

void TCitationManager::DoOutput() {
  for (int32_t I = 0; I < FCitations.Count(); ++I) FCitations[I].DoOutputEx();
}

void TCitationManager::WriteUnInstantText(TCitation& Citation) {
  WString Text;
  for (int32_t I = 0; I < Citation.Groups().Count(); ++I) {
    const TFmtReferences& Refs = Citation.Groups().Items(I).References();
    // Skipped so that an empty group leaves no stray separator.
    if (Refs.Count() == 0) continue;
    const TFmtReference& First = *Refs.Items(0);
    // Groups led by "Ab; Cd" of 2001 and "Ef" of 2003 end up as "{#Ab,2001; #Ef,2003}"; without
    // any references the text is "{}".
    const WString Item = zv::Format(u"#%s,%d", {FirstAuthor(First.Author()), First.Year()});
    Text = Text.empty() ? Item : zv::Format(u"%s; %s", {Text, Item});
  }
  Citation.Field().WriteResult(zv::Format(u"{%s}", {Text}), false);
}

void TCitationManager::SortNewlyAddedCitation() {
  // Expects all but the last citation to be in order already. With field positions 1, 4, 7, 5 the
  // 5 is moved before the 7, giving 1, 4, 5, 7; if none is greater, it stays last.
  const int32_t N = FCitations.Count() - 1;
  if (N <= 0) return;
  const int32_t K = FCitations[N].GetIndex();
  for (int32_t I = 0; I < N; ++I)
    if (FCitations[I].GetIndex() > K) {
      FCitations.Move(N, I);
      CitationsChanged();
      return;
    }
}

}  // namespace zv
