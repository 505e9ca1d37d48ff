/*
 * Serializes requests with FBusy, a flag guarded by FLock, rather than by holding the mutex
 * itself, so the gate can be opened and retaken in the middle of a replay. Worker threads pass
 * through Enter and Leave; the GUI thread takes the gate with TryEnter and brackets its replay
 * with BeginReplay and EndReplay. Waiters sleep on FChanged and test the state again at each wake.
 * While a replay shows a dialog, TGateOpenForDialog swaps the protocol state out and leaves the
 * gate, then undoes both in reverse order.
 */
#include "host/addin/request_gate.h"

#include "core/protocol/net_mode.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

namespace zv {

namespace {

// How often a waiting later step looks whether its client is still there.
constexpr std::chrono::milliseconds kClientCheck{100};

}  // namespace

TGateEntry TRequestGate::Enter(const std::function<std::string()>& LaterStepOf,
                               const std::function<bool()>& ClientGone, std::chrono::milliseconds LaterWait) {
  std::unique_lock<std::mutex> Lock(FLock);
  bool Asked = false, Waiting = false;
  std::string Later;
  // Whichever way the wait ends, the next later step may wait again.
  struct TEndWait {
    // Declared after Lock, so it is destroyed first and clears the flag while FLock is still held.
    bool& Waiting;
    bool& Flag;
    ~TEndWait() {
      if (Waiting) Flag = false;
    }
  } EndWait{Waiting, FLaterWaiting};
  const auto Deadline = std::chrono::steady_clock::now() + LaterWait;
  for (;;) {
    if (FClosed) return geClosed;
    const bool ReplayOn = FReplayDue || FReplayThread != std::thread::id();
    if (ReplayOn && !Asked) {
      // The callback runs unlocked, so the replay may have ended or the gate closed meanwhile; the
      // loop starts over to look at the state again.
      Lock.unlock();
      Later = LaterStepOf();
      Asked = true;
      Lock.lock();
      continue;
    }
    const bool HeldBack = ReplayOn && !Later.empty();
    if (!FBusy && !HeldBack) break;
    if (!HeldBack) {
      FChanged.wait(Lock);
      continue;
    }
    if (!Waiting) {
      // Only the dialog's own command can go on once it ends; another command's
      // step would hold a worker for nothing.
      if (FLaterWaiting || Later != FReplayCommand) return geLaterWaits;
      FLaterWaiting = Waiting = true;
    }
    if (std::chrono::steady_clock::now() >= Deadline) return geLaterWaits;
    // Sleeps in slices: with 5000 ms left it wakes after 100 ms, with 30 ms left after 30 ms, so a
    // slice never reaches past the deadline.
    FChanged.wait_until(Lock, std::min(Deadline, std::chrono::steady_clock::now() + kClientCheck));
    if (ClientGone) {
      Lock.unlock();
      const bool Gone = ClientGone();
      Lock.lock();
      if (Gone) return geClientGone;
    }
  }
  FBusy = true;
  return geEntered;
}

bool TRequestGate::TryEnter() {
  std::lock_guard<std::mutex> Guard(FLock);
  if (FBusy) return false;
  FBusy = true;
  return true;
}

void TRequestGate::Leave() {
  {
    std::lock_guard<std::mutex> Guard(FLock);
    FBusy = false;
  }
  // Waiters want different things (a free gate, an ended replay), so waking just one could pick a
  // held step that goes back to sleep while the others sleep on.
  FChanged.notify_all();
}

void TRequestGate::SetReplayDue(std::string Command) {
  std::lock_guard<std::mutex> Guard(FLock);
  if (FClosed) return;
  // No notify is needed: the caller still holds the gate, and its Leave wakes the waiters.
  FReplayDue = true;
  FReplayCommand = std::move(Command);
}

void TRequestGate::BeginReplay() {
  std::lock_guard<std::mutex> Guard(FLock);
  // Both fields change under one lock, so no thread sees a moment between due and running.
  FReplayDue = false;
  FReplayThread = std::this_thread::get_id();
}

void TRequestGate::EndReplay() {
  {
    std::lock_guard<std::mutex> Guard(FLock);
    FReplayThread = std::thread::id();
  }
  FChanged.notify_all();
}

bool TRequestGate::ReplayPending() {
  std::lock_guard<std::mutex> Guard(FLock);
  return FReplayDue || FReplayThread != std::thread::id();
}

bool TRequestGate::InReplay() {
  std::lock_guard<std::mutex> Guard(FLock);
  return FReplayThread == std::this_thread::get_id();
}

void TRequestGate::SetGuiYield(std::function<void()> Yield) {
  std::lock_guard<std::mutex> Guard(FLock);
  FGuiYield = std::move(Yield);
}

bool TRequestGate::Close() {
  bool Running;
  {
    std::lock_guard<std::mutex> Guard(FLock);
    FClosed = true;
    FReplayDue = false;
    FGuiYield = nullptr;
    Running = FReplayThread != std::thread::id();
  }
  FChanged.notify_all();
  return Running;
}

bool TRequestGate::Closed() {
  std::lock_guard<std::mutex> Guard(FLock);
  return FClosed;
}

// The gate's holders while a replay runs are ribbon queries and refused
// commands, which never wait for the GUI thread, so the wait is short; the
// GUI thread still goes on handling its events meanwhile.
void TRequestGate::ReEnterFromGui() {
  while (!TryEnter()) {
    std::function<void()> Yield;
    {
      std::lock_guard<std::mutex> Guard(FLock);
      // Copied under the lock and run outside it, since events handled by Yield may call the gate
      // and FLock is not recursive.
      Yield = FGuiYield;
    }
    if (Yield)
      Yield();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TRequestGate& RequestGate() {
  static TRequestGate Gate;
  return Gate;
}

// Starts as a fresh protocol state; swapped in and out around the dialog.
struct TGateOpenForDialog::TSavedState {
  TAddinCommandCode CommandCode = nacRunKV;
  TJSONObjectPtr CurrentFieldJo = NewObject(), DataJo, DocumentJo = NewObject(), FieldsJo = NewObject(), RequestJo,
                 ResponeJo = NewObject(), VariablesJo = NewObject(), SnapshotVariablesJo;
  WString DocId, Msg, MsgType, RequestContent;
  TAddinStep Step = stpUnknown, ResponeType = stpString;
  std::shared_ptr<TPasteQueue> PasteQueue = std::make_shared<TPasteQueue>();

  static TJSONObjectPtr NewObject() { return std::make_shared<TJSONObject>(TJSONObject::object()); }

  // One call puts the state aside and a second brings it back. FShowForm is not swapped, so
  // requests served during the dialog still see it.
  void SwapWith(TNetMode& N) {
    std::swap(CommandCode, N.FCommandCode);
    CurrentFieldJo.swap(N.FCurrentFieldJo);
    DataJo.swap(N.FDataJo);
    DocumentJo.swap(N.FDocumentJo);
    FieldsJo.swap(N.FFieldsJo);
    RequestJo.swap(N.FRequestJo);
    std::swap(Step, N.FStep);
    ResponeJo.swap(N.FResponeJo);
    VariablesJo.swap(N.FVariablesJo);
    SnapshotVariablesJo.swap(N.FSnapshotVariablesJo);
    DocId.swap(N.FDocId);
    Msg.swap(N.FMsg);
    MsgType.swap(N.FMsgType);
    RequestContent.swap(N.FRequestContent);
    std::swap(ResponeType, N.FResponeType);
    PasteQueue.swap(N.FPasteQueue);
  }
};

TGateOpenForDialog::TGateOpenForDialog() : FGate(RequestGate()) {
  if (!FGate.InReplay()) return;
  FSaved = std::make_unique<TSavedState>();
  FSaved->SwapWith(NetMode());
  FGate.Leave();
}

TGateOpenForDialog::~TGateOpenForDialog() {
  if (!FSaved) return;
  FGate.ReEnterFromGui();
  FSaved->SwapWith(NetMode());
}

}  // namespace zv
