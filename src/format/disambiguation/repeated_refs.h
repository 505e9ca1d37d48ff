#pragma once
// The reference cited just before a given one, and the tests for a reference
// repeated from the note before («Ibid.», «Ibid., 12»).

#include "format/refs/fmt_ref_group.h"
#include "format/refs/fmt_reference.h"
#include "model/style/style_templates.h"

#include <cstdint>

namespace zv {

// The reference before the one at (IdxGrp, IdxRef) of GroupsCurr: in a group
// of several, the one before it in that group (none for its first); for a
// group of one, the first reference of the group before, or for the first
// group the last reference of GroupsPrev (the citation before; may be
// nullptr). nullptr when there is none. Positions outside the groups raise
// "List index out of bounds".
TFmtReference* GetPreviousRef(const TFmtRefGroups& GroupsCurr, const TFmtRefGroups* GroupsPrev, int32_t IdxGrp,
                              int32_t IdxRef);

// Marks as skipped the leading items of AFields (evaluated for the reference
// at IdxGrp, IdxRef) up to the last of the leading fields whose values repeat
// those of the previous reference; true when some field repeated.
bool HandleIbidRef(const TFmtRefGroups& GroupsCurr, const TFmtRefGroups* GroupsPrev, int32_t IdxGrp, int32_t IdxRef,
                   TKVStyleTemplateFields& AFields);

// The previous reference is the same record.
bool IsRefConsecutive(const TFmtRefGroups& GroupsCurr, const TFmtRefGroups* GroupsPrev, int32_t IdxGrp,
                      int32_t IdxRef);

}  // namespace zv
