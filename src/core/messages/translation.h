#pragma once
// Translation of English user-interface texts through the language list
// ("English=translation" lines) loaded once from the language file.

#include "core/containers/hashed_string_list.h"
#include "core/runtime/wstring.h"

namespace zv {

// The language list, created empty on first use; its names are looked up through a hash.
THashedWideStringList& Lang();
// Replaces the list with the language file's lines, sorts it and hands it to
// the GUI as its translation table. A file that cannot be read is logged and
// leaves the list as it was.
void loadLang();
// The translation of AStr (its name matched without regard to case), or AStr itself.
WString _(const WString& AStr);

namespace ulang {
// The style browser's lookup: its list is never filled, so texts stay as they are.
WString _(const WString& AStr);
}  // namespace ulang

}  // namespace zv
