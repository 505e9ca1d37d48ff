#include "addin_client/addin_client.h"

#include "client_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zv::addin::test {
namespace {

using ::testing::HasSubstr;

const std::string kNew = " ADDIN ZV.Ref.{33333333-3333-4333-8333-333333333333}";
const std::string kTail = R"("command":"clicked","id":"ZV.Update","docid":"1","info":"")";
const std::string kHead = R"({"success":true,"type":"Complete","msg":"","msgtype":"",)";

TJson Write(const std::string& Code, bool IsRtf = false) {
  return {{"Write", {{Code, {{"code", Code}, {"text", "x"}, {"isrtf", IsRtf}, {"footnode", false}}}}}};
}

TJson Field(const std::string& Key, const std::string& Code, const std::string& Postion) {
  return {{"Field", {{Key, {{"code", Code}, {"text", "ZV.Ref"}, {"postion", Postion}}}}}};
}

TJson Locate(const std::string& Id, const std::string& Type) {
  return {{"Locate", {{"id", Id}, {"type", Type}, {"nofoundmsg", ""}}}};
}

TJson Paste(TJson Item) { return {{"Paste", std::move(Item)}}; }

// The paste item's reply, with a paste file that holds another text.
TAnswer StalePasteFile() {
  const TAnswer Fresh = Reply("Complete", Paste(PasteItem(kRef1, "{\\rtf1 new}")));
  return [Fresh](const TJson& Request) {
    std::string Text = Fresh(Request);
    std::ofstream(PasteFile(), std::ios::trunc) << "{\\rtf1 old}\n";
    return Text;
  };
}

TEST_F(ClientTest, RefusesRepliesOffTheProtocolAndActionsItCannotCarryOut) {
  TJson Elsewhere = PasteItem(kRef1, "x");
  Elsewhere["file"] = "/tmp/elsewhere/temp.rtf";
  TJson NoFile = PasteItem(kRef1, "x");
  NoFile.erase("file");
  struct Case {
    std::string Name;
    std::vector<TAnswer> Answers;
    std::string Fault;
    std::vector<bool> Confirms = {};
  };
  const Case Cases[] = {
      {"key order", {Raw(R"({"type":"Complete","success":true,"msg":"","msgtype":"",)" + kTail + "}")},
       "has the members [type, success, msg"},
      {"Action not first", {Raw(kHead + kTail + R"(,"Action":{}})")}, "not [Action, success, type, msg"},
      {"missing member", {Raw(kHead + R"("command":"clicked","id":"ZV.Update","info":""})")}, "has the members"},
      {"extra member", {Raw(kHead + kTail + R"(,"more":1})")}, "has the members"},
      {"duplicate member", {Raw(R"({"success":true,"type":"Complete","type":"Wait","msg":"","msgtype":"",)" + kTail + "}")},
       "names the member \"type\" twice in one object"},
      {"duplicate action member", {Raw(R"({"Action":{"Variable":{"a":"1","a":"2"}},)" + kHead.substr(1) + kTail + "}")},
       "names the member \"a\" twice in one object"},
      {"info a number", {Raw(kHead + R"("command":"clicked","id":"ZV.Update","docid":"1","info":-1})")},
       "\"info\" of the reply must be a text, not -1"},
      {"docid not echoed", {Raw(kHead + R"("command":"clicked","id":"ZV.Update","docid":"2","info":""})")},
       "the reply's \"docid\" is \"2\", the request's \"1\""},
      {"unknown type", {Reply("Done")}, "the reply type \"Done\" is none of"},
      {"unknown message type", {Reply("Complete", nullptr, "Oh", "Fatal")}, "the message type \"Fatal\""},
      {"error body", {Raw(R"({"success": false, "error": "Invalid class typecast"})")},
       "the host failed: \"Invalid class typecast\""},
      {"refused", {Raw(R"({"success":false,"info":"Unable to parse the request data"})")}, "the host refused"},
      {"not JSON", {Raw("<html>busy</html>")}, "the reply is not JSON: <html>busy</html>"},
      {"no answer at all", {}, "the host answered HTTP 500"},
      {"unknown action", {Reply("Complete", {{"Move", 1}})}, "\"Move\", which is no document action"},
      {"field under another name", {Reply("Complete", Field(kNew, kRef1, "ofpEnd"))}, "under another name"},
      {"field position", {Reply("Complete", Field(kNew, kNew, "ofpStart"))}, "\"postion\" is \"ofpStart\""},
      {"written RTF", {Reply("Complete", Write(kRef1, true))}, "is RTF: RTF is pasted"},
      {"variable not a text", {Reply("Complete", {{"Variable", {{kVar1, 1}}}})}, "is 1, not a text"},
      {"locate type", {Reply("Complete", Locate(kRef1, "field"))}, "the type of \"Locate\" is \"field\""},
      {"paste without file", {Reply("Complete", Paste(NoFile))}, "\"Paste\" has the members [code, text, isrtf, footnode]"},
      {"paste file elsewhere", {Reply("Complete", Paste(Elsewhere))}, "the paste file is \"/tmp/elsewhere/temp.rtf\""},
      {"stale paste file", {StalePasteFile()}, "the paste file does not hold the text of the paste item"},
      {"write to a missing field", {Reply("Complete", Write(kNew))}, "which the document does not hold"},
      {"delete a missing field", {Reply("Complete", {{"Delete", {kNew}}})}, "Delete names the field"},
      {"locate a missing field", {Reply("Complete", Locate(kNew, "filed"))}, "Locate goes to the field"},
      {"footnote without number", {Reply("Complete", Paste(PasteItem(kRef1, "x", true)))}, "has no footnote number"},
      {"footnote skipped", {Reply("Complete", Paste(PasteItem(kRef1 + "#1", "x", true)))},
       "comes before footnote 0"},
      {"paste outside output", {Reply("DocInfo", Paste(PasteItem(kRef1, "x")))},
       "a paste item comes with the reply type \"DocInfo\""},
      {"output without paste", {Reply("DocInfo"), Reply("Output"), Reply("Output")},
       "ZV.Update at the step \"Output\": an \"Output\" step is answered \"Output\" without a paste item"},
      {"step asked again", {Reply("DocInfo"), Reply("DocInfo")}, "asks for the step \"DocInfo\" again"},
      {"removal in another command", {Reply("Complete", Paste(PasteItem(kRef1, "x", false, true)))},
       "field codes are removed by a command other than RemoveFields"},
      {"confirmation without answer", {Reply("DocInfo", nullptr, "Sure?", "Confirm")},
       "the host asks to confirm \"Sure?\" and no answer is left"},
      {"answer left over", {Reply("Complete")}, "ended with 1 confirmation answers unused", {true}},
  };
  for (const Case& C : Cases) {
    TAddinClient& Client = Start(C.Answers);
    EXPECT_THAT(FailureOf([&] { Client.Click("ZV.Update", C.Confirms); }), HasSubstr(C.Fault)) << C.Name;
  }
}

TEST_F(ClientTest, RefusesRibbonRepliesThatActOrNameAStep) {
  TAddinClient& Client = Start({Reply("String", Write(kRef1)), Reply("Complete")});
  EXPECT_EQ(FailureOf([&] { Client.Query("label", "ZV.Help"); }),
            "the query \"label\" of \"ZV.Help\": the reply carries document actions");
  EXPECT_EQ(FailureOf([&] { Client.Query("label", "ZV.Help"); }),
            "the query \"label\" of \"ZV.Help\": the reply type is \"Complete\", not \"String\"");
}

TEST_F(ClientTest, NamesAHostThatIsNotThere) {
  Start({});
  const uint16_t Port = Host->Port();
  Host.reset();
  TClientSettings Settings;
  Settings.Port = Port;
  TAddinClient Client(Settings);
  EXPECT_THAT(FailureOf([&] { Client.Query("label", "ZV.Help"); }),
              HasSubstr("cannot connect to the host at 127.0.0.1:" + std::to_string(Port)));
}

}  // namespace
}  // namespace zv::addin::test
