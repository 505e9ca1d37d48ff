#include "core/xml/xml_references.h"

#include <cstdint>

namespace zv {

namespace {

constexpr uint32_t kNoCharacter = 0xFFFD;

// One, two, three or four bytes, as the parser writes a numeric reference;
// surrogates stay single units, as in the rest of the system's own UTF-8.
void AppendCharacter(uint32_t C, std::string& Out) {
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | C >> 6);
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += static_cast<char>(0xE0 | C >> 12);
    Out += static_cast<char>(0x80 | (C >> 6 & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | C >> 18);
    Out += static_cast<char>(0x80 | (C >> 12 & 0x3F));
    Out += static_cast<char>(0x80 | (C >> 6 & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

int DigitValue(char C, bool Hex) {
  if (C >= '0' && C <= '9') return C - '0';
  if (!Hex) return -1;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// The reference at the start of S ("&" included): its length, 0 when S does
// not start with one, and the character in C.
size_t ReadReference(std::string_view S, uint32_t& C) {
  static constexpr struct {
    std::string_view Text;
    char Character;
  } kNamed[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  for (const auto& N : kNamed) {
    if (S.starts_with(N.Text)) {
      C = static_cast<unsigned char>(N.Character);
      return N.Text.size();
    }
  }
  if (!S.starts_with("&#")) return 0;
  // Only a lower-case x opens a hexadecimal number.
  const bool Hex = S.size() > 2 && S[2] == 'x';
  const size_t First = Hex ? 3 : 2;
  size_t I = First;
  uint32_t Value = 0;
  for (int D; I < S.size() && (D = DigitValue(S[I], Hex)) >= 0; ++I) {
    // Saturates instead of wrapping, so no run of digits comes back as a real character.
    const uint32_t Radix = Hex ? 16 : 10;
    Value = Value > 0x10FFFF ? Value : Value * Radix + static_cast<uint32_t>(D);
  }
  if (I == First || I == S.size() || S[I] != ';') return 0;
  C = Value == 0 || Value > 0x10FFFF ? kNoCharacter : Value;
  return I + 1;
}

}  // namespace

std::string ResolveReferences(std::string_view S) {
  std::string Out;
  Out.reserve(S.size());
  size_t I = 0;
  while (I < S.size()) {
    const size_t Amp = S.find('&', I);
    Out.append(S.substr(I, Amp == std::string_view::npos ? std::string_view::npos : Amp - I));
    if (Amp == std::string_view::npos) break;
    uint32_t C;
    if (const size_t Length = ReadReference(S.substr(Amp), C)) {
      AppendCharacter(C, Out);
      I = Amp + Length;
    } else {
      Out += '&';
      I = Amp + 1;
    }
  }
  return Out;
}

}  // namespace zv
