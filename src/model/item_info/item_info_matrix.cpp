#include "model/item_info/item_info_matrix.h"

#include "core/runtime/exceptions.h"

#include <array>

namespace zv {

namespace {

struct TItemTexts {
  TKVCateType CateType;
  WStringView Title, TitlePlur, TitleBoth;
};

const TItemTexts& Texts(TKVCateItemType Kind) {
  static constexpr TItemTexts Note{ctNote, u"Note", u"Notes", u"Note(s)"};
  static constexpr TItemTexts Ref{ctRef, u"Reference", u"References", u"Reference(s)"};
  KV_ASSERT(Kind == itNote || Kind == itRef);
  return Kind == itNote ? Note : Ref;
}

}  // namespace

TKVCateType TItemInfoMatrix::CateType() const { return Texts(FKind).CateType; }
WString TItemInfoMatrix::Title() const { return WString(Texts(FKind).Title); }
WString TItemInfoMatrix::TitlePlur() const { return WString(Texts(FKind).TitlePlur); }
WString TItemInfoMatrix::TitleBoth() const { return WString(Texts(FKind).TitleBoth); }

const TItemInfoMatrix& ItemInfoMatrix(TKVCateItemType Kind) {
  static const std::array<TItemInfoMatrix, 2> Matrix = {TItemInfoMatrix(itNote), TItemInfoMatrix(itRef)};
  KV_ASSERT(Kind == itNote || Kind == itRef);
  return Matrix[Kind - itNote];
}

}  // namespace zv
