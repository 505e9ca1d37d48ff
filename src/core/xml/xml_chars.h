#pragma once
// Character rules of XML 1.0 for texts that come from elsewhere: whether a
// text can stand as an element name, and text with the forbidden controls dropped.

#include "core/runtime/wstring.h"

namespace zv {

// An XML name without ":" (so also namespace-aware readers accept it);
// characters above U+FFFF count by their surrogate pair, a lone surrogate fails.
bool IsValidXmlName(WStringView Name);
// Drops the control characters below U+0020 other than tab, line feed and
// carriage return, which no XML 1.0 document can hold.
WString DropXmlControlChars(WStringView Text);

}  // namespace zv
