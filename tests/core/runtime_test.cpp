/*
 * Exercises the string, number, Unicode, date, GUID and string-list primitives, many of them
 * through tables of inputs and expected results run by one loop. Failing conversions show up
 * either as a false or default result or as EConvertError, and both forms are checked. The
 * string-list tests also cover sorting, name=value lines, grouped change reports and the virtual
 * methods through which changes pass.
 */
#include "core/runtime/date_core.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/guid.h"
#include "core/runtime/string_list.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(Runtime, CopyAndPosClampInsteadOfThrowing) {
  // Positions count from 1, and an index of 0 or less reads as 1 without shortening the count:
  // index 0 with count 2 gives "ab". A negative count gives an empty text.
  struct Case {
    WString S;
    int Index, Count;
    WString Expected;
  } Cases[] = {
      {u"", 1, 5, u""},        {u"ZV", 4, 10, u""},      {u"ZV.Ref", 4, 100, u"Ref"},
      {u"abc", 0, 2, u"ab"},   {u"abc", -5, 1, u"a"},    {u"abc", 2, -1, u""},
      {u"abc", 3, 1, u"c"},
  };
  for (const auto& C : Cases) EXPECT_EQ(Copy(C.S, C.Index, C.Count), C.Expected);
  EXPECT_EQ(Pos(u".", u"ZV.Update.x"), 3);
  // The start offset limits where the search begins, but the result still counts from the
  // beginning of the text: the second dot is at 10.
  EXPECT_EQ(Pos(u".", u"ZV.Update.x", 4), 10);
  EXPECT_EQ(Pos(u"", u"abc"), 0);
  EXPECT_EQ(Pos(u"x", u""), 0);
  EXPECT_EQ(Pos(u"c", u"abc", 9), 0);
}

TEST(Runtime, TrimDropsEverythingUpToBlank) {
  EXPECT_EQ(Trim(u"\t\r\n a b \x01"), u"a b");
  EXPECT_EQ(TrimLeft(u"  x "), u"x ");
  EXPECT_EQ(TrimRight(u"  x \n"), u"  x");
  EXPECT_EQ(Trim(u"   "), u"");
}

TEST(Runtime, IntegerTexts) {
  // Leading blanks are accepted, trailing ones are not. Hexadecimal may fill all 32 bits, so
  // $FFFFFFFF is -1, while decimal 2147483648 is out of range. Value is compared only where Ok is
  // true.
  struct Case {
    WString S;
    bool Ok;
    int32_t Value;
  } Cases[] = {
      {u"42", true, 42},          {u"  -7", true, -7},         {u"+3", true, 3},
      {u"$FF", true, 255},        {u"0x1f", true, 31},         {u"$FFFFFFFF", true, -1},
      {u"2147483647", true, 2147483647}, {u"-2147483648", true, INT32_MIN},
      {u"2147483648", false, 0},  {u"", false, 0},             {u"12 ", false, 0},
      {u"1e3", false, 0},         {u"-", false, 0},            {u"99999999999999999999", false, 0},
  };
  for (const auto& C : Cases) {
    int32_t V = 0;
    EXPECT_EQ(TryStrToInt(C.S, V), C.Ok) << WToUtf8(C.S);
    if (C.Ok) {
      EXPECT_EQ(V, C.Value) << WToUtf8(C.S);
    }
  }
  EXPECT_EQ(StrToIntDef(u"x", 9), 9);
  EXPECT_THROW(StrToInt(u"x"), EConvertError);
  EXPECT_EQ(IntToStr(INT64_MIN), u"-9223372036854775808");
  EXPECT_EQ(IntToHex(0xAB, 4), u"00AB");
}

