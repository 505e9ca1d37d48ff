/*
 * Exercises a single observer and then a registry of observers kept by name. The handlers append
 * their letter to a log, so one string shows both who ran and in which order, newest first. Notify
 * runs them only after Changed, while NotifyAll runs them regardless of the mark. Several tests
 * alter the handlers from inside a running pass, which must finish with the set it started with,
 * except for handlers whose owner is gone.
 */
#include "core/containers/observers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zv {
namespace {

// Handlers that record their calls into one shared log.
struct Recorder {
  std::string Log;
  TKVEventOwner Owner;
  TKVEvent Handler(char Name, bool Result = true) {
    // The owner pointer and the letter identify an event, not the closure. Two calls of
    // Handler('B') thus give events that count as the same, and a test can remove a handler by
    // building it again. The closure keeps this, so a Recorder must stay where it is.
    return Owner.Event(this, static_cast<uintptr_t>(Name), [this, Name, Result](void*, void*) {
      Log += Name;
      return Result;
    });
  }
};

TEST(Observer, CallsNewestFirstUntilFalse) {
  Recorder R;
  TKVObserver O(u"file");
  O.AddEvent(R.Handler('A'));
  O.AddEvent(R.Handler('B', false));
  O.AddEvent(R.Handler('C'));
  O.AddEvent(R.Handler('C'));
  // The second 'C' equals the first and is held once, so four calls leave three handlers.
  EXPECT_EQ(O.GetEventCount(), 3);
  EXPECT_FALSE(O.NotifyAll(nullptr, nullptr));
  // 'B' returns false, which ends the pass before 'A' and becomes the result.
  EXPECT_EQ(R.Log, "CB");
}

TEST(Observer, ChangedMarkGatesNotify) {
  Recorder R;
  TKVObserver O(u"");
  O.AddEvent(R.Handler('A'));
  EXPECT_TRUE(O.Notify(nullptr, nullptr));
  EXPECT_EQ(R.Log, "");
  EXPECT_TRUE(O.NotifyAll(nullptr, nullptr));
  EXPECT_TRUE(O.NotifyAll(nullptr, nullptr));
  EXPECT_EQ(R.Log, "AA");
  O.Changed();
  O.Unchanged();
  EXPECT_TRUE(O.Notify(nullptr, nullptr));
  EXPECT_EQ(R.Log, "AA");
}

TEST(Observer, RemoveKeepsOrderOfTheOthers) {
  Recorder R;
  TKVObserver O(u"");
  for (const char C : {'A', 'B', 'C'}) O.AddEvent(R.Handler(C));
  O.RemoveEvent(R.Handler('B'));
  // Removing a handler that was not added changes nothing.
  O.RemoveEvent(R.Handler('X'));
  EXPECT_EQ(O.GetEventCount(), 2);
  O.NotifyAll(nullptr, nullptr);
  EXPECT_EQ(R.Log, "CA");
}

TEST(Observer, ChangesDuringAPassTakeEffectNextPass) {
  Recorder R;
  TKVObserver O(u"");
  O.AddEvent(R.Handler('A'));
  O.AddEvent(R.Handler('B'));
  // The first pass still calls 'A' after its removal and does not call 'D', giving "CBA". By then
  // the handlers are B, C, D, so the next pass logs "DCB". The mark set in mid-pass must outlast
  // that pass, or the second Notify would do nothing.
  O.AddEvent(R.Owner.Event(&R, 'C', [&](void*, void*) {
    R.Log += 'C';
    O.RemoveEvent(R.Handler('A'));
    O.AddEvent(R.Handler('D'));
    O.Changed();  // a handler may mark the observer again for the next pass
    return true;
  }));
  O.Notify(nullptr, nullptr);  // not marked yet
  O.NotifyAll(nullptr, nullptr);
  EXPECT_EQ(R.Log, "CBA");
  O.Notify(nullptr, nullptr);
  EXPECT_EQ(R.Log, "CBADCB");
}

TEST(Observer, HandlerOfADestroyedOwnerIsNeverCalled) {
  std::string Log;
  std::optional<Recorder> Doomed(std::in_place);
  TKVObserver O(u"");
  O.AddEvent(Doomed->Handler('A'));
  TKVEventOwner Killer;
  // Added last, this handler runs first. It has an owner of its own, so destroying the Recorder
  // does not destroy the closure being run, and Log lives outside the Recorder for the same
  // reason.
  O.AddEvent(Killer.Event(&Killer, 1, [&](void*, void*) {
    O.RemoveEvent(Doomed->Handler('A'));
    Doomed.reset();
    Log += 'K';
    return true;
  }));
  EXPECT_TRUE(O.NotifyAll(nullptr, nullptr));
  EXPECT_EQ(Log, "K");
}

TEST(Observer, ParamsReachTheHandlers) {
  int P1 = 1, P2 = 2;
  TKVEventOwner Owner;
  TKVObserver O(u"");
  void* Seen[2] = {};
  O.AddEvent(Owner.Event(&Owner, 0, [&](void* A, void* B) {
    Seen[0] = A;
    Seen[1] = B;
    return true;
  }));
  O.NotifyAll(&P1, &P2);
  EXPECT_EQ(Seen[0], &P1);
  EXPECT_EQ(Seen[1], &P2);
}

TEST(Observers, RegistryByName) {
  Recorder R;
  TKVObservers List;
  List.Add(u"a.kvs", R.Handler('A'));
  List.Add(u"a.kvs", R.Handler('B'));
  List.Add(u"b.kvs", R.Handler('C'));
  EXPECT_EQ(List.Count(), 2);
  // Observer names are matched with their case.
  EXPECT_EQ(List.IndexOf(u"A.kvs"), -1);
  EXPECT_EQ(List.IndexOf(u"b.kvs"), 1);

  List.Changed();
  EXPECT_EQ(List.ChangedCount(), 2);
  List.Notify(nullptr, nullptr);
  EXPECT_EQ(R.Log, "CBA");  // last observer first
  EXPECT_EQ(List.ChangedCount(), 0);

  // An unknown name counts as success, like a pass in which no handler objects.
  EXPECT_TRUE(List.Notify(u"missing", nullptr, nullptr));
  EXPECT_TRUE(List.NotifyAll(u"b.kvs", nullptr, nullptr));
  EXPECT_EQ(R.Log, "CBAC");

  List.Remove(u"a.kvs", R.Handler('A'));
  EXPECT_EQ(List.IndexOf(u"a.kvs"), 0);
  // With its last handler gone the observer itself leaves the registry, which moves "b.kvs" to
  // index 0.
  List.Remove(u"a.kvs", R.Handler('B'));
  EXPECT_EQ(List.IndexOf(u"a.kvs"), -1);
  EXPECT_EQ(List.Count(), 1);
}

TEST(Observers, HandlerMayRemoveItsOwnObserverDuringAPass) {
  Recorder R;
  TKVObservers List;
  List.Add(u"a", R.Handler('A'));
  // The event built inside the handler equals Self, as both use &R and 'S'. Removing it empties
  // "b" and drops that observer while its handler is still running; the log line after it needs
  // the closure to be still alive.
  const TKVEvent Self = R.Owner.Event(&R, 'S', [&](void*, void*) {
    List.Remove(u"b", R.Handler('S'));
    R.Log += 'S';
    return true;
  });
  List.Add(u"b", Self);
  List.NotifyAll(nullptr, nullptr);
  EXPECT_EQ(R.Log, "SA");
  EXPECT_EQ(List.Count(), 1);
}

}  // namespace
}  // namespace zv
