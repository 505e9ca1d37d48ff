#pragma once
// The process of a fuzz target: one temporary HOME with a data root, the tests'
// cipher key and field definitions for the whole run; standard output, the
// host's log, discarded. A target defines Run; the entry points are here.

#include "core/runtime/wstring.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zv::fuzz {

// One input: a raise of EKV is the clear error bad input gets, anything else
// leaving Run is a crash.
void Run(const uint8_t* Data, size_t Size);

// The input as bytes.
inline std::string_view Bytes(const uint8_t* Data, size_t Size) {
  return std::string_view(reinterpret_cast<const char*>(Data), Size);
}
// The input as text, decoded as the system's own UTF-8 is.
WString Text(const uint8_t* Data, size_t Size);
// Writes Content as the file at RelativePath under the data root (enciphered
// when Encrypt is set) and returns the file's path.
WString DataFile(const std::string& RelativePath, std::string_view Content, bool Encrypt);

}  // namespace zv::fuzz
