#include "core/containers/hash_map.h"

#include "core/runtime/text.h"

#include <algorithm>

namespace zv {

namespace {

inline uint32_t ElfStep(uint32_t H, uint8_t B) {
  H = (H << 4) + B;
  const uint32_t G = H & 0xF0000000u;
  if (G != 0) H ^= G >> 24;
  return H & ~G;
}

inline uint32_t ElfUnit(uint32_t H, char16_t U) {
  return ElfStep(ElfStep(H, static_cast<uint8_t>(U & 0xFF)), static_cast<uint8_t>(U >> 8));
}

}  // namespace

uint32_t ElfHash(WStringView S) {
  uint32_t H = 0;
  for (const char16_t U : S) H = ElfUnit(H, U);
  return H;
}

uint32_t ElfHashFolded(WStringView S) {
  uint32_t H = 0;
  for (const char16_t U : S) {
    if (U >= 0x80) return ElfHash(WideCaseFold(S));
    H = ElfUnit(H, U >= u'A' && U <= u'Z' ? static_cast<char16_t>(U + 32) : U);
  }
  return H;
}

bool SameTextFolded(WStringView A, WStringView B) {
  const size_t N = std::min(A.size(), B.size());
  for (size_t I = 0; I < N; ++I) {
    const char16_t X = A[I], Y = B[I];
    if (X >= 0x80 || Y >= 0x80) return WideSameText(A, B);
    // both prefixes are ASCII, so code points line up and fold to their ASCII lower case
    const char16_t Lower = X | 0x20;
    if (X != Y && !(Lower >= u'a' && Lower <= u'z' && (X ^ Y) == 0x20)) return false;
  }
  // the rest of the longer text is not empty, and no code point folds to nothing
  return A.size() == B.size();
}

uint32_t GuidHash(const TGUID& G) {
  const auto Bytes = G.Bytes();
  uint32_t H = 0;
  for (int I = 0; I < 8; ++I) H = (H << 3) ^ H ^ Bytes[I];
  return H;
}

}  // namespace zv
