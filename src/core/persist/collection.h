#pragma once
// Collections: an ordered, owning list of items of one class that creates a new
// item on request; persisted as one "o" element per item.

#include "core/persist/published.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/wstring.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zv {

// Items a list read from a file may hold unless it sets a bound of its own:
// more than any real file has, few enough that a crafted one cannot exhaust memory.
inline constexpr int32_t kMaxReadItems = 65536;

// A file that gives a list more items than it may hold.
class ETooManyItems : public EKV {
 public:
  using EKV::EKV;
};

// Raises ETooManyItems when a file gives the list What Count items, more than Limit;
// callers check before they change anything, so the list keeps what it held.
void CheckReadCount(int64_t Count, int32_t Limit, WStringView What);

class TCollectionItem : public TPersistent {};

class TCollection : public TPersistent {
 public:
  const TClassInfo& ClassInfo() const override;
  int Count() const { return static_cast<int>(FItems.size()); }
  TCollectionItem& Items(int Index) const;
  // A new item of the collection's class at the end.
  TCollectionItem& Add();
  // A new item at Index (0 to Count); the items from Index on move up.
  TCollectionItem& Insert(int Index);
  void Delete(int Index);
  void Clear() { FItems.clear(); }
  // Moves the item at CurIndex to NewIndex; the others keep their order.
  void Move(int CurIndex, int NewIndex);
  // Position of Item in this collection, or -1.
  int IndexOf(const TCollectionItem& Item) const;
  // The most items a file may give this collection.
  virtual int32_t MaxReadCount() const { return kMaxReadItems; }

 protected:
  // The collection passes itself to items that keep their owner.
  virtual std::unique_ptr<TCollectionItem> CreateItem() = 0;

 private:
  std::vector<std::unique_ptr<TCollectionItem>> FItems;
};

// A collection of TItem with typed access.
template <class TItem>
class TItemCollection : public TCollection {
 public:
  TItem& Items(int Index) const { return static_cast<TItem&>(TCollection::Items(Index)); }
  TItem& Add() { return static_cast<TItem&>(TCollection::Add()); }
  TItem& Insert(int Index) { return static_cast<TItem&>(TCollection::Insert(Index)); }

 protected:
  std::unique_ptr<TCollectionItem> CreateItem() override { return std::make_unique<TItem>(); }
};

}  // namespace zv
