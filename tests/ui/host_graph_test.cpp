// The host's graph in this process, as the executable runs it: the endpoint on
// a free port, the main form's replay on this GUI thread and the real dialog
// service, driven over HTTP by the scripted add-in client on a worker thread.

#include "ui/host_graph.h"

#include "addin_client/addin_client.h"
#include "dialogs/dialog_test_util.h"
#include "fake_writer/fake_writer.h"
#include "host/addin/entry_point.h"
#include "host/setup/data_root_setup.h"
#include "model/settings/addin_config.h"
#include "model/meta/meta_data_mgr.h"
#include "support/scripted_ui.h"
#include "ui/dialogs/dialog_service.h"
#include "ui/dialogs/frm_format.h"
#include "qt_test_util.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zv {
namespace {

using addin::TJson;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const char* const kRecords = R"({"db": "Library", "records": [{"key": "journalArticle",
  "articleHashId": "5a0c6f1e-2b3d-4c5e-8f70-81a2b3c4d5e6", "author": "Smith, John", "year": "2019",
  "title": "Soil moisture and crop yield", "journal": "Journal of Field Studies"}]})";

class HostGraphTest : public test::DialogTest {
 protected:
  void SetUp() override {
    test::DialogTest::SetUp();
    DataRoot = Home.MakeDataRoot();
    Home.WriteFile("ZorvikWpsAddin/SystemInfo.dat", R"({"dpi": 96, "language": "English"})");
    SetupDataRoot();
    // Inserting does not format, so the format dialog's OK shows in the document.
    ConfigAddinUser().SetLiveFormat(false);
    ConfigAddinUser().Save();
    ResetConfigAddinUser();
  }
  void TearDown() override {
    FreeAddin();
    ResetMetaDataMgr();
    test::DialogTest::TearDown();
  }
  std::string DataRoot;
};

std::vector<std::string> FieldTexts(const addin::TAddinClient& C) {
  std::vector<std::string> Texts;
  for (const addin::TDocItem* Field : C.Document().Fields()) Texts.push_back(Field->Text());
  return Texts;
}

// The steps whose replies have come, from the client's thread.
class TAnsweredSteps {
 public:
  void Observe(const std::string& Request) {
    const std::lock_guard<std::mutex> Guard(FLock);
    FSteps.insert(TJson::parse(Request).value("step", ""));
  }
  bool Has(const std::string& Step) {
    const std::lock_guard<std::mutex> Guard(FLock);
    return FSteps.count(Step) > 0;
  }

 private:
  std::mutex FLock;
  std::set<std::string> FSteps;
};

TEST_F(HostGraphTest, FormatDialogHoldsItsStepUntilOkAndTheOutputFollows) {
  test::InstalledScriptedUI Boxes;
  TFakeWriterService Writer(ParseFakeWriterData(kRecords));
  Writer.Start();
  SetAddinFactory([] { return std::make_unique<TAddinUI>(); }, Writer.Port());
  THostGraph Graph;
  KVWOnLoaded();
  MetaDataMgr();
  Graph.Endpoint().StartHttpHost(0);
  ASSERT_NE(Graph.Endpoint().Port(), 0);

  addin::TClientSettings Settings;
  Settings.Port = Graph.Endpoint().Port();
  Settings.DataRoot = DataRoot;
  addin::TAddinClient Client(Settings);
  test::OnWorker([&] { Client.Click("ZV.InsertCitation"); });
  const std::vector<std::string> Inserted = FieldTexts(Client);
  TAnsweredSteps Answered;
  Client.SetObserver([&](const std::string& Request, const std::string&) { Answered.Observe(Request); });

  // OK is pressed a while after the dialog opened and the command's first step
  // was answered, so its "DocInfo" step has been sent; it waits for the dialog.
  std::optional<Clock::time_point> OpenSeen;
  bool OkPressed = false, DocInfoPending = false;
  QTimer Press;
  Press.setInterval(20);
  QObject::connect(&Press, &QTimer::timeout, &Press, [&] {
    auto* Form = dynamic_cast<TfrmFormat*>(QApplication::activeModalWidget());
    if (!Form || !Answered.Has("Command")) return;
    if (!OpenSeen) OpenSeen = Clock::now();
    if (Clock::now() - *OpenSeen < 500ms) return;
    Press.stop();
    DocInfoPending = !Answered.Has("DocInfo");
    OkPressed = true;
    QTest::mouseClick(&Form->OkButton(), Qt::LeftButton);
  });
  Press.start();
  addin::TCommandRun Run;
  test::OnWorker([&] { Run = Client.Click("ZV.FormatBibliography"); });

  ASSERT_TRUE(OkPressed) << "no format dialog came up";
  EXPECT_TRUE(DocInfoPending);
  EXPECT_EQ(Run.Summary()["steps"], TJson::parse(R"(["Command", "DocInfo", "Output"])"));
  EXPECT_EQ(Run.Summary()["types"], TJson::parse(R"(["DocInfo", "Output", "Complete"])"));
  EXPECT_EQ(Inserted, (std::vector<std::string>{"{#Smith, John,2019}"}));
  EXPECT_EQ(FieldTexts(Client),
            (std::vector<std::string>{
                "(Smith 2019)", "\nReferences\nSmith, J. 2019. Soil moisture and crop yield. Journal of Field Studies.\n"}));
  EXPECT_TRUE(Boxes->Boxes.empty());
}

}  // namespace
}  // namespace zv
