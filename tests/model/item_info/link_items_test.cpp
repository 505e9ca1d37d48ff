/*
 * Checks how link entries are built from records, web addresses and other links, and how the list
 * owns them. The kind of record decides the link type and what goes into the URL. Entries are
 * found again by address, not by content.
 */
#include "model/item_info/link_items.h"

#include "core/runtime/guid.h"
#include "model/items/categorized_item.h"
#include "model/items/kv_item.h"
#include "model/meta/meta_data_mgr.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

class LinkItemsTest : public test::HomeTest {
 protected:
  // The metadata manager is shared, so it is reset on both sides of a test.
  void SetUp() override { ResetMetaDataMgr(); }
  void TearDown() override { ResetMetaDataMgr(); }
};

TEST_F(LinkItemsTest, LinksToRecords) {
  auto Ref = MakeItem<TCategorizedItem>(itRef);
  Ref->SetID(7);
  Ref->SetTitle(u"On links");
  TGUID G{};
  G.D1 = 0x0123ABCD;
  G.D4[7] = 0xEF;
  Ref->SetUID(G);
  auto Null = MakeItem<TCategorizedItem>(itNote);
  auto File = MakeItem<TFile>();
  File->SetID(3);
  File->SetTitle(u"paper.pdf");
  File->SetUrl(u"file:///tmp/paper.pdf");
  auto Unknown = MakeItem<TKVItem>();
  Unknown->SetTitle(u"untitled");

  TKVLinkItems Links;
  struct Case {
    // A reference, so the records above must outlive the table.
    const TKVItem& Item;
    TKVLinkItemType Type;
    int32_t ID;
    WString Title, URL;
  } Cases[] = {
      {*Ref, litRef, 7, u"On links", u"{0123ABCD-0000-0000-0000-0000000000EF}"},
      {*Null, litNote, -1, u"", u"{00000000-0000-0000-0000-000000000000}"},
      {*File, litFile, 3, u"paper.pdf", u"file:///tmp/paper.pdf"},
      {*Unknown, litUnknown, -1, u"", u""},
  };
  // Notes and references carry their GUID as URL, a file its own address, and a plain item
  // nothing. A record without an ID gives -1.
  for (const Case& C : Cases) {
    const TKVLinkItem& L = Links.Add(C.Item);
    EXPECT_EQ(L.ItemType, C.Type);
    EXPECT_EQ(L.ID, C.ID);
    EXPECT_EQ(L.Title, C.Title);
    EXPECT_EQ(L.URL, C.URL);
  }
  EXPECT_EQ(Links.Count(), 4);
  EXPECT_EQ(Links.IndexOf(&Links.GetItems(2)), 2);
}

TEST_F(LinkItemsTest, WebAddressesCopiesAndOwnership) {
  TKVLinkItems Links;
  TKVLinkItem& Web = Links.Add(u"Home", u"https://example.org/");
  EXPECT_EQ(Web.ItemType, litUrl);
  EXPECT_EQ(Web.ID, 0);

  // Adding a link copies it, and Web stays valid although the list has grown.
  TKVLinkItem& Copy = Links.Add(Web);
  Copy.Title = u"Changed";
  EXPECT_EQ(Web.Title, u"Home");
  EXPECT_EQ(Copy.URL, u"https://example.org/");

  auto Own = std::make_unique<TKVLinkItem>();
  // Taken before the move, which leaves Own empty.
  const TKVLinkItem* Raw = Own.get();
  EXPECT_EQ(Links.AddItem(std::move(Own)), 2);
  EXPECT_EQ(Links.IndexOf(Raw), 2);
  TKVLinkItem Outside;
  EXPECT_EQ(Links.IndexOf(&Outside), -1);
  // Three entries make 2 the last valid index.
  EXPECT_THROW(Links.GetItems(3), EKV);
  Links.Clear();
  EXPECT_EQ(Links.GetCount(), 0);
}

}  // namespace
}  // namespace zv
