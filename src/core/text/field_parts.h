#pragma once
// Splitting of multi-valued field texts (authors, keywords) into parts, and
// the small scans over field texts that go with it.

#include "core/runtime/string_list.h"
#include "core/runtime/wstring.h"

#include <cstdint>

namespace zv {

// The first run of decimal digits as a number, negative when "-" stands right
// before it; 0 without digits. Overflow wraps in 32 bits.
int32_t KVExtractInt(WStringView Str);
// Appends each part of Str (separated by ";", U+FF1B, CR or LF, trimmed) to
// List with Stub attached; returns the number appended. A null List takes nothing.
int ExtractMultiParts(WStringView Str, TWideStringList* List, void* Stub);
// ExtractMultiParts after turning curly double quotes into straight ones.
int ExtractNames(WStringView NamesStr, TWideStringList* List, void* Stub);
// At least two units, both ends "\"".
bool IsQuotedString(WStringView S);

}  // namespace zv
