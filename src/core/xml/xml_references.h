#pragma once
// The markup references of XML text and attribute values (&amp; &lt; &gt;
// &quot; &apos;, &#N; and &#xN;) resolved into the system's own UTF-8.

#include <string>
#include <string_view>

namespace zv {

// Each reference becomes its character; a numeric one naming no character
// (0, or above U+10FFFF, however many digits) becomes U+FFFD, so nothing after
// it is swallowed or cut off. Anything else, an unknown name included, stays.
std::string ResolveReferences(std::string_view S);

}  // namespace zv
