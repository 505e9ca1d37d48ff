#pragma once
// TCitationManager: the citations of one formatting system in document
// order: one per field of the system's kind, new ones inserted at the cursor,
// found, deleted, formatted and output, each served as its citation
// container. TRefCitationManager and TCmtCitationManager are its two kinds.

#include "core/containers/owned_list.h"
#include "core/runtime/wstring.h"
#include "document/citations/citation.h"
#include "document/citations/citation_container.h"
#include "document/citations/format_manager.h"
#include "document/editor/ole_field.h"
#include "document/editor/ole_fields.h"
#include "format/refs/fmt_reference.h"
#include "model/style/style_consts.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace zv {

class TCitationManager : public TFormatManager, public ICitationContainer {
 public:
  explicit TCitationManager(IFormatManagerEnvironment& AEnv);
  ~TCitationManager() override;

  // Inserts References at the cursor: into the citation of the citation field
  // there (references it holds are not added twice), as a new comment, or as
  // a new citation field when the cursor is in no field; nothing in another
  // add-in field. FieldID receives the citation's field ID. Formats the
  // citation with live formatting, else writes its placeholder text. Saving
  // the data may raise the field's too-many-references warning.
  void InsertCitation(TFmtReferences& References, WString& FieldID, const WString& Param);
  // A citation for Field (which must outlive it), appended, its data loaded.
  TCitation& AddCitation(TKVOleField& Field);
  // A citation in a new field at the selection.
  TCitation& AddNewCitation();
  // The listed citation of Field with live formatting; otherwise a new one
  // that takes Field over (Field becomes null).
  TCitation& GetCitation(std::unique_ptr<TKVOleField>& Field);
  // After an enumeration unless the document is enumerated, the first
  // citation whose field has that ID (exact text); null when none.
  TCitation* FindCitation(TKVOleField& Field) { return FindCitation(Field.GetID()); }
  TCitation* FindCitation(const WString& FieldUID);
  // The first citation citing the reference; null when none.
  TCitation* FindCitation(const TGUID& RefUID) const;
  // With live formatting its groups go too; then it is removed and freed.
  void DeleteCitation(TCitation& Citation);
  // DeleteCitation of every citation whose field has that ID, read as listed
  // (no enumeration first, unlike FindCitation).
  void DeleteCitationsOfField(const WString& FieldUID);
  void DeleteCitation(const WString& FieldUID);
  void SaveAllData();
  // Raises "List index out of bounds" outside the list.
  TCitation& GetItems(int32_t Index) const { return FCitations[Index]; }
  int32_t GetCount() const { return FCitations.Count(); }
  // Changes whenever a citation is added, deleted or moved.
  uint64_t Revision() const { return FRevision; }
  // The style numbers its in-text citations.
  bool HasBibNumber();

  // The managers' kinds.
  virtual void BeforeInsertCitationReferences(TFmtReferences&) {}
  virtual std::unique_ptr<TCitation> CreateCitation(TKVOleField& Field) = 0;
  // The citation that takes an insertion at Field (a field of some add-in
  // kind), or null; may take Field over.
  virtual TCitation* GetCitationForInsertion(std::unique_ptr<TKVOleField>& Field) = 0;
  virtual TKVOleFieldsOfDocument& GetFormatFields() = 0;
  // Notes what citation Index cited, for the citations formatted after it.
  virtual void MaintainCitedRefs(int32_t) {}
  // Splits every group of several references into one group per reference;
  // true when any was split.
  virtual bool BreakAllGroups() { return false; }
  // Frees all citations.
  virtual void Clear();
  // Re-formats what one edited citation (or none) affects.
  virtual void FormatRelativeAsNeeded(TCitation* Citation) = 0;
  virtual TSCLayerFormatType LayerFormatType() const = 0;
  virtual bool NeedFullFormat() = 0;

  // ICitationContainer.
  TAddinReferences& GetAddinRefs() override { return FEnv.GetAddinRefs(); }
  TCitationFormater& GetCitationFormater() override { return FFormaterCt; }
  TFootnoteFormater& GetFootnoteFormater() override { return FEnv.GetFootnoteFormater(); }
  TKVOleDocument& GetOleDoc() override { return FEnv.GetOleDoc(); }
  TStyleConfigFile* GetStyle() override { return FEnv.GetStyle(); }
  void ActivateCorrespondingStyleLayerFormatType() override { FEnv.ActivateCorrespondingStyleLayerFormatType(); }
  void CitaionRefsAndGroupLoaded(TCitation& Citation, std::unique_ptr<TFmtRefGroup> Group,
                                 const TFmtReferences& Refs) override {
    FEnv.CitaionRefsAndGroupLoaded(Citation, std::move(Group), Refs);
  }
  TCitation* GetPrevCitationWithNonMirrorGroup(const TCitation& Citation) override;
  // Nothing in the base.
  void PrepareFormat() override {}
  void SetFootnoteFormaterRefGroups() override;

 protected:
  bool DoFormat() override;
  void DoOutput() override;
  // The text of a citation inserted without live formatting: "{#Author,Year; ...}"
  // with each group's first reference.
  virtual void WriteUnInstantText(TCitation& Citation);

  TOwnedList<TCitation> FCitations;
  TCitationFormater& FFormaterCt;

 private:
  // Moves the last citation before the first one that stands after it in the document.
  void SortNewlyAddedCitation();
  void CitationsChanged() {
    FPositions.clear();
    ++FRevision;
  }
  int32_t PositionOf(const TCitation& Citation) const;

  // Each citation's position in the list, built on first use after a change.
  mutable std::unordered_map<const TCitation*, int32_t> FPositions;
  uint64_t FRevision = 0;
};

// A citation-manager kind as a formatting system is given it.
using TCitationManagerClass = std::unique_ptr<TCitationManager> (*)(IFormatManagerEnvironment&);
template <class T>
std::unique_ptr<TCitationManager> NewCitationManager(IFormatManagerEnvironment& AEnv) {
  return std::make_unique<T>(AEnv);
}

}  // namespace zv
