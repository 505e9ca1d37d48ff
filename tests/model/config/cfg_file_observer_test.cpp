/*
 * Checks that watched config files are reloaded when their write time changes. A TWatcher owns one
 * observer and counts its reloads; naming a file registers it with the shared registry under the
 * observer's kind, and NotifyAll later calls the owners whose file no longer has the recorded
 * time. The tests set write times by hand, so the outcome does not hang on the clock. The last two
 * cover the registry's order of calls and its end at process exit.
 */
#include "model/config/cfg_file_observer.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "support/file_times.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace zv {
namespace {

// An owner of one watched file that counts its reloads.
struct TWatcher {
  explicit TWatcher(TKVConfigFileType Kind = cftUnknown)
      : Observer([this](void* Sender) { Reload(Sender); }, Kind) {}
  // The count goes up before the hook runs, so a reload that throws is counted too.
  void Reload(void* Sender) {
    LastSender = Sender;
    ++Reloads;
    if (OnReload) OnReload();
  }
  int Reloads = 0;
  void* LastSender = nullptr;
  std::function<void()> OnReload;
  // Declared last, so it is destroyed first and gives up its watch while the members its callback
  // uses still exist.
  TKVCfgFileObserver Observer;
};

class CfgFileObserverTest : public test::HomeTest {
 protected:
  // A file written with a fixed last-write time.
  std::string File(const std::string& Name, long NSec = 0) {
    const std::string Path = Home.WriteFile(Name, "x");
    test::SetWriteTime(Path, NSec);
    return Path;
  }
  static int WatchedFiles(TKVConfigFileType Kind) { return CfgFileObservers().GetObservers(Kind).Count(); }
};

TEST_F(CfgFileObserverTest, ChangedFilesReloadOnceAtTheNextCheck) {
  struct Case {
    long Shift;  // nanoseconds
    // A shift of 0.4 ms goes unnoticed while 1 ms counts, so times are compared no finer than
    // about a millisecond. The negative shift reloads too: the test is for a different time, not a
    // newer one.
    int Reloads;
  } Cases[] = {{1000000, 1}, {2500000000, 1}, {400000, 0}, {-1000000, 1}};
  for (const Case& C : Cases) {
    const std::string A = File("a.dat"), B = File("b.dat");
    TWatcher WA, WB(cftStyle);
    WA.Observer.SetFileName(Utf8ToW(A));
    WB.Observer.SetFileName(Utf8ToW(B));
    test::SetWriteTime(A, C.Shift);
    test::SetWriteTime(B, C.Shift);
    int Sender = 0;
    CfgFileObservers().NotifyAll(&Sender);
    // The first pass recorded the new times, so this one must find nothing to do. A second reload
    // would raise the count and replace LastSender with null.
    CfgFileObservers().NotifyAll(nullptr);
    EXPECT_EQ(WA.Reloads, C.Reloads) << C.Shift;
    EXPECT_EQ(WB.Reloads, C.Reloads) << C.Shift;
    EXPECT_EQ(WA.LastSender, C.Reloads ? &Sender : nullptr);
  }
}

TEST_F(CfgFileObserverTest, WatchFollowsTheFileName) {
  EXPECT_THROW(TKVCfgFileObserver(nullptr, cftUnknown), EAssertionFailed);
  const std::string A = File("a.dat", 5000000), B = File("b.dat");
  {
    TWatcher W(cftStyle);
    EXPECT_EQ(W.Observer.WriteTime(), 0);
    W.Observer.SetFileName(Utf8ToW(A));
    const TDateTime Taken = W.Observer.WriteTime();
    EXPECT_NE(Taken, 0);
    // The file goes back from 5 ms to 0, so a fresh reading would differ from Taken.
    test::SetWriteTime(A, 0);
    W.Observer.SetFileName(Utf8ToW(A));  // already watched: the time is not read again
    EXPECT_EQ(W.Observer.WriteTime(), Taken);
    W.Observer.SetFileName(Utf8ToW(B));
    // B carries the base time and Taken is 5 ms later, which shows that a new name does read the
    // time.
    EXPECT_LT(W.Observer.WriteTime(), Taken);
    EXPECT_EQ(WatchedFiles(cftStyle), 1);
    EXPECT_EQ(CfgFileObservers().GetObservers(cftStyle).Observers(0).Name(), Utf8ToW(B));
    // An empty name ends the watch, and the registry drops an entry that has no owner left.
    W.Observer.SetFileName(u"");
    EXPECT_EQ(WatchedFiles(cftStyle), 0);
    // Watched again so that the end of the block tests the destructor: it has to leave the
    // registry by itself.
    W.Observer.SetFileName(Utf8ToW(A));
  }
  EXPECT_EQ(WatchedFiles(cftStyle), 0);
}

TEST_F(CfgFileObserverTest, DeletedFileIsRecordedAndNotReloaded) {
  const std::string A = File("a.dat"), B = File("b.dat");
  TWatcher WA, WB;
  WA.Observer.SetFileName(Utf8ToW(A));
  WB.Observer.SetFileName(Utf8ToW(B));
  std::filesystem::remove(A);
  test::SetWriteTime(B, 1000000);
  CfgFileObservers().NotifyAll(nullptr);
  EXPECT_EQ(WA.Reloads, 0);
  // A missing file is recorded with time 0. The next pass finds 0 again, sees no difference and
  // stays quiet.
  EXPECT_EQ(WA.Observer.WriteTime(), 0);
  EXPECT_EQ(WB.Reloads, 1);
  CfgFileObservers().NotifyAll(nullptr);
  EXPECT_EQ(WA.Reloads, 0);
  // The file returns with the same time it had at first. It still reloads, because the recorded
  // value is now 0 and not that earlier time.
  File("a.dat");  // back again
  CfgFileObservers().NotifyAll(nullptr);
  EXPECT_EQ(WA.Reloads, 1);
  EXPECT_NE(WA.Observer.WriteTime(), 0);
}

TEST_F(CfgFileObserverTest, FailedReloadIsTriedAgainAndStopsNoOther) {
  const std::string A = File("a.dat"), B = File("b.dat");
  TWatcher WA, WB;
  WA.Observer.SetFileName(Utf8ToW(A));
  WB.Observer.SetFileName(Utf8ToW(B));
  const TDateTime Old = WB.Observer.WriteTime();
  WB.OnReload = [] { throw EKV(u"broken"); };  // B was registered last, so it is checked first
  test::SetWriteTime(A, 1000000);
  test::SetWriteTime(B, 1000000);
  // The exception from B's owner must stay inside the pass, or A, which is checked after B, would
  // not be reached.
  EXPECT_NO_THROW(CfgFileObservers().NotifyAll(nullptr));
  EXPECT_EQ(WA.Reloads, 1);
  EXPECT_EQ(WB.Reloads, 1);
  // The old time is kept after a failure, so the file still counts as changed at the next pass.
  EXPECT_EQ(WB.Observer.WriteTime(), Old);
  WB.OnReload = nullptr;
  CfgFileObservers().NotifyAll(nullptr);
  // B now reloads in the pass above, which brings it to 2 with the failed try included; this
  // further pass must add nothing.
  CfgFileObservers().NotifyAll(nullptr);
  EXPECT_EQ(WA.Reloads, 1);
  EXPECT_EQ(WB.Reloads, 2);
}

TEST_F(CfgFileObserverTest, OwnersOfOneFileEachReloadAndDestroyedOnesAreSkipped) {
  const std::string A = File("a.dat");
  TWatcher First;
  auto Second = std::make_unique<TWatcher>();
  auto Third = std::make_unique<TWatcher>();
  for (TWatcher* W : {&First, Second.get(), Third.get()}) W->Observer.SetFileName(Utf8ToW(A));
  // Owners that name the same file under the same kind share one entry.
  EXPECT_EQ(WatchedFiles(cftUnknown), 1);
  test::SetWriteTime(A, 1000000);
  // The newest is called first; its reload frees one that the pass still holds.
  Third->OnReload = [&] { Second.reset(); };
  CfgFileObservers().NotifyAll(nullptr);
  EXPECT_EQ(Third->Reloads, 1);
  // The calls go Third, Second, First. Second is freed during the first call, so the pass has to
  // skip it and still reach First.
  EXPECT_EQ(First.Reloads, 1);
  Third.reset();
  EXPECT_EQ(WatchedFiles(cftUnknown), 1);
}

TEST_F(CfgFileObserverTest, CheckOrder) {
  std::string Log;
  TKVEventOwner Owner;
  // Each call builds a new lambda, yet Unregister below must find the earlier handler. The address
  // of Log and the mark are what two handlers of the same letter have in common.
  auto Handler = [&](char Mark) {
    return Owner.Event(&Log, static_cast<uintptr_t>(Mark), [&Log, Mark](void*, void*) {
      Log += Mark;
      return true;
    });
  };
  TKVCfgFileObservers Registry;
  Registry.RegisterBeforeNotify(Handler('<'));
  Registry.RegisterAfterNotify(Handler('>'));
  Registry.Register(u"s", Handler('s'), cftStyle);
  Registry.Register(u"u1", Handler('1'), cftUnknown);
  Registry.Register(u"u2", Handler('2'), cftUnknown);
  Registry.Register(u"u2", Handler('3'), cftUnknown);
  Registry.NotifyAll(nullptr);
  // The style entry was registered first but runs last: files of unknown kind come before it.
  // Among those the newest goes first, so the two owners of u2 give "32" and then u1 gives "1".
  EXPECT_EQ(Log, "<321s>");
  Registry.Notify(nullptr);  // nothing marked: only the before and after handlers
  EXPECT_EQ(Log, "<321s><>");
  Registry.Unregister(u"u2", Handler('2'), cftUnknown);
  Registry.Unregister(u"u2", Handler('3'), cftUnknown);
  Registry.UnregisterBeforeNotify(Handler('<'));
  Registry.NotifyAll(nullptr);
  EXPECT_EQ(Log, "<321s><>1s>");
  // With both owners of u2 gone its entry is gone as well, and only u1 is left under this kind.
  EXPECT_EQ(Registry.GetObservers(cftUnknown).Count(), 1);
}

// A process-wide owner reached through a first-use accessor is made before the
// registry its observer first asks for, so it is destroyed after the registry's
// accessor at exit; its watch must still be left then. The child process runs
// this test alone, so nothing made the registry before.
TEST(CfgFileObserverExitTest, OwnerMadeBeforeTheRegistryEndsAtExit) {
  // The "threadsafe" style starts the test program anew for the child. A plain fork would inherit
  // a registry that earlier tests had already made.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Statics are destroyed in reverse order of their making, so Owner, passed first, ends after the
  // registry. A crash while the observer leaves its watch would change the exit code from 0.
  EXPECT_EXIT(
      {
        static std::unique_ptr<TWatcher> Owner;
        Owner = std::make_unique<TWatcher>();
        Owner->Observer.SetFileName(u"/nonexistent/zv-watched.dat");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zv
