#pragma once
// Reset of an object tree to the declared defaults of its published
// properties, walking the same property tables as the persistence.

#include "core/persist/published.h"

namespace zv {

// A collection is emptied first; then every property, in declared order, whose
// stored condition holds at the moment it is reached: ordinals take their
// declared default (a property without one gets the marker cut to its width,
// 0 for the one-byte kinds), floats and 64-bit integers 0, texts the empty
// text through their setter; held objects are reset in turn, string lists
// emptied. Sub-objects keep their identity.
void RestoreObjectDefaultProperties(TPersistent& Obj);

}  // namespace zv
