/*
 * Covers splitting a multi-value field into list lines, reading an integer out of free text, GUID
 * texts, and length-limited comparison of wide strings. The splitters append to the caller's list
 * and return how many pieces they added. Most comparison checks look at the sign alone, and two
 * pin the exact difference.
 */
#include "core/text/field_parts.h"
#include "core/text/guid_text.h"
#include "core/text/wide_str_compare.h"

#include "core/runtime/exceptions.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(FieldParts, ExtractMultiPartsTrimsAndSkipsEmptyPieces) {
  // Semicolons, the full-width U+FF1B and line breaks separate pieces; a comma does not, so
  // "Smith, J" stays whole.
  struct Case {
    WString Str;
    std::vector<WString> Parts;
  } Cases[] = {
      {u"Smith, J;\uFF1B Li, W\uFF1B Wang\n  ", {u"Smith, J", u"Li, W", u"Wang"}},
      {u";;", {}},
      {u"", {}},
      {u"  a \r\n\r\n b;", {u"a", u"b"}},
      {u"\t x \x01;y", {u"x", u"y"}},
  };
  int Stub = 0;
  for (const auto& C : Cases) {
    TWideStringList List;
    // This line must survive, which shifts the expected pieces up by one index.
    List.Add(u"kept");
    EXPECT_EQ(ExtractMultiParts(C.Str, &List, &Stub), static_cast<int>(C.Parts.size()));
    ASSERT_EQ(List.Count(), static_cast<int>(C.Parts.size()) + 1);
    for (size_t I = 0; I < C.Parts.size(); ++I) {
      EXPECT_EQ(List.Strings(I + 1), C.Parts[I]);
      EXPECT_EQ(List.Objects(I + 1), &Stub);
    }
  }
  // Without a list the count is 0, although the text has two pieces.
  EXPECT_EQ(ExtractMultiParts(u"a;b", nullptr, nullptr), 0);
}

TEST(FieldParts, ExtractNamesStraightensCurlyQuotes) {
  TWideStringList List;
  EXPECT_EQ(ExtractNames(u"Smith; \u201cWorld Health Organization\u201d", &List, nullptr), 2);
  EXPECT_EQ(List.Strings(1), u"\"World Health Organization\"");
  EXPECT_TRUE(IsQuotedString(List.Strings(1)));
  // A single quote mark cannot serve as both the opening and the closing one.
  EXPECT_FALSE(IsQuotedString(u"\""));
  EXPECT_FALSE(IsQuotedString(u"\"a"));
}

TEST(FieldParts, ExtractIntTakesTheFirstRunAndWraps) {
  // A minus counts only directly before the first digits, so "7-9" gives 7. Overflow wraps at 32
  // bits: 4294967297 is 2^32 + 1 and gives 1.
  struct Case {
    WString Str;
    int32_t Expected;
  } Cases[] = {
      {u"x-12", -12},     {u"7-9", 7},          {u"none", 0},         {u"", 0},
      {u"p. 0042", 42},   {u"-", 0},            {u"4294967297", 1},   {u"-2147483648", INT32_MIN},
      {u"2147483648", INT32_MIN},
  };
  for (const auto& C : Cases) EXPECT_EQ(KVExtractInt(C.Str), C.Expected) << std::string(C.Str.begin(), C.Str.end());
}

TEST(FieldParts, GuidTexts) {
  const TGUID G = WideStringToGUID(u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
  EXPECT_EQ(GUIDToWideString(G), u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
  // Braces are optional and letter case is ignored.
  EXPECT_TRUE(IsSameGUID(G, WideStringToGUID(u"0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9")));
  EXPECT_FALSE(IsSameGUID(G, TGUID()));
  for (const WString Bad : {u"", u"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F", u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FZ}"})
    EXPECT_THROW(WideStringToGUID(Bad), EConvertError);
}

TEST(WideStrCompare, BoundedComparisons) {
  // A limit of 2 stops before c and D differ. In the last row "[" lies between "A" and "a", so
  // folding to upper case reverses the sign.
  struct Case {
    WString A, B;
    int MaxLen;
    int Sign, SignIgnoringCase;
  } Cases[] = {
      {u"abc", u"ABD", 2, 1, 0},  {u"abc", u"ABD", 3, 1, -1}, {u"ab", u"ab", 10, 0, 0},
      {u"ab", u"abc", 10, -1, -1}, {u"abc", u"abd", 0, 0, 0},  {u"[", u"a", 1, -1, 1},
  };
  auto Sign = [](int V) { return (V > 0) - (V < 0); };
  for (const auto& C : Cases) {
    EXPECT_EQ(Sign(WStrLComp(C.A, C.B, C.MaxLen)), C.Sign);
    EXPECT_EQ(Sign(WStrLIComp(C.A, C.B, C.MaxLen)), C.SignIgnoringCase);
  }
  // Units compare as unsigned values; U+FFFF must not act as -1.
  EXPECT_EQ(WStrLComp(u"\uFFFF", u"a", 1), 0xFFFF - 'a');
  EXPECT_EQ(WStrLIComp(u"abc", u"ABD", 3), 'C' - 'D');
}

}  // namespace
}  // namespace zv
