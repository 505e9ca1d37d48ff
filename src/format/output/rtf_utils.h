#pragma once
// RTF text of UTF-16 text, and the repair of the inline markup tags ("<b>",
// "[/i]" ...): balancing, uncrossing and turning them into RTF groups.

#include "core/runtime/wstring.h"

#include <string>
#include <string_view>

namespace zv {

// Every unit from 128 up becomes "{\uN ?}" (N unsigned), CR LF one paragraph
// break, "\", "{" and "}" are escaped; the tags are repaired, and with
// HandleUBB replaced by RTF groups. Never fails.
std::string RTFEncodeString(WStringView fStr, bool HandleUBB);
// The text with every tag paired (missing opening tags in front, missing
// closing tags at the end) and crossed pairs closed and reopened, where text
// needs them, so that they nest. Tags the repair adds are upper-case angle
// tags ("<I>", "</B>").
std::string FixUnCompleteUBB(std::string_view AStr);

}  // namespace zv
