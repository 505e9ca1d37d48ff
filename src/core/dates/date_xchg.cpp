/*
 * Converts date-times to and from year-first text and a 32-bit count of minutes. A date-time is a
 * day number with the time of day as its fraction. The combined parser splits the text at the
 * first blank and hands each half a marker as its default, so a marker coming back means that half
 * could not be read. The writers take the value apart and format the pieces.
 */
#include "core/dates/date_xchg.h"

#include "core/dates/date_parse.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"

#include <cmath>
#include <limits>

namespace zv {

namespace {

// Parsers return this when a text holds no value; a real 9999-12-31 cannot be told from it.
constexpr TDateTime kNoValue = 2958465.99999;
// ParseDate truncates its default, so a failed date comes back as this whole number and not as
// kNoValue.
constexpr TDateTime kNoValueDays = 2958465;

// The absolute value makes the time of a negative date-time positive: -1.25 gives 0.25.
TDateTime TimePart(TDateTime Value) { return std::fabs(Value - std::trunc(Value)); }

// 1900-01-01.
constexpr TDateTime kDBDateBase = 2;

}  // namespace

TDateTime ParseDateXchg(WStringView Str, TDateTime Def) { return ParseDate(Str, kXchgDateType, Def); }

TDateTime ParseTimeXchg(WStringView Str, TDateTime Def) {
  const TDateTime Result = TimePart(Def);
  const WString S = Trim(Str);
  const int First = Pos(u":", S);
  // Positions count from 1, so this covers both a missing colon and an empty hour. In "12:30:05"
  // First is 3 and Second is 6; "12:30" has no second colon and gives the default.
  if (First <= 1) return Result;
  const int Second = Pos(u":", S, First + 1);
  if (Second <= First + 1) return Result;
  int32_t Hour, Min, Sec;
  if (!TryStrToInt(Copy(S, 1, First - 1), Hour) || !TryStrToInt(Copy(S, First + 1, Second - First - 1), Min) ||
      !TryStrToInt(Copy(S, Second + 1, Length(S)), Sec))
    return Result;
  TDateTime Time;
  return TryEncodeTime(Hour, Min, Sec, 0, Time) ? Time : Result;
}

TDateTime ParseDateTimeXchg(WStringView Str, TDateTime Def) {
  const WString S = Trim(Str);
  const int Blank = Pos(u" ", S);
  const TDateTime Date = ParseDateXchg(Blank > 0 ? Copy(S, 1, Blank - 1) : S, kNoValue);
  if (Date == kNoValueDays) return Def;
  if (Blank == 0) return Date;
  const TDateTime Time = ParseTimeXchg(Copy(S, Blank + 1, Length(S)), kNoValue);
  // Exact comparison works because ParseTimeXchg computes its default with the same TimePart. No
  // parsed time can equal it: 0.99999 of a day is 86399.136 seconds, and parsed times are whole
  // seconds.
  if (Time == TimePart(kNoValue)) return Def;
  return ComposeDateTime(Date, Time);
}

WString KVDateToStrXchg(TDateTime ADate) {
  int Y, M, D;
  DecodeDate(ADate, Y, M, D);
  return Format(u"%.4d-%.2d-%.2d", {Y, M, D});
}

WString KVTimeToStrXchg(TDateTime ATime) {
  int H, M, S, Ms;
  DecodeTime(ATime, H, M, S, Ms);
  return Format(u"%.2d:%.2d:%.2d", {H, M, S});
}

WString KVDateTimeToStrXchg(TDateTime ADateTime) {
  int64_t Days, MSecs;
  SplitDateTime(ADateTime, Days, MSecs);
  if (MSecs == 0) return KVDateToStrXchg(ADateTime);
  return KVDateToStrXchg(ADateTime) + u" " + KVTimeToStrXchg(ADateTime);
}

// A day has 1440 minutes: 2160 gives 2 + 1.5 = 3.5, noon on 1900-01-02.
TDateTime KVDBDateTimeToDateTime(int32_t DateTime) { return kDBDateBase + DateTime / 1440.0; }

TDateTime KVDBDateTimeToDateTime(WStringView DateTime) {
  int32_t Minutes;
  if (!TryStrToInt(DateTime, Minutes)) Minutes = 0;
  return KVDBDateTimeToDateTime(Minutes);
}

int32_t DateTimeToKVDBDateTime(TDateTime DateTime) {
  const double Minutes = std::nearbyint((DateTime - kDBDateBase) * 1440);
  // Written as a negated range test so that NaN, which fails both comparisons, also raises instead
  // of reaching the cast.
  if (!(Minutes >= std::numeric_limits<int32_t>::min() && Minutes <= std::numeric_limits<int32_t>::max()))
    throw EConvertError(u"Date and time out of the range of minutes since 1900");
  return static_cast<int32_t>(Minutes);
}

WString DateTimeToKVDBDateTimeStr(TDateTime DateTime) { return IntToStr(DateTimeToKVDBDateTime(DateTime)); }

bool SameDateTime(TDateTime A, TDateTime B) { return std::fabs(A - B) < 1.0 / kMSecsPerDay; }

}  // namespace zv
