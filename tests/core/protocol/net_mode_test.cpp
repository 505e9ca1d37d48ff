/*
 * Drives the object that takes a request body, keeps its parsed parts, and collects a JSON reply.
 * A test feeds a body through SetRequestContent, queues reply members and document actions, then
 * reads the text with GetRequest; false only looks, true hands the reply out and resets it. RTF
 * pastes wait in a separate queue that outlives single replies, and SetWritePasteRtf moves one
 * item at a time into the reply and into temp.rtf. The mode object is shared by the process, so
 * the fixture resets it around each test.
 */
#include "core/protocol/net_mode.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

class NetModeTest : public test::HomeTest {
 protected:
  // Resetting before the test as well keeps it independent of whatever ran earlier in the process.
  void SetUp() override { ResetNetMode(); }
  void TearDown() override { ResetNetMode(); }
  static void Take(TNetMode& M, const char* Json) { M.SetRequestContent(Utf8ToW(Json)); }
  static WString S(const TJSONObjectPtr& Jo, const char16_t* Name) {
    // A null pointer is fine here, since the helper reads empty text from it.
    return TJSONObjectHelper(static_cast<const TJSONObject*>(Jo.get())).Get_ValueS(Name);
  }
};

TEST_F(NetModeTest, RequestPartsAndWhatLaterRequestsKeep) {
  TNetMode M;
  Take(M, R"({"command":"clicked","data":{"document":{"name":"a"},"variables":{"v":"1"},"fields":{"f":"1"},)"
          R"("current":{"code":"C1"},"currentinfo":"U1"}})");
  EXPECT_EQ(M.GetCurrentFieldCode(), u"C1");
  EXPECT_EQ(M.GetCurrentBibUID(), u"U1");
  EXPECT_EQ(S(M.FDocumentJo, u"name"), u"a");
  const TJSONObjectPtr OldFields = M.FFieldsJo;

  // "data" without "document": the document goes, variables and fields stay from before.
  Take(M, R"({"data":{"current":{"code":"C2"}}})");
  EXPECT_EQ(M.FDocumentJo, nullptr);
  EXPECT_EQ(S(M.FVariablesJo, u"v"), u"1");
  EXPECT_EQ(M.GetCurrentFieldCode(), u"C2");
  // The UID is not carried over like the variables: "data" without "currentinfo" empties it.
  EXPECT_EQ(M.GetCurrentBibUID(), u"");

  // No "data": the current field and the views are kept; a view of an old request stays valid.
  Take(M, R"({"command":"label"})");
  EXPECT_EQ(M.GetCurrentFieldCode(), u"C2");
  EXPECT_EQ(S(OldFields, u"f"), u"1");
  EXPECT_EQ(TJSONObjectHelper(M.FRequestJo.get()).Get_ValueS(u"command"), u"label");

  // A "current" that is not an object counts as absent.
  Take(M, R"({"data":{"current":"x"}})");
  EXPECT_EQ(M.GetCurrentFieldCode(), u"C2");
}

TEST_F(NetModeTest, BodiesThatAreNotARequest) {
  TNetMode M;
  M.SetRequest(u"kept", u"1");
  M.SetRequestContent(u"");
  // An empty body changes nothing, so the reply members queued before it survive.
  EXPECT_EQ(M.GetRequest(false), R"({"kept":"1"})");

  Take(M, R"({"command":"clicked"})");
  EXPECT_NE(M.FRequestJo, nullptr);
  M.SetRequest(u"gone", u"1");
  // An array is valid JSON but no request. By the time this throws, the body text is stored and
  // the reply emptied, but the earlier request is still in place.
  EXPECT_THROW(Take(M, "[1,2]"), EInvalidCast);
  EXPECT_EQ(M.RequestContent(), u"[1,2]");
  EXPECT_EQ(M.GetRequest(false), "{}");
  EXPECT_NE(M.FRequestJo, nullptr);

  Take(M, "{broken");
  // Text that cannot be parsed does not throw, but it drops the previous request.
  EXPECT_EQ(M.FRequestJo, nullptr);
  EXPECT_EQ(M.GetCurrentBibUID(), u"");
}

