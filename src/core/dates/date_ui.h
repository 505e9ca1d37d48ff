#pragma once
// The long date text shown to users, in the long date form of the user's locale.
// The locale is read through LocaleFormatSettings alone, so tests can pin it.

#include "core/runtime/date_core.h"
#include "core/runtime/wstring.h"

#include <array>

namespace zv {

struct TFormatSettings {
  // Pattern letters: d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy; text in
  // double or single quotes is literal, every other character stands for itself.
  WString LongDateFormat;
  std::array<WString, 12> ShortMonthNames, LongMonthNames;
  std::array<WString, 7> ShortDayNames, LongDayNames;  // from Sunday
};

// The settings of the process's LC_TIME locale.
TFormatSettings LocaleFormatSettings();

WString FormatDate(WStringView Pattern, TDateTime ADate, const TFormatSettings& Settings);

inline WString KVDateToStrUI(TDateTime ADate, const TFormatSettings& Settings) {
  return FormatDate(Settings.LongDateFormat, ADate, Settings);
}
inline WString KVDateToStrUI(TDateTime ADate) { return KVDateToStrUI(ADate, LocaleFormatSettings()); }

}  // namespace zv
