/*
 * Provides the 1-based text operations, integer parsing and formatting, and case handling that
 * work on UTF-16 units. The string-to-integer functions all reach one parser, ParseInteger;
 * TryStrToInt narrows its 64-bit result, and the raising and defaulting forms wrap the Try forms.
 * The Unicode case functions run a per-character mapping through MapCodePoints, which joins and
 * splits surrogate pairs, while the Ascii functions touch single units and need no tables. No
 * state is shared, and texts are returned as new strings, so results never alias their inputs.
 */
#include "core/runtime/text.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"

#include <utf8proc.h>

#include <algorithm>
#include <limits>

namespace zv {

// Clamping Index happens before the length is taken into account, so an Index of 0 or less does
// not shorten Count. Copy("abcde", 4, 10) has Avail 2 and gives "de".
WString Copy(WStringView S, int Index, int Count) {
  if (Index < 1) Index = 1;
  const int Len = Length(S);
  if (Count <= 0 || Index > Len) return {};
  const int Avail = Len - Index + 1;
  // Taking the smaller of Count and Avail avoids computing Index + Count, which could overflow for
  // a very large Count.
  return WString(S.substr(Index - 1, std::min(Count, Avail)));
}

int Pos(WStringView Sub, WStringView S, int Offset) {
  if (Sub.empty() || Offset < 1 || Offset > Length(S)) return 0;
  // The search is 0-based, so Offset goes down by one and the result up by one: Pos("b", "abcb",
  // 3) searches from 2, finds 3 and returns 4.
  const size_t P = S.find(Sub, Offset - 1);
  return P == WStringView::npos ? 0 : static_cast<int>(P) + 1;
}

WString TrimLeft(WStringView S) {
  size_t B = 0;
  while (B < S.size() && S[B] <= u' ') ++B;
  return WString(S.substr(B));
}

WString TrimRight(WStringView S) {
  size_t E = S.size();
  while (E > 0 && S[E - 1] <= u' ') --E;
  return WString(S.substr(0, E));
}

// The temporary from TrimRight lives until TrimLeft has copied its result out of it.
WString Trim(WStringView S) { return TrimLeft(TrimRight(S)); }

WString IntToStr(int64_t Value) {
  const std::string A = std::to_string(Value);
  return WString(A.begin(), A.end());
}

WString IntToHex(uint64_t Value, int Digits) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  WString Out;
  // The body runs at least once, so zero yields "0" and not an empty text.
  do {
    Out.insert(Out.begin(), kHex[Value & 0xF]);
    Value >>= 4;
  } while (Value != 0);
  // Digits is a minimum and never cuts: 0x1F with 4 digits gives "001F", 0x1234 with 2 digits
  // stays "1234".
  if (Length(Out) < Digits) Out.insert(0, Digits - Length(Out), u'0');
  return Out;
}

namespace {

// Parses the integer forms; Hex tells whether the digits were hexadecimal.
bool ParseInteger(WStringView S, int64_t& Value, bool& Hex) {
  size_t I = 0;
  while (I < S.size() && S[I] == u' ') ++I;
  bool Negative = false;
  // The sign comes before the hexadecimal prefix: "-$10" is -16, while "$-10" fails at the digit
  // loop.
  if (I < S.size() && (S[I] == u'-' || S[I] == u'+')) Negative = S[I++] == u'-';
  Hex = false;
  if (I < S.size() && S[I] == u'$') {
    Hex = true;
    ++I;
  } else if (I + 1 < S.size() && S[I] == u'0' && (S[I + 1] == u'x' || S[I + 1] == u'X')) {
    Hex = true;
    I += 2;
  }
  // Rejects texts without a digit, such as "", "-" or "$".
  if (I >= S.size()) return false;
  const uint64_t Base = Hex ? 16 : 10;
  // Hexadecimal digits may fill all 64 bits; decimals stop at the int64 range.
  const uint64_t Limit = Hex ? std::numeric_limits<uint64_t>::max()
                             : static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + Negative;
  uint64_t Magnitude = 0;
  for (; I < S.size(); ++I) {
    const char16_t C = S[I];
    uint64_t D;
    if (C >= u'0' && C <= u'9') D = C - u'0';
    else if (Hex && C >= u'a' && C <= u'f') D = C - u'a' + 10;
    else if (Hex && C >= u'A' && C <= u'F') D = C - u'A' + 10;
    else return false;
    // Tests before multiplying, so Magnitude never wraps. For a positive decimal with Magnitude
    // 922337203685477580, the digit 7 still fits, but 8 lowers the quotient to 922337203685477579
    // and is refused. After "-" Limit is one higher, which admits the smallest int64.
    if (Magnitude > (Limit - D) / Base) return false;
    Magnitude = Magnitude * Base + D;
  }
  // Negating as unsigned keeps the magnitude 2^63 free of signed overflow. Value is written only
  // here, so a failed parse leaves the caller's variable alone.
  Value = static_cast<int64_t>(Negative ? 0 - Magnitude : Magnitude);
  return true;
}

}  // namespace

