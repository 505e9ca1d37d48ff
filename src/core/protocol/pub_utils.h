#pragma once
// Small helpers of the command layer and the formatting engine: the paste file,
// floating remainder, trailing-character stripping and the most-recent-first list.

#include "core/runtime/string_list.h"
#include "core/runtime/wstring.h"

#include <string>

namespace zv {

// Rewrites the data root's "temp.rtf" with Rtf (UTF-8), each line ended by a
// line feed. Raises EFCreateError when the file cannot be created.
void RTFToClipboard(const std::string& Rtf);
// Value1 − Value2 × Trunc(Value1 / Value2); raises EZeroDivide when Value2 is 0.
double DoubleMod(double Value1, double Value2);
// Strips trailing units that are in AExcludeChars or are up to U+0020.
WString ExcludeCharRight(const WString& AText, WStringView AExcludeChars);
// Moves Text (or inserts it) to InsPos, then trims the list to MaxItemsCount
// when that is positive. Empty text changes nothing.
void AddTextToListItems(const WString& Text, TWideStringList& List, int MaxItemsCount, int InsPos);
// The host never runs inside the office suite's own process here.
constexpr bool RunInWPS() { return false; }

}  // namespace zv
