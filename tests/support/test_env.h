#pragma once
// Test environment: a temporary HOME and the tests' own cipher key, restored afterwards.

#include "core/runtime/wstring.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zv::test {

// The cipher key every test uses (32 hexadecimal digits).
inline constexpr const char* kTestCipherKey = "000102030405060708090A0B0C0D0E0F";

// Sets HOME to a fresh temporary folder and ZV_CIPHER_KEY to the test key for
// its lifetime; the folder and everything in it is removed at the end.
class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::string& Path() const { return FPath; }
  // The data root under this HOME, created with its "Config/" and "locale/" folders.
  std::string MakeDataRoot() const;
  // Writes Bytes to the file at Path (relative to HOME), creating its folders.
  std::string WriteFile(const std::string& RelativePath, const std::string& Bytes) const;
  std::string ReadFile(const std::string& RelativePath) const;

 private:
  std::string FPath;
  std::optional<std::string> FOldHome, FOldKey;
};

// A GoogleTest fixture that gives every case its own TempHome.
class HomeTest : public ::testing::Test {
 protected:
  TempHome Home;
};

// Reads a fixture under tests/fixtures/.
std::string ReadFixture(const std::string& Name);

}  // namespace zv::test
