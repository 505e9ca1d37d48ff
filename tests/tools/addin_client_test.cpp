/*
 * Drives the add-in client against a host that plays back canned replies, then checks both the
 * requests it received and the client's document. A click is a chain of exchanges: it opens with
 * the step "Command", each reply's type names the next step, and "Complete" ends the chain.
 * Replies are used up in order across clicks, so a case's queue has to match its clicks one for
 * one. Actions carried by a reply change the document that later steps report on.
 */
#include "addin_client/addin_client.h"

#include "client_fixture.h"

#include <gtest/gtest.h>

namespace zv::addin::test {
namespace {

// The leading blank is part of the code. The matching document variable is named without the dot
// before the brace, as in the Variable action below.
const std::string kNew = " ADDIN ZV.Ref.{33333333-3333-4333-8333-333333333333}";

// The text is the six characters after " ADDIN ", which for kNew gives "ZV.Ref". A code shorter
// than seven characters would make substr throw.
TJson FieldItem(const std::string& Code, const std::string& Postion) {
  return {{"code", Code}, {"text", Code.substr(7, 6)}, {"postion", Postion}};
}

TJson WriteItem(const std::string& Code, const std::string& Text) {
  return {{"code", Code}, {"text", Text}, {"isrtf", false}, {"footnode", false}};
}

TEST_F(ClientTest, SendsTheSnapshotOnTheStepsThatAskForItAndInsertsAtTheCursor) {
  TJson Action = TJson::object();
  // The nested pairs become JSON objects, keyed by field code for Field and Write and by variable
  // name for Variable.
  Action["Field"] = {{kNew, FieldItem(kNew, "ofpSelection")}};
  Action["Variable"] = {{"ZV.Ref{33333333-3333-4333-8333-333333333333}", kNew + "<Citation/>"}};
  Action["Write"] = {{kNew, WriteItem(kNew, "{#Wu,2020}")}};
  TAddinClient& C = Start({Reply("CurrentField"), Reply("Complete", Action)});

  const TCommandRun Run = C.Click("ZV.InsertCitation");

  // The types run one place ahead of the steps: the reply "CurrentField" to the first request
  // becomes the step of the second.
  EXPECT_EQ(JsonText(Run.Summary()),
            R"({"steps":["Command","CurrentField"],"types":["CurrentField","Complete"],"msg":"","msgtype":"",)"
            R"("cancelled":false})");
  const std::vector<TJson> Sent = Host->Requests();
  ASSERT_EQ(Sent.size(), 2u);
  // The opening request carries no document data; the snapshot goes out only once a reply asks for
  // it.
  EXPECT_EQ(Sent[0].dump(), R"({"command":"clicked","id":"ZV.InsertCitation","docid":"1","step":"Command"})");
  // Fields by story in the stories' order, numbered through the whole document.
  TJson Data = TJson::parse(R"({"document":{"name":"Thesis"},"fields":{
      "ofsMainText":{"1":{"code":"R1","index":1},"3":{"code":"P","index":3},"4":{"code":"B","index":4}},
      "ofsFootNote":{"2":{"code":"R2","index":2}},"ofsTextFrame":{}},
      "variables":{},"current":{"code":"R1","index":1},"currentinfo":""})");
  Data["fields"]["ofsMainText"]["1"]["code"] = kRef1;
  Data["fields"]["ofsMainText"]["3"]["code"] = kPage;
  Data["fields"]["ofsMainText"]["4"]["code"] = kBib;
  Data["fields"]["ofsFootNote"]["2"]["code"] = kRef2;
  Data["variables"] = {{kVar1, kRef1 + "<Citation/>"}, {"zv_other", "x"}};
  Data["current"]["code"] = kRef1;
  EXPECT_EQ(Sent[1]["step"], "CurrentField");
  EXPECT_EQ(Sent[1]["data"].dump(), Data.dump());

  // Plain text shows up as an empty code. The new field stands directly after kRef1, where the
  // cursor was, and the cursor ends at position 3, behind the three items before it.
  EXPECT_EQ(Codes(), (std::vector<std::string>{"", kRef1, kNew, kRef2, kPage, "", kBib}));
  const TDocItem& New = *C.Document().FindField(kNew);
  EXPECT_EQ(New.Result, "{#Wu,2020}");
  EXPECT_EQ(New.Story, dsMainText);
  EXPECT_EQ(C.Document().Variables().at("ZV.Ref{33333333-3333-4333-8333-333333333333}"), kNew + "<Citation/>");
  // The cursor stands after the new field, in no field.
  EXPECT_EQ(C.Document().CurrentField(), nullptr);
  EXPECT_EQ(Dump()["cursor"].dump(), R"({"position":3,"story":"ofsMainText"})");
}

