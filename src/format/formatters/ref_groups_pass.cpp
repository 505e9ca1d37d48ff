/*
 * Keeps, for each reference, the steps that read its state, so that a change leads straight to the
 * steps it affects. Build makes every step due, Run works through the due steps in ascending
 * order, and Changed adds to them between runs. The pass holds plain pointers, so the references
 * must outlive it.
 */
#include "format/formatters/ref_groups_pass.h"

#include <functional>
#include <queue>

namespace zv {

void TRefGroupsPass::Build(const TFmtRefGroups& AGroups) {
  FOccurrences.clear();
  FReaders.clear();
  int32_t PrevSingle = -1;
  for (int32_t I = 0; I < AGroups.Count(); ++I) {
    const TFmtReferences& Refs = AGroups.Items(I).References();
    const bool Single = Refs.Count() == 1;
    for (int32_t J = 0; J < Refs.Count(); ++J) {
      const int32_t Index = static_cast<int32_t>(FOccurrences.size());
      TOccurrence& Occurrence = FOccurrences.emplace_back(TOccurrence{Refs.Items(J), Single ? PrevSingle : -1});
      FReaders[Occurrence.Ref].push_back(Index);
      // When both groups hold the same reference, this index enters its list twice; the FDue and
      // FQueuedIn checks make that harmless.
      if (Occurrence.Prev >= 0) FReaders[FOccurrences[Occurrence.Prev].Ref].push_back(Index);
    }
    PrevSingle = Single ? static_cast<int32_t>(FOccurrences.size()) - 1 : -1;
  }
  FDue.assign(FOccurrences.size(), true);
  FDueList.resize(FOccurrences.size());
  for (size_t I = 0; I < FDueList.size(); ++I) FDueList[I] = static_cast<int32_t>(I);
  FQueuedIn.assign(FOccurrences.size(), FRunNo);
}

void TRefGroupsPass::Run(const TStep& AStep) {
  ++FRunNo;
  std::priority_queue<int32_t, std::vector<int32_t>, std::greater<int32_t>> Queue;
  for (const int32_t O : FDueList) {
    FDue[O] = false;
    FQueuedIn[O] = FRunNo;
    Queue.push(O);
  }
  FDueList.clear();
  while (!Queue.empty()) {
    const int32_t Current = Queue.top();
    Queue.pop();
    const TOccurrence& Occurrence = FOccurrences[Current];
    if (!AStep(*Occurrence.Ref, Occurrence.Prev >= 0 ? FOccurrences[Occurrence.Prev].Ref : nullptr)) continue;
    for (const int32_t Reader : FReaders[Occurrence.Ref]) {
      // This run has gone past these steps, so they wait for the next one. The current step is
      // among them: if step 0 changes its reference, step 0 is due again, while a reader at 1
      // still joins this run.
      if (Reader <= Current) {
        Due(Reader);
      } else if (FQueuedIn[Reader] != FRunNo) {
        FQueuedIn[Reader] = FRunNo;
        Queue.push(Reader);
      }
    }
  }
}

void TRefGroupsPass::Changed(const TFmtReference* ARef) {
  const auto It = FReaders.find(ARef);
  if (It == FReaders.end()) return;
  for (const int32_t Reader : It->second) Due(Reader);
}

void TRefGroupsPass::Due(int32_t AOccurrence) {
  if (FDue[AOccurrence]) return;
  FDue[AOccurrence] = true;
  FDueList.push_back(AOccurrence);
}

}  // namespace zv