// The step goes with the request it came in: kept while the request is, gone with it.
TEST_F(NetModeTest, StepIsParsedWithTheRequest) {
  TNetMode M;
  EXPECT_EQ(M.FStep, stpUnknown);
  Take(M, R"({"command":"clicked","step":"Wait"})");
  EXPECT_EQ(M.FStep, stpWait);
  M.SetRequestContent(u"");
  EXPECT_THROW(Take(M, R"(["step","Output"])"), EInvalidCast);
  // Neither the empty body nor the array replaced the request, so its step stands.
  EXPECT_EQ(M.FStep, stpWait);
  Take(M, R"({"step":"wait"})");
  // Step names are case-sensitive, so "wait" overwrites the earlier stpWait with stpUnknown.
  EXPECT_EQ(M.FStep, stpUnknown);
  Take(M, R"({"step":"DocInfo"})");
  Take(M, "{broken");
  EXPECT_EQ(M.FStep, stpUnknown);
}

TEST_F(NetModeTest, ReplyMembersAndReset) {
  TNetMode M;
  EXPECT_EQ(M.GetRequest(false), "{}");
  M.SetResponeWriteVariable(u"ZV.Data", u"first");
  // Within one reply the first value of a variable wins, whereas for plain members such as
  // "success" the last value wins and keeps the first one's place.
  M.SetResponeWriteVariable(u"ZV.Data", u"second");
  M.SetRequest(u"success", u"true");
  M.SetRequest(u"", u"x");
  // A null object adds no member, just as the empty name above adds none.
  M.SetRequest(u"info", static_cast<const TJSONObject*>(nullptr));
  const TJSONObject Info = ParseJSON(R"({"a":1})");
  M.SetRequest(u"info", &Info);
  M.SetRequest(u"success", u"again");
  EXPECT_EQ(M.GetRequest(false),
            R"({"Action":{"Variable":{"ZV.Data":"first"}},"success":"again","info":{"a":1}})");

  M.FMsg = u"m";
  M.FMsgType = u"Info";
  M.FResponeType = stpOutput;
  // Handing the reply out also clears the message and its type and puts the response type back to
  // stpString, so a caller must set these again for each reply.
  M.GetRequest(true);
  EXPECT_EQ(M.GetRequest(false), "{}");
  EXPECT_EQ(M.FResponeType, stpString);
  EXPECT_EQ(M.FMsg, u"");
  EXPECT_EQ(M.FMsgType, u"");
}

