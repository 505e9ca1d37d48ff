#pragma once
// A reference citation of a few references in groups with no document behind
// it: what the citation editors and the reference picker are shown in the GUI
// tests and the screenshots.

#include "document/citations/addin_references.h"
#include "document/citations/citation_container.h"
#include "document/citations/ref_citation.h"
#include "document/editor/field_data.h"
#include "document/editor/linux_word_document.h"
#include "document/editor/linux_word_field.h"
#include "format/formatters/citation_formater.h"
#include "format/formatters/footnote_formater.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zv::sample {

struct TSampleRef {
  int32_t Year;
  WString Author;
  WString Title;
};

// The groups are owned here, as a group manager would own them; the citation
// only points at them.
class TSampleCitation final : public ICitationContainer {
 public:
  // Groups lists, per group, positions in Refs.
  TSampleCitation(const std::vector<TSampleRef>& Refs, const std::vector<std::vector<int>>& Groups) {
    for (const TSampleRef& Spec : Refs) {
      TItemPtr<TFmtReference> R = MakeItem<TFmtReference>();
      R->SetID(FRefs.Count() + 1);
      R->SetUID(TGUID{static_cast<uint32_t>(FRefs.Count() + 1), 0, 0, {}});
      R->SetYear(Spec.Year);
      R->SetAuthor(Spec.Author);
      R->SetTitle(Spec.Title);
      FRefs.AddItem(R.release());
    }
    for (const std::vector<int>& Members : Groups) {
      auto Group = std::make_unique<TFmtRefGroup>();
      Group->Citation = &FCitation;
      Group->Index = FGroups.Count();
      for (int Member : Members) Group->References().AddItem(FRefs.Items(Member));
      FCitation.Groups().Add(FGroups.Add(std::move(Group)));
    }
  }

  TRefCitation& Citation() { return FCitation; }
  TFmtReference& Ref(int I) const { return *FRefs.Items(I); }
  // Takes over the groups an editor left in the citation, as the command's
  // group manager does after a confirmed edit.
  void AdoptNewGroups() {
    for (int32_t I = 0; I < FCitation.Groups().Count(); ++I)
      if (TFmtRefGroup& Group = FCitation.Groups().Items(I); FGroups.IndexOf(&Group) < 0)
        FGroups.Add(std::unique_ptr<TFmtRefGroup>(&Group));
  }
  // The references of each of the citation's groups, by position in Refs.
  std::vector<std::vector<int>> Layout() const {
    std::vector<std::vector<int>> Result;
    for (int32_t G = 0; G < FCitation.Groups().Count(); ++G) {
      const TFmtReferences& Members = FCitation.Groups().Items(G).References();
      std::vector<int>& Row = Result.emplace_back();
      for (int32_t I = 0; I < Members.Count(); ++I) Row.push_back(FRefs.IndexOf(Members.Items(I)));
    }
    return Result;
  }

  TAddinReferences& GetAddinRefs() override { return FShared; }
  TCitationFormater& GetCitationFormater() override { return *FFormater; }
  TFootnoteFormater& GetFootnoteFormater() override { return *FFootnoteFormater; }
  TKVOleDocument& GetOleDoc() override { return *FDoc; }
  TStyleConfigFile* GetStyle() override { return nullptr; }
  void ActivateCorrespondingStyleLayerFormatType() override {}
  void CitaionRefsAndGroupLoaded(TCitation&, std::unique_ptr<TFmtRefGroup>, const TFmtReferences&) override {}
  TCitation* GetPrevCitationWithNonMirrorGroup(const TCitation&) override { return nullptr; }
  void PrepareFormat() override {}
  void SetFootnoteFormaterRefGroups() override {}

 private:
  std::unique_ptr<TKVOleDocument> FDoc = Create<TLinuxWordDocument>();
  TKVOleFieldDataProvider FFieldData;
  TLinuxWordField FField{FFieldData, oftCitation};
  std::unique_ptr<TCitationFormater> FFormater = Create<TCitationFormater>();
  std::unique_ptr<TFootnoteFormater> FFootnoteFormater = Create<TFootnoteFormater>();
  TAddinReferences FShared;
  TFmtReferences FRefs{true, true};
  TFmtRefGroups FGroups{true};
  TRefCitation FCitation{*this, FField};
};

}  // namespace zv::sample
