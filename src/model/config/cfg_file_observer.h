#pragma once
// Change watching of configuration files by polling: each owner's observer keeps
// its file's last-write time and reloads the owner when a check finds it changed.
// One process-wide registry groups the watched files by kind. Not thread-safe.

#include "core/containers/observers.h"
#include "core/runtime/date_core.h"
#include "core/runtime/wstring.h"
#include "model/kv_consts.h"

#include <array>
#include <functional>
#include <memory>

namespace zv {

using TNotifyEvent = std::function<void(void* Sender)>;

class TKVCfgFileObservers;

// The watch of one file for one owner.
class TKVCfgFileObserver {
 public:
  // OnReload must be set; nothing is watched until SetFileName.
  TKVCfgFileObserver(TNotifyEvent OnReload, TKVConfigFileType CfgType);
  ~TKVCfgFileObserver();
  TKVCfgFileObserver(const TKVCfgFileObserver&) = delete;
  TKVCfgFileObserver& operator=(const TKVCfgFileObserver&) = delete;

  TKVConfigFileType CfgType() const { return FCfgType; }
  const WString& FileName() const { return FFileName; }
  // Moves the watch to Value (empty: watch nothing) and takes its time anew;
  // the name already watched changes nothing. Owners call it after every
  // successful read or write of their file.
  void SetFileName(const WString& Value);
  // 0 for a missing file.
  TDateTime WriteTime() const { return FWriteTime; }
  // The file's local last-write time; 0 when nothing is watched or the file is missing.
  TDateTime GetFileWriteTime() const;
  // The registered handler: reloads the owner when the time moved by 1 ms or
  // more. A file gone missing is only recorded; a reload that fails is logged
  // and keeps the old time, so the next check tries again. Always true.
  bool OnUpdate(void* Sender, void* Data);

 private:
  TKVEvent UpdateEvent();

  // Kept alive by each observer: a process-wide owner made before the
  // registry is destroyed after it at exit, and still leaves it then.
  std::shared_ptr<TKVCfgFileObservers> FRegistry;
  TKVConfigFileType FCfgType;
  WString FFileName;
  TNotifyEvent FOnReload;
  TDateTime FWriteTime = 0;
  TKVEventOwner FEventOwner;
};

// The registry of watched files: per kind, one named observer per file name.
class TKVCfgFileObservers {
 public:
  // The same event under one name is held once.
  void Register(const WString& Name, const TKVEvent& Event, TKVConfigFileType CfgType);
  // Drops the named observer with its last handler.
  void Unregister(const WString& Name, const TKVEvent& Event, TKVConfigFileType CfgType);
  void RegisterBeforeNotify(const TKVEvent& Event);
  void RegisterAfterNotify(const TKVEvent& Event);
  void UnregisterBeforeNotify(const TKVEvent& Event);
  void UnregisterAfterNotify(const TKVEvent& Event);
  void Changed();
  void Unchanged();
  // The before handlers, each kind's marked files from cftUnknown on (newest
  // file first), then the after handlers.
  void Notify(void* Sender);
  // A check of every watched file: Changed, then Notify.
  void NotifyAll(void* Sender);
  TKVObservers& GetObservers(TKVConfigFileType CfgType);

 private:
  std::unique_ptr<TKVObserver> FAfterObserver;
  std::unique_ptr<TKVObserver> FBeforeObserver;
  std::array<TKVObservers, kConfigFileTypeCount> FObservers;
};

// The one registry of the process, made on first use.
TKVCfgFileObservers& CfgFileObservers();

}  // namespace zv
