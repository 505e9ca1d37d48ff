#pragma once
// TKVOleBaseDocument: what a document's field lists need of it: the kind of
// field object it makes, its field-data cache, and the creation of a field.

#include "core/protocol/addin_consts.h"
#include "document/editor/field_data.h"
#include "document/editor/ole_field.h"

#include <memory>

namespace zv {

class TKVOleBaseDocument {
 public:
  TKVOleBaseDocument() = default;
  virtual ~TKVOleBaseDocument() = default;
  TKVOleBaseDocument(const TKVOleBaseDocument&) = delete;
  TKVOleBaseDocument& operator=(const TKVOleBaseDocument&) = delete;

  virtual TKVOleFieldClass GetFieldClass() const = 0;
  // A new field of the field class, not yet in the document: the list that
  // takes it queues its "Field" action.
  std::unique_ptr<TKVOleField> CreateField(TOleFieldType FieldType, TOleFieldPos FieldPos);
  TKVOleFieldDataProvider& FieldData() { return FFieldData; }
  const TKVOleFieldDataProvider& FieldData() const { return FFieldData; }

 private:
  TKVOleFieldDataProvider FFieldData;
};

}  // namespace zv
