/*
 * Converts between UTF-16 units and bytes in two UTF-8 flavours and in little-endian UTF-16. Both
 * encoders share AppendCodePoint and differ in what they feed it: UTF8EncodeEx passes each unit as
 * it is, WToUtf8 first joins pairs and replaces lone surrogates. Both strict decoders step through
 * the input with DecodeStrict and differ only in what they do on an invalid sequence. UTF8DecodeEx
 * has its own arithmetic and does not validate continuation bytes.
 */
#include "core/runtime/text_conv.h"

#include <cstdint>

namespace zv {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Does no checking of its own: a surrogate value comes out as three bytes, which UTF8EncodeEx
// relies on. Callers that need standard UTF-8 must filter surrogates first.
void AppendCodePoint(std::string& Out, uint32_t C) {
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (C >> 18));
    Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

// Expects C to be at most 0x10FFFF, which DecodeStrict guarantees through its byte ranges.
void AppendUtf16(WString& Out, uint32_t C) {
  if (C < 0x10000) {
    Out += static_cast<char16_t>(C);
  } else {
    C -= 0x10000;
    Out += static_cast<char16_t>(0xD800 + (C >> 10));
    Out += static_cast<char16_t>(0xDC00 + (C & 0x3FF));
  }
}

bool IsHighSurrogate(char16_t U) { return U >= 0xD800 && U <= 0xDBFF; }
bool IsLowSurrogate(char16_t U) { return U >= 0xDC00 && U <= 0xDFFF; }

// Length and ranges of a standard UTF-8 sequence by its lead byte; 0 when invalid.
int StrictSequenceLength(uint8_t Lead, uint8_t& Lo, uint8_t& Hi) {
  // Lo and Hi bound only the second byte of a sequence; later bytes have the full range 0x80 to
  // 0xBF.
  Lo = 0x80;
  Hi = 0xBF;
  if (Lead < 0x80) return 1;
  // C0 and C1 are left out because they could only start overlong forms of values below 0x80.
  if (Lead >= 0xC2 && Lead <= 0xDF) return 2;
  // The raised Lo after E0 and F0 shuts out overlong forms; the lowered Hi after ED shuts out
  // surrogates, and after F4 values above U+10FFFF.
  if (Lead == 0xE0) { Lo = 0xA0; return 3; }
  if (Lead == 0xED) { Hi = 0x9F; return 3; }
  if (Lead >= 0xE1 && Lead <= 0xEF) return 3;
  if (Lead == 0xF0) { Lo = 0x90; return 4; }
  if (Lead >= 0xF1 && Lead <= 0xF3) return 4;
  if (Lead == 0xF4) { Hi = 0x8F; return 4; }
  return 0;
}

// Decodes one strict sequence at S[I]; returns its length, 0 when invalid.
int DecodeStrict(std::string_view S, size_t I, uint32_t& C) {
  const auto Lead = static_cast<uint8_t>(S[I]);
  uint8_t Lo, Hi;
  const int Len = StrictSequenceLength(Lead, Lo, Hi);
  // The whole sequence must lie within S before the loop below reads its later bytes.
  if (Len == 0 || I + Len > S.size()) return 0;
  if (Len == 1) {
    C = Lead;
    return 1;
  }
  // The shifted mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
  // 4. C3 A9 gives 3, then 3 << 6 | 0x29, which is U+00E9.
  C = Lead & (0x7F >> Len);
  for (int K = 1; K < Len; ++K) {
    const auto B = static_cast<uint8_t>(S[I + K]);
    const uint8_t L = K == 1 ? Lo : 0x80, H = K == 1 ? Hi : 0xBF;
    if (B < L || B > H) return 0;
    C = (C << 6) | (B & 0x3F);
  }
  return Len;
}

}  // namespace

std::string UTF8EncodeEx(WStringView S) {
  std::string Out;
  // No unit needs more than three bytes, so the string does not grow again while it is filled.
  Out.reserve(S.size() * 3);
  for (const char16_t U : S) AppendCodePoint(Out, U);
  return Out;
}

