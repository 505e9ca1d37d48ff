#pragma once
// Named lists of change handlers, called newest first until one returns false,
// and a registry of such lists by name. Not thread-safe.

#include "core/runtime/wstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zv {

// Identifies a handler: the object and which of its methods.
struct TMethodKey {
  const void* Object = nullptr;
  uintptr_t Code = 0;
};
inline bool CompareMethod(const TMethodKey& Method1, const TMethodKey& Method2) {
  return Method1.Object == Method2.Object && Method1.Code == Method2.Code;
}

using TKVEventProc = std::function<bool(void* Param1, void* Param2)>;

// A handler with its key and the liveness of its owner: once the owner is
// destroyed the handler is never called, even from a snapshot being notified.
struct TKVEvent {
  TMethodKey Key;
  TKVEventProc Proc;
  std::weak_ptr<const void> Owner;
};

// Held by an object whose methods are registered; makes its handlers.
class TKVEventOwner {
 public:
  TKVEventOwner() : FAlive(std::make_shared<char>()) {}
  // A copy is another owner with its own liveness.
  TKVEventOwner(const TKVEventOwner&) : TKVEventOwner() {}
  TKVEventOwner& operator=(const TKVEventOwner&) { return *this; }

  TKVEvent Event(const void* Object, uintptr_t Code, TKVEventProc Proc) const {
    return TKVEvent{TMethodKey{Object, Code}, std::move(Proc), FAlive};
  }

 private:
  std::shared_ptr<const char> FAlive;
};

class TKVObserver {
 public:
  explicit TKVObserver(WString AName) : FName(std::move(AName)) {}

  const WString& Name() const { return FName; }
  // Registers Event unless the same handler is already there.
  void AddEvent(const TKVEvent& Event);
  // Takes effect at the next Notify; a running one still calls its snapshot.
  void RemoveEvent(const TKVEvent& Event);
  void Changed() { FIsChanged = true; }
  void Unchanged() { FIsChanged = false; }
  bool IsChanged() const { return FIsChanged; }
  // When marked changed: clears the mark and calls the handlers newest first;
  // false at the first handler that returns false.
  bool Notify(void* Param1, void* Param2);
  bool NotifyAll(void* Param1, void* Param2);
  int GetEventCount() const { return static_cast<int>(FBackgroundEvents.size()); }

 private:
  using TEvents = std::vector<TKVEvent>;
  void CloneEvents();

  bool FIsDirty = false;
  bool FIsChanged = false;
  // Shared so that a pass keeps its snapshot while a nested pass takes a new one.
  std::shared_ptr<const TEvents> FEvents;
  TEvents FBackgroundEvents;
  WString FName;
};

class TKVObservers {
 public:
  int Count() const { return static_cast<int>(FObservers.size()); }
  TKVObserver& Observers(int Index) const;
  int ChangedCount() const;
  // Exact, case-sensitive name; -1 when absent.
  int IndexOf(WStringView Name) const;
  void Add(const WString& Name, const TKVEvent& Event);
  // Frees the observer once its last handler is gone.
  void Remove(WStringView Name, const TKVEvent& Event);
  void Changed();
  void Unchanged();
  // Every observer, last to first; one returning false does not stop the others.
  void Notify(void* Param1, void* Param2);
  bool Notify(WStringView AName, void* Param1, void* Param2);
  void NotifyAll(void* Param1, void* Param2);
  bool NotifyAll(WStringView AName, void* Param1, void* Param2);

 private:
  // Shared so that an observer removed by a handler lives until its pass ends.
  std::vector<std::shared_ptr<TKVObserver>> FObservers;
};

}  // namespace zv
