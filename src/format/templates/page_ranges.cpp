#include "format/templates/page_ranges.h"

#include "core/runtime/format.h"
#include "core/runtime/text.h"
#include "core/text/unicode.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace zv {

namespace {

constexpr int64_t kMaxPage = std::numeric_limits<int32_t>::max();

bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }

// The value of the digit run that starts at I (up to End); none when it does
// not fit 32 bits.
std::optional<int64_t> ReadDigits(WStringView S, size_t I, size_t& End) {
  int64_t Value = 0;
  bool Fits = true;
  for (; I < S.size() && IsDigit(S[I]); ++I) {
    if (!Fits) continue;
    Value = Value * 10 + (S[I] - u'0');
    Fits = Value <= kMaxPage;
  }
  End = I;
  if (!Fits) return std::nullopt;
  return Value;
}

// The first digit run of S as a number, 0 without one.
std::optional<int64_t> FirstNumber(WStringView S) {
  const auto Digit = std::find_if(S.begin(), S.end(), IsDigit);
  size_t End;
  return ReadDigits(S, Digit - S.begin(), End);
}

int DigitCount(int64_t N) {
  int Count = 1;
  for (; N >= 10; N /= 10) ++Count;
  return Count;
}

int64_t PowerOf10(int Exponent) {
  int64_t P = 1;
  while (Exponent-- > 0) P *= 10;
  return P;
}

// An end below the start was shortened («123-45», «1998-9»): its digits take
// the place of the start's last digits; what is still below the start swaps.
bool ExpandStop(int64_t& Start, int64_t& Stop) {
  if (Stop >= Start) return true;
  if (DigitCount(Stop) < DigitCount(Start)) {
    const int64_t Unit = PowerOf10(DigitCount(Stop));
    Stop = Start / Unit * Unit + Stop;
    if (Stop > kMaxPage) return false;
  }
  if (Stop < Start) std::swap(Start, Stop);
  return true;
}

std::optional<TFmtPageRange> RangeOfPiece(WStringView Piece) {
  const size_t First = std::find_if(Piece.begin(), Piece.end(), IsDigit) - Piece.begin();
  if (First == Piece.size()) return std::nullopt;
  TFmtPageRange Range;
  if (First > 0 && IsLetter(Piece[First - 1])) Range.Prefix = Piece[First - 1];
  size_t End;
  const std::optional<int64_t> Digits = ReadDigits(Piece, First, End);
  if (!Digits) return std::nullopt;
  if (End < Piece.size() && IsLetter(Piece[End])) Range.Suffix = Piece[End];
  int64_t Start = *Digits;
  int64_t Stop = Start;
  if (End < Piece.size()) {
    const std::optional<int64_t> Second = FirstNumber(Piece.substr(End + 1));
    if (!Second) return std::nullopt;
    Stop = *Second;
    if (Start < 1) Start = Stop;
    if (Stop < 1) Stop = Start;
  }
  if (Start < 1 || !ExpandStop(Start, Stop)) return std::nullopt;
  Range.Start = static_cast<int32_t>(Start);
  Range.Stop = static_cast<int32_t>(Stop);
  return Range;
}

// Prefix, number and suffix, each letter only when there is one.
WString PageText(char16_t Prefix, int32_t Page, char16_t Suffix) {
  WString Text;
  if (Prefix != 0) Text += Prefix;
  Text += IntToStr(Page);
  if (Suffix != 0) Text += Suffix;
  return Text;
}

WString FullRangeText(const TFmtPageRange& R, WStringView PgSep) {
  return PageText(R.Prefix, R.Start, R.Suffix) + WString(PgSep) + PageText(R.Prefix, R.Stop, R.Suffix);
}

// The end keeps the digits below the first power of ten (from 10, or from 100
// with TwoDigits, up to 100000) above which both ends agree; ends apart beyond
// that, and ranges with a suffix, are written in full. TwoDigits pads an end
// that was cut; an end below 100 is written whole.
WString AbbrevRangeText(const TFmtPageRange& R, WStringView PgSep, bool TwoDigits) {
  if (R.Suffix != 0) return FullRangeText(R, PgSep);
  for (int64_t Unit = TwoDigits ? 100 : 10; Unit <= 100000; Unit *= 10) {
    if (R.Start / Unit != R.Stop / Unit) continue;
    const int64_t End = R.Stop % Unit;
    const WString EndText = TwoDigits && R.Stop >= 100 ? Format(u"%.2d", {End}) : IntToStr(End);
    return PageText(R.Prefix, R.Start, 0) + WString(PgSep) + EndText;
  }
  return FullRangeText(R, PgSep);
}

WString RangeText(const TFmtPageRange& R, TSCPageNumbering Numbering, WStringView PgSep) {
  if (R.Start == R.Stop || Numbering == scpnFirst) return PageText(R.Prefix, R.Start, R.Suffix);
  switch (Numbering) {
    case scpnAbbrevLast:
      return AbbrevRangeText(R, PgSep, false);
    case scpnAbbrevLast2:
      return AbbrevRangeText(R, PgSep, true);
    default:
      return FullRangeText(R, PgSep);
  }
}

}  // namespace

TFmtPages PageNumberingSplit(WStringView S) {
  TFmtPages Pages;
  for (size_t Begin = 0; Begin < S.size();) {
    const size_t End = std::min(S.find_first_of(u",;", Begin), S.size());
    if (const std::optional<TFmtPageRange> Range = RangeOfPiece(S.substr(Begin, End - Begin))) Pages.push_back(*Range);
    Begin = End + 1;
  }
  return Pages;
}

int32_t PageNumberingCount(const TFmtPages& Pages) {
  int64_t Count = 0;
  for (const TFmtPageRange& R : Pages) Count += int64_t(R.Stop) - R.Start + 1;
  return static_cast<int32_t>(std::clamp<int64_t>(Count, std::numeric_limits<int32_t>::min(), kMaxPage));
}

WString PageNumberingFormat(const TFmtPages& Pages, TSCPageNumbering Numbering, WStringView PgSep, WStringView MPgSep,
                            int32_t* PageCount) {
  WString Result;
  for (const TFmtPageRange& R : Pages) {
    if (!Result.empty()) Result += MPgSep;
    Result += RangeText(R, Numbering, PgSep);
  }
  if (PageCount != nullptr) *PageCount = PageNumberingCount(Pages);
  return Result;
}

}  // namespace zv
