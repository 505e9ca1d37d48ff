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
  void Delete(int Index);
  void Clear() { FItems.clear(); }

 protected:
  virtual std::unique_ptr<TCollectionItem> CreateItem() const = 0;

 private:
  std::vector<std::unique_ptr<TCollectionItem>> FItems;
};

// A collection of TItem with typed access.
template <class TItem>
class TItemCollection : public TCollection {
 public:
  TItem& Items(int Index) const { return static_cast<TItem&>(TCollection::Items(Index)); }
  TItem& Add() { return static_cast<TItem&>(TCollection::Add()); }

 protected:
  std::unique_ptr<TCollectionItem> CreateItem() const override { return std::make_unique<TItem>(); }
};

}  // namespace zv
