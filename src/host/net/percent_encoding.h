#pragma once
// Percent-encoding for request targets and HTML forms: the UTF-8 bytes of a
// text, RFC 3986's unreserved characters as they are, every other byte "%XX".

#include "core/runtime/wstring.h"

#include <string>

namespace zv {

// One path segment: "/" and every other reserved character are encoded.
std::string PercentEncoded(WStringView S);
// A form field's name or value: the same, but a blank becomes "+".
std::string FormEncoded(WStringView S);

}  // namespace zv
