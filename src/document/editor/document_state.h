#pragma once
// TKVDocumentState: what the host keeps between requests for one of the
// add-in's documents, named by the request's "docid": the kept bibliography
// and report fields with the results written last, the paste queue, the
// parsed data of its citations, and the command that runs on the document
// with what it carries from step to step.
// TKVDocumentStates keeps them for the most recent documents.

#include "core/protocol/paste_queue.h"
#include "core/runtime/guid.h"
#include "core/runtime/wstring.h"
#include "document/editor/citation_data_cache.h"
#include "document/editor/ole_base_document.h"
#include "document/editor/ole_field.h"
#include "document/editor/ole_fields.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace zv {

// The command a "Command" step started last on the document and what its
// later steps need.
struct TKVPendingCommand {
  // The control id; empty until a command started.
  WString Id;
  // A step of the command has formatted the document: a repeated "DocInfo" hands out what is left.
  bool Formatted = false;
  // The last dialog of the command ended with a change.
  bool Change = false;
  // The style chosen in the style browser.
  WString SelectFormStyleName;
  // The locate commands between their steps.
  TGUID LocateBibRefUID{};
  std::unique_ptr<TKVOleField> LocateBibCurrField;
  TGUID LocateRefUID{};
};

class TKVDocumentState {
 public:
  // The kept lists take Document's field class; Document must outlive the state.
  TKVDocumentState(TKVOleBaseDocument& Document, WStringView DocId);

  const WString& DocId() const { return FDocId; }
  // The reference system's bibliography and report fields while another
  // document's are in the document's lists.
  TKVOleFields& BibFields() { return FBibFields; }
  TKVOleFields& ReportFields() { return FReportFields; }
  // Shared with the protocol object while this document is the request's.
  const std::shared_ptr<TPasteQueue>& PasteQueue() const { return FPasteQueue; }
  TKVPendingCommand& Command() { return FCommand; }
  TKVCitationDataCache& CitationData() { return FCitationData; }
  // The code of the citation field the last move to the bibliography started from.
  WString& LocateBibCode() { return FLocateBibCode; }

 private:
  WString FDocId;
  TKVOleFields FBibFields;
  TKVOleFields FReportFields;
  std::shared_ptr<TPasteQueue> FPasteQueue = std::make_shared<TPasteQueue>();
  TKVPendingCommand FCommand;
  WString FLocateBibCode;
  TKVCitationDataCache FCitationData;
};

// The states of the most recent documents; the least recently used goes
// when one more comes. Document IDs compare without regard to the case of A to Z.
class TKVDocumentStates {
 public:
  static constexpr size_t kMaxDocuments = 16;

  explicit TKVDocumentStates(TKVOleBaseDocument& Document) : FDocument(Document) {}
  // The state of DocId, made when there is none, as the most recent.
  TKVDocumentState& Obtain(WStringView DocId);
  size_t Count() const { return FStates.size(); }

 private:
  TKVOleBaseDocument& FDocument;
  // Least recent first.
  std::vector<std::unique_ptr<TKVDocumentState>> FStates;
};

}  // namespace zv
