#include "document/documents/kv_document.h"

#include "document/citations/citation_test_util.h"
#include "document/fake_services.h"
#include "document/host_manager.h"
#include "model/config/cfg_file_info_matrix.h"
#include "support/file_times.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zv::test {
namespace {

// A document over the add-in's snapshot whose system style folder holds
// the author-date style as "Author-Date".
class KVDocumentTest : public CitationTest {
 protected:
  void SetUp() override {
    CitationTest::SetUp();
    Host = std::make_shared<TFakeHostManager>();
    SetHostManager(Host);
    ASSERT_TRUE(Styles.EnsurePathData());
    Style->SaveToFile(Styles.FileNameSys(u"Author-Date"));
    Document = std::make_unique<TKVDocument>(App, std::move(Doc));
  }
  void TearDown() override {
    Document.reset();
    SetHostManager(nullptr);
    CitationTest::TearDown();
  }
  std::string Cite(int Index, const TRefSpec& Spec) {
    return Side.AddField("ZV.Ref", Index, u"<Citation>" + DataGroup(DataItem(Spec)) + u"</Citation>");
  }
  void Send() { NetMode().SetRequestContent(Utf8ToW(Side.Request())); }

  const TCfgFileInfoMatrix& Styles = CfgFileInfoMatrix(cftStyle);
  std::shared_ptr<TFakeHostManager> Host;
  TFakeApplication App;
  std::unique_ptr<TKVDocument> Document;
};

TEST_F(KVDocumentTest, LoadStyleReadsAFileOnlyWhenAnotherStyleOrANewerFileIsAsked) {
  struct Case {
    const char16_t* Name;
    bool Reload;
    bool Loads;
  } Cases[] = {
      {u"", false, true},                  // no style yet: the system's author-date style
      {u"", false, false},                 // the same style, its file unchanged
      {u"Author-Date", false, false},
      {u"Author-Date", true, true},        // asked to read it again
      {u"No Such Style", false, true},     // an unknown name takes the system's author-date style
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(!Document->LoadStyle(C.Name, false, C.Reload).empty(), C.Loads) << WToUtf8(C.Name) << C.Reload;
    EXPECT_EQ(Document->Style().Name(), u"Author-Date") << WToUtf8(C.Name);
  }
  const TStyleConfigFile* Before = &Document->Style();
  SetWriteTime(WToUtf8(Styles.FileNameSys(u"Author-Date")), 0);
  EXPECT_FALSE(Document->LoadStyle(u"", false, false).empty()) << "a newer file is read again";
  EXPECT_NE(&Document->Style(), Before);
}

TEST_F(KVDocumentTest, AWholeFormatReadsTheSnapshotAndWritesTheListAndEveryCitation) {
  Document->LoadStyle(u"", false, false);
  const std::string A = Cite(1, Ref(1).By(u"Smith, John").In(2001).Titled(u"Alpha"));
  const std::string B = Cite(2, Ref(2).By(u"Li, Wei").In(1999).Titled(u"Beta"));
  Send();
  Document->OleFormat();
  EXPECT_EQ(Document->RefSys().CitationMgr().GetCount(), 2);
  EXPECT_EQ(Action().at("Field").size(), 1u) << "a new list field";
  for (const std::string& Code : {std::string(" ADDIN ZV.Bib"), " ADDIN ZV.Ref." + A, " ADDIN ZV.Ref." + B})
    EXPECT_TRUE(Pasted().contains(Code)) << Code;
}

TEST_F(KVDocumentTest, AnAnonymousWorkGetsItsAuthorBackWhenTheDocumentFormatEnds) {
  Document->LoadStyle(u"", false, false);
  Cite(1, Ref(1).Titled(u"Untitled Work").In(2001));
  Send();
  Document->OleFormat();
  ASSERT_NE(NetMode().FPasteInfo.at(" ADDIN ZV.Bib").at("text").get<std::string>().find("Untitled Work"),
            std::string::npos);
  EXPECT_EQ(Document->RefSys().AddinRefs().GetItems(0)->Author(), u"");
}

}  // namespace
}  // namespace zv::test
