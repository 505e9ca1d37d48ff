/*
 * Fits the general citation manager to comments. A comment field gets a new citation, its
 * reference list is cut to one entry, and its text goes out through WriteParam before the base
 * class's handling is considered.
 */
#include "document/citations/cmt_citation_manager.h"

#include "document/citations/cmt_citation.h"
#include "document/editor/ole_document.h"
#include "format/formatters/footnote_formater.h"
#include "model/style/style_config_file.h"

namespace zv {

TCmtCitationManager::TCmtCitationManager(IFormatManagerEnvironment& AEnv) : TCitationManager(AEnv) {
  FEnv.GetFootnoteFormater().FResults.AutoNumbering = true;
}

// Deleting from the end keeps the first reference: of three, index 2 goes, then index 1. An empty
// list stays empty.
void TCmtCitationManager::BeforeInsertCitationReferences(TFmtReferences& References) {
  while (References.Count() > 1) References.Delete(References.Count() - 1);
}

std::unique_ptr<TCitation> TCmtCitationManager::CreateCitation(TKVOleField& Field) {
  return std::make_unique<TCmtCitation>(*this, Field);
}

TCitation* TCmtCitationManager::GetCitationForInsertion(std::unique_ptr<TKVOleField>& Field) {
  return Field->FFieldType == oftComment ? &AddNewCitation() : nullptr;
}

TKVOleFieldsOfDocument& TCmtCitationManager::GetFormatFields() { return OleDoc().CommentFields(); }

void TCmtCitationManager::FormatRelativeAsNeeded(TCitation*) {
  TStyleConfigFile* Style = GetStyle();
  if (FEnv.GetLiveFormat() && Style != nullptr && Style->GetDefaultLayer().Comments.Position == scfpEndnote)
    FEnv.FormatBib(true);
}

void TCmtCitationManager::WriteUnInstantText(TCitation& Citation) {
  auto* Comment = dynamic_cast<TCmtCitation*>(&Citation);
  KV_ASSERT(Comment != nullptr);
  // WriteParam returns false when no text was given or it has already been written; only then does
  // the base class write.
  if (!Comment->WriteParam()) TCitationManager::WriteUnInstantText(Citation);
}

}  // namespace zv
