#pragma once
// Copies of objects that follow their property tables, so that a property
// added to a table is copied with it.

#include "core/persist/published.h"

#include <initializer_list>

namespace zv {

// Copies into Target, in declared order, the properties of Info (the table of
// Target's class or of a base of it) from Source, which is of Target's class
// or derives from it: values through the accessors, held objects through their
// own Assign. Leaves alone the properties named in Except and, with Base, those
// Base's table holds too (a subclass copying its own part). Raises
// EAssertionFailed for a property the table cannot copy.
void CopyPublished(const TClassInfo& Info, TPersistent& Target, const TPersistent& Source,
                   std::initializer_list<WStringView> Except = {}, const TClassInfo* Base = nullptr);

}  // namespace zv
