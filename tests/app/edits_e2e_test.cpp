// Insertions the host refuses and edits that take a citation's last reference
// away leave a document that holds only what its citations cite.

#include "app/host_process.h"
#include "model/settings/addin_config.h"

#include <gtest/gtest.h>

#include <string>

namespace zv::test {
namespace {

using addin::TJson;

TEST_F(HostTest, EditingTheLastReferenceAwayTakesTheBibliographyWithIt) {
  StartWriter(ThreeRecords({0}));
  for (const bool Live : {false, true}) {
    WriteUserSettings([Live](TKVConfigAddinUser& S) { S.SetLiveFormat(Live); });
    StartHost(R"({"dialogs": [{"form": "EditReference", "clear": true}]})");
    addin::TAddinClient C = Client();
    C.Click("ZV.InsertCitation");
    C.Click("ZV.QuickFormat");
    ASSERT_NE(C.Document().FindField(" ADDIN ZV.Bib"), nullptr) << Live;
    C.Document().PlaceCursorInField(1);
    const addin::TCommandRun Edit = C.Click("ZV.EditCitation");
    EXPECT_EQ(Edit.Summary()["msg"], "") << Live;
    EXPECT_TRUE(C.Document().Fields().empty()) << Live << C.Document().Dump().dump();
    C.Click("ZV.QuickFormat");
    EXPECT_TRUE(C.Document().Fields().empty()) << Live << C.Document().Dump().dump();
    StopHost();
  }
}

// 80 references with long titles pass the size a field's data may take.
TEST_F(HostTest, ARefusedInsertionLeavesNoField) {
  std::string Records = R"({"db": "Lib 1", "records": [)", Selected;
  for (int I = 0; I < 80; ++I) {
    const std::string Id = "3C4D5E6F-7A8B-4C9D-8E0F-" + std::to_string(100000000000 + I);
    Records += (I ? "," : "") + std::string(R"({"key": "Journal Article", "articleHashId": ")") + Id +
               R"(", "title": "Study )" + std::to_string(I) + " " + std::string(900, 'x') +
               R"(", "author": "Meier, Anna", "year": "2020"})";
    Selected += (I ? ",\"" : "\"") + Id + "\"";
  }
  StartWriter(Records + R"(], "selected": [)" + Selected + "]}");
  for (const bool Live : {true, false}) {
    WriteUserSettings([Live](TKVConfigAddinUser& S) { S.SetLiveFormat(Live); });
    StartHost();
    addin::TAddinClient C = Client();
    const addin::TCommandRun Run = C.Click("ZV.InsertCitation");
    EXPECT_EQ(Run.Summary()["msg"], "Can not insert too many references in one citation") << Live;
    EXPECT_EQ(Run.Summary()["msgtype"], "Warning") << Live;
    EXPECT_TRUE(C.Document().Fields().empty()) << Live << C.Document().Dump().dump();
    EXPECT_TRUE(C.Document().Variables().empty()) << Live;
    StopHost();
  }
}

// A copied citation (two fields with one code) and a code that carries its
// data after its ID: the client refuses any action for a code it does not hold.
TEST_F(HostTest, EveryActionNamesACodeTheDocumentHolds) {
  StartWriter(ThreeRecords({0}));
  WriteUserSettings([](TKVConfigAddinUser& S) { S.SynchronizedFormat = false; });
  StartHost();
  const std::string Data = std::string("<Citation><Group><References><Item><ID>1</ID><UID>{") + kRecordIds[0] +
                           "}</UID><Title>Alpha study</Title><Template>Journal Article</Template><Star>0</Star><Tag>0</Tag>"
                           "<Author>Meier, Anna</Author><Year>2020</Year><Details/><Extra><CitPages/></Extra></Item>"
                           "</References></Group></Citation>";
  const std::string Copied = " ADDIN ZV.Ref.{00000000-0000-4000-8000-000000000001}";
  const std::string WithData = " ADDIN ZV.Ref.{00000000-0000-4000-8000-000000000002}" + Data;
  TJson Document = {{"items", {{{"code", Copied}, {"result", "{#1}"}},
                               {{"code", Copied}, {"result", "{#2}"}},
                               {{"code", WithData}, {"result", "{#3}"}}}},
                    {"variables", {{"ZV.Ref{00000000-0000-4000-8000-000000000001}", Copied + Data}}}};
  addin::TAddinClient C = Client(Document.dump());
  const addin::TCommandRun Run = C.Click("ZV.QuickFormat");
  EXPECT_EQ(Run.Summary()["msg"], "");
  const std::vector<std::string> Texts = FieldTexts(C);
  ASSERT_EQ(Texts.size(), 4u) << C.Document().Dump().dump();
  // The copy's result cannot reach it: the add-in writes a code's result into its first field.
  EXPECT_EQ(Texts[0], "(Meier 2020)");
  EXPECT_EQ(Texts[1], "{#2}");
  EXPECT_EQ(Texts[2], "(Meier 2020)");
  EXPECT_TRUE(Contains(Texts[3], "Alpha study")) << Texts[3];
  // The copy keeps data of its own, under the ID derived for it.
  EXPECT_EQ(C.Document().Variables().size(), 2u);
  // From the copy to the next citation of its reference, named by its whole code.
  C.Document().PlaceCursorInField(2);
  EXPECT_EQ(Types(C.Click("ZV.Locate")), TJson::parse(R"(["CurrentField","Complete"])"));
  ASSERT_NE(C.Document().CurrentField(), nullptr);
  EXPECT_EQ(C.Document().CurrentField()->Code, WithData);
  StopHost();
}

}  // namespace
}  // namespace zv::test
