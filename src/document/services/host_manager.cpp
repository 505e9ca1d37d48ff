/*
 * Keeps the process-wide manager in one slot, built on first use, with one lock for installing and
 * looking up.
 */
#include "document/services/host_manager.h"

#include <mutex>
#include <utility>

namespace zv {

namespace {

struct THostManagerSlot {
  std::mutex Lock;
  std::shared_ptr<IHostManager> Manager;
};

THostManagerSlot& Slot() {
  static THostManagerSlot S;
  return S;
}

}  // namespace

IHostManager& HostManager() {
  THostManagerSlot& S = Slot();
  std::lock_guard<std::mutex> Guard(S.Lock);
  if (S.Manager == nullptr) throw ENoHostManager(u"No reference manager is connected to the host");
  // The lock covers only the lookup; the caller then uses the manager unlocked.
  return *S.Manager;
}

void SetHostManager(std::shared_ptr<IHostManager> Manager) {
  THostManagerSlot& S = Slot();
  std::lock_guard<std::mutex> Guard(S.Lock);
  S.Manager = std::move(Manager);
}

}  // namespace zv
