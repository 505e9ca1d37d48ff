/*
 * Checks the typed reader and writer over JSON objects, the ordered object type beneath it, and
 * the conversion to and from text. Reads of absent or unsuitable members mostly give an empty
 * value, and numbers that do not fit an integer throw. Writes go through the helper into the
 * object it was built on, so the tests compare that object's text afterwards. Parse failures show
 * up as a discarded value, not as an exception.
 */
#include "core/protocol/json_helper.h"

#include "core/runtime/exceptions.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TJSONObject Parsed(const char* Text) { return ParseJSON(Text); }

TEST(JsonHelperTest, TypedReadsAcceptOnlyTheirKinds) {
  const TJSONObject Jo = Parsed(R"({"n":1,"s":"1","f":1.5,"z":null,"b":true,"a":[1],"o":{"x":2},"A":7})");
  const TJSONObjectHelper H(Jo);
  // Conversion runs one way: the number 1 reads as the text "1", but the text "1" reads as the
  // integer 0.
  EXPECT_EQ(H.Get_ValueS(u"n"), u"1");
  EXPECT_EQ(H.Get_ValueI(u"n"), 1);
  EXPECT_FALSE(H.Get_ValueB(u"n"));
  EXPECT_EQ(H.Get_ValueI(u"s"), 0);
  EXPECT_EQ(H.Get_ValueS(u"s"), u"1");
  // A fraction throws instead of being cut to 1, so callers of the integer reads must expect
  // EConvertError.
  EXPECT_THROW(H.Get_ValueI(u"f"), EConvertError);
  EXPECT_THROW(H.Get_ValueI64(u"f"), EConvertError);
  EXPECT_DOUBLE_EQ(H.Get_ValueD(u"f"), 1.5);
  EXPECT_EQ(H.Get_ValueS(u"z"), u"");
  // A null member exists although it reads as empty text, so existence has to be asked for
  // separately.
  EXPECT_TRUE(H.Get_ValueExists(u"z"));
  EXPECT_TRUE(H.Get_ValueB(u"b"));
  EXPECT_EQ(H.Get_ValueS(u"b"), u"");
  ASSERT_NE(H.Get_ValueA(u"a"), nullptr);
  EXPECT_EQ(H.Get_ValueA(u"o"), nullptr);
  ASSERT_NE(H.Get_ValueO(u"o"), nullptr);
  EXPECT_EQ(TJSONObjectHelper(H.Get_ValueO(u"o")).Get_ValueI(u"x"), 2);
  EXPECT_EQ(H.Get_ValueI(u"a"), 0);  // names match case-sensitively: "A" is another member
  EXPECT_EQ(H.Get_ValueI(u""), 0);
  EXPECT_EQ(H.Get_ValueS(u"missing"), u"");
}

TEST(JsonHelperTest, ReadsOverNothingYieldEmptyValues) {
  const TJSONObjectHelper H(static_cast<const TJSONObject*>(nullptr));
  EXPECT_EQ(H.Get_ValueS(u"a"), u"");
  EXPECT_EQ(H.Get_ValueI64(u"a"), 0);
  EXPECT_EQ(H.Get_ValueO(u"a"), nullptr);
  const TJSONObject Array = Parsed("[1]");
  // The name "0" is not taken as a position: an array reads like an object without members.
  EXPECT_EQ(TJSONObjectHelper(Array).Get_ValueS(u"0"), u"");
}

TEST(JsonHelperTest, IntegerRanges) {
  const TJSONObject Jo = Parsed(R"({"big":3000000000,"neg":-5})");
  const TJSONObjectHelper H(Jo);
  // 3000000000 is above the 32-bit maximum of 2147483647, and the narrow read throws rather than
  // wraps.
  EXPECT_THROW(H.Get_ValueI(u"big"), EConvertError);
  EXPECT_EQ(H.Get_ValueI64(u"big"), 3000000000);
  EXPECT_EQ(H.Get_ValueI(u"neg"), -5);
}

TEST(JsonHelperTest, WritingMovesThePairToTheEnd) {
  TJSONObject Jo = Parsed(R"({"k":2,"m":3})");
  TJSONObjectHelper H(Jo);
  H.Set_ValueS(u"k", u"x");
  EXPECT_EQ(JSONToText(Jo), R"({"m":3,"k":"x"})");

  // Dots, spaces and brackets in a name are plain characters, not a path into nested objects.
  const WString Code = u" ADDIN ZV.Ref.{A}[1]";
  H.Set_ValueO(Code, Parsed(R"({"v":1})"));
  H.Set_ValueB(u"b", true);
  H.Set_ValueO(Code, Parsed(R"({"v":2})"));
  // The second write of the field code removed the old pair and appended the new one, which is why
  // it now stands behind "b".
  EXPECT_EQ(JSONToText(Jo), R"({"m":3,"k":"x","b":true," ADDIN ZV.Ref.{A}[1]":{"v":2}})");

  H.Set_ValueI(u"", 1);  // an empty name adds nothing
  H.Set_ValueI64(u"i", int64_t{1} << 40);
  H.Set_ValueD(u"d", 0.25);
  H.Set_ValueA(u"a", Parsed("[]"));
  EXPECT_EQ(H.Get_ValueI64(u"i"), int64_t{1} << 40);
  EXPECT_DOUBLE_EQ(H.Get_ValueD(u"d"), 0.25);
  // The seven are m, k, b, the field code, i, d and a.
  EXPECT_EQ(Jo.size(), 7u);
}

