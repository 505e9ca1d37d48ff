#pragma once
// TRefCitationManager: the reference citations of a document ("ZV.Ref"):
// insertions join the citation at the cursor, the in-text formatter is
// prepared once per run with every shared reference and the UIDs cited so
// far, groups are split when a style stops grouping, and an edit re-formats
// what it affects.

#include "core/runtime/string_list.h"
#include "document/citations/citation_manager.h"

namespace zv {

class TRefCitationManager : public TCitationManager {
 public:
  using TCitationManager::TCitationManager;

  std::unique_ptr<TCitation> CreateCitation(TKVOleField& Field) override;
  // The citation of a citation field (GetCitation); null at any other field.
  TCitation* GetCitationForInsertion(std::unique_ptr<TKVOleField>& Field) override;
  TKVOleFieldsOfDocument& GetFormatFields() override;
  // Appends the UIDs of citation Index's references, group by group.
  void MaintainCitedRefs(int32_t Index) override;
  // The in-text formatter gets the style, the shared references and the
  // emptied cited list, prepares the whole document and sees every group;
  // then every layer's citation templates take the user's template colours.
  void PrepareFormat() override;
  // Enumerates first unless the document is. The pieces of a split group
  // follow it in its citation, the suffix going to the last; they join the
  // document-wide groups so that they are freed with them.
  bool BreakAllGroups() override;
  // The whole document with a report or, with live formatting, a numbered
  // style; otherwise the citation and the list as live formatting asks.
  void FormatRelativeAsNeeded(TCitation* Citation) override;
  TSCLayerFormatType LayerFormatType() const override { return sclftReferences; }
  bool NeedFullFormat() override { return FEnv.GetLiveFormat() && HasBibNumber(); }

  // The braced UIDs of the references of the citations formatted so far in
  // this run, in order, repeats kept.
  const TWideStringList& CitedRefUIDs() const { return FCitedRefUIDs; }

 private:
  TWideStringList FCitedRefUIDs;
};

}  // namespace zv
