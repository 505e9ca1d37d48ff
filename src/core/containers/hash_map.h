#pragma once
// Chained hash maps with a bucket count fixed at creation, keyed by string, folded
// string, integer, pointer or GUID; adding a present key replaces its value.

#include "core/runtime/exceptions.h"
#include "core/runtime/guid.h"
#include "core/runtime/wstring.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace zv {

// Hash of the UTF-16 units.
uint32_t StrHash(WStringView S);
// Hash of the simple case fold, the fold WideSameText compares by.
uint32_t StrHashFolded(WStringView S);
// WideSameText, with an early answer while both texts are ASCII.
bool SameTextFolded(WStringView A, WStringView B);
// Over the first 8 bytes of the GUID in memory order.
uint32_t GuidHash(const TGUID& G);

// A kind gives the stored key, the argument type of look-ups, the value,
// the hash and the key equality.
struct TWStrHashKind {
  using Key = WString;
  using Arg = WStringView;
  using Value = void*;
  static uint32_t HashOf(Arg Name) { return StrHash(Name); }
  static bool SameValue(const Key& A, Arg B) { return A == B; }
};

struct TIWStrHashKind {
  using Key = WString;
  using Arg = WStringView;
  using Value = void*;
  static uint32_t HashOf(Arg Name) { return StrHashFolded(Name); }
  static bool SameValue(const Key& A, Arg B) { return SameTextFolded(A, B); }
};

struct TWStrWStrHashKind {
  using Key = WString;
  using Arg = WStringView;
  using Value = WString;
  static uint32_t HashOf(Arg Name) { return StrHash(Name); }
  static bool SameValue(const Key& A, Arg B) { return A == B; }
};

struct TIntHashKind {
  using Key = int32_t;
  using Arg = int32_t;
  using Value = void*;
  static uint32_t HashOf(Arg Name) { return static_cast<uint32_t>(Name); }
  static bool SameValue(Key A, Arg B) { return A == B; }
};

struct TPtrHashKind {
  using Key = const void*;
  using Arg = const void*;
  using Value = void*;
  static uint32_t HashOf(Arg Name) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Name)); }
  static bool SameValue(Key A, Arg B) { return A == B; }
};

// The key's 16 bytes are copied into the entry.
struct TGUIDHashKind {
  using Key = TGUID;
  using Arg = const TGUID&;
  using Value = void*;
  static uint32_t HashOf(Arg Name) { return GuidHash(Name); }
  static bool SameValue(const Key& A, Arg B) { return A == B; }
};

// Owns its entries and the string copies in them, never what a pointer value points to.
template <typename Kind>
class TCustomHashMap {
 public:
  using Key = typename Kind::Key;
  using Arg = typename Kind::Arg;
  using Value = typename Kind::Value;

  explicit TCustomHashMap(uint32_t AHashSize) : FHashSize(AHashSize) {
    KV_ASSERT(AHashSize != 0);
    FHashNodes.resize(AHashSize);
  }
  ~TCustomHashMap() { FreeAllNodes(); }
  TCustomHashMap(const TCustomHashMap&) = delete;
  TCustomHashMap& operator=(const TCustomHashMap&) = delete;

  uint32_t HashSize() const { return FHashSize; }
  int Count() const { return FCount; }
  static uint32_t HashOf(Arg Name) { return Kind::HashOf(Name); }

  // Returns the key's bucket. A present key keeps its stored form and gets Data.
  uint32_t Add(Arg Name, Value Data) {
    const uint32_t Hash = HashOf(Name);
    const uint32_t Index = Hash % FHashSize;
    THashNode* Node = FindNode(Name, Hash);
    if (Node == nullptr) {
      auto New = std::make_unique<THashNode>(Key(Name), Hash);
      if (FHashNodes[Index]) FHashNodes[Index]->Prior = New.get();
      New->Next = std::move(FHashNodes[Index]);
      FHashNodes[Index] = std::move(New);
      Node = FHashNodes[Index].get();
      ++FCount;
    }
    Node->Data = std::move(Data);
    return Index;
  }

  bool Delete(Arg Name) {
    THashNode* Node = FindNode(Name, HashOf(Name));
    if (Node == nullptr) return false;
    std::unique_ptr<THashNode>& Link = Node->Prior ? Node->Prior->Next : FHashNodes[Node->Hash % FHashSize];
    std::unique_ptr<THashNode> Removed = std::move(Link);
    if (Removed->Next) Removed->Next->Prior = Removed->Prior;
    Link = std::move(Removed->Next);
    --FCount;
    return true;
  }

  bool Exists(Arg Name) const { return FindNode(Name, HashOf(Name)) != nullptr; }

  // Data is emptied first, then set to the stored value when the key is present.
  bool Find(Arg Name, Value& Data) const {
    Data = Value();
    const THashNode* Node = FindNode(Name, HashOf(Name));
    if (Node == nullptr) return false;
    Data = Node->Data;
    return true;
  }

  // Buckets in order, newest entry first within a bucket; IterateProc(const
  // Key&, Value&) may change the value. Stops at the first false and returns it.
  template <typename Proc>
  bool Iterate(Proc&& IterateProc) {
    for (auto& Head : FHashNodes)
      for (THashNode* Node = Head.get(); Node != nullptr; Node = Node->Next.get())
        if (!IterateProc(static_cast<const Key&>(Node->Name), Node->Data)) return false;
    return true;
  }

  bool Clear() { return FreeAllNodes(); }

 private:
  struct THashNode {
    THashNode(Key AName, uint32_t AHash) : Name(std::move(AName)), Hash(AHash) {}
    Key Name;
    Value Data{};
    uint32_t Hash;
    std::unique_ptr<THashNode> Next;  // the entry added before this one
    THashNode* Prior = nullptr;
  };

  THashNode* FindNode(Arg Name, uint32_t Hash) const {
    for (THashNode* Node = FHashNodes[Hash % FHashSize].get(); Node != nullptr; Node = Node->Next.get())
      if (Node->Hash == Hash && Kind::SameValue(Node->Name, Name)) return Node;
    return nullptr;
  }

  // Unlinks one node at a time, so long chains never recurse.
  bool FreeAllNodes() {
    for (auto& Head : FHashNodes)
      while (Head) Head = std::move(Head->Next);
    FCount = 0;
    return true;
  }

  uint32_t FHashSize;
  std::vector<std::unique_ptr<THashNode>> FHashNodes;
  int FCount = 0;
};

using THashMapWStr = TCustomHashMap<TWStrHashKind>;
using THashMapIWStr = TCustomHashMap<TIWStrHashKind>;
using THashMapWStrWStr = TCustomHashMap<TWStrWStrHashKind>;
using THashMapInt = TCustomHashMap<TIntHashKind>;
using THashMapPtr = TCustomHashMap<TPtrHashKind>;
using THashMapGUID = TCustomHashMap<TGUIDHashKind>;

}  // namespace zv
