/*
 * Turns a number and a numbering kind into the label shown in a style. Both overloads end in the
 * first GetNumberingString, which checks the number against TableLength before it computes a
 * character or Roman numeral. The helpers rely on that check and have none of their own.
 */
#include "model/style/style_numbering.h"

#include "core/runtime/text.h"

namespace zv {

namespace {

// Takes the largest digit that still fits, so kDigits must stay in descending order: 14 gives X,
// then IV. With no digit above X, it suits the table's limit of 26 (XXVI).
WString Roman(int32_t N, bool Upper) {
  static constexpr struct {
    int Value;
    const char16_t* Text;
  } kDigits[] = {{10, u"X"}, {9, u"IX"}, {5, u"V"}, {4, u"IV"}, {1, u"I"}};
  WString S;
  for (const auto& D : kDigits)
    for (; N >= D.Value; N -= D.Value) S += D.Text;
  return Upper ? S : AsciiLowerCase(S);
}

// The circled numbers lie in three runs: 1-20, 21-35 and 36-50.
char16_t Circled(int32_t N) {
  if (N <= 20) return static_cast<char16_t>(0x2460 + N - 1);
  // 21 gives 0x3251 and 35 gives 0x325F; 36 starts the next run.
  if (N <= 35) return static_cast<char16_t>(0x3251 + N - 21);
  return static_cast<char16_t>(0x32B1 + N - 36);
}

int32_t TableLength(TSCNumberType ANumbering) {
  switch (ANumbering) {
    case scntUppercase:
    case scntLowercase:
    case scntRomanUpper:
    case scntRomanLower: return 26;
    case scntNumWithPoint:
    case scntNumWithParenthesis: return 20;
    case scntNumWithCircle: return 50;
    default: return 0;
  }
}

}  // namespace

WString GetNumberingString(TSCNumberType ANumbering, int32_t ANumber) {
  // Uppercase 27 comes out as "27". Kinds without a table have length 0, so all their numbers end
  // here.
  if (ANumber < 1 || ANumber > TableLength(ANumbering)) return IntToStr(ANumber);
  switch (ANumbering) {
    case scntUppercase: return WString(1, static_cast<char16_t>(u'A' + ANumber - 1));
    case scntLowercase: return WString(1, static_cast<char16_t>(u'a' + ANumber - 1));
    case scntRomanUpper: return Roman(ANumber, true);
    case scntRomanLower: return Roman(ANumber, false);
    case scntNumWithPoint: return WString(1, static_cast<char16_t>(0x2488 + ANumber - 1));
    case scntNumWithCircle: return WString(1, Circled(ANumber));
    case scntNumWithParenthesis: return WString(1, static_cast<char16_t>(0x2474 + ANumber - 1));
    default: return IntToStr(ANumber);
  }
}

WString GetNumberingString(TSCGroupNumbering ANumbering, int32_t ANumber) {
  static constexpr TSCNumberType kNumberTypes[] = {scntNormal,     scntLowercase,  scntUppercase,
                                                   scntRomanLower, scntRomanUpper, scntNormal};
  // The group kind is the array index, so kNumberTypes must follow the enum's order.
  return GetNumberingString(kNumberTypes[ANumbering < 6 ? ANumbering : scgnNone], ANumber);
}

}  // namespace zv
