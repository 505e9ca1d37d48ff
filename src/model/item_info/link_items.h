#pragma once
// Item links: a flat list, owning its entries, of lightweight links to a
// record (kind, ID and GUID text or resource address) or to a web address.

#include "core/containers/owned_list.h"
#include "core/runtime/wstring.h"
#include "model/kv_consts.h"

#include <cstdint>
#include <memory>

namespace zv {

class TKVItem;

class TKVLinkItem {
 public:
  void Assign(const TKVLinkItem& AItem) { *this = AItem; }

  int32_t ID = 0;  // 0 for a web address
  TKVLinkItemType ItemType = litUnknown;
  WString Title;
  // A record's GUID text, a resource's address or a web address.
  WString URL;
};

class TKVLinkItems {
 public:
  int32_t Count() const { return FList.Count(); }
  int32_t GetCount() const { return Count(); }

  // A link of the record's kind and ID; notes and references point at their
  // GUID text, directories and files at their address.
  TKVLinkItem& Add(const TKVItem& AItem);
  // A copy of AItem.
  TKVLinkItem& Add(const TKVLinkItem& AItem);
  // A web address: litUrl, ID 0.
  TKVLinkItem& Add(const WString& ATitle, const WString& AURL);
  // Takes ownership; the entry's position.
  int32_t AddItem(std::unique_ptr<TKVLinkItem> AItem);
  void Clear() { FList.Clear(); }
  int32_t IndexOf(const TKVLinkItem* LinkItem) const { return FList.IndexOf(LinkItem); }
  // Raises "List index out of bounds" outside the list.
  TKVLinkItem& GetItems(int32_t Index) const { return FList[Index]; }

 private:
  TOwnedList<TKVLinkItem> FList;
};

}  // namespace zv
