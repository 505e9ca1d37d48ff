#pragma once
// Merging of doubled or clashing punctuation where a held-back text run meets
// the run that follows it, and the character search it is written in.

#include "core/runtime/wstring.h"

namespace zv {

// Shortens Buff (the held-back text) at its end and answers how many leading
// characters of Fllw (the text about to follow) are to be dropped. Stops when
// either text is used up.
int TextPeriodsTrim(WString& Buff, WStringView Fllw);

// The 1-based position of the first Ch in S; 0 when absent.
int CharPosW(char16_t Ch, WStringView S);

}  // namespace zv
