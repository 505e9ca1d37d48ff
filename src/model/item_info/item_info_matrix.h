#pragma once
// The record kinds that carry categories (notes and references): the kind of
// category folder that holds them and their captions in English, which a
// caller that shows them passes through the translation lookup.

#include "core/runtime/wstring.h"
#include "model/kv_consts.h"

namespace zv {

class TItemInfoMatrix {
 public:
  explicit constexpr TItemInfoMatrix(TKVCateItemType Kind) : FKind(Kind) {}
  TKVCateItemType Kind() const { return FKind; }

  TKVCateType CateType() const;
  WString Title() const;
  WString TitlePlur() const;
  WString TitleBoth() const;

 private:
  TKVCateItemType FKind;
};

// itNote or itRef; any other kind breaks an assertion.
const TItemInfoMatrix& ItemInfoMatrix(TKVCateItemType Kind);

}  // namespace zv
