/*
 * Checks date parsing, the exchange text, minute counts since 1900 and long dates for display,
 * mostly against values built by EncodeDate and EncodeDateTime. The parsers get a default with a
 * time of day, so a result shows whether they gave up and how much of the default they returned.
 * Dates are day counts with the time as a fraction, which is why some checks add fractions of a
 * day.
 */
#include "core/dates/date_parse.h"
#include "core/dates/date_ui.h"
#include "core/dates/date_xchg.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"

#include <gtest/gtest.h>

#include <clocale>

namespace zv {
namespace {

const TDateTime kDef = EncodeDateTime(2001, 2, 3, 10, 0, 0, 0);

TEST(DateParse, FreeTextInEachDateType) {
  const TDateType Xchg = kXchgDateType;
  const TDateType DMY2 = MakeDateType(dty2Digits, dtmDigital, dtoDMY);
  const TDateType MDYEn = MakeDateType(dty4Digits, dtmEnglish, dtoMDY);
  const TDateType DMYEn = MakeDateType(dty4Digits, dtmEnglish, dtoDMY);
  const TDateType MYEn = MakeDateType(dty4Digits, dtmEnglish, dtoMY);
  const TDateType MY = MakeDateType(dty4Digits, dtmDigital, dtoMY);
  // Missing parts become 1, so "2005-6" is June 1, while an impossible date such as "2005-02-30"
  // gives the default's date without its 10:00. Two-digit years from 20 up fall in the 1900s and
  // those up to 19 in the 2000s, but the exchange type takes "05" as the year 5. The month-year
  // type does not use the default: "no digits" gives 1990-01-01.
  struct Case {
    WString Text;
    TDateType Type;
    int Y, M, D;
  } Cases[] = {
      {u"", Xchg, 2001, 2, 3},
      {u"no digits", Xchg, 2001, 2, 3},
      {u"2005", Xchg, 2005, 1, 1},
      {u"2005-6", Xchg, 2005, 6, 1},
      {u"2005/6/7", Xchg, 2005, 6, 7},
      {u"20050615", Xchg, 2005, 6, 15},
      {u"2005-06-15T08:30", Xchg, 2005, 6, 15},
      {u"2005-13-01", Xchg, 2001, 2, 3},
      {u"2005-02-30", Xchg, 2001, 2, 3},
      {u"05-06-15", Xchg, 5, 6, 15},
      {u"15.06.05", DMY2, 2005, 6, 15},
      {u"15.06.85", DMY2, 1985, 6, 15},
      {u"15.06.19", DMY2, 2019, 6, 15},
      {u"15.06.20", DMY2, 1920, 6, 15},
      {u"June 15, 2005", MDYEn, 2005, 6, 15},
      {u"Jun 2005", MDYEn, 2005, 6, 1},
      {u"Sept. 3 1999", MDYEn, 1999, 9, 3},
      {u"march 1 2000", MDYEn, 2000, 3, 1},
      {u"April 1 2000", MDYEn, 2000, 4, 1},
      {u"JAN 5 2000", MDYEn, 2000, 1, 5},
      {u"3 Jan 2000", DMYEn, 2000, 1, 3},
      {u"Ma 2000", MYEn, 2000, 1, 1},
      {u"no digits", MY, 1990, 1, 1},
      {u"6/2005", MY, 2005, 6, 1},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(ParseDate(C.Text, C.Type, kDef), EncodeDate(C.Y, C.M, C.D)) << WToUtf8(C.Text);
  EXPECT_EQ(kXchgDateType.All(), 65537);
}

TEST(DateParse, ExchangeDateTimeFallsBackToDefaultAsAWhole) {
  // One bad part rejects the whole text: "2005-06-15 25:00:00" gives kDef with its 10:00, not the
  // readable date. A time must have hours, minutes and seconds and no fraction; blanks around the
  // text do no harm.
  struct Case {
    WString Text;
    TDateTime Expected;
  } Cases[] = {
      {u"2005-06-15 12:30:45", EncodeDateTime(2005, 6, 15, 12, 30, 45, 0)},
      {u"  2005-06-15  ", EncodeDate(2005, 6, 15)},
      {u"2005-06-15 12:30", kDef},
      {u"2005-06-15 25:00:00", kDef},
      {u"2005-06-15 12:30:45.5", kDef},
      {u"nothing", kDef},
      {u"9999-12-31", kDef},  // cannot be told from the no-value marker
      // Before 1899-12-30 the time still counts forward from midnight of that day.
      {u"1800-01-01 12:00:00", EncodeDateTime(1800, 1, 1, 12, 0, 0, 0)},
  };
  for (const auto& C : Cases) EXPECT_EQ(KVStrToDateTimeXchg(C.Text, kDef), C.Expected) << WToUtf8(C.Text);
  // Without an hour the result is the time of kDef, 10:00 and not 10:30. That time is cut from a
  // day count near 36925, which costs low bits, hence the tolerance.
  EXPECT_NEAR(ParseTimeXchg(u":30:00", kDef), EncodeTime(10, 0, 0, 0), 1e-9);
  EXPECT_EQ(ParseTimeXchg(u" 08:05:09 ", kDef), EncodeTime(8, 5, 9, 0));
}

TEST(DateParse, ExchangeTextRoundsToMillisecondsFirst) {
  EXPECT_EQ(KVDateTimeToStrXchg(EncodeDate(2005, 6, 15)), u"2005-06-15");
  // Milliseconds are dropped from the text, not rounded up: 45.678 seconds are written as 45.
  EXPECT_EQ(KVDateTimeToStrXchg(EncodeDateTime(2005, 6, 15, 12, 30, 45, 678)), u"2005-06-15 12:30:45");
  // A hair before midnight is midnight of the next day, never "24:00:00".
  EXPECT_EQ(KVDateTimeToStrXchg(EncodeDate(2005, 6, 16) - 1e-10), u"2005-06-16");
  EXPECT_EQ(KVDateTimeToStrXchg(EncodeDateTime(1800, 1, 1, 6, 0, 0, 0)), u"1800-01-01 06:00:00");
  EXPECT_EQ(KVTimeToStrXchg(EncodeTime(7, 8, 9, 999)), u"07:08:09");
}

TEST(DateParse, MinutesSince1900) {
  EXPECT_EQ(KVDBDateTimeToDateTime(0), EncodeDate(1900, 1, 1));
  EXPECT_EQ(KVDBDateTimeToDateTime(1440), EncodeDate(1900, 1, 2));
  // Text that is no number counts as 0 minutes.
  EXPECT_EQ(KVDBDateTimeToDateTime(u"abc"), EncodeDate(1900, 1, 1));
  EXPECT_EQ(KVDBDateTimeToDateTime(u"2880"), EncodeDate(1900, 1, 3));
  EXPECT_EQ(DateTimeToKVDBDateTime(EncodeDateTime(1900, 1, 1, 0, 1, 10, 0)), 1);
  EXPECT_EQ(DateTimeToKVDBDateTime(EncodeDate(1900, 1, 2)), 1440);
  // Exact halves (1/64 day is 22.5 minutes) go to the even neighbour.
  EXPECT_EQ(DateTimeToKVDBDateTime(EncodeDate(1900, 1, 1) + 1.0 / 64), 22);
  // Here 67.5 minutes go up to 68, where 22.5 went down to 22. Both fractions are exact in binary,
  // so these are true halves.
  EXPECT_EQ(DateTimeToKVDBDateTime(EncodeDate(1900, 1, 1) + 3.0 / 64), 68);
  EXPECT_EQ(DateTimeToKVDBDateTimeStr(EncodeDate(1900, 1, 2)), u"1440");
  EXPECT_THROW(DateTimeToKVDBDateTime(EncodeDate(9999, 12, 31)), EConvertError);
}

TEST(DateParse, SameDateTimeWithinOneMillisecond) {
  const TDateTime A = EncodeDate(2020, 5, 5);
  EXPECT_TRUE(SameDateTime(A, A + 0.5 / kMSecsPerDay));
  EXPECT_FALSE(SameDateTime(A, A + 2.0 / kMSecsPerDay));
}

TEST(DateParse, LongDateOfPinnedSettings) {
  TFormatSettings S;
  // The name arrays start at 0: index 2 is the third month, and index 4 is Thursday in a week that
  // starts on Sunday.
  S.LongMonthNames[2] = u"March";
  S.ShortMonthNames[2] = u"Mar";
  S.LongDayNames[4] = u"Thursday";
  S.ShortDayNames[4] = u"Thu";
  const TDateTime D = EncodeDate(2021, 3, 4);
  S.LongDateFormat = u"dddd, mmmm d, yyyy";
  EXPECT_EQ(KVDateToStrUI(D, S), u"Thursday, March 4, 2021");
  // Quoted parts are copied as they stand, and the run length picks the form: d gives 4, dd gives
  // 04, ddd gives Thu.
  S.LongDateFormat = u"yyyy\"年\"m\"月\"d\"日\" ddd dd/mm/yy mmm";
  EXPECT_EQ(KVDateToStrUI(D, S), u"2021年3月4日 Thu 04/03/21 Mar");
  // 700000 days before the zero day lies before the year 1, and such a date gives an empty text.
  EXPECT_EQ(KVDateToStrUI(-700000, S), u"");
}

TEST(DateParse, LongDateOfTheCLocale) {
  // The returned pointer may be overwritten by the next setlocale, so the name is copied. The
  // locale belongs to the whole process and is put back before the check.
  const std::string Old = std::setlocale(LC_TIME, nullptr);
  std::setlocale(LC_TIME, "C");
  const WString Text = KVDateToStrUI(EncodeDate(2021, 3, 4));
  std::setlocale(LC_TIME, Old.c_str());
  EXPECT_EQ(Text, u"Thursday, March 4, 2021");
}

}  // namespace
}  // namespace zv
