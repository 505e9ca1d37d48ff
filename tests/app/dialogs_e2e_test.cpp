// Commands whose dialogs the host shows on its GUI thread, answered by the
// dialog script, while the add-in waits and goes on asking the ribbon.

#include "app/host_process.h"
#include "core/files/file_io.h"
#include "core/runtime/text_conv.h"
#include "model/settings/addin_config.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

namespace zv::test {
namespace {

using addin::TJson;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

// The bookmark of a reference's bibliography entry.
std::string BibBookmark(const char* Id) {
  std::string B = std::string("_kvb") + Id;
  for (char& C : B)
    if (C == '-') C = '_';
  return B;
}

TEST_F(HostTest, FormatDialogKeepsItsStepWaitingWhileTheRibbonIsAnswered) {
  StartWriter(ThreeRecords({0}));
  WriteUserSettings([](TKVConfigAddinUser& S) { S.SetLiveFormat(false); });
  StartHost(R"({"dialogs": [{"form": "Format", "ms": 3000}, {"form": "Format", "ok": false}]})");
  addin::TAddinClient C = Client();
  C.Click("ZV.InsertCitation");
  ASSERT_EQ(FieldTexts(C), std::vector<std::string>{"{#Meier, Anna,2020}"});

  const auto Start = steady_clock::now();
  std::future<addin::TCommandRun> Format = std::async(std::launch::async, [&] { return C.Click("ZV.FormatBibliography"); });
  std::this_thread::sleep_for(milliseconds(300));
  addin::TAddinClient Other = Client();
  EXPECT_EQ(Other.Query("label", "ZV.Help"), "Help");
  // Another command is not started while the dialog is open.
  EXPECT_EQ(Types(Other.Click("ZV.QuickFormat")), TJson::parse(R"(["Complete"])"));
  // Both were answered while the dialog was still open.
  EXPECT_EQ(Format.wait_for(milliseconds(0)), std::future_status::timeout);

  const addin::TCommandRun Confirmed = Format.get();
  EXPECT_GE(steady_clock::now() - Start, milliseconds(3000));
  EXPECT_EQ(Confirmed.Summary()["steps"], TJson::parse(R"(["Command","DocInfo","Output"])"));
  EXPECT_EQ(FieldTexts(C)[0], "(Meier 2020)");

  // A cancelled dialog formats nothing: the new citation stays as inserted.
  C.Document().PlaceCursorAtEnd();
  C.Click("ZV.InsertCitation");
  const addin::TCommandRun Cancelled = C.Click("ZV.FormatBibliography");
  EXPECT_EQ(Types(Cancelled), TJson::parse(R"(["DocInfo","Complete"])"));
  EXPECT_EQ(FieldTexts(C).back(), "{#Meier, Anna,2020}");
  StopHost();
}

TEST_F(HostTest, CloseEndsAnOpenDialogAndTheWaitingStep) {
  StartWriter(ThreeRecords({0}));
  StartHost(R"({"dialogs": [{"form": "Format", "ms": 30000}]})");
  addin::TAddinClient C = Client();
  C.Click("ZV.InsertCitation");
  std::future<bool> Format = std::async(std::launch::async, [&] {
    try {
      C.Click("ZV.FormatBibliography");
      return true;
    } catch (const addin::EAddinClient&) {
      return false;
    }
  });
  std::this_thread::sleep_for(milliseconds(300));
  const auto Start = steady_clock::now();
  EXPECT_EQ(RawHttp("GET", "/close").Status, 200);
  EXPECT_EQ(Host->Wait(std::chrono::seconds(10)), 0);
  EXPECT_LT(steady_clock::now() - Start, std::chrono::seconds(5));
  // The waiting step is refused: the host is gone.
  EXPECT_FALSE(Format.get());
}

// Author-Date with reference groups, as a user style.
void WriteGroupedStyle(const std::string& DataRoot) {
  std::ifstream In(std::string(ZV_SHIPPED_STYLES) + "Author-Date.kvs", std::ios::binary);
  std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  Text.replace(Text.find("<Def>"), 5, "<Def><GroupOptions><Enabled>1</Enabled></GroupOptions>");
  std::filesystem::create_directories(DataRoot + "Styles");
  KVStrToFile8(Utf8ToW(DataRoot + "Styles/Grouped.kvs"), UTF8DecodeEx(Text), true);
}

TEST_F(HostTest, EditCitationThroughEitherEditorDownToNoReference) {
  StartWriter(ThreeRecords({0, 1}));
  WriteGroupedStyle(DataRoot);
  StartHost(R"({"dialogs": [{"form": "EditReference"}, {"form": "EditReference", "ok": false},
                            {"form": "SelectStyle", "style": "Grouped"}, {"form": "EditGroup", "clear": true}]})");
  addin::TAddinClient C = Client();
  C.Click("ZV.InsertCitation");
  ASSERT_EQ(FieldTexts(C).size(), 2u);