bool TryStrToInt64(WStringView S, int64_t& Value) {
  bool Hex;
  return ParseInteger(S, Value, Hex);
}

bool TryStrToInt(WStringView S, int32_t& Value) {
  int64_t V;
  bool Hex;
  if (!ParseInteger(S, V, Hex)) return false;
  // Hexadecimal text of up to 32 bits is taken as a bit pattern: "$FFFFFFFF" becomes -1, while the
  // decimal 4294967295 stays as it is and fails the range check below.
  if (Hex && V > 0 && V <= 0xFFFFFFFFLL) V = static_cast<int32_t>(static_cast<uint32_t>(V));
  if (V < std::numeric_limits<int32_t>::min() || V > std::numeric_limits<int32_t>::max()) return false;
  Value = static_cast<int32_t>(V);
  return true;
}

int32_t StrToInt(WStringView S) {
  // V has no value until TryStrToInt succeeds, so it must not be read on the failure path.
  int32_t V;
  if (!TryStrToInt(S, V)) throw EConvertError(u"'" + WString(S) + u"' is not a valid integer value");
  return V;
}

int64_t StrToInt64(WStringView S) {
  int64_t V;
  if (!TryStrToInt64(S, V)) throw EConvertError(u"'" + WString(S) + u"' is not a valid integer value");
  return V;
}

int32_t StrToIntDef(WStringView S, int32_t Default) {
  int32_t V;
  return TryStrToInt(S, V) ? V : Default;
}

namespace {

char16_t AsciiUpper(char16_t C) { return C >= u'a' && C <= u'z' ? C - 32 : C; }
char16_t AsciiLower(char16_t C) { return C >= u'A' && C <= u'Z' ? C + 32 : C; }

// Applies a code-point mapping over UTF-16, pairing surrogates.
template <typename Map>
WString MapCodePoints(WStringView S, Map M) {
  WString Out;
  Out.reserve(S.size());
  for (size_t I = 0; I < S.size(); ++I) {
    char32_t C = S[I];
    // A pair is joined only when a low surrogate really follows. D801 DC00 becomes U+10400; its
    // lower case U+10428 is split again below into D801 DC28.
    if (C >= 0xD800 && C <= 0xDBFF && I + 1 < S.size() && S[I + 1] >= 0xDC00 && S[I + 1] <= 0xDFFF) {
      C = 0x10000 + ((C - 0xD800) << 10) + (S[I + 1] - 0xDC00);
      ++I;
    }
    // A lone surrogate is copied unchanged and never reaches the mapping, so malformed text
    // survives a case change.
    const char32_t R = (C >= 0xD800 && C <= 0xDFFF) ? C : M(C);
    if (R < 0x10000) {
      Out += static_cast<char16_t>(R);
    } else {
      Out += static_cast<char16_t>(0xD800 + ((R - 0x10000) >> 10));
      Out += static_cast<char16_t>(0xDC00 + ((R - 0x10000) & 0x3FF));
    }
  }
  return Out;
}

}  // namespace

