// One QApplication for the whole test binary: Qt allows one at a time, and the
// boxes and windows need it for their whole run.

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class QtAppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { FApp = std::make_unique<QApplication>(FArgc, FArgv); }
  void TearDown() override { FApp.reset(); }

 private:
  int FArgc = 1;
  char FName[12] = "zv_ui_tests";
  char* FArgv[2] = {FName, nullptr};
  std::unique_ptr<QApplication> FApp;
};

// GoogleTest owns the environments it is given.
::testing::Environment* const Registered = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

}  // namespace
