/*
 * Turns records, existing links, title and address pairs or ready-made entries into TKVLinkItem
 * objects that all end up in FList, which owns them.
 */
#include "model/item_info/link_items.h"

#include "core/text/guid_text.h"
#include "model/items/categorized_item.h"
#include "model/items/kv_item.h"

namespace zv {

TKVLinkItem& TKVLinkItems::Add(const TKVItem& AItem) {
  auto Link = std::make_unique<TKVLinkItem>();
  // the link kinds follow the record kinds ordinal for ordinal
  Link->ItemType = static_cast<TKVLinkItemType>(AItem.ItemType());
  Link->ID = AItem.ID();
  // A record that passes neither cast keeps an empty Title and URL, so its link carries just the
  // kind and ID.
  if (const auto* Cate = dynamic_cast<const TCategorizedItem*>(&AItem)) {
    Link->Title = Cate->Title();
    Link->URL = GUIDToWideString(Cate->UID());
  } else if (const auto* Resource = dynamic_cast<const TResourceItem*>(&AItem)) {
    Link->Title = Resource->Title();
    Link->URL = Resource->Url();
  }
  return FList.Add(std::move(Link));
}

TKVLinkItem& TKVLinkItems::Add(const TKVLinkItem& AItem) { return FList.Add(std::make_unique<TKVLinkItem>(AItem)); }

TKVLinkItem& TKVLinkItems::Add(const WString& ATitle, const WString& AURL) {
  auto Link = std::make_unique<TKVLinkItem>();
  Link->ItemType = litUrl;
  Link->Title = ATitle;
  Link->URL = AURL;
  return FList.Add(std::move(Link));
}

int32_t TKVLinkItems::AddItem(std::unique_ptr<TKVLinkItem> AItem) {
  KV_ASSERT(AItem != nullptr);
  FList.Add(std::move(AItem));
  // The entry was appended, so its position is the new count less one: 3 for the fourth link.
  return Count() - 1;
}

}  // namespace zv