WString AsciiUpperCase(WStringView S) {
  WString Out(S);
  for (char16_t& C : Out) C = AsciiUpper(C);
  return Out;
}

WString AsciiLowerCase(WStringView S) {
  WString Out(S);
  for (char16_t& C : Out) C = AsciiLower(C);
  return Out;
}

// Folds to upper case, which decides where the characters between "Z" and "a" sort: "_" comes
// after every letter here, but before them in WideCompareText, which folds to lower case.
int AsciiCompareText(WStringView A, WStringView B) {
  const size_t N = std::min(A.size(), B.size());
  for (size_t I = 0; I < N; ++I) {
    const char16_t X = AsciiUpper(A[I]), Y = AsciiUpper(B[I]);
    if (X != Y) return X < Y ? -1 : 1;
  }
  return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

bool AsciiSameText(WStringView A, WStringView B) {
  return A.size() == B.size() && AsciiCompareText(A, B) == 0;
}

WString WideUpperCase(WStringView S) {
  return MapCodePoints(S, [](char32_t C) { return static_cast<char32_t>(utf8proc_toupper(C)); });
}

WString WideLowerCase(WStringView S) {
  return MapCodePoints(S, [](char32_t C) { return static_cast<char32_t>(utf8proc_tolower(C)); });
}

char32_t CaseFoldChar(char32_t C) {
  // ASCII is answered without the library tables, and must keep giving the same result as
  // AsciiLower, which WideCompareText uses for its short path.
  if (C < 0x80) return C >= U'A' && C <= U'Z' ? C + 32 : C;
  // Simple fold: lower case of the upper case, so final sigma, "ſ" and friends meet.
  return static_cast<char32_t>(utf8proc_tolower(utf8proc_toupper(C)));
}

WString WideCaseFold(WStringView S) { return MapCodePoints(S, CaseFoldChar); }

int CompareStr(WStringView A, WStringView B) {
  // Units are compared, not code points, so U+1F600, which starts with D83D, sorts before U+FF01.
  const int R = A.compare(B);
  return R < 0 ? -1 : (R > 0 ? 1 : 0);
}

int WideCompareText(WStringView A, WStringView B) {
  // Pure ASCII texts are compared in place, without building two folded strings. One unit of 0x80
  // or above in either text sends both through the full fold.
  bool Ascii = true;
  for (const char16_t C : A) Ascii = Ascii && C < 0x80;
  for (const char16_t C : B) Ascii = Ascii && C < 0x80;
  if (Ascii) {
    const size_t N = std::min(A.size(), B.size());
    for (size_t I = 0; I < N; ++I) {
      const char16_t X = AsciiLower(A[I]), Y = AsciiLower(B[I]);
      if (X != Y) return X < Y ? -1 : 1;
    }
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
  }
  return CompareStr(WideCaseFold(A), WideCaseFold(B));
}

bool WideSameText(WStringView A, WStringView B) { return WideCompareText(A, B) == 0; }

WString ReplaceAll(WStringView S, WStringView From, WStringView To) {
  KV_ASSERT(!From.empty());
  WString Out;
  size_t I = 0;
  for (;;) {
    const size_t P = S.find(From, I);
    if (P == WStringView::npos) break;
    Out.append(S.substr(I, P - I));
    Out.append(To);
    // The search goes on behind the match in S, so inserted text is never searched again:
    // replacing "aa" by "a" in "aaa" gives "aa".
    I = P + From.size();
  }
  Out.append(S.substr(I));
  return Out;
}

bool StartsWith(WStringView S, WStringView Prefix) { return S.substr(0, Prefix.size()) == Prefix; }

bool EndsWith(WStringView S, WStringView Suffix) {
  // The size test must come first, because the unsigned subtraction would wrap for a longer Suffix
  // and substr would throw.
  return S.size() >= Suffix.size() && S.substr(S.size() - Suffix.size()) == Suffix;
}

}  // namespace zv
