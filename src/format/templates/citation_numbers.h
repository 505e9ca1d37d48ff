#pragma once
// The numbers of one numbered citation merged into ranges and group
// sub-numbers («[1-3, 5]», «[4a, b]»), with the brackets between neighbours
// removed.

#include "core/containers/owned_list.h"
#include "format/refs/fmt_ref_group.h"
#include "format/refs/fmt_reference.h"
#include "model/style/style_templates.h"

#include <cstdint>

namespace zv {

class TFmtBibNumItem;

// Owns its items; positions outside the list raise "List index out of bounds".
class TFmtBibNumItems {
 public:
  TFmtBibNumItems();
  ~TFmtBibNumItems();
  TFmtBibNumItems(const TFmtBibNumItems&) = delete;
  TFmtBibNumItems& operator=(const TFmtBibNumItems&) = delete;

  int32_t Count() const { return FList.Count(); }
  TFmtBibNumItem& Items(int32_t Index) const { return FList[Index]; }
  TFmtBibNumItem& AddNew();
  TFmtBibNumItem& InsertNew(int32_t Index);
  void Delete(int32_t Index) { FList.Delete(Index); }
  void Clear() { FList.Clear(); }
  // nullptr when the list is empty.
  TFmtBibNumItem* First() const { return Count() > 0 ? &FList[0] : nullptr; }
  TFmtBibNumItem* Last() const { return Count() > 0 ? &FList[Count() - 1] : nullptr; }

 private:
  TOwnedList<TFmtBibNumItem> FList;
};

// One cited number, range of numbers, or group with sub-numbers, and the
// template items that write it. The positions index Fields, -1 for none; an
// item without a number item has no bracket positions either.
class TFmtBibNumItem {
 public:
  TFmtBibNumItem() = default;
  TFmtBibNumItem(const TFmtBibNumItem&) = delete;
  TFmtBibNumItem& operator=(const TFmtBibNumItem&) = delete;

  // Everything but Children and IsGroupDirty; Fields item by item.
  void Assign(const TFmtBibNumItem& Source);

  // The sub-numbers while a group is compressed.
  TFmtBibNumItems Children;
  // The prefix text, the template items and the suffix text to write.
  TKVStyleTemplateFields Fields;
  TFmtRefGroup* Group = nullptr;
  // Some brackets between its sub-numbers stay: they had text outside them.
  bool IsGroupDirty = false;
  // A reference inside a numbered group, written with its sub-number.
  bool IsInGroupRef = false;
  // The sub-number is written without the group number.
  bool IsOmitGroupNum = false;
  int32_t NumGroup = 0;
  // Sub-numbers for a reference in a group.
  int32_t NumStart = 1;
  int32_t NumStop = 1;
  int32_t PosBibNum = -1;
  // The items that hold the opening and the closing bracket alone.
  int32_t PosBracketStart = -1;
  int32_t PosBracketStop = -1;
  TFmtReference* Ref = nullptr;
};

// Compresses the items of one citation in place. They come one per cited
// reference in citation order: NumGroup the group's number, NumStart =
// NumStop the sub-number (1 outside a numbered group). A range is kept when
// it spans at least RngIntv + 1 numbers (RngIntv below 1 counts as 1); a
// group cited with all its references (those of its main group for a
// mirror) becomes its group number. Positions that do not index Fields raise
// "Assertion failure" before anything changes.
void CitationNumbersFormat(TFmtBibNumItems& AItems, int32_t RngIntv);

}  // namespace zv