  const addin::TCommandRun Outside = C.Click("ZV.EditCitation");
  EXPECT_EQ(Outside.Summary()["msg"], "Please select a citation.");

  // Confirmed without a change of its references: formatted again, nothing new to paste.
  C.Document().PlaceCursorInField(1);
  EXPECT_EQ(Types(C.Click("ZV.EditCitation")), TJson::parse(R"(["CurrentField","Wait","DocInfo","Complete"])"));
  C.Document().PlaceCursorInField(1);
  EXPECT_EQ(Types(C.Click("ZV.EditCitation")), TJson::parse(R"(["CurrentField","Wait","Complete"])"));

  EXPECT_EQ(Types(C.Click("ZV.StyleMenuMore")).front(), "Wait");
  C.Document().PlaceCursorInField(1);
  EXPECT_EQ(Types(C.Click("ZV.EditCitation")), TJson::parse(R"(["CurrentField","Wait","DocInfo","Complete"])"));
  // The last citation went, and its bibliography with it.
  EXPECT_TRUE(C.Document().Fields().empty());
  StopHost();
}

TEST_F(HostTest, LocateTheBibliographyEntryAndBack) {
  StartWriter(ThreeRecords({0, 1}));
  StartHost(R"({"dialogs": [{"form": "SelectReference", "pick": 1}, {"form": "SelectReference", "ok": false}]})");
  addin::TAddinClient C = Client();
  C.Click("ZV.InsertCitation");
  ASSERT_EQ(FieldTexts(C).size(), 2u);

  // Two references: the picker chooses.
  C.Document().PlaceCursorInField(1);
  EXPECT_EQ(Types(C.Click("ZV.LocateBib")), TJson::parse(R"(["CurrentField","Wait","Complete"])"));
  EXPECT_EQ(C.Document().CurrentBookmark(), BibBookmark(kRecordIds[1]));
  // From the entry back to its citation.
  EXPECT_EQ(Types(C.Click("ZV.LocateBib")), TJson::parse(R"(["CurrentField","CurrentBibUID","Complete"])"));
  ASSERT_NE(C.Document().CurrentField(), nullptr);
  EXPECT_EQ(C.Document().CurrentField()->Text(), "(Meier 2020; Zhang 2018)");
  // A cancelled picker goes nowhere.
  EXPECT_EQ(Types(C.Click("ZV.LocateBib")), TJson::parse(R"(["CurrentField","Wait","Complete"])"));
  EXPECT_EQ(C.Document().CurrentBookmark(), "");
  StopHost();
}

TEST_F(HostTest, FindCitationGoesOnFromTheTopAndOneReferenceNeedsNoPicker) {
  StartWriter(ThreeRecords({0}));
  StartHost();
  addin::TAddinClient C = Client();
  C.Click("ZV.InsertCitation");
  C.Document().PlaceCursorAt(0, addin::dsMainText);
  C.Click("ZV.InsertCitation");
  ASSERT_EQ(FieldTexts(C).size(), 3u);

  C.Document().PlaceCursorInField(1);
  const addin::TCommandRun Next = C.Click("ZV.Locate");
  EXPECT_EQ(Types(Next), TJson::parse(R"(["CurrentField","Complete"])"));
  EXPECT_EQ(C.Document().Dump()["cursor"]["field"], 2);
  const addin::TCommandRun Wrapped = C.Click("ZV.Locate");
  EXPECT_EQ(Wrapped.Summary()["msg"], "Reached end of document, continued from top.");
  EXPECT_EQ(C.Document().Dump()["cursor"]["field"], 1);
  // One reference: its entry without a picker.
  EXPECT_EQ(Types(C.Click("ZV.LocateBib")), TJson::parse(R"(["CurrentField","Complete"])"));
  EXPECT_EQ(C.Document().CurrentBookmark(), BibBookmark(kRecordIds[0]));
  StopHost();
}

}  // namespace
}  // namespace zv::test
