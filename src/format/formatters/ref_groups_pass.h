#pragma once
// A pass over the references of all groups in group order whose step for one
// reference reads only that reference's state and the state of the reference
// of the group before (when both groups hold one reference). Run again, it
// takes only the steps whose inputs changed since they last ran, and leaves
// every state as a pass over all references would.

#include "format/refs/fmt_ref_group.h"
#include "format/refs/fmt_reference.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace zv {

class TRefGroupsPass {
 public:
  // The step for ARef, with the reference of the group before when both
  // groups hold one reference; true when it changed ARef's state.
  using TStep = std::function<bool(TFmtReference& ARef, TFmtReference* APrev)>;

  // The references of AGroups in order (a reference in several groups once
  // per group); every step is due.
  void Build(const TFmtRefGroups& AGroups);
  // The due steps in order, and every later step that a change reaches; a
  // step that changed its state is due again, as a second pass over all
  // references would take it once more.
  void Run(const TStep& AStep);
  // ARef's state changed outside the steps: the steps that read it are due.
  void Changed(const TFmtReference* ARef);

 private:
  struct TOccurrence {
    TFmtReference* Ref;
    // The occurrence of the group before, -1 when there is none to compare with.
    int32_t Prev;
  };

  void Due(int32_t AOccurrence);

  std::vector<TOccurrence> FOccurrences;
  // Per reference, the occurrences whose steps read its state, ascending.
  std::unordered_map<const TFmtReference*, std::vector<int32_t>> FReaders;
  std::vector<bool> FDue;
  std::vector<int32_t> FDueList;
  // The run that last queued each occurrence.
  std::vector<uint32_t> FQueuedIn;
  uint32_t FRunNo = 0;
};

}  // namespace zv
