/*
 * Converts text to UTF-8 and escapes it byte by byte; both public functions share one loop and
 * differ only in how a blank leaves it.
 */
#include "host/net/percent_encoding.h"

#include "core/runtime/text_conv.h"

namespace zv {

namespace {

bool IsUnreserved(unsigned char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-' || C == '.' ||
         C == '_' || C == '~';
}

std::string Encoded(WStringView S, bool BlankAsPlus) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string Out;
  for (const unsigned char C : WToUtf8(S)) {
    if (IsUnreserved(C)) {
      Out += static_cast<char>(C);
    } else if (C == ' ' && BlankAsPlus) {
      Out += '+';
    } else {
      Out += '%';
      // The high four bits come first: "é" is the bytes C3 A9 in UTF-8 and becomes "%C3%A9".
      Out += Hex[C >> 4];
      Out += Hex[C & 15];
    }
  }
  return Out;
}

}  // namespace

std::string PercentEncoded(WStringView S) { return Encoded(S, false); }

std::string FormEncoded(WStringView S) { return Encoded(S, true); }

}  // namespace zv
