#include "host/addin/request_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace zv {
namespace {

using std::chrono::milliseconds;

// A later step waits for the replay of its command's dialog; ribbon queries
// and the GUI thread's try do not wait behind it.
TEST(RequestGate, LaterStepsWaitForTheReplayWhileOthersGoOn) {
  TRequestGate Gate;
  ASSERT_EQ(Gate.Enter([] { return false; }), geEntered);
  Gate.SetReplayDue();
  EXPECT_FALSE(Gate.TryEnter());
  Gate.Leave();

  int Asked = 0;
  std::future<TGateEntry> Later = std::async(std::launch::async, [&] {
    return Gate.Enter(
        [&] {
          ++Asked;
          return true;
        },
        nullptr, milliseconds(10000));
  });
  EXPECT_EQ(Later.wait_for(milliseconds(100)), std::future_status::timeout);
  ASSERT_EQ(Gate.Enter([] { return false; }), geEntered);  // a query
  Gate.Leave();

  ASSERT_TRUE(Gate.TryEnter());  // the replay
  Gate.BeginReplay();
  EXPECT_TRUE(Gate.InReplay());
  Gate.Leave();  // its dialog is open
  EXPECT_EQ(Later.wait_for(milliseconds(100)), std::future_status::timeout);
  ASSERT_TRUE(Gate.TryEnter());
  Gate.EndReplay();
  Gate.Leave();
  EXPECT_EQ(Later.get(), geEntered);
  EXPECT_EQ(Asked, 1);
  EXPECT_FALSE(Gate.ReplayPending());
  Gate.Leave();
}

TEST(RequestGate, CloseRefusesTheWaitingAndTheNewRequests) {
  TRequestGate Gate;
  Gate.SetReplayDue();
  std::future<TGateEntry> Later = std::async(std::launch::async, [&] { return Gate.Enter([] { return true; }); });
  EXPECT_EQ(Later.wait_for(milliseconds(100)), std::future_status::timeout);
  EXPECT_FALSE(Gate.Close());  // no replay was running
  EXPECT_EQ(Later.get(), geClosed);
  EXPECT_EQ(Gate.Enter([] { return false; }), geClosed);
  EXPECT_FALSE(Gate.ReplayPending());
  // The GUI thread still finishes what it runs.
  EXPECT_TRUE(Gate.TryEnter());
}

// A dialog left open holds no step for long: one later step waits its bounded
// time, a second one at the same time is answered at once, and one whose
// client has gone stops waiting.
TEST(RequestGate, LaterStepsWaitBoundedAndOneAtATime) {
  using std::chrono::steady_clock;
  TRequestGate Gate;
  Gate.SetReplayDue();
  const auto Start = steady_clock::now();
  std::future<TGateEntry> First =
      std::async(std::launch::async, [&] { return Gate.Enter([] { return true; }, nullptr, milliseconds(600)); });
  std::this_thread::sleep_for(milliseconds(100));
  EXPECT_EQ(Gate.Enter([] { return true; }, nullptr, milliseconds(600)), geLaterWaits);
  EXPECT_LT(steady_clock::now() - Start, milliseconds(400));
  ASSERT_EQ(Gate.Enter([] { return false; }), geEntered);  // a query passes meanwhile
  Gate.Leave();
  EXPECT_EQ(First.get(), geLaterWaits);
  EXPECT_GE(steady_clock::now() - Start, milliseconds(600));

  std::atomic<bool> Gone{false};
  std::future<TGateEntry> Left = std::async(std::launch::async, [&] {
    return Gate.Enter([] { return true; }, [&] { return Gone.load(); }, milliseconds(10000));
  });
  std::this_thread::sleep_for(milliseconds(150));
  Gone = true;
  EXPECT_EQ(Left.wait_for(milliseconds(1000)), std::future_status::ready);
  EXPECT_EQ(Left.get(), geClientGone);
  // The dialog's own step, once it has ended, goes in.
  std::future<TGateEntry> Own = std::async(std::launch::async, [&] { return Gate.Enter([] { return true; }); });
  ASSERT_TRUE(Gate.TryEnter());
  Gate.BeginReplay();
  Gate.EndReplay();
  Gate.Leave();
  EXPECT_EQ(Own.get(), geEntered);
  Gate.Leave();
}

}  // namespace
}  // namespace zv
