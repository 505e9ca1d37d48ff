#pragma once
// TItemDetailStringList: a record's detail fields as name=value lines, each
// line bound to the field definition of its name, every change told to the owner.

#include "core/containers/hashed_string_list.h"
#include "core/runtime/wstring.h"

#include <functional>

namespace zv {

class TMetaFieldDef;
class TMetaFieldDefs;

// Index -1 with Deleted: every line is about to go.
using TItemDetailStringListNotify = std::function<void(int Index, bool Deleted)>;

// Lines are bound and changes told only while Notify is set. The owner hears of
// an insertion or replacement after the line is bound, and of a removal while
// the line still exists. Exchange, Move and sorting are not told.
class TItemDetailStringList : public THashedWideStringList {
 public:
  explicit TItemDetailStringList(const TMetaFieldDefs& AFieldDefs) : FFieldDefs(&AFieldDefs) {}
  TItemDetailStringList(const TItemDetailStringList&) = delete;
  TItemDetailStringList& operator=(const TItemDetailStringList&) = delete;

  const TMetaFieldDefs& FieldDefs() const { return *FFieldDefs; }
  const TItemDetailStringListNotify& Notify() const { return FNotify; }
  void SetNotify(TItemDetailStringListNotify Value) { FNotify = std::move(Value); }
  // The definition bound to line Index; nullptr when none is.
  const TMetaFieldDef* FieldDef(int Index) const { return static_cast<const TMetaFieldDef*>(Objects(Index)); }

  void Delete(int Index) override;
  void Clear() override;
  // Line by line, so the owner is told; the list keeps its own options, and
  // only another detail list's bindings are taken over.
  void Assign(const TWideStringList& Other) override;

 protected:
  // Drops the old binding: the new text may name another field.
  void Put(int Index, const WString& S) override;
  void InsertItem(int Index, const WString& S, void* AObject) override;
  void DoNotify(int Index, bool Deleted);
  void DoUpdateFieldType(int Index);

 private:
  const TMetaFieldDefs* FFieldDefs;
  TItemDetailStringListNotify FNotify;
};

}  // namespace zv
