/*
 * Converts between calendar fields and TDateTime by counting days from 0001-01-01 and shifting by
 * kDateDelta. The raising encoders validate through their Try forms, which leave the result
 * untouched on failure, and ComposeDateTime joins the two halves. Decoding runs the other way:
 * date, time and weekday all round through SplitDateTime first, so they agree on a value just
 * short of midnight.
 */
#include "core/runtime/date_core.h"

#include "core/runtime/exceptions.h"

#include <chrono>
#include <cmath>

namespace zv {

namespace {

constexpr int kMonthDays[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                   {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// Splits into whole days since 0001-01-01 (day 1) and milliseconds of the day.
void ToTimeStamp(TDateTime DateTime, int64_t& Days, int64_t& MSecs) {
  SplitDateTime(DateTime, Days, MSecs);
  Days += kDateDelta;
}

}  // namespace

bool IsLeapYear(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

int DaysInMonth(int Year, int Month) { return kMonthDays[IsLeapYear(Year)][Month - 1]; }

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date) {
  // DaysInMonth is tested last because it indexes kMonthDays with Month unchecked.
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonth(Year, Month))
    return false;
  int64_t D = Day;
  for (int M = 1; M < Month; ++M) D += DaysInMonth(Year, M);
  const int64_t Y = Year - 1;
  // Adds the Y full years before this one with their leap days. For 1900-01-01, D becomes 1 +
  // 693135 + 474 - 18 + 4 = 693596, so Date is 2.
  D += Y * 365 + Y / 4 - Y / 100 + Y / 400;
  Date = static_cast<double>(D - kDateDelta);
  return true;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time) {
  if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999)
    return false;
  // 1000.0 makes this a floating division; 06:00 is 21600000 / 86400000 = 0.25.
  Time = (((Hour * 60 + Min) * 60 + Sec) * 1000.0 + MSec) / kMSecsPerDay;
  return true;
}

TDateTime EncodeDate(int Year, int Month, int Day) {
  TDateTime D;
  if (!TryEncodeDate(Year, Month, Day, D)) throw EConvertError(u"Invalid argument to date encode");
  return D;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec) {
  TDateTime T;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, T)) throw EConvertError(u"Invalid argument to time encode");
  return T;
}

TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec) {
  const TDateTime D = EncodeDate(Year, Month, Day);
  const TDateTime T = EncodeTime(Hour, Min, Sec, MSec);
  return ComposeDateTime(D, T);
}

// Day -1 with 0.25 gives -1.25, which SplitDateTime reads back as day -1 at 06:00.
TDateTime ComposeDateTime(TDateTime Date, TDateTime Time) { return Date >= 0 ? Date + Time : Date - Time; }

void SplitDateTime(TDateTime DateTime, int64_t& Days, int64_t& MSecs) {
  const double Whole = std::trunc(DateTime);
  MSecs = static_cast<int64_t>(std::llround(std::fabs(DateTime - Whole) * kMSecsPerDay));
  Days = static_cast<int64_t>(Whole);
  if (MSecs >= kMSecsPerDay) {  // rounding reached the next midnight
    MSecs -= kMSecsPerDay;
    Days += DateTime < 0 ? -1 : 1;
  }
}

void DecodeDate(TDateTime DateTime, int& Year, int& Month, int& Day) {
  int64_t Days, MSecs;
  ToTimeStamp(DateTime, Days, MSecs);
  // Days before 0001-01-01 have no calendar date here and decode to zeros.
  if (Days <= 0) {
    Year = Month = Day = 0;
    return;
  }
  constexpr int64_t D1 = 365, D4 = D1 * 4 + 1, D100 = D4 * 25 - 1, D400 = D100 * 4 + 1;
  int64_t T = Days - 1;
  int64_t Y = 1;
  Y += 400 * (T / D400);
  T %= D400;
  int64_t I = T / D100, D = T % D100;
  // The last day of a 400-year cycle divides to 146096 / 36524 = 4, a century too far, so it is
  // put back as day 36524 of the fourth. 2000-12-31 takes this path.
  if (I == 4) {
    --I;
    D += D100;
  }
  Y += I * 100;
  I = D / D4;
  D %= D4;
  Y += I * 4;
  I = D / D1;
  D %= D1;
  // Likewise, day 1460 of a four-year group is 31 December of its leap year.
  if (I == 4) {
    --I;
    D += D1;
  }
  Y += I;
  Year = static_cast<int>(Y);
  Month = 1;
  while (D >= DaysInMonth(Year, Month)) {
    D -= DaysInMonth(Year, Month);
    ++Month;
  }
  Day = static_cast<int>(D) + 1;
}

void DecodeTime(TDateTime DateTime, int& Hour, int& Min, int& Sec, int& MSec) {
  int64_t Days, MSecs;
  ToTimeStamp(DateTime, Days, MSecs);
  Hour = static_cast<int>(MSecs / 3600000);
  Min = static_cast<int>(MSecs / 60000 % 60);
  Sec = static_cast<int>(MSecs / 1000 % 60);
  MSec = static_cast<int>(MSecs % 1000);
}

int DayOfWeek(TDateTime DateTime) {
  int64_t Days, MSecs;
  ToTimeStamp(DateTime, Days, MSecs);
  // 0001-01-01 is day 1 and a Monday, so remainder 1 becomes 2.
  return static_cast<int>(Days % 7) + 1;
}

TDateTime TimeSpecToLocalDateTime(const timespec& Time) {
  tm Local{};
  localtime_r(&Time.tv_sec, &Local);
  const TDateTime D = EncodeDate(Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday);
  // Computed here because EncodeTime takes nothing finer than a millisecond.
  const double DayFraction =
      ((Local.tm_hour * 60 + Local.tm_min) * 60 + Local.tm_sec + Time.tv_nsec / 1e9) / 86400.0;
  return D >= 0 ? D + DayFraction : D - DayFraction;
}

TDateTime Now() {
  timespec T{};
  clock_gettime(CLOCK_REALTIME, &T);
  return TimeSpecToLocalDateTime(T);
}

}  // namespace zv
