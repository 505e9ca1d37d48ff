/*
 * Checks the producers that turn runs of text, paragraph layouts and bookmarks into RTF or plain
 * text, and the colour list and code page they rely on. WriteText adds a run to the body and
 * enters its font and colour in tables; GetResult puts the header and those tables in front. Table
 * entries follow the order of first use and runs refer to them by index, so most RTF tests compare
 * the whole result. The ANSI code page is shared state outside the producers, so it is set before
 * any header is compared.
 */
#include "format/output/producers.h"

#include "core/files/fast_string_stream.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "format/output/code_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zv {
namespace {

// Leaves its group open; the last brace of each expected result closes it.
const std::string kHeader = "{\\rtf1\\ansi\\ansicpg1252\\pard\\plain";

// Both plain flags are cleared, as a font marked plain does not use its own name and size. Size is
// in half points and is written as it is after \fs.
TKVStyleFont NamedFont(const WString& Name, int32_t Size, TColor Color = 0) {
  TKVStyleFont F;
  F.PlainName = false;
  F.Name = Name;
  F.SetPlainSize(false);
  F.Size = Size;
  F.Color = Color;
  return F;
}

std::string FontEntry(int Index, const std::string& Name) {
  return "{\\f" + std::to_string(Index) + "\\fnil\\fcharset\\fprq2 " + Name + ";}";
}

std::string Result(const TKVCustomProducer& P) { return WToUtf8(P.GetResult()); }

class RtfProducerTest : public ::testing::Test {
 protected:
  void SetUp() override { SetAnsiCodePage(1252); }
  TKVRtfProducer P;
};

TEST_F(RtfProducerTest, EmptyProducerGivesHeaderAndPlaceholder) {
  EXPECT_EQ(Result(P), kHeader + "(none Content)}");
  // The code page is read when the result is made, so a change shows even for a producer that
  // already exists.
  SetAnsiCodePage(936);
  EXPECT_EQ(Result(P), "{\\rtf1\\ansi\\ansicpg936\\pard\\plain(none Content)}");
}

TEST_F(RtfProducerTest, RunControlsFollowTheFont) {
  TKVStyleFont Bold = NamedFont(u"Arial", 24);
  Bold.Bold = true;
  P.WriteText(u"abc", &Bold);
  P.WriteText(u"abc", nullptr);
  // Shares table entry 0 with "Arial", as names are matched without regard to case. The colour's
  // low byte is red: 99, 66 and 33 hex give red 153, green 102, blue 51.
  TKVStyleFont All = NamedFont(u"ARIAL", 21, 0x00336699);
  All.Italic = All.Underlined = All.SmallCaps = All.Subscript = All.Superscript = true;
  P.WriteText(u"<i>d</i>", &All);
  TKVStyleFont Other = NamedFont(u"Courier New", 20);
  P.WriteText(u"e", &Other);
  // Without colour the run has no \cf. Black keeps its entry from the earlier runs.
  P.UseColor = false;
  P.WriteText(u"f", &Other);
  // An empty name adds no table entry and no \f, but the size is still written.
  TKVStyleFont Unnamed = NamedFont(u"", 20);
  P.WriteText(u"g", &Unnamed);
  EXPECT_EQ(Result(P), kHeader + "{\\fonttbl" + FontEntry(0, "Arial") + FontEntry(1, "Courier New") + "}" +
                           "{\\colortbl;\\red0\\green0\\blue0;\\red153\\green102\\blue51;}" +
                           "{\\f0\\fs24\\b\\cf1 abc}{abc}{\\f0\\fs21\\i\\ul\\scaps\\sub\\super\\cf2 {\\i d}}" +
                           "{\\f1\\fs20\\cf1 e}{\\f1\\fs20 f}{\\fs20 g}}");
}

TEST_F(RtfProducerTest, PlainFontTakesTheDefaultsOnlyWhenAsked) {
  TKVStyleFont Plain;
  // Before UseDefaultFont is set, a plain font writes neither name nor size, only its colour.
  P.WriteText(u"x", &Plain);
  P.UseDefaultFont = true;
  P.SetDefaultFontName(u"Plain Name");
  // A default size of 0 falls back to 20 half points, as the run "y" shows.
  P.SetDefaultFontSizeRTF(0);
  P.WriteText(u"y", &Plain);
  P.SetDefaultFontSizeRTF(28);
  P.SetDefaultFontName(u"Georgia");
  // Takes the defaults as they are now; the run "y" keeps the font and size it was written with.
  P.WriteText(u"z", &Plain);
  // a named font keeps its own name and size
  TKVStyleFont Named = NamedFont(u"Arial", 18);
  P.WriteText(u"w", &Named);
  EXPECT_EQ(P.DefaultFontSizeRTF(), 28);
  EXPECT_EQ(Result(P), kHeader + "{\\fonttbl" + FontEntry(0, "Times New Roman") + FontEntry(1, "Georgia") +
                           FontEntry(2, "Arial") + "}{\\colortbl;\\red0\\green0\\blue0;}" +
                           "{\\cf1 x}{\\f0\\fs20\\cf1 y}{\\f1\\fs28\\cf1 z}{\\f2\\fs18\\cf1 w}}");
}

TEST_F(RtfProducerTest, PlainFontRunsAreSplitByScript) {
  TKVStyleFont Plain;
  P.UseColor = false;
  P.UseDefaultFont = true;
  P.SetDefaultFontName(u"Plain Name");
  P.WriteText(u"Wang \u738B", &Plain);  // no local font yet: one run
  P.SetDefaultFontNameLocal(u"Plain Name");
  EXPECT_EQ(P.DefaultFontNameLocal(), u"\u5B8B\u4F53");
  // Now split by script. The blank between the Chinese character and the emoji returns to the
  // default font. The emoji is written as its two UTF-16 halves, 55357 and 56832, in the local
  // font, and U+02AF counts as default-font text.
  P.WriteText(u"Wang \u738B \U0001F600\u02AF", &Plain);
  EXPECT_EQ(Result(P), kHeader + "{\\fonttbl" + FontEntry(0, "Times New Roman") +
                           FontEntry(1, "\\u23435 ?\\u20307 ?") + "}" + "{\\f0\\fs20 Wang {\\u29579 ?}}" +
                           "{\\f0\\fs20 Wang }{\\f1\\fs20 {\\u29579 ?}}{\\f0\\fs20  }" +
                           "{\\f1\\fs20 {\\u55357 ?}{\\u56832 ?}}{\\f0\\fs20 {\\u687 ?}}}");
}

TEST_F(RtfProducerTest, FontNamesCannotBreakTheTable) {
  // A semicolon ends a font table entry and a bare brace closes a group, so the first becomes a
  // blank and braces and backslashes are escaped. "<" and "[" are written as character codes, and
  // the carriage return becomes a blank.
  const TKVStyleFont Hostile = NamedFont(u"A;B}{\\par <b>[i]\u00E9\r", 20);
  P.UseColor = false;
  P.WriteText(u"x", &Hostile);
  EXPECT_EQ(Result(P), kHeader + "{\\fonttbl" + FontEntry(0, "A B\\}\\{\\\\par \\u60 ?b>\\u91 ?i]\\u233 ? ") +
                           "}{\\f0\\fs20 x}}");
}

TEST_F(RtfProducerTest, ClearKeepsBothTablesAndForgetsTheBookmark) {
  TKVRtfProducerEx Ex;
  const TKVStyleFont Red = NamedFont(u"Arial", 20, 0x0000FF);
  Ex.WriteText(u"a", &Red);
  Ex.BookmarkBegin("_kvbA");
  // Empties the body but keeps the font and colour tables: Courier and blue below become entries 1
  // and 2, after Arial and red. The open bookmark is dropped, so the next BookmarkBegin does not
  // raise.
  Ex.Clear();
  EXPECT_EQ(Ex.GetPosition(), 0);
  Ex.BookmarkBegin("_kvbB");
  const TKVStyleFont Blue = NamedFont(u"Courier", 20, 0xFF0000);
  Ex.WriteText(u"b", &Blue);
  Ex.BookmarkEnd();
  EXPECT_EQ(Result(Ex), kHeader + "{\\fonttbl" + FontEntry(0, "Arial") + FontEntry(1, "Courier") + "}" +
                            "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}" +
                            "{\\bkmkstart _kvbB}{\\f1\\fs20\\cf2 b}{\\bkmkend _kvbB}}");
}

TEST_F(RtfProducerTest, BookmarksNeedTheExtendedProducer) {
  // In the plain RTF producer both calls write nothing, so the result is still the placeholder.
  P.BookmarkBegin("_kvbA");
  P.BookmarkEnd();
  EXPECT_EQ(Result(P), kHeader + "(none Content)}");

  TKVRtfProducerEx Ex;
  // An end without a beginning is ignored and writes nothing.
  Ex.BookmarkEnd();
  EXPECT_EQ(Ex.GetPosition(), 0);
  Ex.BookmarkBegin("_kvbA");
  try {
    // Only one bookmark can be open. The refused call leaves the first one open, so BookmarkEnd
    // can still close it afterwards.
    Ex.BookmarkBegin("_kvbB");
    FAIL() << "a second bookmark opened";
  } catch (const EAssertionFailed& E) {
    EXPECT_EQ(E.Message(), u"bookmark is not completed");
  }
  Ex.BookmarkEnd();
  Ex.BookmarkEnd();
  try {
    // An empty name raises as well, with the general assertion text; neither refused call leaves
    // anything in the result.
    Ex.BookmarkBegin("");
    FAIL() << "an empty bookmark opened";
  } catch (const EAssertionFailed& E) {
    EXPECT_EQ(E.Message().rfind(u"Assertion failure", 0), 0u);
  }
  EXPECT_EQ(Result(Ex), kHeader + "{\\bkmkstart _kvbA}{\\bkmkend _kvbA}}");
}

TEST_F(RtfProducerTest, ParagraphControls) {
  struct Case {
    const char* Name;
    void (*Setup)(TKVStyleLayoutParagraph&);
    std::string Rtf;
  } Cases[] = {
      {"hanging, exact 12 pt, justified",
       [](TKVStyleLayoutParagraph& L) {
         // Points are written as twips, twenty to the point: 24 gives 480, negative for the first
         // line and positive for the left edge.
         L.HangingIndent = 24;
         // With no value set the exact spacing is 12 points; the minus in \sl-240 marks it as
         // exact.
         L.LineSpaceing = scllsExact;
       },
       "\\fi-480\\li480\\sl-240\\qj"},
      {"measured start length wins",
       [](TKVStyleLayoutParagraph& L) {
         L.HangingIndent = 24;
         // Replaces the hanging indent: 30 * 20 = 600. The left indent is added to it for the
         // edge, (30 + 5) * 20 = 700.
         L.LayoutStartLength = 30;
         L.LeftIndent = 5;
       },
       "\\fi-600\\li700\\qj"},
      {"indents, left",
       [](TKVStyleLayoutParagraph& L) {
         L.LeftIndent = 10;
         L.RightIndent = 5;
         L.FirstLineIndent = 3;
         L.Alignment = sclalLeft;
       },
       "\\li200\\ri100\\fi60\\ql"},
      {"hanging and first line",
       [](TKVStyleLayoutParagraph& L) {
         L.HangingIndent = 24;
         L.FirstLineIndent = 3;
         L.Alignment = sclalCenter;
       },
       "\\fi-480\\li480\\fi60\\qc"},
      {"one and a half", [](TKVStyleLayoutParagraph& L) { L.LineSpaceing = scllsOneAndHalf; },
       "\\sl360\\slmult1\\qj"},
      {"double", [](TKVStyleLayoutParagraph& L) { L.LineSpaceing = scllsDouble; }, "\\sl480\\slmult1\\qj"},
      {"multiple 3000", [](TKVStyleLayoutParagraph& L) { L.LineSpaceing = scllsMultiple; },
       "\\sl720\\slmult1\\qj"},
      {"multiple 1150",
       [](TKVStyleLayoutParagraph& L) {
         L.LineSpaceing = scllsMultiple;
         // In thousandths of a line: 240 * 1.15 = 276, and \slmult1 marks the value as a multiple.
         L.LineSpacingSetValue = 1150;
       },
       "\\sl276\\slmult1\\qj"},
      {"at least 12500",
       [](TKVStyleLayoutParagraph& L) {
         L.LineSpaceing = scllsAtleast;
         // In thousandths of a point: 12.5 points are 250 twips, positive because this is a
         // minimum and not an exact height.
         L.LineSpacingSetValuePounds = 12500;
         L.Alignment = sclalRight;
       },
       "\\sl250\\qr"},
      {"exact 12345",
       [](TKVStyleLayoutParagraph& L) {
         L.LineSpaceing = scllsExact;
         // 12.345 points are 246.9 twips, cut to 246 and not rounded.
         L.LineSpacingSetValuePounds = 12345;
         L.Alignment = sclalDistributed;
       },
       "\\sl-246\\qd"},
      {"spacing",
       [](TKVStyleLayoutParagraph& L) {
         L.SpaceBefore = 6;
         L.SpaceAfter = 12;
       },
       "\\sb120\\sa240\\qj"},
      {"negative values write nothing",
       [](TKVStyleLayoutParagraph& L) {
         // Indents and spacing are written only when positive.
         L.HangingIndent = -5;
         L.LeftIndent = -5;
         L.SpaceAfter = -1;
       },
       "\\qj"},
      {"huge values from a style file",
       [](TKVStyleLayoutParagraph& L) {
         // The product has to be worked out in more than 32 bits: INT_MAX * 20 = 42949672940, and
         // the left edge sums both indents before the multiplication.
         L.HangingIndent = INT_MAX;
         L.LeftIndent = INT_MAX;
       },
       "\\fi-42949672940\\li85899345880\\qj"},
  };
  for (const Case& C : Cases) {
    TKVRtfProducer R;
    TKVStyleLayoutParagraph Layout;
    C.Setup(Layout);
    // The left edge is a sum of indents, and working it out must not change the layout passed in.
    const int32_t Left = Layout.LeftIndent;
    R.WriteParagraph(Layout);
    EXPECT_EQ(Result(R), kHeader + "\\par\\pard\\plain " + C.Rtf + "}") << C.Name;
    EXPECT_EQ(Layout.LeftIndent, Left) << C.Name;
  }
}

TEST_F(RtfProducerTest, InsertTextMovesTheRunToAnEarlierPosition) {
  P.WriteText(u"a", nullptr);
  const int32_t Mark = P.GetPosition();
  P.WriteText(u"c", nullptr);
  // The mark is 3, just behind "{a}". The run is moved there complete with its braces, and the
  // position still ends behind all three runs, at 9.
  P.InsertText(Mark, u"b", nullptr);
  EXPECT_EQ(P.GetPosition(), 9);
  EXPECT_EQ(Result(P), kHeader + "{a}{b}{c}}");
  // Two bytes from 8 would end at 10, past the 9 bytes written.
  EXPECT_THROW(P.MoveText(8, 0, 2), EStreamError);
}

TEST(TextProducerTest, WritesTextVerbatimAndCountsBytes) {
  TKVTextProducer T;
  const TKVStyleFont Font = NamedFont(u"Arial", 30);
  T.WriteText(u"a<b>\u738B</b>", &Font);
  T.WriteParagraph(TKVStyleLayoutParagraph());
  // Nine characters of text plus a line break of two, at two bytes each. Tags are not interpreted
  // and the font is ignored.
  EXPECT_EQ(T.GetPosition(), 2 * 11);
  T.InsertText(2, u"Z", nullptr);
  T.BookmarkBegin("_kvbA");
  EXPECT_EQ(T.GetResult(), u"aZ<b>\u738B</b>\r\n");
  // A length of 0 changes nothing. The next call takes the last two bytes, the line feed at 22, to
  // the front.
  T.MoveText(0, 2, 0);
  T.MoveText(22, 0, 2);
  EXPECT_EQ(T.GetResult(), u"\naZ<b>\u738B</b>\r");
  T.Clear();
  EXPECT_EQ(T.GetPosition(), 0);
  EXPECT_EQ(T.GetResult(), u"");
}

// Each step's answer, then the list, and every colour found at its first position.
TEST(ColorListTest, EditsKeepTheLookUpInStep) {
  constexpr TColor Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000;
  TColorList L;
  // Red goes in twice: duplicates are kept, and a look-up has to give the first position.
  for (const TColor C : {Red, Green, Red, Blue}) L.Add(C);
  struct Step {
    const char* Name;
    std::function<int(TColorList&)> Edit;
    // The position added or removed, or -1 when the colour is absent. Put has no answer, so those
    // steps return 0 themselves.
    int Answer;
    std::vector<TColor> After;
  } Steps[] = {
      {"put over the first red", [](TColorList& C) { C.Put(0, Blue); return 0; }, 0, {Blue, Green, Red, Blue}},
      {"remove green", [](TColorList& C) { return C.Remove(Green); }, 1, {Blue, Red, Blue}},
      {"remove green again", [](TColorList& C) { return C.Remove(Green); }, -1, {Blue, Red, Blue}},
      {"remove the first blue", [](TColorList& C) { return C.Remove(Blue); }, 0, {Red, Blue}},
      {"put the same colour", [](TColorList& C) { C.Put(1, Red); return 0; }, 0, {Red, Red}},
      {"add after a removal", [](TColorList& C) { return C.Add(Green); }, 2, {Red, Red, Green}},
  };
  // The steps build on one another in the same list. The first replaces the red at 0, so the
  // look-up for red must move on to position 2.
  for (const Step& S : Steps) {
    EXPECT_EQ(S.Edit(L), S.Answer) << S.Name;
    ASSERT_EQ(L.Count(), static_cast<int>(S.After.size())) << S.Name;
    for (int I = 0; I < L.Count(); ++I) {
      EXPECT_EQ(L.Get(I), S.After[I]) << S.Name << " at " << I;
      // The expected position is worked out from the expected list, so duplicates are tested
      // without further table columns.
      const auto First = std::find(S.After.begin(), S.After.end(), S.After[I]) - S.After.begin();
      EXPECT_EQ(L.IndexOf(S.After[I]), First) << S.Name << " at " << I;
    }
  }
  EXPECT_EQ(L.IndexOf(Blue), -1);
}

TEST(ColorListTest, PositionsOutsideTheListRaise) {
  TColorList L;
  L.Add(0x123456);
  // Position 1 equals the count, so Put does not append there.
  const std::function<void()> Calls[] = {[&] { L.Put(1, 0); }, [&] { L.Put(-1, 0); }, [&] { L.Get(1); }};
  for (const auto& Call : Calls) {
    try {
      Call();
      ADD_FAILURE() << "no error";
    } catch (const EKV& E) {
      EXPECT_EQ(WToUtf8(E.Message()).rfind("List index out of bounds (", 0), 0u) << WToUtf8(E.Message());
    }
  }
  // The refused calls must leave the list as it was.
  ASSERT_EQ(L.Count(), 1);
  EXPECT_EQ(L.Get(0), 0x123456);
}

TEST(ProducerClassTest, MakesEachKind) {
  SetAnsiCodePage(1252);
  struct Case {
    // A function that makes a producer, so one series of calls can run against each kind through
    // the base class. Only the extended RTF producer writes the bookmark.
    TKVProducerClass Kind;
    std::string Result;
  } Cases[] = {
      {NewProducer<TKVTextProducer>, "x"},
      {NewProducer<TKVRtfProducer>, kHeader + "{x}}"},
      {NewProducer<TKVRtfProducerEx>, kHeader + "{\\bkmkstart _kvbA}{x}{\\bkmkend _kvbA}}"},
  };
  for (const Case& C : Cases) {
    const std::unique_ptr<TKVCustomProducer> P = C.Kind();
    P->BookmarkBegin("_kvbA");
    P->WriteText(u"x", nullptr);
    P->BookmarkEnd();
    EXPECT_EQ(Result(*P), C.Result);
  }
}

// Sets an environment variable for a test and puts the old value back.
class TScopedEnv {
 public:
  explicit TScopedEnv(const char* Name) : FName(Name) {
    // Copies the text, because the pointer from getenv may not survive the later setenv. An unset
    // variable leaves FOld empty, so it is unset again at the end and not set to "".
    if (const char* V = std::getenv(Name)) FOld = V;
  }
  ~TScopedEnv() { Set(FOld ? FOld->c_str() : nullptr); }
  // Null unsets.
  void Set(const char* Value) const {
    if (Value)
      setenv(FName, Value, 1);
    else
      unsetenv(FName);
  }

