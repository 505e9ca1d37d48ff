#pragma once
// Every conversion between UTF-16 text and bytes. Two UTF-8 flavours exist:
// the system's own (each UTF-16 unit encoded alone, lenient decoder) for data
// files and XML, and strict UTF-8 for paths, standard output, HTTP and JSON.

#include "core/runtime/wstring.h"

#include <string>
#include <string_view>

namespace zv {

// The system's own UTF-8: every UTF-16 unit on its own, so U+1F600 becomes
// ED A0 BD ED B8 80 (two three-byte sequences).
std::string UTF8EncodeEx(WStringView S);
// Lenient decoder of the system's UTF-8: never rejects, never reads past S;
// a sequence cut off by the end of S becomes U+FFFD.
WString UTF8DecodeEx(std::string_view S);

// Strict UTF-8 of a UTF-16 text: surrogate pairs combine, a lone surrogate becomes U+FFFD.
std::string WToUtf8(WStringView S);
// Decodes UTF-8, turning every invalid or cut-off sequence into U+FFFD.
WString Utf8ToW(std::string_view S);
// Standard UTF-8 decoding that refuses overlong forms, encoded surrogates and
// values above U+10FFFF; false (and Out untouched) when S is not valid UTF-8.
bool TryStrictUtf8ToW(std::string_view S, WString& Out);

// The system code page is UTF-8 on this platform.
inline std::string WStrToLStrEx(WStringView S) { return WToUtf8(S); }

// Swaps the bytes of every unit of Str, a zero unit included: stopping at the
// first zero would leave the rest of a text holding U+0000 in the wrong order.
void StrSwapByteOrder(WString& Str);

// Little-endian UTF-16 bytes of a text and back (an odd last byte is ignored).
std::string WToUtf16LEBytes(WStringView S);
WString Utf16LEBytesToW(std::string_view Bytes);

}  // namespace zv
