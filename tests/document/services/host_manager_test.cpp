/*
 * Installs a fake that logs its calls and checks that calls made through HostManager() reach it
 * until null removes it.
 */
#include "document/services/host_manager.h"

#include "document/fake_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zv::test {
namespace {

TEST(HostManager, TheInstalledManagerAnswersUntilItIsRemoved) {
  try {
    HostManager();
    FAIL() << "no error";
  } catch (const ENoHostManager& E) {
    EXPECT_EQ(E.Message(), u"No reference manager is connected to the host");
  }
  auto Manager = std::make_shared<TFakeHostManager>();
  // The fake looks values up by field name alone, so even a newly made reference has an abstract.
  Manager->Fields = {{u"_abstract", u"An abstract"}};
  SetHostManager(Manager);
  EXPECT_EQ(&HostManager(), Manager.get());
  EXPECT_EQ(HostManager().GetReferenceSelectionCount(), 0);
  const TItemPtr<TFmtReference> Ref = MakeItem<TFmtReference>();
  EXPECT_EQ(HostManager().GetReferenceField(*Ref, u"_abstract"), u"An abstract");
  // Installing and fetching the manager call nothing on it; the log holds just the two requests.
  EXPECT_EQ(Manager->Calls, (std::vector<std::string>{"GetReferenceSelectionCount", "GetReferenceField"}));
  SetHostManager(nullptr);
  EXPECT_THROW(HostManager(), ENoHostManager);
}

}  // namespace
}  // namespace zv::test
