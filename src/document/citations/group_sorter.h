#pragma once
// The order of reference groups: for the bibliography by the style's sort
// type (bibliography numbers, document order of their citations, or sort
// fields of the groups' first references), and for a citation's own groups.

#include "format/refs/fmt_ref_group.h"
#include "model/style/style_consts.h"
#include "model/style/style_templates.h"

namespace zv {

// Stable, in place: equal groups keep their order, groups without references
// go last. Without SortOrder (null, not an empty list) every group is equal.
// An owning Groups numbers its groups' Index by the new order. A sort type
// outside the four raises "Assertion failure".
void SortGroups(TFmtRefGroups& Groups, TSCSortType SortType, const TKVStyleTemplateFields* SortOrder);

}  // namespace zv
