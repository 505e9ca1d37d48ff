/*
 * Guards the process-wide protocol object with a busy flag under a mutex and a condition variable
 * for the requests that wait. A request passes Enter, works and calls Leave, while the GUI thread
 * polls with TryEnter. SetReplayDue, BeginReplay and EndReplay move the gate through a replay, and
 * in that span Enter holds later steps back. TGateOpenForDialog swaps the protocol state out
 * before it gives the gate up and swaps it back only after retaking it.
 */
#include "host/endpoint/request_gate.h"

#include "core/protocol/net_mode.h"

#include <chrono>
#include <memory>
#include <utility>

namespace zv {

bool TRequestGate::Enter(const std::function<bool()>& IsLaterStep) {
  std::unique_lock<std::mutex> Lock(FLock);
  bool Asked = false, Later = false;
  for (;;) {
    if (FClosed) return false;
    const bool ReplayOn = FReplayDue || FReplayThread != std::thread::id();
    // The lock was released for the call, so the loop starts over and reads the closed, replay and
    // busy state again; Asked keeps the first answer.
    if (ReplayOn && !Asked) {
      Lock.unlock();
      Later = IsLaterStep();
      Asked = true;
      Lock.lock();
      continue;
    }
    // With a replay due and Later true, a free gate is still not enough: the thread sleeps until
    // EndReplay makes ReplayOn false.
    if (!FBusy && !(ReplayOn && Later)) break;
    FChanged.wait(Lock);
  }
  FBusy = true;
  return true;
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
  // Waiters wait for different things: waking just one could pick a later step that sleeps again
  // while a query that could enter stays asleep.
  FChanged.notify_all();
}

void TRequestGate::SetReplayDue() {
  std::lock_guard<std::mutex> Guard(FLock);
  if (!FClosed) FReplayDue = true;
}

void TRequestGate::BeginReplay() {
  std::lock_guard<std::mutex> Guard(FLock);
  // Both fields change under one lock, so ReplayPending sees no gap between due and running.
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
      // Copied under the lock but run outside it, since the events it handles may call the gate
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
  WString DocId, Msg, MsgType, RequestContent, ResponeType = u"String";
  int32_t PasteIndex = 0;
  TJSONObject PasteInfo = TJSONObject::object();

  static TJSONObjectPtr NewObject() { return std::make_shared<TJSONObject>(TJSONObject::object()); }

  // One swap serves both ways, putting the state aside and bringing it back; a field left out here
  // would leak between the replay and other requests.
  void SwapWith(TNetMode& N) {
    std::swap(CommandCode, N.FCommandCode);
    CurrentFieldJo.swap(N.FCurrentFieldJo);
    DataJo.swap(N.FDataJo);
    DocumentJo.swap(N.FDocumentJo);
    FieldsJo.swap(N.FFieldsJo);
    RequestJo.swap(N.FRequestJo);
    ResponeJo.swap(N.FResponeJo);
    VariablesJo.swap(N.FVariablesJo);
    SnapshotVariablesJo.swap(N.FSnapshotVariablesJo);
    DocId.swap(N.FDocId);
    Msg.swap(N.FMsg);
    MsgType.swap(N.FMsgType);
    RequestContent.swap(N.FRequestContent);
    ResponeType.swap(N.FResponeType);
    std::swap(PasteIndex, N.FPasteIndex);
    PasteInfo.swap(N.FPasteInfo);
  }
};

TGateOpenForDialog::TGateOpenForDialog() : FGate(RequestGate()) {
  if (!FGate.InReplay()) return;
  FSaved = std::make_unique<TSavedState>();
  // Swapped while the gate is still held, so the next holder finds the fresh state.
  FSaved->SwapWith(NetMode());
  FGate.Leave();
}

TGateOpenForDialog::~TGateOpenForDialog() {
  if (!FSaved) return;
  FGate.ReEnterFromGui();
  FSaved->SwapWith(NetMode());
}

}  // namespace zv
