#pragma once
// The exchange form of dates and date-times ("yyyy-mm-dd" and "yyyy-mm-dd hh:nn:ss")
// that configuration files, indexes and record fields store, the minutes-since-1900
// form of record date fields, and the millisecond comparison of file times.

#include "core/runtime/date_core.h"
#include "core/runtime/wstring.h"

#include <cstdint>

namespace zv {

// Every parser answers its default (or the stated part of it) when the text holds no valid value.
TDateTime ParseDateXchg(WStringView Str, TDateTime Def);
TDateTime ParseTimeXchg(WStringView Str, TDateTime Def);
TDateTime ParseDateTimeXchg(WStringView Str, TDateTime Def);
inline TDateTime KVStrToDateTimeXchg(WStringView Str, TDateTime Def) { return ParseDateTimeXchg(Str, Def); }

WString KVDateToStrXchg(TDateTime ADate);
// Milliseconds are dropped, not rounded into the seconds.
WString KVTimeToStrXchg(TDateTime ATime);
// The date alone when the time of day is midnight.
WString KVDateTimeToStrXchg(TDateTime ADateTime);

// Record date fields count minutes since 1900-01-01 00:00.
TDateTime KVDBDateTimeToDateTime(int32_t DateTime);
// A text that is not a decimal integer counts as 0.
TDateTime KVDBDateTimeToDateTime(WStringView DateTime);
// Rounded half to even; a date whose minutes do not fit 32 bits raises EConvertError.
int32_t DateTimeToKVDBDateTime(TDateTime DateTime);
WString DateTimeToKVDBDateTimeStr(TDateTime DateTime);

// True when A and B are less than one millisecond apart.
bool SameDateTime(TDateTime A, TDateTime B);

}  // namespace zv
