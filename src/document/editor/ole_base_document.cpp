/*
 * Makes a field through the derived class's field class, tied to this document's data cache and
 * given position.
 */
#include "document/editor/ole_base_document.h"

namespace zv {

std::unique_ptr<TKVOleField> TKVOleBaseDocument::CreateField(TOleFieldType FieldType, TOleFieldPos FieldPos) {
  std::unique_ptr<TKVOleField> Field = GetFieldClass()(FFieldData, FieldType);
  Field->FFieldPos = FieldPos;
  return Field;
}

}  // namespace zv