WString UTF8DecodeEx(std::string_view S) {
  // Each offset is the sum of the marker bits that the loop below adds in along with the payload,
  // such as (0xC0 << 6) + 0x80 = 0x3080 for two bytes. The last two have wrapped to 32 bits.
  static constexpr uint32_t kOffsets[6] = {0, 0x3080, 0xE2080, 0x3C82080, 0xFA082080u, 0x82082080u};
  WString Out;
  Out.reserve(S.size());
  size_t I = 0;
  while (I < S.size()) {
    const auto Lead = static_cast<uint8_t>(S[I]);
    // Bytes 0x80 to 0xBF count as complete sequences here, so a stray one becomes the unit of the
    // same value.
    const int Extra = Lead < 0xC0 ? 0 : Lead < 0xE0 ? 1 : Lead < 0xF0 ? 2 : Lead < 0xF8 ? 3 : Lead < 0xFC ? 4 : 5;
    if (I + Extra >= S.size() && Extra > 0) {
      Out += kReplacement;  // cut off by the end of the input
      break;
    }
    uint32_t V = Lead;
    for (int K = 1; K <= Extra; ++K) V = (V << 6) + static_cast<uint8_t>(S[I + K]);
    // One subtraction strips all markers: ED A0 BD sums to 0xEF8BD, and minus 0xE2080 leaves the
    // unit 0xD83D. With bad continuation bytes the difference can wrap to a huge value, which ends
    // as U+FFFD below.
    V -= kOffsets[Extra];
    I += Extra + 1;
    if (V <= 0xFFFF) {
      Out += static_cast<char16_t>(V);
    } else if (V <= 0x7FFFFFFF) {
      // The mask keeps the result in 16 bits, since V may lie far above 0x10FFFF here.
      Out += static_cast<char16_t>((0xD800 + ((V - 0x10000) >> 10)) & 0xFFFF);
      Out += static_cast<char16_t>(0xDC00 + (V & 0x3FF));
    } else {
      Out += kReplacement;
    }
  }
  return Out;
}

std::string WToUtf8(WStringView S) {
  std::string Out;
  Out.reserve(S.size() * 3);
  for (size_t I = 0; I < S.size(); ++I) {
    const char16_t U = S[I];
    if (IsHighSurrogate(U) && I + 1 < S.size() && IsLowSurrogate(S[I + 1])) {
      AppendCodePoint(Out, 0x10000 + ((U - 0xD800) << 10) + (S[I + 1] - 0xDC00));
      ++I;
    } else if (IsHighSurrogate(U) || IsLowSurrogate(U)) {
      AppendCodePoint(Out, kReplacement);
    } else {
      AppendCodePoint(Out, U);
    }
  }
  return Out;
}

WString Utf8ToW(std::string_view S) {
  WString Out;
  Out.reserve(S.size());
  size_t I = 0;
  while (I < S.size()) {
    uint32_t C;
    const int Len = DecodeStrict(S, I, C);
    if (Len == 0) {
      Out += kReplacement;
      // Stepping over at least one byte guarantees progress. 41 E2 82 42 gives "A", one U+FFFD for
      // the two broken bytes, and "B".
      ++I;
      // skip the continuation bytes of the broken sequence
      while (I < S.size() && (static_cast<uint8_t>(S[I]) & 0xC0) == 0x80) ++I;
      continue;
    }
    AppendUtf16(Out, C);
    I += Len;
  }
  return Out;
}

bool TryStrictUtf8ToW(std::string_view S, WString& Out) {
  // Decoding goes into a local text that replaces Out only after the last sequence has passed.
  WString Result;
  Result.reserve(S.size());
  size_t I = 0;
  while (I < S.size()) {
    uint32_t C;
    const int Len = DecodeStrict(S, I, C);
    if (Len == 0) return false;
    AppendUtf16(Result, C);
    I += Len;
  }
  Out = std::move(Result);
  return true;
}

void StrSwapByteOrder(WString& Str) {
  for (char16_t& U : Str) U = static_cast<char16_t>((U >> 8) | (U << 8));
}

std::string WToUtf16LEBytes(WStringView S) {
  std::string Out(S.size() * 2, '\0');
  for (size_t I = 0; I < S.size(); ++I) {
    Out[2 * I] = static_cast<char>(S[I] & 0xFF);
    Out[2 * I + 1] = static_cast<char>(S[I] >> 8);
  }
  return Out;
}

WString Utf16LEBytesToW(std::string_view Bytes) {
  WString Out(Bytes.size() / 2, u'\0');
  // The bytes go through uint8_t because a signed char of 0x80 or more would extend its sign over
  // the high byte.
  for (size_t I = 0; I < Out.size(); ++I)
    Out[I] = static_cast<char16_t>(static_cast<uint8_t>(Bytes[2 * I]) |
                                   (static_cast<uint8_t>(Bytes[2 * I + 1]) << 8));
  return Out;
}

}  // namespace zv
