#pragma once
// The process of a fuzz target: one temporary HOME with a data root and the
// tests' cipher key for the whole run; standard output, the host's log, discarded.

#include "core/runtime/wstring.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zv::fuzz {

// Sets the process up; called once, from LLVMFuzzerInitialize.
void Environment();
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
