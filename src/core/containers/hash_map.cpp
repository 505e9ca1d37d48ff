#include "core/containers/hash_map.h"

#include "core/runtime/text.h"

#include <algorithm>

namespace zv {

namespace {

// FNV-1a over whole UTF-16 units: every unit reaches all 32 bits, so names that
// differ early (journal names with the same ending) still spread.
constexpr uint32_t kFnvBasis = 2166136261u, kFnvPrime = 16777619u;

inline uint32_t HashUnit(uint32_t H, char16_t U) { return (H ^ U) * kFnvPrime; }

}  // namespace

uint32_t StrHash(WStringView S) {
  uint32_t H = kFnvBasis;
  for (const char16_t U : S) H = HashUnit(H, U);
  return H;
}

uint32_t StrHashFolded(WStringView S) {
  uint32_t H = kFnvBasis;
  for (const char16_t U : S) {
    if (U >= 0x80) return StrHash(WideCaseFold(S));
    H = HashUnit(H, U >= u'A' && U <= u'Z' ? static_cast<char16_t>(U + 32) : U);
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
