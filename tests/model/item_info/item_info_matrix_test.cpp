/*
 * Checks that the matrix looked up for notes and for references reports its own kind, category
 * type and singular, plural and combined captions.
 */
#include "model/item_info/item_info_matrix.h"

#include "core/runtime/exceptions.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(ItemInfoMatrix, KindsAndCaptions) {
  struct Case {
    TKVCateItemType Kind;
    TKVCateType CateType;
    WString Title, TitlePlur, TitleBoth;
  } Cases[] = {
      {itNote, ctNote, u"Note", u"Notes", u"Note(s)"},
      {itRef, ctRef, u"Reference", u"References", u"Reference(s)"},
  };
  for (const Case& C : Cases) {
    const TItemInfoMatrix& M = ItemInfoMatrix(C.Kind);
    EXPECT_EQ(M.Kind(), C.Kind);
    EXPECT_EQ(M.CateType(), C.CateType);
    EXPECT_EQ(M.Title(), C.Title);
    EXPECT_EQ(M.TitlePlur(), C.TitlePlur);
    EXPECT_EQ(M.TitleBoth(), C.TitleBoth);
  }
  // Directories have no matrix; the lookup fails an assertion instead of returning some default.
  EXPECT_THROW(ItemInfoMatrix(itDir), EAssertionFailed);
}

}  // namespace
}  // namespace zv
