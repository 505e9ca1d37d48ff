#pragma once
// Which items of a parsed template are written for one reference: from the
// emptiness and plurality of its fields and the dependences between items.

#include "format/refs/fmt_reference.h"
#include "model/style/style_templates.h"

namespace zv {

// The status of an item that is visible (true) or not (false).
inline constexpr TSCFieldStatus CFieldStatus[2] = {scfsSkip, scfsNormal};

// Sets Status and UsePlural of every item of Fields for ARef. "author" and
// "year" count the reference's per-citation omissions only InCitation; a
// cited-pages item is empty without cited pages. An item that a visibility
// condition depends on is evaluated first when still unknown; an item reached
// again while its own evaluation is under way counts as no depended item, so
// a cycle of dependences ends. Resolves each DependedField to DependedItem in
// place. Reports nothing: a dependence that names no item counts as naming none.
void DependencesFieldsEvaluate(TFmtReference& ARef, TKVStyleTemplateFields& Fields, bool InCitation);

}  // namespace zv
