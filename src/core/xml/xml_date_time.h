#pragma once
// The date-time text of XML data: "yyyy-mm-ddThh:nn:ss.zzz" and its parse, which
// also reads the date form "yyyy-mm-dd" and the time form "hh:nn:ss[.z]".

#include "core/runtime/date_core.h"
#include "core/runtime/wstring.h"

namespace zv {

// Always the full form; 0 is 1899-12-30T00:00:00.000.
WString XMLDateTimeToStr(TDateTime Value);
// False, with Value untouched, when S does not parse.
bool XMLStrToDateTime(WStringView S, TDateTime& Value);
// The empty text is a valid time of 0, not Default.
TDateTime XMLStrToDateTimeDef(WStringView S, TDateTime Default);
// Raise EConvertError on bad text. After "." a number counts whole milliseconds.
TDateTime ISODateTime2DateTime(WStringView S);
TDateTime Str2Time(WStringView S);

// The form the object persistence writes: date alone at midnight, time alone
// on day 0, else the full form.
WString XMLDateTimeToShortestStr(TDateTime Value);

}  // namespace zv
