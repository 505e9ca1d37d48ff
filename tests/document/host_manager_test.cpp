/*
 * Checks that SetHostManager decides which object HostManager() hands out, and that null takes it
 * away again.
 */
#include "document/host_manager.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// Answers nothing of the reference manager; only its identity matters here.
class TSilentHostManager : public IHostManager {
 public:
  int32_t GetNoteSelectionCount() override { return 0; }
  // Differs from the 0 of the other count, so the test can tell that the call reached this object.
  int32_t GetReferenceSelectionCount() override { return 7; }
  std::string GetSelectedNoteRTF(int32_t) override { return {}; }
  TFmtReferences& GetSelectedReferences() override { return FRefs; }
  void Activate() override {}
  void CloseHost() override {}
  bool EditReference(TFmtReference&) override { return false; }
  void EnsureHost() override {}
  TItemPtr<TFmtReference> FindSpecReference(const WString&, const WString&, int32_t) override { return nullptr; }
  WString GetReferenceField(const TFmtReference&, const WString&) override { return {}; }
  WString SelectStyle() override { return {}; }
  void ShowSearchWindow(const WString&) override {}
  void StartHost() override {}
  bool UpdateReference(TFmtReference&) override { return false; }

 private:
  // GetSelectedReferences returns a reference, so the list has to live as long as the manager.
  TFmtReferences FRefs{true, true};
};

TEST(HostManager, TheInstalledManagerAnswersUntilItIsRemoved) {
  // The installed manager is global: this expects none left by earlier code, and the null below
  // leaves none behind.
  EXPECT_THROW(HostManager(), ENoHostManager);
  auto Manager = std::make_shared<TSilentHostManager>();
  SetHostManager(Manager);
  EXPECT_EQ(&HostManager(), Manager.get());
  EXPECT_EQ(HostManager().GetReferenceSelectionCount(), 7);
  SetHostManager(nullptr);
  EXPECT_THROW(HostManager(), ENoHostManager);
}

}  // namespace
}  // namespace zv
