#pragma once
// TKVItem: the base record (ID, title, kind, change flag, links) that counts
// its own references, the handle that holds one of them, and the resource
// records TDirectory and TFile. Not thread-safe.

#include "core/runtime/wstring.h"
#include "model/kv_consts.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace zv {

class TKVItem;
class TCategorizedItem;
class TNote;
class TKVRelationItems;

enum TKVItemState : uint8_t { isNormal, isLoading };

// Fills a record's details, extra data and links from a database. Records ask
// it only when they have an ID; nothing in this system installs one.
class TKVCustomDBItemLoader {
 public:
  virtual ~TKVCustomDBItemLoader() = default;
  virtual void LoadDetails(TCategorizedItem& Item) = 0;
  virtual void LoadExtraData(TNote& Item) = 0;
  virtual void LoadRelations(TKVItem& Item) = 0;
};

// Releasing a handle releases the one reference it holds.
struct TKVItemRelease {
  void operator()(TKVItem* Item) const;
};
template <class T>
using TItemPtr = std::unique_ptr<T, TKVItemRelease>;

// A new record holding one reference, owned by the returned handle.
template <class T, class... Args>
TItemPtr<T> MakeItem(Args&&... A) {
  return TItemPtr<T>(new T(std::forward<Args>(A)...));
}

// A record starts with one reference. Every holder after the first calls
// _AddRef, every holder calls Free once; the last Free destroys the record.
class TKVItem {
 public:
  TKVItem() : TKVItem(itUnknown) {}
  TKVItem(const TKVItem&) = delete;
  TKVItem& operator=(const TKVItem&) = delete;

  void _AddRef() { ++FRefCount; }
  // Subtracts one; true when the count is now below 1.
  bool _NeedDestroy() { return --FRefCount < 1; }
  // Releases one reference and destroys the record with the last one.
  void Free();

  // A new default record of the same class.
  virtual TItemPtr<TKVItem> Create() const { return MakeItem<TKVItem>(); }
  // ID, loader (when this record has none), links, title and scratch value;
  // then Unchanged. Kind, state, count and change flags stay.
  virtual void Assign(const TKVItem& Source);
  virtual void Unchanged() { FIsDirty = false; }
  virtual void AssignDirtyFlags(const TKVItem& Source) { FIsDirty = Source.FIsDirty; }
  virtual void LoadAll() { Relations(); }
  // A new, unsaved record: dirty, no ID, no loader.
  virtual void MakeNew(bool ClearRelations);

  int32_t ID() const { return FID; }
  void SetID(int32_t Value) { FID = Value; }
  bool IsDirty() const { return FIsDirty; }
  void SetIsDirty(bool Value) { FIsDirty = Value; }
  TKVItemType ItemType() const { return FItemType; }
  TKVCustomDBItemLoader* Loader() const { return FLoader; }
  void SetLoader(TKVCustomDBItemLoader* Value) { FLoader = Value; }
  bool OwnsRelations() const { return FOwnsRelations; }
  // Takes effect only while no link list exists.
  void SetOwnsRelations(bool Value);
  int32_t RefCount() const { return FRefCount; }
  // Made on first use (then filled by the loader when there is one).
  TKVRelationItems& Relations();
  // This record's links become a copy of Value's.
  void SetRelations(const TKVRelationItems& Value);
  void ReloadRelations();
  bool IsRelationsDirty() const;
  bool IsRelationsLoaded() const { return FRelations != nullptr; }
  TKVItemState State() const { return FState; }
  void SetState(TKVItemState Value) { FState = Value; }
  const WString& Temp() const { return FTemp; }
  void SetTemp(WString Value) { FTemp = std::move(Value); }
  const WString& Title() const { return FTitle; }
  void SetTitle(const WString& Value);

 protected:
  explicit TKVItem(TKVItemType AItemType);
  // Only Free destroys a record.
  virtual ~TKVItem();
  // Marks the record dirty unless it is loading.
  void Changed();

 private:
  int32_t FID = -1;
  bool FIsDirty = false;
  TKVItemType FItemType;
  TKVCustomDBItemLoader* FLoader = nullptr;
  bool FOwnsRelations = false;
  int32_t FRefCount = 1;
  std::unique_ptr<TKVRelationItems> FRelations;
  TKVItemState FState = isNormal;
  WString FTemp;
  WString FTitle;
};

inline void TKVItemRelease::operator()(TKVItem* Item) const { Item->Free(); }

class TResourceItem : public TKVItem {
 public:
  explicit TResourceItem(TKVItemType AItemType) : TKVItem(AItemType) {}

  TItemPtr<TKVItem> Create() const override { return MakeItem<TResourceItem>(ItemType()); }
  void Assign(const TKVItem& Source) override;

  const WString& Data() const { return FData; }
  void SetData(const WString& Value);
  const WString& Url() const { return FUrl; }
  void SetUrl(const WString& Value);

 protected:
  ~TResourceItem() override = default;

 private:
  WString FData;
  WString FUrl;
};

class TDirectory : public TResourceItem {
 public:
  TDirectory() : TResourceItem(itDir) {}
  TItemPtr<TKVItem> Create() const override { return MakeItem<TDirectory>(); }

 protected:
  ~TDirectory() override = default;
};

class TFile : public TResourceItem {
 public:
  TFile() : TResourceItem(itFile) {}
  TItemPtr<TKVItem> Create() const override { return MakeItem<TFile>(); }

 protected:
  ~TFile() override = default;
};

}  // namespace zv
