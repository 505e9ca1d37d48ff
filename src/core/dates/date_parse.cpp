#include "core/dates/date_parse.h"

#include <cmath>

namespace zv {

namespace {

bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }
bool IsAsciiLetter(char16_t C) { return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z'); }
char16_t AsciiLower(char16_t C) { return C >= u'A' && C <= u'Z' ? static_cast<char16_t>(C + 32) : C; }

class TDateScanner {
 public:
  explicit TDateScanner(WStringView S) : FS(S) {}

  // Skips to the next digit and reads at most MaxDigits of them; false at the end of the text.
  bool ReadNumber(int MaxDigits, uint16_t& Value) {
    while (FPos < FS.size() && !IsDigit(FS[FPos])) ++FPos;
    if (FPos >= FS.size()) return false;
    Value = 0;
    for (int N = 0; N < MaxDigits && FPos < FS.size() && IsDigit(FS[FPos]); ++N, ++FPos)
      Value = static_cast<uint16_t>(Value * 10 + (FS[FPos] - u'0'));
    return true;
  }

  // An English month by its first three letters; without three letters the
  // cursor goes back to the start so the next part is read from there.
  void ReadEnglishMonth(uint16_t& Month) {
    while (FPos < FS.size() && !IsAsciiLetter(FS[FPos])) ++FPos;
    char16_t L[3];
    int N = 0;
    while (N < 3 && FPos < FS.size() && IsAsciiLetter(FS[FPos])) L[N++] = AsciiLower(FS[FPos++]);
    if (N < 3) {
      FPos = 0;
      return;
    }
    switch (L[2]) {
      case u'b': Month = 2; break;
      case u'c': Month = 12; break;
      case u'g': Month = 8; break;
      case u'l': Month = 7; break;
      case u'n': Month = L[1] == u'a' ? 1 : 6; break;
      case u'p': Month = 9; break;
      case u'r': Month = L[0] == u'a' ? 4 : 3; break;
      case u't': Month = 10; break;
      case u'v': Month = 11; break;
      case u'y': Month = 5; break;
      default: break;
    }
  }

 private:
  WStringView FS;
  size_t FPos = 0;
};

enum TPart : uint8_t { dpYear, dpMonth, dpDay };

}  // namespace

TDateTime ParseDate(WStringView Str, TDateType DateType, TDateTime Def) {
  const TDateTime Result = std::trunc(Def);
  if (Str.empty()) return Result;
  uint16_t Year = 1990, Month = 1, Day = 1;
  TDateScanner Scanner(Str);

  static constexpr TPart kOrders[4][3] = {
      {dpMonth, dpDay, dpYear}, {dpYear, dpMonth, dpDay}, {dpDay, dpMonth, dpYear}, {dpMonth, dpYear, dpYear}};
  const int PartCount = DateType.Order == dtoMY ? 2 : 3;
  for (int I = 0; I < PartCount; ++I) {
    const TPart Part = kOrders[DateType.Order][I];
    if (Part == dpMonth && DateType.Month == dtmEnglish) {
      Scanner.ReadEnglishMonth(Month);
      continue;
    }
    uint16_t& Target = Part == dpYear ? Year : Part == dpMonth ? Month : Day;
    const int MaxDigits = Part == dpYear && DateType.Year == dty4Digits ? 4 : 2;
    if (!Scanner.ReadNumber(MaxDigits, Target)) {
      if (I == 0 && DateType.Order != dtoMY) return Result;
      break;
    }
    if (Part != dpYear) continue;
    if (DateType.Year == dty2Digits) {
      Year = static_cast<uint16_t>(Year < 20 ? 2000 + Year : 1900 + Year);
    } else if (DateType.Order == dtoMDY && Year < 100) {
      // The day took the first two digits of a four-digit year ("Jun 2005").
      Year = static_cast<uint16_t>(Day * 100 + Year);
      Day = 1;
    }
  }
  TDateTime Date;
  return TryEncodeDate(Year, Month, Day, Date) ? Date : Result;
}

}  // namespace zv
