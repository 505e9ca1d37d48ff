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

}  // namespace
}  // namespace zv::test
