/*
 * Derives the ANSI code page from the locale variables on demand and shares it across threads
 * through one atomic value.
 */
#include "format/output/code_page.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace zv {

namespace {

// 0 until the first read or a set.
std::atomic<int32_t> GCodePage{0};

}  // namespace

int32_t CodePageFromLocale() {
  for (const char* Name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* Value = std::getenv(Name);
    if (Value == nullptr || *Value == '\0') continue;
    return std::string_view(Value).starts_with("zh") ? 936 : 1252;
  }
  return 1252;
}

int32_t AnsiCodePage() {
  if (const int32_t Value = GCodePage.load(); Value != 0) return Value;
  int32_t Expected = 0;
  // Stores only while the value is still 0, so a page set by another thread since the load above
  // wins.
  GCodePage.compare_exchange_strong(Expected, CodePageFromLocale());
  return GCodePage.load();
}

void SetAnsiCodePage(int32_t Value) { GCodePage.store(Value); }

}  // namespace zv
