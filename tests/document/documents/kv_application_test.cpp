/*
 * Exercises the application's list of documents: finding or creating them by ID, removing them,
 * and the services and the citation-updating mark they share. Each case works on a fresh
 * application with a fake dialog service that records its calls.
 */
#include "document/documents/kv_application.h"

#include "document/citations/citation_test_util.h"
#include "document/editor/linux_word_document.h"
#include "document/fake_services.h"

#include <gtest/gtest.h>

namespace zv::test {
namespace {

class KVApplicationTest : public CitationTest {
 protected:
  // Declared before App, which is constructed from it.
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
  // An unknown ID creates a document: "Doc-b" raises the count to 2, while the three spellings of
  // the first add none.
  for (const Case& C : Cases) EXPECT_EQ(&App.GetItemsByID(C.ID) == &First, C.Same) << WToUtf8(C.ID);
  EXPECT_EQ(App.GetCount(), 2);
  TKVDocument& Second = App.GetItemsByID(u"doc-B");
  // The document keeps the spelling it was created with, not that of the later lookup.
  EXPECT_EQ(Second.DocId(), u"Doc-b");
  EXPECT_NE(&Second.Style(), &First.Style());
  EXPECT_NE(&Second.RefSys(), &First.RefSys());
}

TEST_F(KVApplicationTest, ProgressAndLiveFormatComeFromTheDialogServiceAndTheUserSettings) {
  IFormatSystemEnvironment& Env = App.GetActiveDocument();
  ASSERT_EQ(Env.GetProgress(), &App);
  Env.GetProgress()->Update(5, 2);
  Env.GetProgress()->Close();
  // Update takes the total first, so (5, 2) is reported as 2/5.
  EXPECT_EQ(UI.Calls, (std::vector<std::string>{"UpdateProgress 2/5", "CloseProgress"}));
  for (const bool Live : {true, false}) {
    ConfigAddinUser().SetLiveFormat(Live);
    EXPECT_EQ(Env.GetLiveFormat(), Live);
  }
}

TEST_F(KVApplicationTest, DocumentsGoByIndexOrWhenTheEditorNoLongerHoldsThem) {
  for (const char16_t* ID : {u"a", u"b", u"c"}) App.GetItemsByID(ID);
  // With three documents the last index is 2, so 3 is just past the end.
  App.Delete(3);
  App.Delete(-1);
  EXPECT_EQ(App.GetCount(), 3) << "outside the list nothing goes";
  App.Delete(1);
  ASSERT_EQ(App.GetCount(), 2);
  EXPECT_EQ(App.GetItemsByID(u"c").DocId(), u"c");
  // Looking up "c" after "b" went must find the remaining document, not create another.
  EXPECT_EQ(App.GetCount(), 2);
  // The add-in's documents are no editor documents: every one goes.
  App.Purge();
  EXPECT_EQ(App.GetCount(), 0);
  App.GetItemsByID(u"a");
  App.DocumentChanged();
  EXPECT_EQ(App.GetCount(), 0);
}

TEST_F(KVApplicationTest, CrossDocumentDataIsFoundInNoAddinDocumentAndLeavesTheMarkAsItWas) {
  App.GetItemsByID(u"a");
  App.GetItemsByID(u"b");
  // Run with both values, because a lookup that simply cleared the mark would pass with false
  // alone.
  for (const bool Updating : {false, true}) {
    App.SetCitationUpdating(Updating);
    EXPECT_EQ(App.RequireCrossDocumentFieldData(u"A", u"{11111111-1111-1111-1111-111111111111}"), u"");
    EXPECT_EQ(App.CitationUpdating(), Updating);
  }
}

}  // namespace
}  // namespace zv::test
