/*
 * Covers conversion between XML date and time texts and TDateTime in both directions. Parsing
 * comes in forms that return false, fall back to a default or raise; writing comes in a full form
 * and a shortest one.
 */
#include "core/xml/xml_date_time.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(XmlDateTime, ParseAcceptsTheThreeFormsOnly) {
  const TDateTime Full = EncodeDateTime(2021, 3, 4, 5, 6, 7, 89);
  // A text may be a date, a time, or both joined by T, and a T with nothing after it means
  // midnight. Missing seconds, a blank as separator and a zone letter are refused.
  struct Case {
    WString Text;
    bool Ok;
    TDateTime Expected;
  } Cases[] = {
      {u"2021-03-04", true, EncodeDate(2021, 3, 4)},
      {u"2021-03-04T05:06:07.089", true, Full},
      {u"  2021-03-04T05:06:07.089 ", true, Full},
      {u"05:06:07", true, EncodeTime(5, 6, 7, 0)},
      {u"2021-03-04T", true, EncodeDate(2021, 3, 4)},
      {u"05:06:07.5", true, EncodeTime(5, 6, 7, 5)},  // whole milliseconds, not a fraction
      {u"", true, 0},
      {u"1800-01-01T18:00:00.000", true, EncodeDateTime(1800, 1, 1, 18, 0, 0, 0)},
      {u"2021-03-04T05:06", false, 0},
      {u"2021-03-04 05:06:07.089", false, 0},
      {u"2021-03-04T05:06:07.089Z", false, 0},
      {u"2021-02-30", false, 0},
      {u"24:00:00", false, 0},
      {u"05:06:07.1000", false, 0},
      {u"x5:06:07", false, 0},
  };
  for (const auto& C : Cases) {
    // The starting value must still be there after a refusal.
    TDateTime V = -1;
    EXPECT_EQ(XMLStrToDateTime(C.Text, V), C.Ok) << WToUtf8(C.Text);
    EXPECT_EQ(V, C.Ok ? C.Expected : -1) << WToUtf8(C.Text);
  }
  // An empty text is valid and means 0, so the default does not apply to it.
  EXPECT_EQ(XMLStrToDateTimeDef(u"", 7), 0);
  EXPECT_EQ(XMLStrToDateTimeDef(u"bad", 7), 7);
  EXPECT_THROW(ISODateTime2DateTime(u"2021-02-30"), EConvertError);
  EXPECT_THROW(Str2Time(u"12:00"), EConvertError);
}

TEST(XmlDateTime, TextForms) {
  // The shortest form leaves out a midnight time, and leaves out the date on day 0: 0.5 is noon on
  // 1899-12-30 and becomes just the time. In the last row 1e-10 of a day is under 9 microseconds,
  // which rounds up to the next midnight.
  struct Case {
    TDateTime Value;
    WString Full, Shortest;
  } Cases[] = {
      {EncodeDateTime(2021, 3, 4, 5, 6, 7, 89), u"2021-03-04T05:06:07.089", u"2021-03-04T05:06:07.089"},
      {EncodeDate(2021, 3, 4), u"2021-03-04T00:00:00.000", u"2021-03-04"},
      {0.5, u"1899-12-30T12:00:00.000", u"12:00:00.000"},
      {0, u"1899-12-30T00:00:00.000", u"00:00:00.000"},
      // Rounded to milliseconds before splitting: no "24:00:00.000".
      {EncodeDate(2021, 3, 5) - 1e-10, u"2021-03-05T00:00:00.000", u"2021-03-05"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(XMLDateTimeToStr(C.Value), C.Full);
    EXPECT_EQ(XMLDateTimeToShortestStr(C.Value), C.Shortest);
  }
}

}  // namespace
}  // namespace zv
