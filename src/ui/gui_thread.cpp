/*
 * Runs work on the application's thread by queueing calls to FContext, an object living there.
 * FLock guards the closed flag and the count of blocking calls not yet started, and is never held
 * while work runs. Run counts a call before posting it, the call uncounts itself on starting, and
 * Close sets the flag and delivers calls until the count is zero.
 */
#include "ui/gui_thread.h"

#include "core/log/debug_log.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>
#include <thread>

namespace zv {

bool IsGuiThread() {
  const QCoreApplication* App = QCoreApplication::instance();
  return App && QThread::currentThread() == App->thread();
}

void RunLogged(const WString& Prefix, const std::function<void()>& Work) {
  try {
    Work();
  } catch (const EKV& E) {
    DbgInfo(Prefix + E.Message(), u"[ZV.WPS]");
  } catch (const std::exception& E) {
    DbgInfo(Prefix + Utf8ToW(E.what()), u"[ZV.WPS]");
  } catch (...) {
    DbgInfo(Prefix + u"unknown exception", u"[ZV.WPS]");
  }
}

TGuiThread::TGuiThread() : FContext(std::make_unique<QObject>()) { KV_ASSERT(IsGuiThread()); }

TGuiThread::~TGuiThread() { Close(); }

bool TGuiThread::Run(const std::function<void()>& Work) {
  // A blocking queued call to one's own thread would deadlock, so the work is called directly.
  if (IsGuiThread()) {
    {
      std::lock_guard<std::mutex> Guard(FLock);
      if (FClosed) return false;
    }
    Work();
    return true;
  }
  {
    std::lock_guard<std::mutex> Guard(FLock);
    if (FClosed) return false;
    // Counted under the same lock as the test of FClosed: either Close sees this call in the
    // count, or this thread sees the close.
    ++FQueued;
  }
  bool Ran = false;
  std::exception_ptr Error;
  // No exception may leave the queued call: it is handed back to this thread.
  const bool Posted = QMetaObject::invokeMethod(
      FContext.get(),
      [&] {
        {
          std::lock_guard<std::mutex> Guard(FLock);
          --FQueued;
          // Returning here leaves Ran false, which is the refusal Run reports to its caller.
          if (FClosed) return;
        }
        Ran = true;
        try {
          Work();
        } catch (...) {
          Error = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  // A call that was not posted never uncounts itself; without this Close would loop forever.
  if (!Posted) {
    std::lock_guard<std::mutex> Guard(FLock);
    --FQueued;
  }
  if (Error) std::rethrow_exception(Error);
  return Ran;
}

void TGuiThread::Post(std::function<void()> Work) {
  const auto Guarded = [Work = std::move(Work)] { RunLogged(u"error: GUI thread: ", Work); };
  if (IsGuiThread()) {
    Guarded();
    return;
  }
  // Being bound to FContext, calls still pending when that object is destroyed are dropped by Qt.
  QMetaObject::invokeMethod(FContext.get(), Guarded, Qt::QueuedConnection);
}

void TGuiThread::Close() {
  {
    std::lock_guard<std::mutex> Guard(FLock);
    FClosed = true;
  }
  // Each queued call now sees the close and releases its thread. A thread may
  // have counted its call and not yet posted it: wait for that post too.
  for (;;) {
    {
      std::lock_guard<std::mutex> Guard(FLock);
      if (FQueued == 0) return;
    }
    // Delivers the waiting calls without an event loop. The lock must be free here, as each call
    // takes it.
    QCoreApplication::sendPostedEvents(FContext.get(), QEvent::MetaCall);
    std::this_thread::yield();
  }
}

}  // namespace zv