 private:
  // Holds only the pointer, so the name must outlive the object; string literals do.
  const char* FName;
  std::optional<std::string> FOld;
};

TEST(CodePageTest, ComesFromTheFirstLocaleVariableSet) {
  struct Case {
    // Looked at in this order. An empty value counts as not set, so "" passes the choice on to
    // zh_TW, while "C" is a value and wins over the zh_CN behind it.
    const char *All, *CType, *Lang;
    int32_t CodePage;
  } Cases[] = {
      {"zh_CN.UTF-8", nullptr, nullptr, 936}, {"", "zh_TW", "en_US", 936},     {nullptr, nullptr, "zh", 936},
      {"C", "zh_CN", "zh_CN", 1252},          {nullptr, nullptr, "de_DE", 1252}, {nullptr, nullptr, nullptr, 1252},
  };
  const TScopedEnv All("LC_ALL"), CType("LC_CTYPE"), Lang("LANG");
  for (const Case& C : Cases) {
    // All three are set or unset for each case, so nothing is left from the case before or from
    // the caller's environment.
    All.Set(C.All);
    CType.Set(C.CType);
    Lang.Set(C.Lang);
    EXPECT_EQ(CodePageFromLocale(), C.CodePage) << (C.All ? C.All : "-") << " " << (C.CType ? C.CType : "-");
  }
}

}  // namespace
}  // namespace zv
