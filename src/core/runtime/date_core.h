#pragma once
// The date core: TDateTime is days since 1899-12-30, the fraction the time of
// day (for days before that date the fraction still counts forward from midnight).

#include <cstdint>
#include <ctime>

namespace zv {

using TDateTime = double;

constexpr int kMSecsPerDay = 86400000;
// Days from 0001-01-01 to 1899-12-30.
constexpr int kDateDelta = 693594;

bool IsLeapYear(int Year);
int DaysInMonth(int Year, int Month);

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date);
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time);
// Raise EConvertError for values out of range.
TDateTime EncodeDate(int Year, int Month, int Day);
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);
TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec);
// A date plus a time of day; before 1899-12-30 the time counts away from zero.
TDateTime ComposeDateTime(TDateTime Date, TDateTime Time);
// The value rounded to milliseconds, then split into whole days (toward zero)
// and the milliseconds of the day, so no "24:00:00" can come out.
void SplitDateTime(TDateTime DateTime, int64_t& Days, int64_t& MSecs);

void DecodeDate(TDateTime DateTime, int& Year, int& Month, int& Day);
void DecodeTime(TDateTime DateTime, int& Hour, int& Min, int& Sec, int& MSec);
// Day of week, 1 = Sunday to 7 = Saturday.
int DayOfWeek(TDateTime DateTime);

// Local time of a POSIX time with nanoseconds.
TDateTime TimeSpecToLocalDateTime(const timespec& Time);
TDateTime Now();

}  // namespace zv