TEST(JsonHelperTest, DeletePair) {
  TJSONObject Jo = Parsed(R"({"a":1,"b":2})");
  TJSONObjectHelper H(Jo);
  EXPECT_FALSE(H.Get_ValueDelete(u"c"));
  EXPECT_TRUE(H.DeletePair(u"a"));
  EXPECT_FALSE(H.PairExists(u"a"));
  EXPECT_EQ(JSONToText(Jo), R"({"b":2})");
}

// The member index must follow every way a JSON value adds, removes or copies
// members, or a look-up finds a member that is gone or misses one that is there.
TEST(JsonHelperTest, MembersStayOnePerNameInOrderThroughEveryEdit) {
  TJSONObject Jo = Parsed(R"({"a":1,"b":2,"a":3,"c":{"d":4}})");
  EXPECT_EQ(JSONToText(Jo), R"({"a":3,"b":2,"c":{"d":4}})");  // a repeated name keeps its first place

  TJSONObject Copy = Jo;
  Jo.erase(Jo.find("a"));
  // With "a" gone the range from the start up to "c" holds just "b", so this covers range erasure
  // as well as the single erase above.
  Jo.erase(Jo.begin(), Jo.find("c"));
  EXPECT_EQ(JSONToText(Jo), R"({"c":{"d":4}})");
  EXPECT_FALSE(Jo.contains("b"));
  Jo["b"] = 5;
  Jo.update(Parsed(R"({"a":6,"b":7})"));
  // update replaces "b" where it stands and appends the new "a", unlike the helper's writes, which
  // move the pair to the end.
  EXPECT_EQ(JSONToText(Jo), R"({"c":{"d":4},"b":7,"a":6})");

  EXPECT_EQ(Copy.at("a"), 3);  // the copy has members and an index of its own
  Copy.erase("b");
  // The source lies inside the target, so it must be copied before the old members are released.
  Copy = Copy.at("c");
  EXPECT_EQ(JSONToText(Copy), R"({"d":4})");
  EXPECT_EQ(Copy.count("d"), 1u);

  const TJSONObject Reordered = Parsed(R"({"b":7,"c":{"d":4},"a":6})");
  EXPECT_NE(Jo, Reordered);  // members compare in order
  TJSONObject Sum = TJSONObject::object();
  Sum.insert(Reordered.begin(), Reordered.end());
  Sum.insert(Jo.begin(), Jo.end());  // present names are kept as they are
  EXPECT_EQ(Sum, Reordered);
  EXPECT_EQ(TJSONObjectHelper(Sum).Get_ValueI(u"a"), 6);
  Sum.clear();
  EXPECT_FALSE(Sum.contains("a"));
}

TEST(JsonHelperTest, TextForms) {
  EXPECT_TRUE(ParseJSON("{not json").is_discarded());
  TJSONObject Jo = TJSONObject::object();
  Jo["s"] = std::string("a\xff");  // invalid UTF-8 is replaced, never thrown out of a reply
  EXPECT_EQ(JSONToText(Jo), "{\"s\":\"a\xef\xbf\xbd\"}");
  TJSONObjectHelper(Jo).Set_ValueS(u"t", u"\U0001F600");
  EXPECT_EQ(TJSONObjectHelper(Jo).Get_ValueS(u"t"), u"\U0001F600");
}

TEST(JsonHelperTest, DeepNestingIsRefused) {
  const std::string Deep = "{\"current\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
  // The nesting limit lies somewhere between the 500 levels accepted below and the 200001 refused
  // here.
  EXPECT_TRUE(ParseJSON(Deep).is_discarded());
  const std::string Fine = std::string(500, '[') + std::string(500, ']');
  EXPECT_FALSE(ParseJSON(Fine).is_discarded());
  // Brackets inside a string are not nesting, and the escaped quote must not be taken for the end
  // of that string.
  EXPECT_FALSE(ParseJSON(R"({"s":"[[[[\"[[["})").is_discarded());
}

TEST(JsonHelperTest, ForeignTextReadsWithReplacementCharacters) {
  // A lone surrogate escape or an invalid byte becomes U+FFFD, while a proper pair joins into one
  // character. In the fourth row the backslash itself is escaped, so "ud800" is ordinary text. The
  // last literal is split because "b" is a hex digit and would otherwise extend the \xff escape.
  struct Case {
    std::string Body;
    WString Value;
  } Cases[] = {
      {R"({"s":"a\ud800b"})", u"a\uFFFDb"},
      {R"({"s":"\udc00"})", u"\uFFFD"},
      {R"({"s":"\ud83d\ude00"})", u"\U0001F600"},
      {R"({"s":"\\ud800"})", u"\\ud800"},
      {"{\"s\":\"a\xff" "b\"}", u"a\uFFFDb"},
  };
  for (const Case& C : Cases) {
    const TJSONObject Jo = ParseJSON(C.Body);
    ASSERT_FALSE(Jo.is_discarded()) << C.Body;
    EXPECT_EQ(TJSONObjectHelper(Jo).Get_ValueS(u"s"), C.Value) << C.Body;
  }
}

}  // namespace
}  // namespace zv
