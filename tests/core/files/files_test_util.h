#pragma once
// Helpers of the file tests: environment variables set for one scope, and the
// test HOME's paths as UTF-16.

#include "core/runtime/text_conv.h"
#include "core/runtime/wstring.h"
#include "support/test_env.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace zv::test {

// Sets (Value non-null) or unsets Name until the end of the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* Name, const char* Value) : FName(Name) {
    if (const char* Old = std::getenv(Name)) FOld = Old;
    if (Value) setenv(Name, Value, 1);
    else unsetenv(Name);
  }
  ~ScopedEnv() {
    if (FOld) setenv(FName.c_str(), FOld->c_str(), 1);
    else unsetenv(FName.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string FName;
  std::optional<std::string> FOld;
};

// The absolute path of Relative under the test HOME.
inline WString HomePath(const TempHome& Home, const std::string& Relative) {
  return Utf8ToW(Home.Path() + "/" + Relative);
}

}  // namespace zv::test
