#pragma once
// Collections: an ordered, owning list of items of one class that creates a new
// item on request; persisted as one "o" element per item.

#include "core/persist/published.h"

#include <memory>
#include <vector>

namespace zv {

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
