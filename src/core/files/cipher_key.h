#pragma once
// The file cipher's key, a setting: ZV_CIPHER_KEY (32 hexadecimal digits) or,
// when that is unset, the file "cipher.key" in the data root. Read on every use.

#include "core/runtime/exceptions.h"
#include "core/runtime/wstring.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace zv {

using TAESKey = std::array<uint8_t, 16>;

// No key is configured, or the setting does not hold one. The text names the
// setting, never its value.
class ECipherKeyError : public EKV {
 public:
  using EKV::EKV;
};

// The key file's place: KVAppDataPath() + "cipher.key".
WString CipherKeyFileName();
// Exactly 32 hexadecimal digits, either case, after trimming blanks and line ends.
bool TryParseCipherKey(std::string_view Hex, TAESKey& Key);
// The configured key; raises ECipherKeyError.
TAESKey AESKey();

}  // namespace zv