TEST_F(NetModeTest, DocumentActions) {
  TNetMode M;
  // With the third argument false the text goes straight into "Write" and not into the paste
  // queue. Saving "A" again replaces its entry and moves it behind "B".
  M.SavePasteField(u"A", u"one", false, false);
  M.SavePasteField(u"B", u"two", false, false);
  M.SavePasteField(u"A", u"three", false, false);
  M.SetResponeWriteField(u"F", u"x", u"ofpSelection");
  M.SetResponeWriteField(u"F", u"y", u"ofpEnd");
  M.SetResponeDeleteField(u"D1");
  // Deletions add up in a list, while a second Locate or OpenUrl replaces the first.
  M.SetResponeDeleteField(u"D2");
  M.SetResponeLocateBookmark(u"b1", u"bookmark", u"none");
  M.SetResponeLocateBookmark(u"b2", u"filed", u"");
  M.SetResponeOpenUrl(u"https://a");
  M.SetResponeOpenUrl(u"https://b");
  M.SetResponeCopyVariable(true);
  EXPECT_EQ(M.GetRequest(false),
            R"({"Action":{"Write":{"B":{"code":"B","text":"two","isrtf":false,"footnode":false},)"
            R"("A":{"code":"A","text":"three","isrtf":false,"footnode":false}},)"
            R"("Field":{"F":{"code":"F","text":"y","postion":"ofpEnd"}},"Delete":["D1","D2"],)"
            R"("Locate":{"id":"b2","type":"filed","nofoundmsg":""},"OpenUrl":"https://b","CopyVariable":true}})");
}

// A long document: sized so that a linear search per member, in the parse and
// in the reply, would run for minutes.
TEST_F(NetModeTest, RequestOfManyVariablesIsAnsweredWhole) {
  constexpr int kVariables = 30000;
  std::string Variables;
  // Name and value are the same number, giving pairs like "1234":1234, so any member can be
  // checked by its name.
  for (int I = 0; I < kVariables; ++I) Variables += (I > 0 ? ",\"" : "\"") + std::to_string(I) + "\":" + std::to_string(I);
  TNetMode M;
  Take(M, (R"({"data":{"document":{},"variables":{)" + Variables + "}}}").c_str());
  ASSERT_EQ(M.FVariablesJo->size(), size_t{kVariables});
  for (const auto& Variable : M.FVariablesJo->items())
    M.SetResponeWriteVariable(Utf8ToW(Variable.key()), Utf8ToW(Variable.value().dump()));
  M.SetResponeWriteVariable(u"0", u"again");  // the first value wins
  const TJSONObject Reply = ParseJSON(M.GetRequest(true));
  const TJSONObject& Written = Reply.at("Action").at("Variable");
  // The snapshot holds numbers and the queued values are strings. 1234 and "1234" do not count as
  // equal, so no variable is left out as unchanged.
  ASSERT_EQ(Written.size(), size_t{kVariables});
  EXPECT_EQ(Written.begin().key(), "0");
  // Members keep the order in which they were queued, so the last one is "29999".
  EXPECT_EQ((--Written.end()).key(), std::to_string(kVariables - 1));
  EXPECT_EQ(Written.at("0"), "0");
  EXPECT_EQ(Written.at("1234"), "1234");
}

// Only a variable the document does not hold with that value goes out; the
// first value queued within a reply still wins, and a request without a
// snapshot of its own compares with nothing.
TEST_F(NetModeTest, AReplyLeavesOutVariablesTheSnapshotHolds) {
  const char* Snapshot = R"({"data":{"document":{},"variables":{"same":"1","changed":"1","first":"1"}}})";
  const struct {
    const char* Name;
    const char* Request;
    const char* Reply;
  } Cases[] = {
      {"snapshot", Snapshot, R"({"Action":{"Variable":{"changed":"2","new":"3"}}})"},
      {"data without a document", R"({"data":{"current":{}}})",
       R"({"Action":{"Variable":{"same":"1","changed":"2","first":"1","new":"3"}}})"},
      {"no data", R"({"command":"label"})",
       R"({"Action":{"Variable":{"same":"1","changed":"2","first":"1","new":"3"}}})"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TNetMode M;
    Take(M, Snapshot);
    // This ends the first exchange, so the request that follows decides whether there is a
    // snapshot to compare with.
    M.GetRequest(true);
    Take(M, C.Request);
    M.SetResponeWriteVariable(u"same", u"1");
    M.SetResponeWriteVariable(u"changed", u"2");
    M.SetResponeWriteVariable(u"first", u"1");
    // The first value queued equals the snapshot and this one is ignored, so in the "snapshot"
    // case "first" is missing from the reply altogether.
    M.SetResponeWriteVariable(u"first", u"2");
    M.SetResponeWriteVariable(u"new", u"3");
    // The comparison with the snapshot takes place when the reply is handed out, so a mere look
    // still shows every queued variable.
    EXPECT_EQ(M.GetRequest(false), R"({"Action":{"Variable":{"same":"1","changed":"2","first":"1","new":"3"}}})");
    EXPECT_EQ(M.GetRequest(true), C.Reply);
  }
  // Nothing changed: no "Variable" at all.
  TNetMode M;
  Take(M, Snapshot);
  M.SetResponeWriteVariable(u"same", u"1");
  // "Action" itself remains, as an empty object.
  EXPECT_EQ(M.GetRequest(true), R"({"Action":{}})");
}

TEST_F(NetModeTest, PasteItemsAreHandedOutOnePerRequest) {
  // The paste file is written below this directory, so it has to exist first.
  Home.MakeDataRoot();
  TNetMode M;
  M.SetWritePasteRtf();
  // With nothing queued the step is reported as complete and no paste is added.
  EXPECT_EQ(M.FResponeType, stpComplete);
  EXPECT_EQ(M.GetRequest(true), "{}");

  M.SavePasteField(u"A", u"{\\rtf a}", true, false);
  M.SavePasteField(u"B#0", u"{\\rtf b}", true, true);
  M.SavePasteField(u"A", u"{\\rtf a2}\r\nend", true, false);
  // Saving "A" again dropped its old entry and queued the new one at the back, which leaves B#0
  // and then A.
  EXPECT_EQ(M.PasteQueue().Size(), 2u);
  // Resetting the reply leaves the paste queue alone; its items are used up by SetWritePasteRtf.
  M.GetRequest(true);

  const std::string Root = Home.Path() + "/ZorvikWpsAddin/";
  M.FResponeType = stpOutput;
  M.SetWritePasteRtf();
  // One item is still waiting, so the response stays at stpOutput; taking the last one turns it
  // into stpComplete.
  EXPECT_EQ(M.FResponeType, stpOutput);
  EXPECT_EQ(M.GetRequest(true), R"({"Action":{"Paste":{"code":"B#0","text":"{\\rtf b}","isrtf":true,)"
                                R"("footnode":true,"file":")" + Root + R"(temp.rtf"}}})");
  EXPECT_EQ(Home.ReadFile("ZorvikWpsAddin/temp.rtf"), "{\\rtf b}\n");

  // For this command the reply gains "removefield" on the paste and "RemoveFields" on the action.
  M.FCommandCode = nacRemoveFields;
  M.SetWritePasteRtf();
  EXPECT_EQ(M.FResponeType, stpComplete);
  EXPECT_EQ(M.GetRequest(true), R"({"Action":{"Paste":{"code":"A","text":"{\\rtf a2}\r\nend","isrtf":true,)"
                                R"("footnode":false,"file":")" + Root + R"(temp.rtf","removefield":true},)"
                                R"("RemoveFields":true}})");
  // The file gets bare line feeds and a closing one, while the text in the reply keeps its
  // carriage return.
  EXPECT_EQ(Home.ReadFile("ZorvikWpsAddin/temp.rtf"), "{\\rtf a2}\nend\n");
  EXPECT_TRUE(M.PasteQueue().Empty());
  EXPECT_EQ(M.GetCurrentFieldCode(), u"");
}

// The queue is handed out from its front: the last item of a long queue gets
// the same reply and paste file as the first, and an "Output" after it completes.
TEST_F(NetModeTest, LongQueueHandsOutEachItemInOrder) {
  Home.MakeDataRoot();
  TNetMode M;
  constexpr int kItems = 6000;
  for (int I = 1; I <= kItems; ++I)
    M.SavePasteField(u"C" + Utf8ToW(std::to_string(I)), Utf8ToW("{\\rtf item " + std::to_string(I) + "}\r\n"), true, false);
  const std::string File = Home.Path() + "/ZorvikWpsAddin/temp.rtf";
  for (int I = 1; I <= kItems; ++I) {
    // Set in every round, because handing out the previous reply put it back to stpString.
    M.FResponeType = stpOutput;
    M.SetWritePasteRtf();
    // Items in between are only drained; the full comparison is made for the first and the last.
    if (I != 1 && I != kItems) {
      M.GetRequest(true);
      continue;
    }
    const std::string N = std::to_string(I);
    EXPECT_EQ(M.FResponeType, I == kItems ? stpComplete : stpOutput) << I;
    EXPECT_EQ(M.GetRequest(true), R"({"Action":{"Paste":{"code":"C)" + N + R"(","text":"{\\rtf item )" + N +
                                      R"(}\r\n","isrtf":true,"footnode":false,"file":")" + File + R"("}}})");
    // The text already ended in a line break, so the file ends in one line feed and not two.
    EXPECT_EQ(Home.ReadFile("ZorvikWpsAddin/temp.rtf"), "{\\rtf item " + N + "}\n");
  }
  EXPECT_TRUE(M.PasteQueue().Empty());
  M.SetWritePasteRtf();
  EXPECT_EQ(M.FResponeType, stpComplete);
  EXPECT_EQ(M.GetRequest(false), "{}");
}

