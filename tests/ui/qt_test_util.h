#pragma once
// The GUI tests' helpers: the open dialog, an answer given from inside its modal
// loop, a call made on a worker thread while the GUI thread handles its events.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace zv::test {

// The first visible top-level dialog of class T, or nullptr.
template <class T>
T* OpenDialog() {
  for (QWidget* Widget : QApplication::topLevelWidgets())
    if (auto* Dialog = qobject_cast<T*>(Widget); Dialog && Dialog->isVisible()) return Dialog;
  return nullptr;
}

// Acts once on the first dialog of class T that opens: a GUI-thread timer, so it
// also fires inside the dialog's own loop.
template <class T>
class DialogAnswer {
 public:
  explicit DialogAnswer(std::function<void(T&)> Act) {
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this, Act = std::move(Act)] {
      if (T* Dialog = OpenDialog<T>()) {
        FTimer.stop();
        Act(*Dialog);
      }
    });
    FTimer.start();
  }

 private:
  QTimer FTimer;
};

// Handles the GUI thread's events until Done or the time is up (a failure).
inline void ProcessEventsUntil(const std::function<bool()>& Done,
                               std::chrono::milliseconds Limit = std::chrono::seconds(10)) {
  const auto End = std::chrono::steady_clock::now() + Limit;
  while (!Done()) {
    if (std::chrono::steady_clock::now() > End) {
      ADD_FAILURE() << "timed out handling the GUI thread's events";
      return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Runs Call on a worker thread while this, the GUI thread, handles its events.
inline void OnWorker(const std::function<void()>& Call) {
  std::atomic<bool> Done{false};
  std::thread Worker([&] {
    Call();
    Done = true;
  });
  ProcessEventsUntil([&] { return Done.load(); }, std::chrono::seconds(30));
  Worker.join();
}

}  // namespace zv::test
