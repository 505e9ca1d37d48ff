#pragma once
// What the proofreading report shows of where a reference is cited: one record
// per reference UID, filled by the report manager from the first citation
// citing it, and the map that hands the records to the report formatter.

#include "core/containers/hash_map.h"
#include "core/runtime/guid.h"
#include "core/runtime/wstring.h"

#include <cstdint>

namespace zv {

struct TCitationReportInfo {
  // The citation's visible text.
  WString CitationText;
  // The page of the citation's footnote; 0 outside footnotes.
  int32_t CitationPage = 0;
  // The bibliography number of the reference's group.
  int32_t BibNum = 0;
  // How many groups the citation holds.
  int32_t CitationGroupCount = 0;
};

// Reference UID to its record; the map does not own the records.
struct TCitationReportInfoHashKind {
  using Key = TGUID;
  using Arg = const TGUID&;
  using Value = const TCitationReportInfo*;
  static uint32_t HashOf(Arg Name) { return GuidHash(Name); }
  static bool SameValue(const Key& A, Arg B) { return A == B; }
};
using TCitationReportInfoMap = TCustomHashMap<TCitationReportInfoHashKind>;

}  // namespace zv
