#pragma once
// The host's one gate: the protocol object holds one request and one reply for
// the whole process, so every request's parse-and-reply and the GUI thread's
// replay of a command run under it, one at a time. A later step of a command
// whose dialog is due or open waits outside it until the replay has ended, and
// a modal dialog of the replay leaves it open while it shows.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace zv {

class TRequestGate {
 public:
  // Connection thread. Waits until the gate is free and, when a replay is due
  // or running and IsLaterStep answers true, until the replay has ended.
  // IsLaterStep runs outside the lock, at most once. False, without the
  // gate, once the gate is closed.
  bool Enter(const std::function<bool()>& IsLaterStep);
  // GUI thread: takes the gate when it is free; never waits.
  bool TryEnter();
  void Leave();

  // Under the gate: the request being served armed a replay.
  void SetReplayDue();
  // Under the gate, on the GUI thread: the replay starts and ends. Its end
  // lets the waiting later steps in.
  void BeginReplay();
  void EndReplay();
  // A replay is due or running.
  bool ReplayPending();
  // The calling thread runs the replay.
  bool InReplay();
  // Until the gate closes, the GUI thread waits for a busy gate by running
  // this (its events); without one it sleeps a millisecond.
  void SetGuiYield(std::function<void()> Yield);

  // From now on Enter refuses, and the requests waiting in it are refused too.
  // A replay that was due but never ran counts as ended. Answers whether a
  // replay is running.
  bool Close();
  bool Closed();

 private:
  friend class TGateOpenForDialog;
  // Retakes the gate on the GUI thread without blocking its events.
  void ReEnterFromGui();

  std::mutex FLock;
  std::condition_variable FChanged;
  bool FBusy = false;
  bool FReplayDue = false;
  bool FClosed = false;
  std::thread::id FReplayThread;
  std::function<void()> FGuiYield;
};

// The process-wide gate.
TRequestGate& RequestGate();

// For the life of a modal dialog that the replay shows: the gate is open for
// other requests (ribbon queries, refused commands), and the protocol object's
// request and reply state is put aside and back, since those requests use it.
// Does nothing on a thread that is not running the replay.
class TGateOpenForDialog {
 public:
  TGateOpenForDialog();
  ~TGateOpenForDialog();
  TGateOpenForDialog(const TGateOpenForDialog&) = delete;
  TGateOpenForDialog& operator=(const TGateOpenForDialog&) = delete;

 private:
  struct TSavedState;
  TRequestGate& FGate;
  std::unique_ptr<TSavedState> FSaved;
};

}  // namespace zv
