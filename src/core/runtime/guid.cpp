/*
 * Converts GUIDs between fields, bytes and braced text, and makes random ones. D1 to D3 are
 * written as whole numbers, while D4 is written byte by byte, so the text order of the first three
 * groups differs from that of Bytes.
 */
#include "core/runtime/guid.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"

#include <random>

namespace zv {

std::array<uint8_t, 16> TGUID::Bytes() const {
  std::array<uint8_t, 16> B{};
  // Lowest byte first on any machine: D1 = 0x00112233 gives 33 22 11 00.
  for (int I = 0; I < 4; ++I) B[I] = static_cast<uint8_t>(D1 >> (8 * I));
  for (int I = 0; I < 2; ++I) B[4 + I] = static_cast<uint8_t>(D2 >> (8 * I));
  for (int I = 0; I < 2; ++I) B[6 + I] = static_cast<uint8_t>(D3 >> (8 * I));
  for (int I = 0; I < 8; ++I) B[8 + I] = D4[I];
  return B;
}

WString GUIDToString(const TGUID& G) {
  WString S = u"{";
  for (const WString& Part : {IntToHex(G.D1, 8), IntToHex(G.D2, 4), IntToHex(G.D3, 4)}) {
    S += Part;
    S += u'-';
  }
  for (int I = 0; I < 8; ++I) {
    // The fourth text group is the first two bytes of D4, the fifth the other six.
    if (I == 2) S += u'-';
    S += IntToHex(G.D4[I], 2);
  }
  return S + u"}";
}

namespace {

// Does no bounds check, so the caller must ensure that From + Count lies within S. Up to 16 digits
// fit Value.
bool HexValue(WStringView S, size_t From, size_t Count, uint64_t& Value) {
  Value = 0;
  for (size_t I = From; I < From + Count; ++I) {
    const char16_t C = S[I];
    int D;
    if (C >= u'0' && C <= u'9') D = C - u'0';
    else if (C >= u'a' && C <= u'f') D = C - u'a' + 10;
    else if (C >= u'A' && C <= u'F') D = C - u'A' + 10;
    else return false;
    Value = Value * 16 + D;
  }
  return true;
}

}  // namespace

bool TryStringToGUID(WStringView S, TGUID& G) {
  // The length test comes first, which makes the fixed positions here and below valid.
  if (S.size() != 38 || S[0] != u'{' || S[37] != u'}' || S[9] != u'-' || S[14] != u'-' ||
      S[19] != u'-' || S[24] != u'-')
    return false;
  // Parsed into R so that G keeps its old value when a later digit is bad.
  TGUID R;
  uint64_t V;
  if (!HexValue(S, 1, 8, V)) return false;
  R.D1 = static_cast<uint32_t>(V);
  if (!HexValue(S, 10, 4, V)) return false;
  R.D2 = static_cast<uint16_t>(V);
  if (!HexValue(S, 15, 4, V)) return false;
  R.D3 = static_cast<uint16_t>(V);
  // Where each D4 byte starts; the step from 22 to 25 passes the hyphen at 24.
  static constexpr size_t kD4At[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int I = 0; I < 8; ++I) {
    if (!HexValue(S, kD4At[I], 2, V)) return false;
    R.D4[I] = static_cast<uint8_t>(V);
  }
  G = R;
  return true;
}

TGUID StringToGUID(WStringView S) {
  TGUID G;
  if (!TryStringToGUID(S, G)) throw EConvertError(u"'" + WString(S) + u"' is not a valid GUID value");
  return G;
}

TGUID CreateGUID() {
  // One engine per thread, seeded on that thread's first call, so no lock is needed.
  thread_local std::mt19937_64 Engine{[] {
    std::random_device Device;
    std::seed_seq Seed{Device(), Device(), Device(), Device(), Device(), Device(), Device(), Device()};
    return std::mt19937_64(Seed);
  }()};
  const uint64_t A = Engine(), B = Engine();
  TGUID G;
  G.D1 = static_cast<uint32_t>(A);
  G.D2 = static_cast<uint16_t>(A >> 32);
  // The top four bits become 4: 0xABCD turns into 0x4BCD.
  G.D3 = static_cast<uint16_t>(((A >> 48) & 0x0FFF) | 0x4000);  // version 4
  for (int I = 0; I < 8; ++I) G.D4[I] = static_cast<uint8_t>(B >> (8 * I));
  // The top two bits become binary 10, so this byte lies between 0x80 and 0xBF.
  G.D4[0] = static_cast<uint8_t>((G.D4[0] & 0x3F) | 0x80);  // RFC 4122 variant
  return G;
}

}  // namespace zv
