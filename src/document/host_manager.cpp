/*
 * Holds the process's one host manager behind a mutex; SetHostManager has to run first, because
 * HostManager asserts that one is set.
 */
#include "document/host_manager.h"

#include "core/runtime/exceptions.h"

#include <mutex>
#include <utility>

namespace zv {

namespace {

struct THostManagerSlot {
  std::mutex Lock;
  std::shared_ptr<IHostManager> Manager;
};

THostManagerSlot& Slot() {
  // Built at the first call, so it does not depend on the order of static initialisation.
  static THostManagerSlot S;
  return S;
}

}  // namespace

IHostManager& HostManager() {
  THostManagerSlot& S = Slot();
  std::lock_guard<std::mutex> Guard(S.Lock);
  KV_ASSERT(S.Manager != nullptr);
  return *S.Manager;
}

void SetHostManager(std::shared_ptr<IHostManager> Manager) {
  THostManagerSlot& S = Slot();
  std::lock_guard<std::mutex> Guard(S.Lock);
  S.Manager = std::move(Manager);
}

}  // namespace zv
