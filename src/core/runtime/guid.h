#pragma once
// TGUID: a 16-byte GUID with its braced text form and a random version-4 generator.

#include "core/runtime/wstring.h"

#include <array>
#include <cstdint>

namespace zv {

struct TGUID {
  uint32_t D1 = 0;
  uint16_t D2 = 0;
  uint16_t D3 = 0;
  std::array<uint8_t, 8> D4{};

  bool IsNull() const { return *this == TGUID(); }
  friend bool operator==(const TGUID&, const TGUID&) = default;
  // The 16 bytes in memory order (D1 to D3 little-endian).
  std::array<uint8_t, 16> Bytes() const;
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal, 38 units.
WString GUIDToString(const TGUID& G);
// Accepts exactly the 38-unit braced form, hexadecimal digits in either case.
bool TryStringToGUID(WStringView S, TGUID& G);
// Raises EConvertError when S is not a GUID text.
TGUID StringToGUID(WStringView S);
// A random version-4 GUID.
TGUID CreateGUID();

}  // namespace zv
