/*
 * Adding or removing a handler edits a working list and marks it dirty; a notification pass copies
 * that list into a shared snapshot if it is dirty, then walks the snapshot from the end. A pass
 * calls handlers only when the change mark is set, and NotifyAll sets the mark before it notifies.
 * The registry finds observers by a linear search on the name and holds shared pointers during a
 * pass, so handlers may add or remove registrations while it runs.
 */
#include "core/containers/observers.h"

#include "core/runtime/exceptions.h"

#include <algorithm>

namespace zv {

namespace {

// Matches on the key alone, so adding the same key with a different Proc keeps the first one. The
// lambda refers to Event and must not outlive it.
auto SameHandler(const TKVEvent& Event) {
  return [&Event](const TKVEvent& E) { return CompareMethod(E.Key, Event.Key); };
}

}  // namespace

void TKVObserver::AddEvent(const TKVEvent& Event) {
  if (std::any_of(FBackgroundEvents.begin(), FBackgroundEvents.end(), SameHandler(Event))) return;
  FBackgroundEvents.push_back(Event);
  FIsDirty = true;
}

void TKVObserver::RemoveEvent(const TKVEvent& Event) {
  const auto It = std::find_if(FBackgroundEvents.begin(), FBackgroundEvents.end(), SameHandler(Event));
  if (It == FBackgroundEvents.end()) return;
  FBackgroundEvents.erase(It);
  FIsDirty = true;
}

void TKVObserver::CloneEvents() {
  if (!FIsDirty) return;
  FEvents = std::make_shared<const TEvents>(FBackgroundEvents);
  FIsDirty = false;
}

bool TKVObserver::Notify(void* Param1, void* Param2) {
  CloneEvents();
  if (!FIsChanged) return true;
  // Cleared before the handlers run, so a handler that calls Changed leaves the mark set for the
  // next pass.
  FIsChanged = false;
  const std::shared_ptr<const TEvents> Snapshot = FEvents;
  if (!Snapshot) return true;
  for (auto It = Snapshot->rbegin(); It != Snapshot->rend(); ++It) {
    const std::shared_ptr<const void> Owner = It->Owner.lock();
    if (!Owner) continue;
    if (!It->Proc(Param1, Param2)) return false;
  }
  return true;
}

bool TKVObserver::NotifyAll(void* Param1, void* Param2) {
  Changed();
  return Notify(Param1, Param2);
}

TKVObserver& TKVObservers::Observers(int Index) const {
  KV_ASSERT(Index >= 0 && Index < Count());
  return *FObservers[Index];
}

int TKVObservers::ChangedCount() const {
  return static_cast<int>(
      std::count_if(FObservers.begin(), FObservers.end(), [](const auto& O) { return O->IsChanged(); }));
}

int TKVObservers::IndexOf(WStringView Name) const {
  for (int I = 0; I < Count(); ++I)
    if (FObservers[I]->Name() == Name) return I;
  return -1;
}

void TKVObservers::Add(const WString& Name, const TKVEvent& Event) {
  int I = IndexOf(Name);
  if (I < 0) {
    FObservers.push_back(std::make_shared<TKVObserver>(Name));
    I = Count() - 1;
  }
  FObservers[I]->AddEvent(Event);
}

void TKVObservers::Remove(WStringView Name, const TKVEvent& Event) {
  const int I = IndexOf(Name);
  if (I < 0) return;
  FObservers[I]->RemoveEvent(Event);
  // Erasing shifts later observers down by one, so indexes obtained earlier no longer hold.
  if (FObservers[I]->GetEventCount() == 0) FObservers.erase(FObservers.begin() + I);
}

void TKVObservers::Changed() {
  for (const auto& O : FObservers) O->Changed();
}

void TKVObservers::Unchanged() {
  for (const auto& O : FObservers) O->Unchanged();
}

void TKVObservers::Notify(void* Param1, void* Param2) {
  // Iterating over a copy keeps the iterators valid when a handler changes FObservers. Observers
  // added meanwhile wait for the next pass; one emptied before its turn takes an empty snapshot
  // and calls nothing.
  const auto Pass = FObservers;
  for (auto It = Pass.rbegin(); It != Pass.rend(); ++It) (*It)->Notify(Param1, Param2);
}

bool TKVObservers::Notify(WStringView AName, void* Param1, void* Param2) {
  const int I = IndexOf(AName);
  // An unknown name gives true, the same answer as when no handler refuses.
  if (I < 0) return true;
  const std::shared_ptr<TKVObserver> Observer = FObservers[I];
  return Observer->Notify(Param1, Param2);
}

void TKVObservers::NotifyAll(void* Param1, void* Param2) {
  const auto Pass = FObservers;
  for (auto It = Pass.rbegin(); It != Pass.rend(); ++It) (*It)->NotifyAll(Param1, Param2);
}

bool TKVObservers::NotifyAll(WStringView AName, void* Param1, void* Param2) {
  const int I = IndexOf(AName);
  if (I < 0) return true;
  const std::shared_ptr<TKVObserver> Observer = FObservers[I];
  return Observer->NotifyAll(Param1, Param2);
}

}  // namespace zv
