#pragma once
// The list and report managers write their RTF into the last field of their
// kind, created at the end of the document when there is none yet.

#include "document/editor/ole_fields.h"

namespace zv {

inline void WriteLastListField(TKVOleFieldsOfDocument& Fields, TKVOleFields& List,
                               TKVOleField& (TKVOleFieldsOfDocument::*NewField)(), const WString& RTF) {
  TKVOleField& Field = List.GetCount() == 0 ? (Fields.*NewField)() : *List.Last();
  Field.WriteResult(RTF, true);
}

}  // namespace zv
