#include "document/documents/kv_application.h"

#include "document/citations/citation_test_util.h"
#include "document/fake_services.h"
#include "document/linux_word_document.h"

#include <gtest/gtest.h>

namespace zv::test {
namespace {

class KVApplicationTest : public CitationTest {
 protected:
  TFakeAddinUI UI;
  TKVApplication App{UI, DoCreateKVOleApplication};
};

TEST_F(KVApplicationTest, DocumentsAreFoundByIDWithoutRegardToTheCaseOfAToZ) {
  App.SetDocID(u"Doc-a");
  TKVDocument& First = App.GetActiveDocument();
  struct Case {
    const char16_t* ID;
    bool Same;
  } Cases[] = {{u"Doc-a", true}, {u"DOC-A", true}, {u"doc-a", true}, {u"Doc-b", false}};
  for (const Case& C : Cases) EXPECT_EQ(&App.GetItemsByID(C.ID) == &First, C.Same) << WToUtf8(C.ID);
  EXPECT_EQ(App.GetCount(), 2);
  TKVDocument& Second = App.GetItemsByID(u"doc-B");
  EXPECT_EQ(Second.DocId(), u"Doc-b");
  EXPECT_NE(&Second.Style(), &First.Style());
  EXPECT_NE(&Second.RefSys(), &First.RefSys());
}

TEST_F(KVApplicationTest, ProgressAndLiveFormatComeFromTheDialogServiceAndTheUserSettings) {
  IFormatSystemEnvironment& Env = App.GetActiveDocument();
  ASSERT_EQ(Env.GetProgress(), &App);
  Env.GetProgress()->Update(5, 2);
  Env.GetProgress()->Close();
  EXPECT_EQ(UI.Calls, (std::vector<std::string>{"UpdateProgress 2/5", "CloseProgress"}));
  for (const bool Live : {true, false}) {
    ConfigAddinUser().SetLiveFormat(Live);
    EXPECT_EQ(Env.GetLiveFormat(), Live);
  }
}

}  // namespace
}  // namespace zv::test
