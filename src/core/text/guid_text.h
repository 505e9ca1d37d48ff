#pragma once
// GUIDs as field and key texts.

#include "core/runtime/guid.h"
#include "core/runtime/wstring.h"

namespace zv {

inline bool IsSameGUID(const TGUID& A, const TGUID& B) { return A == B; }
// The 38-unit braced form, upper-case hexadecimal.
inline WString GUIDToWideString(const TGUID& G) { return GUIDToString(G); }
// Accepts the braced form or the 36 units without braces; raises EConvertError otherwise.
TGUID WideStringToGUID(WStringView Str);

}  // namespace zv
