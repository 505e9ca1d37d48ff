#pragma once
// The ANSI code page number that every RTF header names: 936 for a Chinese
// locale, 1252 otherwise. One value for the process, set at start-up.

#include <cstdint>

namespace zv {

// From the locale variables LC_ALL, else LC_CTYPE, else LANG (the first one set
// and not empty): a value beginning with "zh" gives 936, anything else 1252.
int32_t CodePageFromLocale();
// The process's code page; taken from the locale on first use unless set before.
int32_t AnsiCodePage();
void SetAnsiCodePage(int32_t Value);

}  // namespace zv
