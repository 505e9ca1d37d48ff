#pragma once
// Work for the GUI thread from any thread: run there and waited for (a modal
// box a command asks for on its connection thread), or posted without waiting.

#include "core/runtime/wstring.h"

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

namespace zv {

// True on the thread of the QCoreApplication (false when there is none).
bool IsGuiThread();
// Runs Work and logs what it raises, after Prefix: no exception leaves a slot.
void RunLogged(const WString& Prefix, const std::function<void()>& Work);

class TGuiThread {
 public:
  // Created and destroyed on the GUI thread while the QApplication exists;
  // destruction closes it.
  TGuiThread();
  ~TGuiThread();
  TGuiThread(const TGuiThread&) = delete;
  TGuiThread& operator=(const TGuiThread&) = delete;

  // Runs Work on the GUI thread and returns when it has ended: directly there,
  // from another thread as a blocking queued call (Work may run its own modal
  // loop). An exception of Work is raised again on the calling thread. False,
  // with Work not run, once closed.
  bool Run(const std::function<void()>& Work);
  // Runs Work on the GUI thread without waiting for it: at once there, else when
  // the GUI thread next handles its events. An exception of Work is logged.
  void Post(std::function<void()> Work);
  // GUI thread. From now on Run refuses; a thread that queued its call and waits
  // for it gets its refusal now, so a shut-down that joins such threads ends.
  void Close();
  // The GUI thread's object for connections that end with this one.
  QObject& Context() { return *FContext; }

 private:
  std::unique_ptr<QObject> FContext;
  std::mutex FLock;
  bool FClosed = false;
  int FQueued = 0;  // blocking calls posted that have not started
};

}  // namespace zv
