#pragma once
// The system's only log: one line per call on standard output, tagged with its
// sender ("[ZV.WPS]" or "Class.Operation"); a few chatty classes are silenced.

#include "core/runtime/wstring.h"

#include <cstdint>

namespace zv {

void DbgInfo(const WString& Value, const WString& Prefix);
void DbgInfo(int64_t Value, const WString& Prefix);
// True when AText is one of the silenced class names (ASCII case ignored).
bool CheckClassIsIgnoer(const WString& AText);
// There is no log file: the text is dropped.
void Writelog(const WString& Msg, const WString& FileName);
// Writes Info and a line feed to standard output as one write, its line breaks
// and other control characters escaped ("\n", "\r", "\t", "\u001b"). Safe from any
// thread; a closed or broken output is ignored so that logging never stops a command.
void DoOutputDebugInfo(const WString& Info);

}  // namespace zv
