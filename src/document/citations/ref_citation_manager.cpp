/*
 * Prepares the in-text formatter for a run, collects the cited UIDs, splits groups and decides how
 * much an edit re-formats. TRefCitation::Format calls PrepareFormat through its container before
 * formatting, which gives the formatter pointers to state held here and in the environment. That
 * state must therefore stay in place while the formatter is in use.
 */
#include "document/citations/ref_citation_manager.h"

#include "core/runtime/guid.h"
#include "document/citations/addin_references.h"
#include "document/citations/ref_citation.h"
#include "document/editor/ole_document.h"
#include "format/formatters/citation_formater.h"
#include "model/settings/addin_config.h"
#include "model/style/style_config_file.h"

#include <algorithm>
#include <utility>

namespace zv {

std::unique_ptr<TCitation> TRefCitationManager::CreateCitation(TKVOleField& Field) {
  return std::make_unique<TRefCitation>(*this, Field);
}

TCitation* TRefCitationManager::GetCitationForInsertion(std::unique_ptr<TKVOleField>& Field) {
  return Field->FFieldType == oftCitation ? &GetCitation(Field) : nullptr;
}

TKVOleFieldsOfDocument& TRefCitationManager::GetFormatFields() { return OleDoc().RefFields(); }

void TRefCitationManager::MaintainCitedRefs(int32_t Index) {
  const TFmtRefGroups& Groups = GetItems(Index).Groups();
  for (int32_t G = 0; G < Groups.Count(); ++G) {
    const TFmtReferences& Refs = Groups.Items(G).References();
    for (int32_t I = 0; I < Refs.Count(); ++I) FCitedRefUIDs.Add(GUIDToString(Refs.Items(I)->UID()));
  }
}

void TRefCitationManager::PrepareFormat() {
  TStyleConfigFile* Style = GetStyle();
  FFormaterCt.FStyle = Style;
  FFormaterCt.FReferences = &FEnv.GetAddinRefs().References();
  FCitedRefUIDs.Clear();
  // The formatter gets the list's address, so UIDs that MaintainCitedRefs appends later are
  // visible to it without another hand-over.
  FFormaterCt.FCitedRefUIDs = &FCitedRefUIDs;
  FFormaterCt.DoPrepareForAll();
  FFormaterCt.FAllRefGroups = &FEnv.GetRefGroups();
  // Without a style the formatter is still prepared, and only the template colours are left alone.
  if (Style == nullptr) return;
  const TKVConfigAddinUser& User = ConfigAddinUser();
  for (int I = 0; I < Style->Layers.Count(); ++I) {
    TKVStyleCitation& Citation = Style->Layers.GetItem(I)->References.Citation;
    Citation.SetSecondaryColor(User.SecondTemplateColor);
    Citation.SetColor(User.TemplateColor);
  }
}

bool TRefCitationManager::BreakAllGroups() {
  if (!FEnv.GetEnumerated()) FEnv.Enumerate(true);
  TFmtRefGroups& All = FEnv.GetRefGroups();
  bool Broken = false;
  for (int32_t C = 0; C < FCitations.Count(); ++C) {
    TCitation& Citation = FCitations[C];
    TFmtRefGroups& Groups = Citation.Groups();
    // Runs backwards because the pieces are inserted at G + 1: that shifts only groups already
    // visited.
    for (int32_t G = Groups.Count() - 1; G >= 0; --G) {
      TFmtRefGroup& Group = Groups.Items(G);
      if (Group.References().Count() <= 1) continue;
      Broken = true;
      const int32_t Last = Group.References().Count() - 1;
      // Taking references from the end while inserting at the same place keeps their order. A
      // group A B C becomes AB, C at K = 2 and A, B, C at K = 1; the first reference stays in the
      // old group.
      for (int32_t K = Last; K >= 1; --K) {
        TFmtReference* R = Group.References().Items(K);
        Group.References().Delete(K);
        auto Piece = std::make_unique<TFmtRefGroup>();
        Piece->References().AddItem(R);
        Piece->Citation = &Citation;
        Piece->PageNumber = Group.PageNumber;
        Piece->Index = All.Count();
        // the first piece made ends up last: the group's suffix goes with it
        if (K == Last) Piece->Suffix = std::exchange(Group.Suffix, WString());
        TFmtRefGroup& Added = All.Add(std::move(Piece));
        // A shared reference can belong to several groups, so just the link to the old group is
        // exchanged and the others stay.
        std::replace(R->Groups().begin(), R->Groups().end(), &Group, &Added);
        Groups.Insert(Added, G + 1);
      }
    }
  }
  return Broken;
}

void TRefCitationManager::FormatRelativeAsNeeded(TCitation* Citation) {
  if (ConfigAddinUser().GenerateReport) {
    FEnv.FullFormatDocument();
    return;
  }
  const bool Numbered = HasBibNumber();
  if (FEnv.GetLiveFormat()) {
    if (Numbered) {
      FEnv.FullFormatDocument();
      return;
    }
    if (Citation != nullptr) Citation->Format();
    FEnv.FormatBib(true);
    return;
  }
  // Here the list goes before the citations, and this manager's whole Format runs instead of the
  // edited citation's alone.
  if (Numbered) {
    FEnv.FormatBib(false);
    Format();
    return;
  }
  // With neither live formatting nor numbers, the list is left untouched; a null Citation then
  // means nothing is formatted.
  if (Citation != nullptr) Citation->Format();
}

}  // namespace zv
