// Two open documents and commands cut short: each document's requests work
// on that document's kept fields, paste queue and running command only.

#include "app/host_process.h"
#include "model/settings/addin_config.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace zv::test {
namespace {

using addin::TJson;

class DocumentsTest : public HostTest {
 protected:
  addin::TAddinClient ClientOf(const std::string& DocId) const {
    addin::TClientSettings Settings = ClientSettings();
    Settings.DocId = DocId;
    return addin::TAddinClient(Settings);
  }

  // One step of a command sent by hand, as the add-in sends it; the reply's
  // actions are carried out on the client's document.
  static TJson Step(addin::TAddinClient& C, const std::string& DocId, const std::string& Id, const std::string& Name) {
    TJson Request = {{"command", "clicked"}, {"id", Id}, {"step", Name}, {"docid", DocId}};
    if (Name != "Command" && Name != "Output") Request["data"] = C.Document().Snapshot();
    const TJson Reply = TJson::parse(C.PostRaw(Request.dump()).Body);
    if (Reply.contains("Action")) C.Document().Apply(Reply["Action"]);
    return Reply;
  }

  static void Select(DocumentsTest& T, const std::vector<int>& Records) {
    T.Writer.reset();
    T.StartWriter(ThreeRecords(Records));
  }

  static size_t Count(const addin::TAddinClient& C, const std::string& Code) {
    size_t N = 0;
    for (const addin::TDocItem* Field : C.Document().Fields()) N += Field->Code == Code;
    return N;
  }

