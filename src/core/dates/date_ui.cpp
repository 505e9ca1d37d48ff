/*
 * Turns a date into display text in two stages: the C library's locale date format is translated
 * into a pattern of letter runs and quoted literals, and the pattern is then rendered run by run.
 * Month and day names are copied out of the locale into the settings first, so the renderer takes
 * its names from the settings it is given.
 */
#include "core/dates/date_ui.h"

#include "core/runtime/format.h"
#include "core/runtime/text_conv.h"

#include <langinfo.h>

#include <cstring>

namespace zv {

namespace {

WString LangInfo(nl_item Item) { return Utf8ToW(nl_langinfo(Item)); }

// The locale's date format in pattern letters, numbers without leading zeros:
// "%Y年%m月%d日" becomes yyyy"年"m"月"d"日".
WString LongDateFromDateFormat(const char* DFmt) {
  // Literal collects plain text until the next field, then goes out in quotes so that its letters
  // are not read as pattern letters. "%d.%m.%Y" becomes d"."m"."yyyy.
  WString Result, Literal;
  auto FlushLiteral = [&] {
    if (!Literal.empty()) Result += u"\"" + Literal + u"\"";
    Literal.clear();
  };
  const WString F = Utf8ToW(DFmt);
  for (size_t I = 0; I < F.size(); ++I) {
    // A lone % at the end has no conversion letter and stays as text.
    if (F[I] != u'%' || I + 1 == F.size()) {
      Literal += F[I];
      continue;
    }
    char16_t C = F[++I];
    while ((C == u'-' || C == u'_' || C == u'0' || C == u'E' || C == u'O') && I + 1 < F.size()) C = F[++I];
    // Flags and the E and O modifiers have been skipped by now, so "%-d" and "%Od" both give d.
    const char16_t* Letters = nullptr;
    switch (C) {
      case u'Y': case u'y': case u'C': Letters = u"yyyy"; break;
      case u'm': Letters = u"m"; break;
      case u'd': case u'e': Letters = u"d"; break;
      case u'b': case u'h': Letters = u"mmm"; break;
      case u'B': Letters = u"mmmm"; break;
      case u'a': Letters = u"ddd"; break;
      case u'A': Letters = u"dddd"; break;
      // Any other conversion leaves its letter in the pending literal, which turns "%%" into a
      // plain percent sign. The continue belongs to the for loop and skips the flush.
      default: Literal += C; continue;
    }
    FlushLiteral();
    Result += Letters;
  }
  FlushLiteral();
  return Result;
}

int RunLength(WStringView S, size_t I) {
  size_t J = I;
  while (J < S.size() && (S[J] | 0x20) == (S[I] | 0x20)) ++J;
  return static_cast<int>(J - I);
}

}  // namespace

TFormatSettings LocaleFormatSettings() {
  TFormatSettings S;
  for (int I = 0; I < 12; ++I) {
    S.ShortMonthNames[I] = LangInfo(ABMON_1 + I);
    S.LongMonthNames[I] = LangInfo(MON_1 + I);
  }
  for (int I = 0; I < 7; ++I) {
    S.ShortDayNames[I] = LangInfo(ABDAY_1 + I);
    S.LongDayNames[I] = LangInfo(DAY_1 + I);
  }
  const char* DFmt = nl_langinfo(D_FMT);
  // The C locale's "%m/%d/%y" is a short form; its long form is the English one.
  S.LongDateFormat = std::strcmp(DFmt, "%m/%d/%y") == 0 ? u"dddd, mmmm d, yyyy" : LongDateFromDateFormat(DFmt);
  return S;
}

WString FormatDate(WStringView Pattern, TDateTime ADate, const TFormatSettings& Settings) {
  int Y, M, D;
  DecodeDate(ADate, Y, M, D);
  if (M < 1) return WString();  // before 0001-01-01: no calendar date to show
  const int Dow = DayOfWeek(ADate) - 1;
  WString Result;
  for (size_t I = 0; I < Pattern.size();) {
    const char16_t C = Pattern[I];
    if (C == u'"' || C == u'\'') {
      const size_t End = Pattern.find(C, I + 1);
      const size_t Stop = End == WStringView::npos ? Pattern.size() : End;
      Result.append(Pattern.substr(I + 1, Stop - I - 1));
      I = Stop + 1;
      continue;
    }
    const int N = RunLength(Pattern, I);
    switch (C | 0x20) {
      case u'y':
        // One or two letters give the last two digits, so 2005 shows as 05; three or more give
        // four digits.
        Result += N <= 2 ? Format(u"%.2d", {Y % 100}) : Format(u"%.4d", {Y});
        break;
      case u'm':
        Result += N == 1   ? Format(u"%d", {M})
                  : N == 2 ? Format(u"%.2d", {M})
                  : N == 3 ? Settings.ShortMonthNames[M - 1]
                           : Settings.LongMonthNames[M - 1];
        break;
      case u'd':
        Result += N == 1   ? Format(u"%d", {D})
                  : N == 2 ? Format(u"%.2d", {D})
                  : N == 3 ? Settings.ShortDayNames[Dow]
                           : Settings.LongDayNames[Dow];
        break;
      default:
        Result.append(Pattern.substr(I, N));
        break;
    }
    I += N;
  }
  return Result;
}

}  // namespace zv
