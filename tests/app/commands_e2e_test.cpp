// The ribbon commands of the running host, driven by the scripted add-in
// client over HTTP with the fake writer service serving the selection.

#include "app/host_process.h"
#include "model/settings/addin_config.h"

#include <gtest/gtest.h>

namespace zv::test {
namespace {

using addin::TJson;

// Runs the same insertion with live formatting on and off. When on, the one click leaves two
// fields, the citation and its bibliography; when off, it leaves a single unformatted field until
// ZV.QuickFormat is clicked.
TEST_F(HostTest, InsertFormatsAtOnceOnlyWithLiveFormatting) {
  StartWriter(ThreeRecords({0}));
  for (const bool Live : {true, false}) {
    // Written before StartHost in each round, so the new host process starts with the setting
    // under test.
    WriteUserSettings([Live](TKVConfigAddinUser& S) { S.SetLiveFormat(Live); });
    StartHost();
    addin::TAddinClient C = Client();
    const addin::TCommandRun Run = C.Click("ZV.InsertCitation");
    if (Live) {
      EXPECT_EQ(Types(Run), TJson::parse(R"(["CurrentField","DocInfo","Output","Complete"])"));
      const std::vector<std::string> Texts = FieldTexts(C);
      // Stops the test on a wrong count, as the next lines index both fields.
      ASSERT_EQ(Texts.size(), 2u);
      EXPECT_EQ(Texts[0], "(Meier 2020)");
      EXPECT_TRUE(Contains(Texts[1], "Alpha study")) << Texts[1];
    } else {
      // No DocInfo or Output step: the insertion ends without a formatting pass.
      EXPECT_EQ(Types(Run), TJson::parse(R"(["CurrentField","Complete"])"));
      EXPECT_EQ(FieldTexts(C).size(), 1u);
      EXPECT_EQ(Types(C.Click("ZV.QuickFormat")), TJson::parse(R"(["DocInfo","Output","Complete"])"));
      EXPECT_EQ(FieldTexts(C)[0], "(Meier 2020)");
    }
    StopHost();
  }
}

// One document goes through the commands in turn, so each step relies on the state the one before
// it left; a new step in the middle changes what the later ones see.
TEST_F(HostTest, CommandsOnAFormattedDocument) {
  StartWriter(ThreeRecords({0, 1}));
  StartHost();
  addin::TAddinClient C = Client();
  C.Click("ZV.InsertCitation");
  ASSERT_EQ(FieldTexts(C)[0], "(Meier 2020; Zhang 2018)");

  // Nothing changed: the document is formatted again, nothing is pasted.
  EXPECT_EQ(Types(C.Click("ZV.Update")), TJson::parse(R"(["DocInfo","Output","Complete"])"));

  // Unformatting leaves one field: the citation turns back into its code, and the bibliography
  // field is gone.
  const addin::TCommandRun Unformat = C.Click("ZV.UnformatBibliography");
  EXPECT_EQ(Unformat.Summary()["msg"], "Unformat successful");
  EXPECT_EQ(FieldTexts(C), std::vector<std::string>{"{#1}"});

  // Not confirmed: nothing changes.
  const addin::TCommandRun Kept = C.Click("ZV.RemoveFields", {false});
  // The list given to Click holds the answers to the host's confirmations, here a refusal.
  EXPECT_TRUE(Kept.Cancelled);
  EXPECT_EQ(Kept.Exchanges[0].Reply["msgtype"], "Confirm");
  EXPECT_EQ(FieldTexts(C).size(), 1u);
  const addin::TCommandRun Removed = C.Click("ZV.RemoveFields", {true});
  EXPECT_EQ(Removed.Summary()["msg"], "Field codes removed");
  EXPECT_TRUE(C.Document().Fields().empty());
  // Checked first because the next line reads item 0. The citation's text must survive as plain
  // text once its field is gone.
  ASSERT_FALSE(C.Document().Items().empty());
  EXPECT_EQ(C.Document().Items()[0].Text(), "(Meier 2020; Zhang 2018)");

  const addin::TCommandRun Help = C.Click("ZV.Help");
  EXPECT_EQ(Types(Help), TJson::parse(R"(["Complete"])"));
  // The count covers the whole test, so it also shows that no earlier command opened a page.
  EXPECT_EQ(C.Document().OpenedUrls().size(), 1u);

  const addin::TCommandRun Note = C.Click("ZV.InsertNote");
  EXPECT_EQ(Note.Summary()["msg"], "The selected note contains nothing.");
  EXPECT_EQ(Note.Summary()["msgtype"], "Error");
  StopHost();
}

// The first round has no writer service at all, the second one that runs in Slow mode. Both must
// end in the same single String reply with the document untouched.
TEST_F(HostTest, WriterServiceDownOrSlow) {
  StartHost();
  addin::TAddinClient C = Client();
  for (const bool Slow : {false, true}) {
    if (Slow) StartWriter(ThreeRecords({0}), {"--mode", "Slow"});
    const addin::TCommandRun Run = C.Click("ZV.InsertCitation");
    EXPECT_EQ(Types(Run), TJson::parse(R"(["String"])")) << Slow;
    EXPECT_TRUE(Contains(Run.Summary()["msg"], "is not started")) << Run.Summary().dump();
    EXPECT_TRUE(C.Document().Fields().empty());
  }
  // The same host still answers the ribbon after both failures.
  EXPECT_EQ(C.Query("label", "ZV.Help"), "Help");
  StopHost();
}

// A command given up halfway through its paste items leaves nothing behind:
// the next command pastes nothing stale and what never arrived is sent again.
TEST_F(HostTest, AnAbandonedPasteCycleLeavesNothingStale) {
  StartWriter(ThreeRecords({0}));
  StartHost();
  addin::TAddinClient C = Client();
  C.Click("ZV.InsertCitation");
  Writer.reset();
  // The new writer serves record 1 instead of 0, so the second citation brings a reference the
  // bibliography does not have yet.
  StartWriter(ThreeRecords({1}));

  C.Document().PlaceCursorAtEnd();
  TJson Reply;
  // Posted by hand because Click would run the command to its end; here it stops after the first
  // Output reply. Each snapshot is taken after the previous action was applied, as a real add-in
  // would send it.
  for (const char* Step : {"Command", "CurrentField", "DocInfo"}) {
    TJson Request = {{"command", "clicked"}, {"id", "ZV.InsertCitation"}, {"step", Step}, {"docid", "1"}};
    if (std::string(Step) != "Command") Request["data"] = C.Document().Snapshot();
    Reply = TJson::parse(C.PostRaw(Request.dump()).Body);
    if (Reply.contains("Action")) C.Document().Apply(Reply["Action"]);
  }
  ASSERT_EQ(Reply["type"], "Output");
  // Makes sure the cycle is given up during its pasting, since the checks below would prove little
  // otherwise.
  ASSERT_TRUE(Reply["Action"].contains("Paste"));

  const addin::TCommandRun Help = C.Click("ZV.Help");
  // A paste left over from the abandoned command would turn up in the first reply of the next one.
  EXPECT_FALSE(Help.Exchanges[0].Reply["Action"].contains("Paste"));
  C.Click("ZV.QuickFormat");
  const addin::TDocItem* Bib = C.Document().FindField(" ADDIN ZV.Bib");
  ASSERT_NE(Bib, nullptr);
  // "Alpha study" comes from the first insertion and "Beta study" from the abandoned one, so both
  // must have reached the bibliography.
  EXPECT_TRUE(Contains(Bib->Text(), "Alpha study") && Contains(Bib->Text(), "Beta study")) << Bib->Text();
  StopHost();
}

// The order of RecentStyles gives the menu index: ZV.StyleMenu.0 is Numbered and ZV.StyleMenu.1 is
// Gone, a name that no style has.
TEST_F(HostTest, StyleMenuSwitchesToARecentStyle) {
  StartWriter(ThreeRecords({0}));
  WriteUserSettings([](TKVConfigAddinUser& S) {
    S.RecentStyles.Add(u"Numbered");
    S.RecentStyles.Add(u"Gone");
  });
  StartHost();
  addin::TAddinClient C = Client();
  C.Click("ZV.InsertCitation");
  EXPECT_EQ(C.Query("count", "ZV.StyleMenu"), "2");
  // The missing style is tried first, so the switch that follows also shows that the failure did
  // no lasting harm.
  const addin::TCommandRun Gone = C.Click("ZV.StyleMenu.1");
  EXPECT_EQ(Gone.Summary()["msg"], "Cannot locate style 'Gone', please check your settings.");
  EXPECT_EQ(Gone.Summary()["msgtype"], "Info");
  EXPECT_EQ(Types(C.Click("ZV.StyleMenu.0")), TJson::parse(R"(["DocInfo","Output","Output","Complete"])"));
  EXPECT_EQ(FieldTexts(C)[0], "[1]");
  StopHost();
}

// The script answers two input boxes in order: the first with a text, the second with null, which
// cancels it.
TEST_F(HostTest, CommentsTakeTheirTextFromAnInputBox) {
  StartWriter(ThreeRecords({2}));
  StartHost(R"({"boxes": [{"input": "Worth reading"}, {"input": null}]})");
  addin::TAddinClient C = Client();
  const addin::TCommandRun Run = C.Click("ZV.InsertComment");
  EXPECT_EQ(Run.Summary()["msg"], "");
  // Searches through the fields, so the test does not depend on where the comment is placed.
  bool Found = false;
  for (const std::string& Text : FieldTexts(C)) Found = Found || Contains(Text, "Worth reading");
  EXPECT_TRUE(Found) << C.Document().Dump().dump();
  // Counted after the first comment, so that an equal count later means the cancelled one added no
  // field.
  const size_t Fields = C.Document().Fields().size();
  C.Click("ZV.InsertComment");
  EXPECT_EQ(C.Document().Fields().size(), Fields);
  StopHost();
}

}  // namespace
}  // namespace zv::test
