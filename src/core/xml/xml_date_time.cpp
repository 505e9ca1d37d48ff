#include "core/xml/xml_date_time.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"

#include <optional>

namespace zv {

namespace {

// Plain decimal digits only, at most nine of them.
std::optional<int> Decimal(WStringView S) {
  if (S.empty() || S.size() > 9) return std::nullopt;
  int V = 0;
  for (const char16_t C : S) {
    if (C < u'0' || C > u'9') return std::nullopt;
    V = V * 10 + (C - u'0');
  }
  return V;
}

std::optional<TDateTime> TryTime(WStringView Text) {
  const WString S = Trim(Text);
  if (S.empty()) return 0.0;
  const size_t C1 = S.find(u':');
  if (C1 == WString::npos) return std::nullopt;
  const size_t C2 = S.find(u':', C1 + 1);
  if (C2 == WString::npos) return std::nullopt;
  WStringView Rest = WStringView(S).substr(C2 + 1);
  std::optional<int> MSec = 0;
  if (const size_t Dot = Rest.find(u'.'); Dot != WStringView::npos) {
    MSec = Decimal(Rest.substr(Dot + 1));
    Rest = Rest.substr(0, Dot);
  }
  const auto Hour = Decimal(WStringView(S).substr(0, C1));
  const auto Min = Decimal(WStringView(S).substr(C1 + 1, C2 - C1 - 1));
  const auto Sec = Decimal(Rest);
  TDateTime Time;
  if (!Hour || !Min || !Sec || !MSec || !TryEncodeTime(*Hour, *Min, *Sec, *MSec, Time)) return std::nullopt;
  return Time;
}

std::optional<TDateTime> TryDate(WStringView Text) {
  const WString S = Trim(Text);
  if (S.empty()) return 0.0;
  const size_t D1 = S.find(u'-');
  if (D1 == WString::npos) return std::nullopt;
  const size_t D2 = S.find(u'-', D1 + 1);
  if (D2 == WString::npos) return std::nullopt;
  const auto Year = Decimal(WStringView(S).substr(0, D1));
  const auto Month = Decimal(WStringView(S).substr(D1 + 1, D2 - D1 - 1));
  const auto Day = Decimal(WStringView(S).substr(D2 + 1));
  TDateTime Date;
  if (!Year || !Month || !Day || !TryEncodeDate(*Year, *Month, *Day, Date)) return std::nullopt;
  return Date;
}

std::optional<TDateTime> TryISODateTime(WStringView S) {
  WStringView DatePart, TimePart;
  if (const size_t T = S.find(u'T'); T != WStringView::npos) {
    DatePart = S.substr(0, T);
    TimePart = S.substr(T + 1);
  } else if (S.find(u'-') != WStringView::npos) {
    DatePart = S;
  } else {
    TimePart = S;
  }
  const auto Date = TryDate(DatePart);
  const auto Time = Date ? TryTime(TimePart) : std::nullopt;
  if (!Time) return std::nullopt;
  return ComposeDateTime(*Date, *Time);
}

[[noreturn]] void RaiseBadText(WStringView S) {
  throw EConvertError(Format(u"'%s' is not a valid date and time", {S}));
}

WString DateText(int64_t Days) {
  int Y, M, D;
  DecodeDate(static_cast<TDateTime>(Days), Y, M, D);
  return Format(u"%.4d-%.2d-%.2d", {Y, M, D});
}

WString TimeText(int64_t MSecs) {
  return Format(u"%.2d:%.2d:%.2d.%.3d",
                {MSecs / 3600000, MSecs / 60000 % 60, MSecs / 1000 % 60, MSecs % 1000});
}

}  // namespace

WString XMLDateTimeToStr(TDateTime Value) {
  int64_t Days, MSecs;
  SplitDateTime(Value, Days, MSecs);
  return DateText(Days) + u"T" + TimeText(MSecs);
}

WString XMLDateTimeToShortestStr(TDateTime Value) {
  int64_t Days, MSecs;
  SplitDateTime(Value, Days, MSecs);
  if (Days == 0) return TimeText(MSecs);
  if (MSecs == 0) return DateText(Days);
  return DateText(Days) + u"T" + TimeText(MSecs);
}

bool XMLStrToDateTime(WStringView S, TDateTime& Value) {
  const auto V = TryISODateTime(S);
  if (V) Value = *V;
  return V.has_value();
}

TDateTime XMLStrToDateTimeDef(WStringView S, TDateTime Default) { return TryISODateTime(S).value_or(Default); }

TDateTime ISODateTime2DateTime(WStringView S) {
  const auto V = TryISODateTime(S);
  if (!V) RaiseBadText(S);
  return *V;
}

TDateTime Str2Time(WStringView S) {
  const auto V = TryTime(S);
  if (!V) RaiseBadText(S);
  return *V;
}

}  // namespace zv
