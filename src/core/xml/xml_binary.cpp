/*
 * Converts bytes to hexadecimal and Base64 text and back. The encoders cannot reject input and
 * write no line breaks. The decoders skip blanks anywhere, refuse any other foreign character, and
 * build their result in a local string, so Bytes changes only when the whole text is valid.
 */
#include "core/xml/xml_binary.h"

#include <cstdint>

namespace zv {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

int Base64Value(char C) {
  if (C >= 'A' && C <= 'Z') return C - 'A';
  if (C >= 'a' && C <= 'z') return C - 'a' + 26;
  if (C >= '0' && C <= '9') return C - '0' + 52;
  if (C == '+') return 62;
  if (C == '/') return 63;
  return -1;
}

bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n'; }

}  // namespace

std::string BytesToHex(std::string_view Bytes) {
  std::string Result;
  Result.reserve(Bytes.size() * 2);
  for (const char B : Bytes) {
    // Without the unsigned cast, a negative char would give a negative table index.
    const auto U = static_cast<uint8_t>(B);
    Result += kHexDigits[U >> 4];
    Result += kHexDigits[U & 15];
  }
  return Result;
}

bool HexToBytes(std::string_view Text, std::string& Bytes) {
  std::string Result;
  // High holds the first digit of a pair, or -1 when none is waiting. Blanks do not reset it, so
  // "4 1" is the byte 0x41.
  int High = -1;
  for (const char C : Text) {
    if (IsBlank(C)) continue;
    const int V = HexValue(C);
    if (V < 0) return false;
    if (High < 0) {
      High = V;
    } else {
      Result += static_cast<char>(High << 4 | V);
      High = -1;
    }
  }
  // A digit still waiting means an odd number of digits.
  if (High >= 0) return false;
  Bytes = std::move(Result);
  return true;
}

std::string BytesToBase64(std::string_view Bytes) {
  std::string Result;
  Result.reserve((Bytes.size() + 2) / 3 * 4);
  for (size_t I = 0; I < Bytes.size(); I += 3) {
    // N is the number of real bytes in the group; missing ones count as zero. The single byte 0x41
    // gives Group 0x410000, two digits "QQ" and then "==".
    const size_t N = Bytes.size() - I < 3 ? Bytes.size() - I : 3;
    uint32_t Group = 0;
    for (size_t J = 0; J < 3; ++J)
      Group = Group << 8 | (J < N ? static_cast<uint8_t>(Bytes[I + J]) : 0u);
    for (size_t J = 0; J < 4; ++J)
      Result += J <= N ? kBase64Digits[(Group >> (18 - 6 * J)) & 63] : '=';
  }
  return Result;
}

bool Base64ToBytes(std::string_view Text, std::string& Bytes) {
  // Blanks are removed first so that the groups of four line up even when line breaks fall inside
  // them.
  std::string Digits;
  for (const char C : Text)
    if (!IsBlank(C)) Digits += C;
  // Unpadded text is refused here, while empty text passes and yields no bytes.
  if (Digits.size() % 4 != 0) return false;
  std::string Result;
  for (size_t I = 0; I < Digits.size(); I += 4) {
    const bool Last = I + 4 == Digits.size();
    int Padding = 0;
    uint32_t Group = 0;
    for (size_t J = 0; J < 4; ++J) {
      const char C = Digits[I + J];
      const int V = C == '=' ? 0 : Base64Value(C);
      // "=" only closes the last group, in its last one or two places.
      if (V < 0 || (C == '=' && (!Last || J < 2)) || (C != '=' && Padding > 0)) return false;
      if (C == '=') ++Padding;
      Group = Group << 6 | static_cast<uint32_t>(V);
    }
    // Each "=" takes away one byte: "QQ==" has Padding 2 and yields only 0x41.
    for (int J = 0; J < 3 - Padding; ++J) Result += static_cast<char>((Group >> (16 - 8 * J)) & 0xFF);
  }
  Bytes = std::move(Result);
  return true;
}

}  // namespace zv
