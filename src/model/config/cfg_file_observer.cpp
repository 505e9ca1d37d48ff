#include "model/config/cfg_file_observer.h"

#include "core/dates/date_xchg.h"
#include "core/files/file_utils.h"
#include "core/log/debug_log.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/text_conv.h"

namespace zv {

namespace {

constexpr uintptr_t kOnUpdateCode = 1;

void LogReloadError(const WString& FileName, const WString& Message) {
  DbgInfo(Format(u"Reload of \"%s\" failed: %s", {FileName, Message}), u"TKVCfgFileObserver.OnUpdate");
}

const std::shared_ptr<TKVCfgFileObservers>& Registry() {
  static const std::shared_ptr<TKVCfgFileObservers> Observers = std::make_shared<TKVCfgFileObservers>();
  return Observers;
}

}  // namespace

// --- TKVCfgFileObserver ---

TKVCfgFileObserver::TKVCfgFileObserver(TNotifyEvent OnReload, TKVConfigFileType CfgType)
    : FRegistry(Registry()), FCfgType(CfgType), FOnReload(std::move(OnReload)) {
  KV_ASSERT(FOnReload);
}

TKVCfgFileObserver::~TKVCfgFileObserver() {
  if (!FFileName.empty()) FRegistry->Unregister(FFileName, UpdateEvent(), FCfgType);
}

TKVEvent TKVCfgFileObserver::UpdateEvent() {
  return FEventOwner.Event(this, kOnUpdateCode, [this](void* Sender, void* Data) { return OnUpdate(Sender, Data); });
}

void TKVCfgFileObserver::SetFileName(const WString& Value) {
  if (Value == FFileName) return;
  if (!FFileName.empty()) FRegistry->Unregister(FFileName, UpdateEvent(), FCfgType);
  FFileName = Value;
  FWriteTime = GetFileWriteTime();
  if (!FFileName.empty()) FRegistry->Register(FFileName, UpdateEvent(), FCfgType);
}

TDateTime TKVCfgFileObserver::GetFileWriteTime() const {
  if (FFileName.empty()) return 0;
  try {
    return WideGetFileLastWrite(FFileName);
  } catch (const EInOutError&) {
    return 0;  // missing, or a name the file system refuses
  }
}

bool TKVCfgFileObserver::OnUpdate(void* Sender, void*) {
  const TDateTime Time = GetFileWriteTime();
  if (SameDateTime(Time, FWriteTime)) return true;
  if (Time == 0) {
    // A deleted file cannot be read again; its return counts as a change.
    FWriteTime = 0;
    return true;
  }
  const WString Watched = FFileName;
  try {
    FOnReload(Sender);
  } catch (const EKV& E) {
    LogReloadError(Watched, E.Message());
    return true;
  } catch (const std::exception& E) {
    LogReloadError(Watched, Utf8ToW(E.what()));
    return true;
  }
  // A reload that moved the watch has already taken the new file's time.
  if (FFileName == Watched) FWriteTime = Time;
  return true;
}

// --- TKVCfgFileObservers ---

void TKVCfgFileObservers::Register(const WString& Name, const TKVEvent& Event, TKVConfigFileType CfgType) {
  GetObservers(CfgType).Add(Name, Event);
}

void TKVCfgFileObservers::Unregister(const WString& Name, const TKVEvent& Event, TKVConfigFileType CfgType) {
  GetObservers(CfgType).Remove(Name, Event);
}

void TKVCfgFileObservers::RegisterBeforeNotify(const TKVEvent& Event) {
  if (!FBeforeObserver) FBeforeObserver = std::make_unique<TKVObserver>(u"");
  FBeforeObserver->AddEvent(Event);
}

void TKVCfgFileObservers::RegisterAfterNotify(const TKVEvent& Event) {
  if (!FAfterObserver) FAfterObserver = std::make_unique<TKVObserver>(u"");
  FAfterObserver->AddEvent(Event);
}

void TKVCfgFileObservers::UnregisterBeforeNotify(const TKVEvent& Event) {
  if (FBeforeObserver) FBeforeObserver->RemoveEvent(Event);
}

void TKVCfgFileObservers::UnregisterAfterNotify(const TKVEvent& Event) {
  if (FAfterObserver) FAfterObserver->RemoveEvent(Event);
}

void TKVCfgFileObservers::Changed() {
  for (TKVObservers& Kind : FObservers) Kind.Changed();
}

void TKVCfgFileObservers::Unchanged() {
  for (TKVObservers& Kind : FObservers) Kind.Unchanged();
}

void TKVCfgFileObservers::Notify(void* Sender) {
  if (FBeforeObserver) FBeforeObserver->NotifyAll(Sender, nullptr);
  for (TKVObservers& Kind : FObservers) Kind.Notify(Sender, nullptr);
  if (FAfterObserver) FAfterObserver->NotifyAll(Sender, nullptr);
}

void TKVCfgFileObservers::NotifyAll(void* Sender) {
  Changed();
  Notify(Sender);
}

TKVObservers& TKVCfgFileObservers::GetObservers(TKVConfigFileType CfgType) { return FObservers.at(CfgType); }

TKVCfgFileObservers& CfgFileObservers() { return *Registry(); }

}  // namespace zv