TEST(Runtime, CaseFolds) {
  EXPECT_EQ(AsciiUpperCase(u"abcé"), u"ABCé");
  EXPECT_EQ(WideUpperCase(u"abcé"), u"ABCÉ");
  // U+10400 takes two UTF-16 units and must be folded as one character.
  EXPECT_EQ(WideLowerCase(u"ÄÖ\U00010400"), u"äö\U00010428");
  // Both the medial and the final small sigma match the capital one.
  EXPECT_TRUE(WideSameText(u"ΣΑΣ", u"σας"));
  EXPECT_TRUE(AsciiSameText(u"Insert", u"INSERT"));
  EXPECT_FALSE(AsciiSameText(u"é", u"É"));
  EXPECT_LT(WideCompareText(u"apple", u"Banana"), 0);
  EXPECT_GT(CompareStr(u"b", u"a"), 0);
}

TEST(Runtime, SystemUtf8EncodesEachUnitAlone) {
  const WString Emoji = u"\U0001F600";
  // The emoji is the unit pair D83D DE00. Each half becomes three bytes, ED A0 BD and ED B8 80,
  // giving six bytes where standard UTF-8 has four.
  EXPECT_EQ(UTF8EncodeEx(Emoji), "\xED\xA0\xBD\xED\xB8\x80");
  EXPECT_EQ(UTF8DecodeEx("\xED\xA0\xBD\xED\xB8\x80"), Emoji);
  EXPECT_EQ(UTF8DecodeEx("\xF0\x9F\x98\x80"), Emoji);  // standard form reads too
  EXPECT_EQ(WToUtf8(Emoji), "\xF0\x9F\x98\x80");
  EXPECT_EQ(UTF8DecodeEx("a\x80"), WString(u"a\x80"));  // lone continuation byte
  EXPECT_EQ(UTF8DecodeEx("a\xE4\xB8"), u"a\uFFFD");    // cut off: never read past the end
  // The standard encoder cannot write half a pair, so it writes U+FFFD, whose bytes are EF BF BD.
  EXPECT_EQ(WToUtf8(WString(1, char16_t(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf8ToW("a\xFFz"), u"a\uFFFDz");
  // A refused text must leave the output as it was, which the starting value "keep" reveals.
  WString Out = u"keep";
  EXPECT_FALSE(TryStrictUtf8ToW("\xED\xA0\xBD", Out));  // encoded surrogate
  EXPECT_FALSE(TryStrictUtf8ToW("\xC0\xAF", Out));      // overlong
  EXPECT_EQ(Out, u"keep");
  EXPECT_TRUE(TryStrictUtf8ToW("\xC3\xA9", Out));
  EXPECT_EQ(Out, u"é");
}

TEST(Runtime, FormatIsTypeChecked) {
  EXPECT_EQ(Format(u"%s: %s", {u"[ZV.WPS]", u"x"}), u"[ZV.WPS]: x");
  EXPECT_EQ(Format(u"%.4d-%.2d-%.2d", {2026, 1, 5}), u"2026-01-05");
  // An explicit index also moves the running position: after %0:s the plain %s takes argument 1,
  // so b appears again.
  EXPECT_EQ(Format(u"%1:s %0:s %s", {u"a", u"b"}), u"b a b");
  EXPECT_EQ(Format(u"%x|%5d|%-3s|%%", {255, 42, u"a"}), u"FF|   42|a  |%");
  // The sum is stored slightly below 2.005, so rounding to two digits goes down.
  EXPECT_EQ(Format(u"%.2f", {1.005 + 1}), u"2.00");
  EXPECT_EQ(Format(u"%d", {-5}), u"-5");
  // With one text argument these fail in turn for a wrong type, a missing second argument, an
  // unknown conversion letter and a percent sign that ends the format.
  for (const WString Bad : {u"%d", u"%s %s", u"%q", u"abc %"})
    EXPECT_THROW(Format(Bad, {u"only text"}), EConvertError) << WToUtf8(Bad);
}

TEST(Runtime, AssertionNamesThisProjectsSource) {
  try {
    KV_ASSERT(1 == 2);
    FAIL();
  } catch (const EAssertionFailed& E) {
    // Searching backwards from position 0 matches at the start only, so the message must begin
    // with the project-relative path while the number after "line" may change.
    EXPECT_EQ(WToUtf8(E.Message()).rfind("Assertion failure (tests/core/runtime_test.cpp, line ", 0), 0u)
        << E.what();
  }
}

TEST(Runtime, StringListSortedFindDuplicatesAndValues) {
  TWideStringList L;
  L.SetSorted(true);
  EXPECT_EQ(L.Add(u"b"), 0);
  // Add returns where the line landed: "A" sorts before "b" and takes index 0.
  EXPECT_EQ(L.Add(u"A"), 0);
  EXPECT_EQ(L.Add(u"a"), 0);  // dupIgnore: the existing line's index
  EXPECT_EQ(L.Count(), 2);
  L.Duplicates = dupError;
  // Duplicates are judged without regard to case, so "B" collides with "b".
  EXPECT_THROW(L.Add(u"B"), EKV);
  EXPECT_EQ(L.IndexOf(u"B"), 1);
  // A sorted list decides positions itself and refuses an insert at a chosen index.
  EXPECT_THROW(L.Insert(0, u"x"), EKV);
  EXPECT_THROW(L.Strings(2), EKV);

  TWideStringList V;
  V.SetText(u"k1=v1\r\nk2=v=2\rnoeq\n=x");
  ASSERT_EQ(V.Count(), 4);
  // Names match in any letter case, and the value is what follows the first equals sign, so it may
  // contain another.
  EXPECT_EQ(V.Values(u"K2"), u"v=2");
  EXPECT_EQ(V.Names(2), u"");
  EXPECT_EQ(V.Names(3), u"");
  // An empty value removes the whole line, while a name not yet present is appended.
  V.SetValue(u"k1", u"");
  V.SetValue(u"k3", u"z");
  EXPECT_EQ(V.Text(), u"k2=v=2\nnoeq\n=x\nk3=z\n");

  int Changes = 0;
  V.OnChange = [&](TWideStringList&) { ++Changes; };
  V.BeginUpdate();
  V.Add(u"1");
  V.Add(u"2");
  V.EndUpdate();
  EXPECT_EQ(Changes, 1);
}

TEST(Runtime, StringListCommaText) {
  // Blanks separate items as commas do unless quoted, and a doubled quote inside quotes is one
  // quote. A comma at either end yields an empty item, yet an empty text yields none.
  struct Case {
    WString Text;
    WString Lines;  // the items, each ended by a line feed
  } Cases[] = {
      {u"a,b,c", u"a\nb\nc\n"},
      {u" a , b ", u"a\nb\n"},
      {u"a b", u"a\nb\n"},
      {u"\"a b\",\"say \"\"hi\"\"\"", u"a b\nsay \"hi\"\n"},
      {u"a,", u"a\n\n"},
      {u",a", u"\na\n"},
      {u"", u""},
  };
  for (const Case& C : Cases) {
    TWideStringList L;
    L.SetCommaText(C.Text);
    EXPECT_EQ(L.Text(), C.Lines) << WToUtf8(C.Text);
  }
  TWideStringList L;
  L.SetText(u"plain\nwith blank\n\nq\"uote\n");
  // Items that are empty or hold a blank or a quote are written in quotes; without them the text
  // would not read back to the same lines.
  EXPECT_EQ(L.CommaText(), u"plain,\"with blank\",\"\",\"q\"\"uote\"");
  TWideStringList Back;
  Back.SetCommaText(L.CommaText());
  EXPECT_EQ(Back.Text(), L.Text());
}

// A subclass must see every change through the two hooks and the virtual Delete.
TEST(Runtime, StringListChangesReachTheVirtualHooks) {
  // Logs a letter, the index and the text before passing each call on, so the log shows the order
  // in which changes arrive.
  struct TLogged : TWideStringList {
    WString Log;
    void InsertItem(int Index, const WString& S, void* Object) override {
      Log += u"I" + IntToStr(Index) + S + u";";
      TWideStringList::InsertItem(Index, S, Object);
    }
    void Put(int Index, const WString& S) override {
      Log += u"P" + IntToStr(Index) + S + u";";
      TWideStringList::Put(Index, S);
    }
    void Delete(int Index) override {
      Log += u"D" + IntToStr(Index) + u";";
      TWideStringList::Delete(Index);
    }
  } L;
  L.SetText(u"a=1\nb=2");
  L.SetValue(u"B", u"3");
  L.SetValue(u"c", u"4");
  L.SetValue(u"a", u"");
  L.PutString(0, u"x");
  L.Insert(0, u"y");
  // SetValue(u"B") finds b=2 at index 1 and rewrites the line with the caller's spelling of the
  // name, hence P1B=3. The empty value for a becomes D0, which moves B=3 to index 0, where
  // PutString replaces it.
  EXPECT_EQ(L.Log, u"I0a=1;I1b=2;P1B=3;I2c=4;D0;P0x;I0y;");
  EXPECT_EQ(L.Text(), u"y\nx\nc=4\n");
}

TEST(Runtime, GuidTextsAndRandomVersion4) {
  const WString Text = u"{0123ABCD-4567-89AB-CDEF-0123456789AB}";
  TGUID G;
  ASSERT_TRUE(TryStringToGUID(u"{0123abcd-4567-89ab-cdef-0123456789ab}", G));
  EXPECT_EQ(GUIDToString(G), Text);
  // The first field, 0123ABCD, is stored lowest byte first.
  EXPECT_EQ(G.Bytes()[0], 0xCD);
  for (const WString Bad : {u"", u"0123ABCD-4567-89AB-CDEF-0123456789AB", u"{0123ABCD-4567-89AB-CDEF-0123456789AG}",
                            u"{0123ABCD+4567-89AB-CDEF-0123456789AB}"})
    EXPECT_FALSE(TryStringToGUID(Bad, G));
  const TGUID A = CreateGUID(), B = CreateGUID();
  EXPECT_NE(A, B);
  // The version is the top four bits of D3; the variant is the top two bits of D4[0], which must
  // be binary 10.
  EXPECT_EQ(A.D3 >> 12, 4);
  EXPECT_EQ(A.D4[0] & 0xC0, 0x80);
}

TEST(Runtime, DateCoreRoundTrips) {
  // Serials count days from 1899-12-30 as 0, so 1900-01-01 is 2 and earlier dates are negative.
  struct Case {
    int Y, M, D;
    double Serial;
  } Cases[] = {{1899, 12, 30, 0}, {1900, 1, 1, 2}, {2000, 2, 29, 36585}, {1899, 12, 29, -1}, {1, 1, 1, -693593}};
  for (const auto& C : Cases) {
    EXPECT_EQ(EncodeDate(C.Y, C.M, C.D), C.Serial);
    int Y, M, D;
    DecodeDate(C.Serial, Y, M, D);
    EXPECT_EQ(std::tie(Y, M, D), std::tie(C.Y, C.M, C.D));
  }
  int H, Mi, S, Ms;
  DecodeTime(-1.25, H, Mi, S, Ms);  // 1899-12-29 06:00: the fraction counts forward
  EXPECT_EQ(std::tie(H, Mi, S, Ms), std::make_tuple(6, 0, 0, 0));
  // The last millisecond of a day must not round up into the next one.
  DecodeTime(EncodeDateTime(2026, 12, 31, 23, 59, 59, 999), H, Mi, S, Ms);
  EXPECT_EQ(std::tie(H, Mi, S, Ms), std::make_tuple(23, 59, 59, 999));
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  // Days count from Sunday as 1.
  EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 31)), 5);  // a Thursday
}

}  // namespace
}  // namespace zv
