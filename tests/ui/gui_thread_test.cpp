/*
 * Checks two ways of handing work to the GUI thread: Run waits for the work and raises its
 * exception again in the asking thread, while Post only queues it and lets no failure out.
 */
#include "ui/gui_thread.h"

#include "core/runtime/exceptions.h"
#include "qt_test_util.h"

#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace zv {
namespace {

TEST(GuiThreadTest, WorkRunsOnTheGuiThreadAndItsFailureReachesTheAskingThread) {
  TGuiThread Gui;
  QThread* const GuiThread = QThread::currentThread();
  test::OnWorker([&] {
    QThread* RanOn = nullptr;
    EXPECT_TRUE(Gui.Run([&] { RanOn = QThread::currentThread(); }));
    EXPECT_EQ(RanOn, GuiThread);
    try {
      Gui.Run([] { throw EKV(u"no style"); });
      ADD_FAILURE() << "Run did not raise";
    } catch (const EKV& E) {
      EXPECT_EQ(E.Message(), u"no style");
    }
  });
}

TEST(GuiThreadTest, PostedWorkRunsInOrderAndAFailureStaysInside) {
  TGuiThread Gui;
  std::vector<int> Ran;
  test::OnWorker([&] {
    Gui.Post([&] { Ran.push_back(1); });
    // The failing item stands between the other two, so the arrival of 2 shows that the queue goes
    // on after it.
    Gui.Post([] { throw std::runtime_error("broken"); });
    Gui.Post([&] { Ran.push_back(2); });
  });
  test::ProcessEventsUntil([&] { return Ran.size() == 2; });
  EXPECT_EQ(Ran, std::vector<int>({1, 2}));
}

}  // namespace
}  // namespace zv
