#pragma once
// TFormatSystem: everything that formats one kind of citation of a document
// (reference citations or comments): the shared references, the in-text and
// footnote formatters, the citation, group, list and report managers. A
// whole formatting runs the list first (it sorts and numbers the groups that
// numbered citations show), then every citation, then the report.

#include "document/citations/addin_references.h"
#include "document/citations/citation_manager.h"
#include "document/citations/format_manager_env.h"
#include "document/citations/formatable.h"
#include "document/citations/group_manager.h"
#include "document/systems/bib_manager.h"
#include "document/systems/format_system_env.h"
#include "document/systems/report_manager.h"
#include "format/formatters/citation_formater.h"
#include "format/formatters/footnote_formater.h"

#include <memory>

namespace zv {

class TKVCustomProducer;
class TKVOleEditorProp;

class TFormatSystem;

// Restores the anonymous-work authors of the systems when the scope ends, so
// field data saved afterwards keeps the real authors.
class TAnonymousAuthorsRestore {
 public:
  explicit TAnonymousAuthorsRestore(TFormatSystem& A, TFormatSystem* B = nullptr) : FA(A), FB(B) {}
  ~TAnonymousAuthorsRestore();
  TAnonymousAuthorsRestore(const TAnonymousAuthorsRestore&) = delete;
  TAnonymousAuthorsRestore& operator=(const TAnonymousAuthorsRestore&) = delete;

 private:
  TFormatSystem& FA;
  TFormatSystem* FB;
};

class TFormatSystem : public TFormatable, public IFormatManagerEnvironment {
 public:
  // Made through Create: AEnv (the document, which must outlive the system)
  // has its editor document built; ACitMgrClass is the citation manager's kind.
  TFormatSystem(TInitKey, IFormatSystemEnvironment& AEnv, TCitationManagerClass ACitMgrClass);
  void Init(TInitKey);
  ~TFormatSystem() override;

  // Both steps; afterwards every shared reference whose author an
  // anonymous-work step replaced has it back.
  bool Format() override;
  // Every shared reference whose author an anonymous-work step replaced has it back.
  void RestoreAnonymousAuthors();

  // Enabled for the current style: its default layer's current format is
  // enabled and every layer has a bibliography template whose first one has
  // fields.
  void DecideEnabled();
  // Rebuilds citations, shared references and groups from the document's fields.
  void AfterEnumerate();
  // Drops the citations whose fields are gone.
  void NewSession();
  // Every citation shows "{#n}" (numbered from 1 in list order); the list and
  // report fields are deleted.
  void Unformat();
  // Every shared reference takes the reference manager's stored record
  // (keeping its DBUID, without its large fields); Confirmed becomes true
  // when one is no longer known. Every citation's data is written again.
  void UpdateReferences(bool& Confirmed);
  void SetOleEditorProp(const TKVOleEditorProp* Value) { FBibMgr->SetOleEditorProp(Value); }

  TAddinReferences& AddinRefs() { return FAddinRefs; }
  TBibManager& BibMgr() const { return *FBibMgr; }
  TCitationManager& CitationMgr() const { return *FCitationMgr; }
  IFormatSystemEnvironment& Env() const { return FEnv; }
  TGroupManager& GroupMgr() const { return *FGroupMgr; }
  TReportManager& ReportMgr() const { return *FReportMgr; }
  TStyleConfigFile* Style() const { return FEnv.GetStyle(); }

  // IFormatManagerEnvironment.
  TAddinReferences& GetAddinRefs() override { return FAddinRefs; }
  TCitationFormater& GetCitationFormater() override { return *FFormaterCt; }
  bool GetEnumerated() override { return FEnv.GetEnumerated(); }
  TFootnoteFormater& GetFootnoteFormater() override { return *FFormaterFN; }
  TKVOleFieldsOfDocument& GetFormatFields() override { return FCitationMgr->GetFormatFields(); }
  bool GetLiveFormat() override { return FEnv.GetLiveFormat(); }
  TKVOleDocument& GetOleDoc() override { return FEnv.GetOleDoc(); }
  TFmtRefGroups& GetRefGroups() override { return FGroupMgr->Groups(); }
  TStyleConfigFile* GetStyle() override { return FEnv.GetStyle(); }
  void SetCitationUpdating(bool Value) override { FEnv.SetCitationUpdating(Value); }
  void ActivateCorrespondingStyleLayerFormatType() override;
  void CitaionRefsAndGroupLoaded(TCitation& Citation, std::unique_ptr<TFmtRefGroup> Group,
                                 const TFmtReferences& Refs) override {
    FGroupMgr->AddRefsAndGroup(std::move(Group), Citation, Refs);
  }
  void DeleteCitationGroups(TCitation& Citation) override { FGroupMgr->DeleteCitationGroups(Citation); }
  void Enumerate(bool Force) override { FEnv.Enumerate(Force); }
  TCitation* FindCitation(const TGUID& UID) override { return FCitationMgr->FindCitation(UID); }
  void FormatBib(bool Full) override;
  void FullFormatDocument() override { FEnv.FullFormatDocument(); }
  void InsertCitationGroups(TCitation& Citation) override { FGroupMgr->InsertCitation(Citation); }
  void PrepareCitationFormat() override { FCitationMgr->PrepareFormat(); }
  void SortGroups() override { FGroupMgr->Sort(); }

 protected:
  bool DoFormat() override;
  void DoOutput() override;
  virtual std::unique_ptr<TCitationFormater> CreateFormaterCt() { return Create<TCitationFormater>(); }
  virtual std::unique_ptr<TFootnoteFormater> CreateFormaterFN() { return Create<TFootnoteFormater>(); }

 private:
  // Large reference fields that a bibliography template names are fetched
  // from the reference manager.
  void UpdateRefHugeFieldsAsNeeded();
  void HandleFootnoteRequireDefaultFont();
  // The report checks cited references: a comment system's would replace the
  // document's one report with a report of no references.
  bool KeepsReport() const { return FCitationMgr->LayerFormatType() == sclftReferences; }

  IFormatSystemEnvironment& FEnv;
  TCitationManagerClass FCitMgrClass;
  // Declared so that they go in reverse: groups, citations, report, list,
  // references, the footnote formatter's producer and formatter, the in-text formatter.
  std::unique_ptr<TCitationFormater> FFormaterCt;
  std::unique_ptr<TFootnoteFormater> FFormaterFN;
  std::unique_ptr<TKVCustomProducer> FProducerFN;
  TAddinReferences FAddinRefs;
  std::unique_ptr<TBibManager> FBibMgr;
  std::unique_ptr<TReportManager> FReportMgr;
  std::unique_ptr<TCitationManager> FCitationMgr;
  std::unique_ptr<TGroupManager> FGroupMgr;
  // What the last sweep of NewSession saw: the citation list and the
  // revisions of it and of the citations, after which every citation's field was listed.
  const TKVOleFields* FSweptFields = nullptr;
  uint64_t FSweptFieldsRevision = 0, FSweptCitationsRevision = 0;
};

}  // namespace zv