  static std::string BibText(const addin::TAddinClient& C) {
    const addin::TDocItem* Bib = C.Document().FindField(" ADDIN ZV.Bib");
    return Bib == nullptr ? std::string() : Bib->Text();
  }
};

TEST_F(DocumentsTest, EachDocumentKeepsItsOwnBibliography) {
  StartWriter(ThreeRecords({0}));
  StartHost();
  addin::TAddinClient A = ClientOf("doc-A"), B = ClientOf("doc-B");
  B.Click("ZV.InsertCitation");
  Select(*this, {0, 1});
  A.Click("ZV.InsertCitation");
  Select(*this, {1});
  B.Click("ZV.InsertCitation");
  EXPECT_TRUE(Contains(BibText(B), "Alpha study") && Contains(BibText(B), "Beta study")) << BibText(B);
  EXPECT_TRUE(Contains(BibText(A), "Alpha study") && Contains(BibText(A), "Beta study")) << BibText(A);
  EXPECT_EQ(Count(A, " ADDIN ZV.Bib"), 1u);
  EXPECT_EQ(Count(B, " ADDIN ZV.Bib"), 1u);
  StopHost();
}

// Without live formatting every citation waits for the format, so each is a paste item.
TEST_F(DocumentsTest, InterleavedFormatsOfTwoDocumentsBothFinishWhole) {
  WriteUserSettings([](TKVConfigAddinUser& S) { S.SetLiveFormat(false); });
  StartWriter(ThreeRecords({0}));
  StartHost();
  addin::TAddinClient A = ClientOf("doc-A"), B = ClientOf("doc-B");
  for (int I = 0; I < 4; ++I) A.Click("ZV.InsertCitation");
  Select(*this, {1});
  B.Click("ZV.InsertCitation");

  Step(A, "doc-A", "ZV.QuickFormat", "Command");
  ASSERT_EQ(Step(A, "doc-A", "ZV.QuickFormat", "DocInfo")["type"], "Output");
  Step(B, "doc-B", "ZV.QuickFormat", "Command");
  TJson ReplyB = Step(B, "doc-B", "ZV.QuickFormat", "DocInfo");
  // Each document's own items only: the client refuses a result for a field it does not hold.
  TJson ReplyA = TJson::object();
  for (int I = 0; I < 10 && ReplyA.value("type", "") != "Complete"; ++I)
    ReplyA = Step(A, "doc-A", "ZV.QuickFormat", "Output");
  for (int I = 0; I < 10 && ReplyB.value("type", "") != "Complete"; ++I)
    ReplyB = Step(B, "doc-B", "ZV.QuickFormat", "Output");
  EXPECT_EQ(ReplyA["type"], "Complete");
  EXPECT_EQ(ReplyB["type"], "Complete");
  EXPECT_EQ(ReplyA["msg"], "");
  EXPECT_EQ(FieldTexts(A), (std::vector<std::string>{"(Meier 2020)", "(Meier 2020)", "(Meier 2020)", "(Meier 2020)",
                                                     FieldTexts(A).back()}));
  EXPECT_TRUE(Contains(BibText(A), "Alpha study") && !Contains(BibText(A), "Beta study")) << BibText(A);
  EXPECT_EQ(FieldTexts(B).front(), "(Zhang 2018)");
  EXPECT_TRUE(Contains(BibText(B), "Beta study") && !Contains(BibText(B), "Alpha study")) << BibText(B);
  StopHost();
}

TEST_F(DocumentsTest, ACommandBetweenTwoOutputStepsInterruptsTheFormat) {
  WriteUserSettings([](TKVConfigAddinUser& S) { S.SetLiveFormat(false); });
  StartWriter(ThreeRecords({0}));
  StartHost();
  addin::TAddinClient A = ClientOf("doc-A"), B = ClientOf("doc-B");
  for (int I = 0; I < 4; ++I) A.Click("ZV.InsertCitation");
  B.Click("ZV.InsertCitation");

  Step(A, "doc-A", "ZV.QuickFormat", "Command");
  ASSERT_EQ(Step(A, "doc-A", "ZV.QuickFormat", "DocInfo")["type"], "Output");
  // A ribbon query interrupts nothing, nor does another document's command.
  EXPECT_EQ(A.Query("label", "ZV.Help"), "Help");
  B.Click("ZV.Help");
  EXPECT_TRUE(Step(A, "doc-A", "ZV.QuickFormat", "Output")["Action"].contains("Paste"));

  A.Click("ZV.Help");
  const TJson Cut = Step(A, "doc-A", "ZV.QuickFormat", "Output");
  EXPECT_EQ(Cut["type"], "Complete");
  EXPECT_EQ(Cut["msgtype"], "Warning");
  EXPECT_EQ(Cut["msg"], "The command was interrupted by another command; run it again.");
  EXPECT_FALSE(Cut.contains("Action")) << Cut.dump();

  // Run again, the format finishes what the cut one left.
  EXPECT_EQ(A.Click("ZV.QuickFormat").Summary()["msg"], "");
  EXPECT_EQ(FieldTexts(A).front(), "(Meier 2020)");
  EXPECT_EQ(FieldTexts(A)[3], "(Meier 2020)");
  EXPECT_TRUE(Contains(BibText(A), "Alpha study")) << BibText(A);
  StopHost();
}

// An add-in that sends the snapshot again gets what is left, not a second format.
TEST_F(DocumentsTest, ARepeatedDocInfoFormatsOnce) {
  WriteUserSettings([](TKVConfigAddinUser& S) { S.SetLiveFormat(false); });
  StartWriter(ThreeRecords({0}));
  StartHost();
  addin::TAddinClient A = ClientOf("doc-A");
  A.Click("ZV.InsertCitation");
  A.Click("ZV.InsertCitation");
  const addin::TAddinDocument Before = A.Document();
  Step(A, "doc-A", "ZV.QuickFormat", "Command");
  TJson Request = {{"command", "clicked"}, {"id", "ZV.QuickFormat"}, {"step", "DocInfo"}, {"docid", "doc-A"},
                   {"data", Before.Snapshot()}};
  TJson Reply;
  for (int I = 0; I < 2; ++I) {
    Reply = TJson::parse(A.PostRaw(Request.dump()).Body);
    // The first format makes the bibliography field.
    EXPECT_EQ(Reply["Action"].contains("Field"), I == 0) << I << Reply.dump();
    if (Reply.contains("Action")) A.Document().Apply(Reply["Action"]);
  }
  for (int I = 0; I < 10 && Reply["type"] != "Complete"; ++I) Reply = Step(A, "doc-A", "ZV.QuickFormat", "Output");
  EXPECT_EQ(Reply["type"], "Complete");
  EXPECT_EQ(Count(A, " ADDIN ZV.Bib"), 1u);
  EXPECT_EQ(FieldTexts(A), (std::vector<std::string>{"(Meier 2020)", "(Meier 2020)", FieldTexts(A).back()}));
  StopHost();
}

// What a dialog of one document did reaches that document's command only, also
// when another document's steps come while the dialog is open.
TEST_F(DocumentsTest, ADialogsOutputGoesToItsOwnDocument) {
  WriteUserSettings([](TKVConfigAddinUser& S) { S.SetLiveFormat(false); });
  StartWriter(ThreeRecords({0}));
  StartHost(R"({"dialogs": [{"form": "EditReference", "clear": true, "ms": 1500}]})");
  addin::TAddinClient A = ClientOf("doc-A"), B = ClientOf("doc-B");
  A.Click("ZV.InsertCitation");
  for (int I = 0; I < 3; ++I) B.Click("ZV.InsertCitation");
  const std::string CodeA = A.Document().Fields().front()->Code;

  Step(B, "doc-B", "ZV.QuickFormat", "Command");
  ASSERT_EQ(Step(B, "doc-B", "ZV.QuickFormat", "DocInfo")["type"], "Output");
  A.Document().PlaceCursorInField(1);
  ASSERT_EQ(Step(A, "doc-A", "ZV.EditCitation", "Command")["type"], "CurrentField");
  ASSERT_EQ(Step(A, "doc-A", "ZV.EditCitation", "CurrentField")["type"], "Wait");

  // doc-B's steps while the dialog is open: asked to come again at once, then served.
  TJson ReplyB = Step(B, "doc-B", "ZV.QuickFormat", "Output");
  EXPECT_EQ(ReplyB["type"], "Wait");
  std::thread Other([&] {
    for (int I = 0; I < 400 && ReplyB.value("type", "") != "Complete"; ++I) {
      if (ReplyB["type"] == "Wait") std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ReplyB = Step(B, "doc-B", "ZV.QuickFormat", ReplyB["type"] == "Wait" ? "Wait" : "Output");
      EXPECT_EQ(ReplyB.dump().find(CodeA.substr(CodeA.find('{'))), std::string::npos) << ReplyB.dump();
    }
  });
  TJson ReplyA = Step(A, "doc-A", "ZV.EditCitation", "Wait");
  for (int I = 0; I < 50 && ReplyA["type"] == "Wait"; ++I) ReplyA = Step(A, "doc-A", "ZV.EditCitation", "Wait");
  Other.join();
  EXPECT_TRUE(ReplyA.contains("Action") && ReplyA["Action"].contains("Delete")) << ReplyA.dump();
  EXPECT_EQ(Count(A, CodeA), 0u);
  EXPECT_EQ(ReplyB["type"], "Complete");
  EXPECT_EQ(FieldTexts(B).front(), "(Meier 2020)");
  StopHost();
}

// A step whose format raised has formatted nothing: the add-in's retry of it formats.
TEST_F(DocumentsTest, AFormatThatFailedIsDoneOnTheRetry) {
  WriteUserSettings([](TKVConfigAddinUser& S) { S.SetLiveFormat(false); });
  StartWriter(ThreeRecords({0}));
  StartHost();
  addin::TAddinClient A = ClientOf("doc-A");
  A.Click("ZV.InsertCitation");
  const auto WriterMode = [](const std::string& Mode) {
    ASSERT_EQ(RawHttp(49528, "POST", "/fake/mode", "mode=" + Mode,
                      {{"Content-Type", "application/x-www-form-urlencoded"}})
                  .Status,
              200);
  };
  Step(A, "doc-A", "ZV.Update", "Command");
  WriterMode("Status500");
  EXPECT_EQ(Step(A, "doc-A", "ZV.Update", "DocInfo")["msgtype"], "Warning");
  WriterMode("Normal");
  TJson Reply = Step(A, "doc-A", "ZV.Update", "DocInfo");
  ASSERT_EQ(Reply["type"], "Output");
  for (int I = 0; I < 10 && Reply["type"] != "Complete"; ++I) Reply = Step(A, "doc-A", "ZV.Update", "Output");
  EXPECT_EQ(FieldTexts(A).front(), "(Meier 2020)");
  EXPECT_TRUE(Contains(BibText(A), "Alpha study")) << BibText(A);
  StopHost();
}

}  // namespace
}  // namespace zv::test
