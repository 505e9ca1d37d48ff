#include "host/addin/request_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace zv {
namespace {

using std::chrono::milliseconds;

// The command whose dialog the replay shows, and a step of it.
constexpr const char* kDialog = "doc\nZV.EditCitation";
std::string Dialog() { return kDialog; }
std::string NoCommand() { return std::string(); }

// A later step waits for the replay of its command's dialog; ribbon queries
// and the GUI thread's try do not wait behind it.
TEST(RequestGate, LaterStepsWaitForTheReplayWhileOthersGoOn) {
  TRequestGate Gate;
  ASSERT_EQ(Gate.Enter(NoCommand), geEntered);
  Gate.SetReplayDue(kDialog);
  EXPECT_FALSE(Gate.TryEnter());
  Gate.Leave();

  int Asked = 0;
  std::future<TGateEntry> Later = std::async(std::launch::async, [&] {
    return Gate.Enter(
        [&] {
          ++Asked;
          return std::string(kDialog);
        },
        nullptr, milliseconds(10000));
  });
  EXPECT_EQ(Later.wait_for(milliseconds(100)), std::future_status::timeout);
  ASSERT_EQ(Gate.Enter(NoCommand), geEntered);  // a query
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
  Gate.SetReplayDue(kDialog);
  std::future<TGateEntry> Later = std::async(std::launch::async, [&] { return Gate.Enter(Dialog); });
  EXPECT_EQ(Later.wait_for(milliseconds(100)), std::future_status::timeout);
  EXPECT_FALSE(Gate.Close());  // no replay was running
  EXPECT_EQ(Later.get(), geClosed);
  EXPECT_EQ(Gate.Enter(NoCommand), geClosed);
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
  Gate.SetReplayDue(kDialog);
  const auto Start = steady_clock::now();
  std::future<TGateEntry> First =
      std::async(std::launch::async, [&] { return Gate.Enter(Dialog, nullptr, milliseconds(600)); });
  std::this_thread::sleep_for(milliseconds(100));
  EXPECT_EQ(Gate.Enter(Dialog, nullptr, milliseconds(600)), geLaterWaits);
  EXPECT_LT(steady_clock::now() - Start, milliseconds(400));
  ASSERT_EQ(Gate.Enter(NoCommand), geEntered);  // a query passes meanwhile
  Gate.Leave();
  EXPECT_EQ(First.get(), geLaterWaits);
  EXPECT_GE(steady_clock::now() - Start, milliseconds(600));

  std::atomic<bool> Gone{false};
  std::future<TGateEntry> Left = std::async(std::launch::async, [&] {
    return Gate.Enter(Dialog, [&] { return Gone.load(); }, milliseconds(10000));
  });
  std::this_thread::sleep_for(milliseconds(150));
  Gone = true;
  EXPECT_EQ(Left.wait_for(milliseconds(1000)), std::future_status::ready);
  EXPECT_EQ(Left.get(), geClientGone);
  // The dialog's own step, once it has ended, goes in.
  std::future<TGateEntry> Own = std::async(std::launch::async, [&] { return Gate.Enter(Dialog); });
  ASSERT_TRUE(Gate.TryEnter());
  Gate.BeginReplay();
  Gate.EndReplay();
  Gate.Leave();
  EXPECT_EQ(Own.get(), geEntered);
  Gate.Leave();
}

// Another command's step, of this document or another, cannot go on while the
// dialog is open: it is asked to come again without taking the dialog's place.
TEST(RequestGate, OtherCommandsStepsAreNotHeld) {
  TRequestGate Gate;
  Gate.SetReplayDue(kDialog);
  for (const char* Other : {"doc\nZV.QuickFormat", "other\nZV.EditCitation"}) {
    const auto Start = std::chrono::steady_clock::now();
    EXPECT_EQ(Gate.Enter([&] { return std::string(Other); }, nullptr, milliseconds(2000)), geLaterWaits) << Other;
    EXPECT_LT(std::chrono::steady_clock::now() - Start, milliseconds(500)) << Other;
  }
  std::future<TGateEntry> Own = std::async(std::launch::async, [&] { return Gate.Enter(Dialog); });
  EXPECT_EQ(Own.wait_for(milliseconds(100)), std::future_status::timeout);
  ASSERT_TRUE(Gate.TryEnter());
  Gate.BeginReplay();
  Gate.EndReplay();
  Gate.Leave();
  EXPECT_EQ(Own.get(), geEntered);
  Gate.Leave();
}

}  // namespace
}  // namespace zv
