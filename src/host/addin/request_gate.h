#pragma once
// The host's one gate: the protocol object holds one request and one reply for
// the whole process, so every request's parse-and-reply and the GUI thread's
// replay of a command run under it, one at a time. A later step of a command
// whose dialog is due or open waits outside it until the replay has ended, for
// a bounded time and one such step at a time; a later step of any other command
// is not held at all but asked to come again. A modal dialog of the replay
// leaves the gate open while it shows.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace zv {

// How Enter ended; only geEntered holds the gate.
enum TGateEntry : uint8_t {
  geEntered,
  geClosed,      // the host is stopping
  geLaterWaits,  // a later step found the dialog still open: it is to ask again
  geClientGone,  // the client left while its later step waited
};

// How long a later step waits for the dialog of its command.
inline constexpr std::chrono::milliseconds kLaterStepWait{5000};

class TRequestGate {
 public:
  // Worker thread. Waits until the gate is free. When a replay is due or
  // running and LaterStepOf names a command (a later step's command, empty for
  // any other request): a step of the replay's command waits until the replay
  // has ended, at most LaterWait and only while no other step of it waits; a
  // step of another command, or a second one, answers geLaterWaits at once.
  // ClientGone, asked while it waits, drops it. LaterStepOf runs outside the
  // lock, at most once.
  TGateEntry Enter(const std::function<std::string()>& LaterStepOf,
                   const std::function<bool()>& ClientGone = nullptr,
                   std::chrono::milliseconds LaterWait = kLaterStepWait);
  // GUI thread: takes the gate when it is free; never waits.
  bool TryEnter();
  void Leave();

  // Under the gate: the request being served, a step of Command, armed a replay.
  void SetReplayDue(std::string Command);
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
  bool FLaterWaiting = false;
  std::string FReplayCommand;  // the command whose replay is due or running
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
