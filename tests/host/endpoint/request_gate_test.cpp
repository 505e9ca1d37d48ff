#include "host/endpoint/request_gate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace zv {
namespace {

using std::chrono::milliseconds;

// A later step waits for the replay of its command's dialog; ribbon queries
// and the GUI thread's try do not wait behind it.
TEST(RequestGate, LaterStepsWaitForTheReplayWhileOthersGoOn) {
  TRequestGate Gate;
  ASSERT_TRUE(Gate.Enter([] { return false; }));
  Gate.SetReplayDue();
  EXPECT_FALSE(Gate.TryEnter());
  Gate.Leave();

  int Asked = 0;
  std::future<bool> Later = std::async(std::launch::async, [&] {
    return Gate.Enter([&] {
      ++Asked;
      return true;
    });
  });
  EXPECT_EQ(Later.wait_for(milliseconds(100)), std::future_status::timeout);
  ASSERT_TRUE(Gate.Enter([] { return false; }));  // a query
  Gate.Leave();

  ASSERT_TRUE(Gate.TryEnter());  // the replay
  Gate.BeginReplay();
  EXPECT_TRUE(Gate.InReplay());
  Gate.Leave();  // its dialog is open
  EXPECT_EQ(Later.wait_for(milliseconds(100)), std::future_status::timeout);
  ASSERT_TRUE(Gate.TryEnter());
  Gate.EndReplay();
  Gate.Leave();
  EXPECT_TRUE(Later.get());
  EXPECT_EQ(Asked, 1);
  EXPECT_FALSE(Gate.ReplayPending());
  Gate.Leave();
}

TEST(RequestGate, CloseRefusesTheWaitingAndTheNewRequests) {
  TRequestGate Gate;
  Gate.SetReplayDue();
  std::future<bool> Later = std::async(std::launch::async, [&] { return Gate.Enter([] { return true; }); });
  EXPECT_EQ(Later.wait_for(milliseconds(100)), std::future_status::timeout);
  EXPECT_FALSE(Gate.Close());  // no replay was running
  EXPECT_FALSE(Later.get());
  EXPECT_FALSE(Gate.Enter([] { return false; }));
  EXPECT_FALSE(Gate.ReplayPending());
  // The GUI thread still finishes what it runs.
  EXPECT_TRUE(Gate.TryEnter());
}

}  // namespace
}  // namespace zv
