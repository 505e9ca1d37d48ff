#pragma once
// The pinyin counterpart of an author list for bilingual styles: every CJK
// name in pinyin, surname first («张三丰; Smith, John» gives
// «Zhang, San feng;Smith, John»), the other names as they are.

#include "core/runtime/wstring.h"
#include "format/names/person_name.h"

namespace zv {

// Empty when no name is CJK. A quoted list («"…"») gives a quoted result.
// Raises what PinyinTranslator raises (a missing map: EPinyinMapError).
WString TranslateChineseName(WStringView Authors);
// The same over names parsed already; Quoted stands for a quoted list.
WString TranslateChineseName(const TPersonNames& Names, bool Quoted);

}  // namespace zv