TEST_F(ClientTest, FormatTakesOnePasteItemPerOutputRequestIntoResultsFootnotesAndBookmarks) {
  // The bookmark numbers run backwards on purpose: the result must list them in text order, 9
  // before 1, not sorted.
  const std::string Bib = "{\\rtf1 {\\bkmkstart _kvb9}Wu 2020.{\\bkmkend _kvb9}\\par {\\*\\bkmkstart _kvb1}Smith.}";
  TAddinClient& C = Start({
      Reply("DocInfo"),
      Reply("Output", {{"Paste", PasteItem(kRef1, "{\\rtf1 (Smith, {\\i 2001})}")}}),
      Reply("Output", {{"Paste", PasteItem(kRef2 + "#0", "{\\rtf1 Li, 1999.}", true)}}),
      Reply("Complete", {{"Paste", PasteItem(kBib, Bib)}}),
  });

  const TCommandRun Run = C.Click("ZV.FormatBibliography");

  EXPECT_EQ(Run.Summary()["steps"].dump(), R"(["Command","DocInfo","Output","Output"])");
  const std::vector<TJson> Sent = Host->Requests();
  ASSERT_EQ(Sent.size(), 4u);
  // Only the "DocInfo" step sends the snapshot. The two "Output" steps just fetch the next paste
  // item.
  EXPECT_TRUE(Sent[1].contains("data"));
  EXPECT_FALSE(Sent[2].contains("data"));
  EXPECT_FALSE(Sent[3].contains("data"));
  const TAddinDocument& Doc = C.Document();
  EXPECT_EQ(Doc.FindField(kRef1)->Text(), "(Smith, 2001)");
  EXPECT_TRUE(Doc.FindField(kRef1)->IsRtf);
  // The "#0" after the code directs that paste to the first footnote, so the field's own result
  // keeps its text and the footnote receives the raw RTF.
  EXPECT_EQ(Doc.FindField(kRef2)->Result, "(Li 1999)");
  EXPECT_EQ(Doc.FindField(kRef2)->Footnotes, std::vector<std::string>{"{\\rtf1 Li, 1999.}"});
  // Reading the text drops the bookmark groups and turns \par into a line break.
  EXPECT_EQ(Doc.FindField(kBib)->Text(), "Wu 2020.\nSmith.");
  EXPECT_EQ(Doc.FindField(kBib)->Bookmarks, (std::vector<std::string>{"_kvb9", "_kvb1"}));
}

TEST_F(ClientTest, DeletesBeforeItAddsWhateverOrderTheActionsStandIn) {
  // A bibliography replaced in one reply: the new one goes to the end of the
  // main text, the deleted one is the old one, and the result reaches the new.
  TJson Action = TJson::object();
  // Applied in the order written here, the text would land in the old kBib and the deletion would
  // come last, although the old and the new field share one code.
  Action["Write"] = {{kRef1, WriteItem(kRef1, "{#1}")}, {kBib, WriteItem(kBib, "References")}};
  Action["Field"] = {{kBib, FieldItem(kBib, "ofpEnd")}};
  Action["Delete"] = {kBib, kPage};
  TAddinClient& C = Start({Reply("DocInfo"), Reply("Complete", Action, "Unformat successful")});
  // Putting a title at the front leaves the cursor at position 1, far from the end of the main
  // text. That shows "ofpEnd" ignores the cursor and that the cursor does not move when the new
  // field is added.
  C.Document().PlaceCursorAt(0, dsMainText);
  TDocItem Title;
  Title.Result = "Title. ";
  C.Document().Insert(Title);

  C.Click("ZV.UnformatBibliography");

  EXPECT_EQ(Codes(), (std::vector<std::string>{"", "", kRef1, kRef2, "", kBib}));
  EXPECT_EQ(C.Document().FindField(kRef1)->Result, "{#1}");
  EXPECT_EQ(C.Document().FindField(kBib)->Result, "References");
  EXPECT_TRUE(C.Document().FindField(kBib)->Bookmarks.empty());
  EXPECT_EQ(Dump()["messages"].dump(), R"([{"msg":"Unformat successful","msgtype":""}])");
  EXPECT_EQ(Dump()["cursor"].dump(), R"({"position":1,"story":"ofsMainText"})");
}

