/*
 * Expands a format text in one left-to-right pass, copying plain units and turning each specifier
 * into a padded piece. Next holds the argument to use and moves on after each specifier; an
 * explicit index resets it, so "%1:s %s" takes arguments 1 and 2. Each argument's stored kind is
 * checked against the type letter before use, and every mismatch or malformed specifier ends in
 * Invalid.
 */
#include "core/runtime/format.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"

#include <cstdio>
#include <string>

namespace zv {

namespace {

[[noreturn]] void Invalid(WStringView Fmt) {
  throw EConvertError(u"Format '" + WString(Fmt) + u"' invalid or incompatible with argument");
}

WString FormatNumber(const FormatArg& Arg, char16_t Type, int Precision, WStringView Fmt) {
  const auto& V = Arg.Value();
  if (Type == u'f' || Type == u'g') {
    double D;
    if (const auto* F = std::get_if<double>(&V)) D = *F;
    else if (const auto* I = std::get_if<int64_t>(&V)) D = static_cast<double>(*I);
    else Invalid(Fmt);
    // Large enough for the longest "%f" result: 309 digits before the point, 18 after it, the
    // point and a sign.
    char Buf[512];
    if (Type == u'f')
      std::snprintf(Buf, sizeof Buf, "%.*f", Precision < 0 ? 2 : std::min(Precision, 18), D);
    else
      std::snprintf(Buf, sizeof Buf, "%.*g", Precision < 0 ? 15 : std::min(Precision, 18), D);
    return Utf8ToW(Buf);
  }
  const auto* I = std::get_if<int64_t>(&V);
  if (!I) Invalid(Fmt);
  WString Digits;
  bool Negative = false;
  if (Type == u'x') {
    Digits = IntToHex(static_cast<uint64_t>(*I), 1);
  } else if (Type == u'u') {
    // A negative value is shown as its low 32 bits, so -1 gives 4294967295.
    Digits = IntToStr(*I < 0 ? static_cast<int64_t>(static_cast<uint32_t>(*I)) : *I);
  } else {
    // The sign is taken off the text so that zeros go behind it: -42 with precision 5 gives
    // "-00042". Negating the number instead would overflow for the lowest int64_t.
    Negative = *I < 0;
    Digits = IntToStr(*I);
    if (Negative) Digits.erase(0, 1);
  }
  if (Precision > Length(Digits)) Digits.insert(0, Precision - Length(Digits), u'0');
  return Negative ? u"-" + Digits : Digits;
}

}  // namespace

WString Format(WStringView Fmt, std::initializer_list<FormatArg> Args) {
  WString Out;
  const FormatArg* const Arg0 = Args.begin();
  const int ArgCount = static_cast<int>(Args.size());
  int Next = 0;
  size_t I = 0;
  while (I < Fmt.size()) {
    const char16_t C = Fmt[I++];
    if (C != u'%') {
      Out += C;
      continue;
    }
    if (I < Fmt.size() && Fmt[I] == u'%') {
      Out += u'%';
      ++I;
      continue;
    }
    auto ReadNumber = [&](int& N) {
      bool Any = false;
      N = 0;
      while (I < Fmt.size() && Fmt[I] >= u'0' && Fmt[I] <= u'9') {
        // Tested before multiplying, so N stays at or below 1000009 and cannot overflow an int.
        if (N > 100000) Invalid(Fmt);
        N = N * 10 + (Fmt[I++] - u'0');
        Any = true;
      }
      return Any;
    };
    int N = 0;
    bool LeftAlign = false;
    int Width = 0;
    // A leading number is an index only if a colon follows. In "%0:-8s" it selects argument 0, and
    // the width is read after the minus sign.
    if (ReadNumber(N) && !(I < Fmt.size() && Fmt[I] == u':')) {
      Width = N;  // "%5d": the number was the width
    } else {
      if (I < Fmt.size() && Fmt[I] == u':') {
        Next = N;
        ++I;
      }
      if (I < Fmt.size() && Fmt[I] == u'-') {
        LeftAlign = true;
        ++I;
      }
      ReadNumber(Width);
    }
    // -1 means no precision was given; a bare "." means 0.
    int Precision = -1;
    if (I < Fmt.size() && Fmt[I] == u'.') {
      ++I;
      if (!ReadNumber(Precision)) Precision = 0;
    }
    if (I >= Fmt.size()) Invalid(Fmt);
    const char16_t Type = static_cast<char16_t>(AsciiLowerCase(Fmt.substr(I, 1))[0]);
    ++I;
    // Covers both running out of arguments and an explicit index that is too high.
    if (Next >= ArgCount) Invalid(Fmt);
    const FormatArg& Arg = Arg0[Next++];
    WString Piece;
    if (Type == u's') {
      const auto* S = std::get_if<WStringView>(&Arg.Value());
      if (!S) Invalid(Fmt);
      Piece = Precision >= 0 ? Copy(*S, 1, Precision) : WString(*S);
    } else if (Type == u'd' || Type == u'u' || Type == u'x' || Type == u'f' || Type == u'g') {
      Piece = FormatNumber(Arg, Type, Precision, Fmt);
    } else {
      Invalid(Fmt);
    }
    // Width is a minimum in UTF-16 units; longer pieces are not cut.
    if (Length(Piece) < Width) {
      const WString Pad(Width - Length(Piece), u' ');
      Piece = LeftAlign ? Piece + Pad : Pad + Piece;
    }
    Out += Piece;
  }
  return Out;
}

}  // namespace zv
