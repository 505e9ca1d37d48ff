#pragma once
// Author-date disambiguation: the marks that tell apart references whose
// citations would read alike (initials, more authors, a title, a year
// letter), and the names formatted again by those marks.

#include "format/refs/fmt_reference.h"
#include "model/style/style_authors.h"
#include "model/style/style_consts.h"
#include "model/style/style_settings.h"

#include <iterator>

namespace zv {

// The depth of the name comparison (TPersonNames::Like) for each initials form.
inline constexpr int CInitialLengths[] = {0, 3, 0, 1, 1, 1, 1, 3, 1, 1, 2, 2};
static_assert(std::size(CInitialLengths) == scniLastNameAsian + 1, "one depth per TSCNameInitial");

// Clears the four marks of every reference, then compares every pair (years
// with Amb.CheckYear, authors with Amb.CheckAuthor, names as the citation
// shows them at Amb.CurrInitial) and marks what tells each pair apart.
// Quadratic in the references by design: letters and groups depend on the
// pair order. True when some remedy was applied to some pair, even where
// the marks were already set.
bool AmbiguousCitationsResolve(const TFmtReferences& Refs, const TKVStyleAmbiguousSetting& Amb);

// True when ARef is marked for more authors or initials. With AAuthorLists
// (a private copy: it is changed) the marks go into it, AIncInitials as the
// initials form, and ARef's author names are formatted again with it.
bool HandleRefAmbAuthorsAndInitials(TFmtReference& ARef, TKVStyleAuthorLists* AAuthorLists,
                                    TSCNameInitial AIncInitials);

}  // namespace zv