TEST_F(NetModeTest, SystemInfo) {
  // A missing file, a fractional dpi and an array leave the defaults of 74 and Chinese. Text that
  // is not JSON gives 0 and an empty language, and so does a dpi given as a string, since the
  // integer read does not convert text.
  struct Case {
    const char* File;  // nullptr: no file
    int Dpi;
    WString Language;
  } Cases[] = {
      {nullptr, 74, u"Chinese"},
      {"not json", 0, u""},
      {R"({"dpi":96.5})", 74, u"Chinese"},
      {R"({"dpi":"96"})", 0, u""},
      {R"({"dpi":120,"language":"English"})", 120, u"English"},
      {"[1]", 74, u"Chinese"},
  };
  for (const Case& C : Cases) {
    // Each row gets a home of its own, so no SystemInfo.dat is left over from the row before. The
    // file must be there before the object is built, because the values are checked straight after
    // construction.
    test::TempHome CaseHome;
    if (C.File) CaseHome.WriteFile("ZorvikWpsAddin/SystemInfo.dat", C.File);
    const TNetMode M;
    EXPECT_EQ(M.FSystemDPI, C.Dpi) << (C.File ? C.File : "missing");
    EXPECT_EQ(M.FSystemLanuage, C.Language) << (C.File ? C.File : "missing");
  }
}

TEST_F(NetModeTest, ProcessWideObject) {
  // This holds only because SetUp has reset the shared object; SetNetMode then turns the mode on
  // and stores the number in FMode.
  EXPECT_FALSE(IsNetMode());
  SetNetMode(2);
  EXPECT_TRUE(IsNetMode());
  EXPECT_EQ(NetMode().FMode, 2);
}

}  // namespace
}  // namespace zv
