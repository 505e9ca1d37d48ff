#include "addin_client/peer_json.h"

#include "client_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zv::addin::test {
namespace {

using ::testing::HasSubstr;

TEST(PeerJson, StrictReadingKeepsOrderAndKindsAndFindsANameTwiceInOneObject) {
  const std::string Kept = R"({"z":[1,-2,3.5,true,null,{"k":{"k":[]}}],"a":"caf\u00e9","k":{"k":1},"m":{"k":2}})";
  EXPECT_EQ(JsonText(ParseStrict(Kept, "it")), TJson::parse(Kept).dump());
  EXPECT_TRUE(ParseStrict("18446744073709551615", "it").is_number_unsigned());

  struct Case {
    std::string Text, Fault;
  };
  const Case Cases[] = {
      {R"({"a":1,"b":2,"a":3})", "it names the member \"a\" twice in one object"},
      {R"([{"x":{"y":1,"y":1}}])", "names the member \"y\" twice"},
      {"{} x", "it is not JSON: {} x"},
      {"", "it is not JSON"},
      {R"({"a":)", "it is not JSON"},
  };
  for (const Case& C : Cases)
    EXPECT_THAT(FailureOf([&] { ParseStrict(C.Text, "it"); }), HasSubstr(C.Fault)) << C.Text;
}

TEST(PeerJson, MatchesWhatIsExpectedAndNamesTheFirstDifference) {
  const TJson Actual = TJson::parse(R"({"items":[{"code":"a","text":"x"},{"code":"b"}],"n":1})");
  struct Case {
    std::string Expected, Where;
  };
  const Case Cases[] = {
      {R"({})", ""},
      {R"({"items":[{"code":"a"},{}],"n":1})", ""},
      {R"({"items":[{"code":"a"}]})", "items is [{\"code\":\"a\",\"text\":\"x\"},{\"code\":\"b\"}], not an array of 1"},
      {R"({"items":[{},{"text":"y"}]})", "items[1].text is missing"},
      {R"({"n":2})", "n is 1, not 2"},
      {R"({"n":{}})", "n is 1, not an object"},
  };
  for (const Case& C : Cases) {
    std::string Where;
    EXPECT_EQ(Matches(Actual, TJson::parse(C.Expected), Where), C.Where.empty()) << C.Expected;
    EXPECT_EQ(Where, C.Where) << C.Expected;
  }
}

}  // namespace
}  // namespace zv::addin::test