TEST_F(ClientTest, MovesToBookmarksAndFieldsAndOpensAddresses) {
  // Type is "bookmark" for a bookmark and "filed" for a field; Id is then a bookmark name or a
  // field code.
  const auto Locate = [](const std::string& Id, const std::string& Type, const std::string& NotFound) {
    return TJson{{"Locate", {{"id", Id}, {"type", Type}, {"nofoundmsg", NotFound}}}};
  };
  // Nine replies serve five clicks, in groups of two, three, one, one and two.
  TAddinClient& C = Start({
      Reply("CurrentField"), Reply("Complete", Locate("_kvb2", "bookmark", "No bibliography.")),
      Reply("CurrentField"), Reply("CurrentBibUID"), Reply("Complete", Locate(kRef2, "filed", "")),
      Reply("Complete", Locate("_kvb7", "bookmark", "No bibliography.")),
      Reply("Complete", {{"OpenUrl", "https://help.example/addin"}}),
      Reply("DocInfo"), Reply("Complete", {{"Paste", PasteItem(kBib, "{\\rtf1 {\\bkmkstart _kvb9}Wu.}")}}),
  });

  C.Click("ZV.LocateBib");
  EXPECT_EQ(C.Document().CurrentField(), C.Document().FindField(kBib));
  EXPECT_EQ(C.Document().CurrentBookmark(), "_kvb2");

  // From the bibliography entry back to its citation.
  C.Click("ZV.LocateBib");
  // Index 4 is the third request of the second click: the first click made two, and "Command" and
  // "CurrentField" came before this one.
  const TJson BibStep = Host->Requests()[4];
  EXPECT_EQ(BibStep["step"], "CurrentBibUID");
  EXPECT_EQ(BibStep["data"]["currentinfo"], "_kvb2");
  EXPECT_EQ(BibStep["data"]["current"].dump(), TJson({{"code", kBib}, {"index", 4}}).dump());
  EXPECT_EQ(C.Document().CurrentField(), C.Document().FindField(kRef2));
  EXPECT_EQ(Dump()["cursor"].dump(), R"({"field":2,"story":"ofsFootNote"})");

  // A bookmark the document lacks: the add-in shows the message and stays.
  C.Click("ZV.LocateBib");
  EXPECT_EQ(C.Document().CurrentField(), C.Document().FindField(kRef2));
  C.Click("ZV.Help");
  EXPECT_EQ(Dump()["messages"].dump(), R"([{"msg":"No bibliography.","msgtype":"Info"}])");
  EXPECT_EQ(C.Document().OpenedUrls(), std::vector<std::string>{"https://help.example/addin"});

  // A new bibliography without the entry at the cursor: the cursor stays in it, at no entry.
  C.Document().PlaceCursorAtBookmark("_kvb1");
  C.Click("ZV.Update");
  EXPECT_EQ(C.Document().CurrentField(), C.Document().FindField(kBib));
  EXPECT_EQ(C.Document().CurrentBookmark(), "");
}

TEST_F(ClientTest, AnswersConfirmationsAndRemovesTheAddinsFieldCodes) {
  const std::string Ask = "After removing field codes ... Continue anyway?";
  TJson Last = TJson::object();
  Last["Paste"] = PasteItem(kRef1, "{\\rtf1 (Smith 2001)}", false, true);
  // The paste finds its field by code, so it has to be applied before the codes are removed.
  Last["RemoveFields"] = true;
  TAddinClient& C = Start({
      Reply("DocInfo", nullptr, Ask, "Confirm"),
      Reply("DocInfo", nullptr, Ask, "Confirm"),
      Reply("Complete", Last, "Field codes removed"),
  });

  // Declining uses up only the first reply and sends nothing more, which leaves the other two for
  // the second click.
  const TCommandRun No = C.Click("ZV.RemoveFields", {false});
  EXPECT_TRUE(No.Cancelled);
  EXPECT_EQ(No.Exchanges.size(), 1u);
  EXPECT_EQ(C.Document().Fields().size(), 4u);

  const TCommandRun Yes = C.Click("ZV.RemoveFields", {true});
  EXPECT_EQ(Yes.Summary()["types"].dump(), R"(["DocInfo","Complete"])");
  EXPECT_EQ(Yes.Summary()["msg"], "Field codes removed");
  // The add-in's fields become their text; a field of the word processor stays.
  EXPECT_EQ(Codes(), (std::vector<std::string>{"", "", "", kPage, "", ""}));
  EXPECT_EQ(C.Document().Items()[1].Text(), "(Smith 2001)");
  EXPECT_EQ(C.Document().Items()[5].Text(), "Smith J. 2001.\nLi W. 1999.");
  EXPECT_EQ(C.Document().CurrentField(), nullptr);
  // Both confirmations are recorded as well as the closing message, including the one that was
  // declined.
  EXPECT_EQ(C.Document().Messages().size(), 3u);
}

