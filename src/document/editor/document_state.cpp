/*
 * Picks the state for a document ID from a list ordered by use, moving a hit to the back and
 * making a state on a miss.
 */
#include "document/editor/document_state.h"

#include "core/runtime/text.h"

#include <algorithm>

namespace zv {

TKVDocumentState::TKVDocumentState(TKVOleBaseDocument& Document, WStringView DocId)
    : FDocId(DocId), FBibFields(Document, oftBib), FReportFields(Document, oftCheckReport) {}

TKVDocumentState& TKVDocumentStates::Obtain(WStringView DocId) {
  const auto Found = std::find_if(FStates.begin(), FStates.end(), [&](const std::unique_ptr<TKVDocumentState>& State) {
    return AsciiSameText(State->DocId(), DocId);
  });
  if (Found != FStates.end()) {
    std::rotate(Found, Found + 1, FStates.end());
    return *FStates.back();
  }
  // The front is the least recently used state; references to it end here, as its object is
  // destroyed.
  if (FStates.size() == kMaxDocuments) FStates.erase(FStates.begin());
  FStates.push_back(std::make_unique<TKVDocumentState>(FDocument, DocId));
  return *FStates.back();
}

}  // namespace zv
