#include "addin_client/addin_script.h"

#include "client_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

namespace zv::addin::test {
namespace {

using ::testing::HasSubstr;

const std::string kNew = " ADDIN ZV.Ref.{33333333-3333-4333-8333-333333333333}";

// Inserts a copy of the first citation, then a citation of the host's, checks
// the ribbon and the document.
TJson InsertScript(uint16_t Port) {
  TJson Script = TJson::object();
  Script["port"] = Port;
  Script["docid"] = "7";
  Script["document"] = ThesisJson();
  Script["steps"] = TJson::array({
      {{"cursor", {{"position", 5}, {"story", "ofsMainText"}}}},
      {{"insert", {{"code", kRef1}, {"result", "{#Smith,2001}"}}}},
      {{"click", "ZV.InsertCitation"}, {"expect", {{"types", {"CurrentField", "Complete"}}, {"msg", ""}}}},
      {{"query", "label"}, {"id", "ZV.InsertCitation"}, {"expect", "Insert Citation"}},
      {{"expect",
        {{"items", TJson::array({{{"code", ""}}, {{"code", kRef1}}, {{"code", kRef2}, {"story", "ofsFootNote"}},
                                 {{"code", kPage}}, {{"code", ""}}, {{"code", kRef1}, {"index", 4}},
                                 {{"code", kNew}, {"text", "{#Wu,2020}"}}, {{"code", kBib}}})},
         {"cursor", {{"position", 7}}}}}},
  });
  return Script;
}

std::vector<TAnswer> InsertAnswers() {
  TJson Action = TJson::object();
  Action["Field"] = {{kNew, {{"code", kNew}, {"text", "ZV.Ref"}, {"postion", "ofpSelection"}}}};
  Action["Write"] = {{kNew, {{"code", kNew}, {"text", "{#Wu,2020}"}, {"isrtf", false}, {"footnode", false}}}};
  return {Reply("CurrentField"), Reply("Complete", Action), Reply("String", nullptr, "", "", "Insert Citation")};
}

TEST_F(ClientTest, RunsAScriptAndNamesTheStepThatFoundOtherThanItExpected) {
  Host = std::make_unique<TCannedHost>(InsertAnswers());
  TAddinScript Script = ParseScript(InsertScript(Host->Port()));
  TAddinClient Client(Script.Settings, std::move(Script.Document));
  RunScript(Script.Steps, Client);
  EXPECT_EQ(Host->Requests()[1]["docid"], "7");
  EXPECT_EQ(Host->Requests()[1]["data"]["fields"]["ofsMainText"]["4"]["code"], kRef1);

  Host = std::make_unique<TCannedHost>(InsertAnswers());
  TJson Wrong = InsertScript(Host->Port());
  Wrong["steps"][4]["expect"]["items"][6]["text"] = "{#Wu,2021}";
  Script = ParseScript(Wrong);
  TAddinClient Again(Script.Settings, std::move(Script.Document));
  EXPECT_EQ(FailureOf([&] { RunScript(Script.Steps, Again); }),
            "step 5: the document is not as expected: items[6].text is \"{#Wu,2020}\", not \"{#Wu,2021}\"");
}

TEST(AddinScript, RefusesScriptsItCannotRun) {
  struct Case {
    std::string Script, Fault;
  };
  const Case Cases[] = {
      {R"([])", "the script must be an object"},
      {R"({"host": "x"})", "the script has a member \"host\" it cannot have"},
      {R"({"port": 70000})", "the port 70000 is out of range"},
      {R"({"port": -1})", "\"port\" of the script must be a whole number from 0, not -1"},
      {R"({"steps": {}})", "\"steps\" of the script must be an array"},
      {R"({"steps": [{"click": 1}]})", "\"click\" of step 1 must be a text"},
      {R"({"steps": [{"click": "ZV.Help", "confirm": ["yes"]}]})", "an answer of step 1 must be true or false"},
      {R"({"steps": [{"click": "ZV.Help", "wait": 1}]})", "step 1 has a member \"wait\""},
      {R"({"steps": [{"query": "label"}, {"type": "x"}]})", "step 2 is none of"},
      {R"({"steps": [{"insert": {"story": "ofsFootNote"}}]})", "the item of step 1 has a member \"story\""},
      {R"({"steps": [{"expect": []}]})", "\"expect\" of step 1 must be an object"},
      {R"({"document": {"items": [{"story": "ofsHeader"}]}})", "a document item names no story: \"ofsHeader\""},
      {R"({"document": {"items": [{"footnotes": [1]}]}})", "a footnote must be a text, not 1"},
      {R"({"document": {"cursor": {"field": 1}}})", "the document has 0 fields, no field 1"},
      {R"({"document": {"cursor": {"line": 1}}})", "a cursor has a member \"line\""},
  };
  for (const Case& C : Cases)
    EXPECT_THAT(FailureOf([&] { ParseScript(TJson::parse(C.Script)); }), HasSubstr(C.Fault)) << C.Script;
}

TEST_F(ClientTest, TheProgramPrintsTheDocumentAndTellsFailuresFromBadScripts) {
  const auto Run = [&](const TJson& Script, const std::string& Options) {
    const std::string File = Home.WriteFile("script.json", JsonText(Script));
    const std::string Out = Home.Path() + "/out.txt";
    const int Status = std::system((std::string(ZV_ADDIN_CLIENT_EXE) + " " + File + " " + Options + " >" + Out +
                                    " 2>" + Home.Path() + "/err.txt")
                                       .c_str());
    return std::make_pair(WEXITSTATUS(Status), Home.ReadFile("out.txt") + Home.ReadFile("err.txt"));
  };
  Host = std::make_unique<TCannedHost>(InsertAnswers());
  TJson Script = InsertScript(0);
  const auto [Done, Printed] = Run(Script, "--port " + std::to_string(Host->Port()) + " --verbose");
  EXPECT_EQ(Done, 0) << Printed;
  EXPECT_THAT(Printed, HasSubstr(R"(> {"command":"clicked","id":"ZV.InsertCitation","docid":"7","step":"Command"})"));
  EXPECT_THAT(Printed, HasSubstr(R"({"name":"Thesis","items":[)"));

  Host = std::make_unique<TCannedHost>(std::vector<TAnswer>{Reply("Wait"), Raw("{}")});
  const auto [Failed, Why] = Run(Script, "--port " + std::to_string(Host->Port()));
  EXPECT_EQ(Failed, 1);
  EXPECT_THAT(Why, HasSubstr("zv-addin-client: step 3: ZV.InsertCitation at the step \"Wait\": the reply has the members []"));

  Script["steps"][0] = {{"cursor", {{"position", 5}}}, {"story", 1}};
  const auto [Broken, Said] = Run(Script, "");
  EXPECT_EQ(Broken, 2);
  EXPECT_THAT(Said, HasSubstr("zv-addin-client: step 1 has a member \"story\" it cannot have"));
  EXPECT_EQ(Run(Script, "--port").first, 2);
}

}  // namespace
}  // namespace zv::addin::test