TEST_F(ClientTest, PollsWhileADialogIsOpenUpToItsBound) {
  TClientSettings Settings;
  Settings.PollInterval = std::chrono::milliseconds(1);
  // Two polls are exactly what the first client needs: its two "Wait" replies lead to two requests
  // with that step, and the second is answered with "DocInfo".
  Settings.MaxPolls = 2;
  TAddinClient& C =
      Start({Reply("CurrentField"), Reply("Wait"), Reply("Wait"), Reply("DocInfo"), Reply("Complete")}, Settings);

  EXPECT_EQ(C.Click("ZV.EditCitation").Summary()["steps"].dump(),
            R"(["Command","CurrentField","Wait","Wait","DocInfo"])");
  const std::vector<TJson> Sent = Host->Requests();
  // Waiting sends no snapshot; request 4 does, because it is the "DocInfo" step.
  EXPECT_FALSE(Sent[2].contains("data"));
  EXPECT_TRUE(Sent[4].contains("data"));
  // The first "Wait" answers the command and the other two answer the polls, so the bound is
  // reached with the host still waiting. The new host has its own port, hence the updated settings
  // and a second client.
  Host = std::make_unique<TCannedHost>(std::vector<TAnswer>{Reply("Wait"), Reply("Wait"), Reply("Wait")});
  Settings.Port = Host->Port();
  TAddinClient Bounded(Settings);
  EXPECT_EQ(FailureOf([&] { Bounded.Click("ZV.EditCitation"); }),
            "ZV.EditCitation at the step \"Wait\": the host still answers \"Wait\" after 2 polls");
}

TEST_F(ClientTest, AsksTheRibbonAndGetsItsInfo) {
  struct Case {
    std::string Command, Id, Info;
  };
  const Case Cases[] = {
      {"label", "ZV.InsertCitation", "Insert Citation"},
      {"supertip", "ZV.FormatBibliography", "Formats the citations and the bibliography."},
      {"menu", "ZV.StyleMenu", "<menu xmlns=\"http://schemas.microsoft.com/office/2006/01/customui\"/>"},
      // A reply just short of 8 KiB stands in the reason phrase as well.
      {"menu", "ZV.StyleMenu", "<menu>" + std::string(8000, 'x') + "</menu>"},
      {"count", "ZV.StyleMenu", "3"},
      {"enabled", "ZV.Help", "-1"},
      {"index", "ZV.StyleMenu", "0"},
      {"clipboard", "", "0"},
      {"stop", "", "Stop Zorvik Http Host"},
  };
  std::vector<TAnswer> Answers;
  // Each query takes a single "String" reply whose info is handed back unchanged as text, numbers
  // such as "-1" included.
  for (const Case& C : Cases) Answers.push_back(Reply("String", nullptr, "", "", C.Info));
  TAddinClient& Client = Start(Answers);

  for (const Case& C : Cases) EXPECT_EQ(Client.Query(C.Command, C.Id), C.Info) << C.Command;
  const std::vector<TJson> Sent = Host->Requests();
  // A query has no "step" key, unlike a click, and "stop" sends its empty id rather than leaving
  // it out.
  EXPECT_EQ(Sent[0].dump(), R"({"command":"label","id":"ZV.InsertCitation","docid":"1"})");
  EXPECT_EQ(Sent[8].dump(), R"({"command":"stop","id":"","docid":"1"})");
}

}  // namespace
}  // namespace zv::addin::test
