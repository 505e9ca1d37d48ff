#pragma once
// TCmtCitationManager: the comment citations of a document ("ZV.Cmt"): each
// insertion a new comment holding one note, its text written once, and the
// comment list re-formatted after an edit when it stands at the end.

#include "document/citations/citation_manager.h"

namespace zv {

class TCmtCitationManager : public TCitationManager {
 public:
  // The footnote formatter numbers comment footnotes automatically.
  explicit TCmtCitationManager(IFormatManagerEnvironment& AEnv);

  // A comment cites one note: the references after the first leave the list.
  void BeforeInsertCitationReferences(TFmtReferences& References) override;
  std::unique_ptr<TCitation> CreateCitation(TKVOleField& Field) override;
  // A new comment at a comment field (never one that joins it); null elsewhere.
  TCitation* GetCitationForInsertion(std::unique_ptr<TKVOleField>& Field) override;
  TKVOleFieldsOfDocument& GetFormatFields() override;
  void FormatRelativeAsNeeded(TCitation* Citation) override;
  TSCLayerFormatType LayerFormatType() const override { return sclftComments; }
  bool NeedFullFormat() override { return false; }

 protected:
  // The comment's own text, so that what the user typed is not lost; the
  // placeholder when there is none.
  void WriteUnInstantText(TCitation& Citation) override;
};

}  // namespace zv
