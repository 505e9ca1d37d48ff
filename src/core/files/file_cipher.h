#pragma once
// The file cipher bound to the configured key: the enciphered at-rest form of
// byte strings and UTF-16 texts and back. Empty data needs no key.

#include "core/runtime/wstring.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zv {

// Raise ECipherKeyError when S is not empty and no key is configured.
std::string KVEncrypt(std::string_view S);
// The enciphered UTF-16LE bytes of S as units, two bytes each.
WString KVEncrypt(WStringView S);
// A broken frame raises EAssertionFailed; a wrong key is not detected as such.
std::string KVDecrypt(std::string_view S);
// Deciphers the 2 * Count bytes at S.
WString KVDecrypt(const char16_t* S, size_t Count);

}  // namespace zv
