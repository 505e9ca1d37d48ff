#pragma once
// TGroupManager: the document-wide reference groups of one formatting system
// (every group of every citation, owned here), attached to their citations
// and references, marked as mirrors of an earlier group citing the same
// references, and sorted into bibliography order.

#include "document/citations/format_manager_env.h"
#include "format/refs/fmt_ref_group.h"
#include "format/refs/fmt_reference.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zv {

class TCitation;

// Citations' group lists and each reference's list of its groups only point
// at the groups here; a group leaves every reference's list before it is
// freed. Not thread-safe.
class TGroupManager {
 public:
  // AEnv must outlive the manager.
  explicit TGroupManager(IFormatManagerEnvironment& AEnv) : FEnv(AEnv) {}
  TGroupManager(const TGroupManager&) = delete;
  TGroupManager& operator=(const TGroupManager&) = delete;

  // The references the last merge answered become groups of Citation: one
  // group, or one per reference when the citation does not group them.
  void InsertCitation(TCitation& Citation);
  // Group gets the references Citation does not hold yet and joins Citation
  // and this list, then mirror handling when the citation asks for it; a
  // group left without references is freed. A reference Citation already
  // holds gives back the user the merge counted for it.
  void AddRefsAndGroup(std::unique_ptr<TFmtRefGroup> Group, TCitation& Citation, const TFmtReferences& Refs);
  void AddRefsAndGroup(std::unique_ptr<TFmtRefGroup> Group, TCitation& Citation, TFmtReference& Ref);
  // Citation's groups leave their references, this list and the citation and
  // are freed; their references are released, and groups that mirrored them
  // mirror nothing any more.
  void DeleteCitationGroups(TCitation& Citation);
  // Takes over the groups the citation editor made (Index below 0) and
  // appends them in their order; one without references is freed and leaves
  // Groups instead.
  void AddNewGroups(TFmtRefGroups& Groups);
  // Bibliography order by the style: by appearance for a footnote style,
  // else by the bibliography's sort type and fields. Nothing without a style.
  void Sort();
  // Frees every group.
  void Clear();

  IFormatManagerEnvironment& Env() const { return FEnv; }
  // Groups leave the list through the operations above only.
  TFmtRefGroups& Groups() { return FGroups; }

 private:
  void DoAddRefsAndGroup(std::unique_ptr<TFmtRefGroup> Group, TCitation& Citation,
                         const std::vector<TFmtReference*>& Refs);
  // The group as placed, or null when it was refused (and freed).
  TFmtRefGroup* AddGroup(TCitation& Citation, std::unique_ptr<TFmtRefGroup> Group);
  void HandleMirrorGroup(TFmtRefGroup& AGroup, bool IsJudgeCurrentPage);
  // Of the groups in Ref's group list, the one of the lowest Index (the later
  // one of equal Index); null for none. Kept up as groups are added, so n
  // citations of one reference cost n, not n squared.
  TFmtRefGroup* LowestGroupOf(const TFmtReference& Ref);
  void ForgetLowestGroups() { FLowest.clear(); }

  struct TLowestGroup {
    size_t Seen = 0;  // how much of the reference's group list Group covers
    TFmtRefGroup* Group = nullptr;
  };

  IFormatManagerEnvironment& FEnv;
  TFmtRefGroups FGroups{true};
  // Valid while no group leaves and no Index changes.
  std::unordered_map<const TFmtReference*, TLowestGroup> FLowest;
};

}  // namespace zv
