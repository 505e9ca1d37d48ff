#include "format/templates/citation_numbers.h"

#include "core/runtime/exceptions.h"

#include <algorithm>
#include <memory>

namespace zv {

TFmtBibNumItems::TFmtBibNumItems() = default;
TFmtBibNumItems::~TFmtBibNumItems() = default;

TFmtBibNumItem& TFmtBibNumItems::AddNew() { return FList.Add(std::make_unique<TFmtBibNumItem>()); }

TFmtBibNumItem& TFmtBibNumItems::InsertNew(int32_t Index) {
  return FList.Insert(Index, std::make_unique<TFmtBibNumItem>());
}

void TFmtBibNumItem::Assign(const TFmtBibNumItem& Source) {
  if (&Source == this) return;
  Fields.Assign(Source.Fields);
  Group = Source.Group;
  IsInGroupRef = Source.IsInGroupRef;
  IsOmitGroupNum = Source.IsOmitGroupNum;
  NumGroup = Source.NumGroup;
  NumStart = Source.NumStart;
  NumStop = Source.NumStop;
  PosBibNum = Source.PosBibNum;
  PosBracketStart = Source.PosBracketStart;
  PosBracketStop = Source.PosBracketStop;
  Ref = Source.Ref;
}

namespace {

void CheckPositions(const TFmtBibNumItem& Item) {
  const int32_t Count = Item.Fields.Count();
  KV_ASSERT(Item.PosBibNum >= -1 && Item.PosBibNum < Count);
  if (Item.PosBibNum < 0) {
    KV_ASSERT(Item.PosBracketStart < 0 && Item.PosBracketStop < 0);
    return;
  }
  KV_ASSERT(Item.PosBracketStart >= -1 && Item.PosBracketStart < Item.PosBibNum);
  KV_ASSERT(Item.PosBracketStop == -1 || (Item.PosBracketStop > Item.PosBibNum && Item.PosBracketStop < Count));
}

// An item with children stands for them: their first one on its start side,
// their last one on its stop side.
TFmtBibNumItem& StartSide(TFmtBibNumItem& Item) { return Item.Children.Count() > 0 ? *Item.Children.First() : Item; }
TFmtBibNumItem& StopSide(TFmtBibNumItem& Item) { return Item.Children.Count() > 0 ? *Item.Children.Last() : Item; }

// An item without a number holds nothing but text outside any bracket.
bool NothingBeforeStart(const TFmtBibNumItem& Item) {
  if (Item.PosBibNum < 0) return false;
  return Item.PosBracketStart >= 0 ? Item.PosBracketStart == 0 : Item.PosBibNum == 0;
}

bool NothingAfterStop(const TFmtBibNumItem& Item) {
  if (Item.PosBibNum < 0) return false;
  const int32_t Last = Item.Fields.Count() - 1;
  return Item.PosBracketStop >= 0 ? Item.PosBracketStop == Last : Item.PosBibNum == Last;
}

bool IsNothingOutOfBrackets(TFmtBibNumItem& Item) {
  return NothingBeforeStart(StartSide(Item)) && NothingAfterStop(StopSide(Item));
}

void DeleteBracketStart(TFmtBibNumItem& Item) {
  TFmtBibNumItem& Side = StartSide(Item);
  if (Side.PosBracketStart < 0) return;
  Side.Fields.Delete(Side.PosBracketStart);
  Side.PosBracketStart = -1;
  --Side.PosBibNum;
  if (Side.PosBracketStop >= 0) --Side.PosBracketStop;
}

void DeleteBracketStop(TFmtBibNumItem& Item) {
  TFmtBibNumItem& Side = StopSide(Item);
  if (Side.PosBracketStop < 0) return;
  Side.Fields.Delete(Side.PosBracketStop);
  Side.PosBracketStop = -1;
}

void DeleteAfterNumber(TFmtBibNumItem& Item) {
  while (Item.Fields.Count() > Item.PosBibNum + 1) Item.Fields.Delete(Item.Fields.Count() - 1);
  Item.PosBracketStop = -1;
}

void DeleteBeforeNumber(TFmtBibNumItem& Item) {
  const int32_t Removed = Item.PosBibNum;
  for (int32_t I = 0; I < Removed; ++I) Item.Fields.Delete(0);
  Item.PosBibNum = 0;
  Item.PosBracketStart = -1;
  if (Item.PosBracketStop >= 0) Item.PosBracketStop -= Removed;
}

// Other's numbers join Item's range; Item ends as Other does.
void Merge(TFmtBibNumItem& Item, const TFmtBibNumItem& Other) {
  DeleteAfterNumber(Item);
  for (int32_t I = Other.PosBibNum + 1; I < Other.Fields.Count(); ++I)
    Item.Fields.Add().Assign(*Other.Fields.GetItem(I));
  if (Other.PosBracketStop >= 0) Item.PosBracketStop = Item.PosBibNum + (Other.PosBracketStop - Other.PosBibNum);
  Item.NumStop = Other.NumStop;
}

// The last number of Item's range goes to New, which keeps what stood after
// the number; Item keeps what stood before it.
void Split(TFmtBibNumItem& Item, TFmtBibNumItem& New, bool SetGroupNum) {
  New.Assign(Item);
  New.NumStart = New.NumStop = Item.NumStop;
  --Item.NumStop;
  DeleteAfterNumber(Item);
  DeleteBeforeNumber(New);
  if (SetGroupNum) {
    Item.NumGroup = Item.NumStart;
    New.NumGroup = New.NumStart;
  }
}

int64_t RangeSpan(const TFmtBibNumItem& Item) { return int64_t{Item.NumStop} - Item.NumStart; }

bool Follows(const TFmtBibNumItem& First, const TFmtBibNumItem& Second) {
  return int64_t{First.NumStop} + 1 == Second.NumStart;
}

// The number of references of the item's group; -1 without a group.
int32_t GroupRefCount(const TFmtBibNumItem& Item) {
  const TFmtRefGroup* G = Item.Group;
  if (G == nullptr) return -1;
  if (G->IsMirror && G->MirrorMain != nullptr) G = G->MirrorMain;
  return G->References().Count();
}

// Neighbours with the same number become one item whose children they are;
// a lone group reference becomes its own only child, any other lone item
// takes its number as its range.
void GroupSeperateChildren(TFmtBibNumItems& Items) {
  for (int32_t I = 0; I < Items.Count(); ++I) {
    TFmtBibNumItem& Item = Items.Items(I);
    while (I + 1 < Items.Count() && Items.Items(I + 1).NumGroup == Item.NumGroup) {
      if (Item.Children.Count() == 0) Item.Children.AddNew().Assign(Item);
      Item.Children.AddNew().Assign(Items.Items(I + 1));
      Items.Delete(I + 1);
    }
  }
  for (int32_t I = 0; I < Items.Count(); ++I) {
    TFmtBibNumItem& Item = Items.Items(I);
    if (Item.Children.Count() > 0) continue;
    if (Item.IsInGroupRef) {
      Item.Children.AddNew().Assign(Item);
    } else {
      Item.NumStart = Item.NumGroup;
      Item.NumStop = Item.NumGroup;
    }
  }
}

// False when some pair keeps its brackets.
bool DeleteBracketsBetween(TFmtBibNumItems& List) {
  bool AllDeleted = true;
  for (int32_t I = 0; I + 1 < List.Count(); ++I) {
    TFmtBibNumItem& First = List.Items(I);
    TFmtBibNumItem& Second = List.Items(I + 1);
    if (First.IsGroupDirty || Second.IsGroupDirty || !IsNothingOutOfBrackets(First) ||
        !IsNothingOutOfBrackets(Second)) {
      AllDeleted = false;
      continue;
    }
    DeleteBracketStop(First);
    DeleteBracketStart(Second);
  }
  return AllDeleted;
}

void RefDeleteBrackets(TFmtBibNumItems& Items) {
  for (int32_t I = 0; I < Items.Count(); ++I) {
    TFmtBibNumItem& Item = Items.Items(I);
    if (Item.Children.Count() >= 2 && !DeleteBracketsBetween(Item.Children)) Item.IsGroupDirty = true;
  }
}

// Neighbours without children whose numbers follow on, with nothing outside
// their brackets, become one range.
void MergeNeighbours(TFmtBibNumItems& List) {
  for (int32_t I = 0; I + 1 < List.Count();) {
    TFmtBibNumItem& First = List.Items(I);
    TFmtBibNumItem& Second = List.Items(I + 1);
    if (First.Children.Count() == 0 && Second.Children.Count() == 0 && Follows(First, Second) &&
        IsNothingOutOfBrackets(First) && IsNothingOutOfBrackets(Second)) {
      Merge(First, Second);
      List.Delete(I + 1);
    } else {
      ++I;
    }
  }
}

void RefMerge(TFmtBibNumItems& Items) {
  for (int32_t I = 0; I < Items.Count(); ++I) MergeNeighbours(Items.Items(I).Children);
}

// Ranges shorter than the interval go back to single numbers, in ascending order.
void BreakShortRanges(TFmtBibNumItems& List, int32_t RngIntv, bool SetGroupNum) {
  for (int32_t I = 0; I < List.Count(); ++I) {
    TFmtBibNumItem& Item = List.Items(I);
    const int64_t Span = RangeSpan(Item);
    // an item without a number has no range to write
    if (Item.PosBibNum < 0 || Span <= 0 || Span >= RngIntv) continue;
    while (Item.NumStop > Item.NumStart) Split(Item, List.InsertNew(I + 1), SetGroupNum);
    I += static_cast<int32_t>(Span);
  }
}

void RefBreakOrDeleteRanges(TFmtBibNumItems& Items, int32_t RngIntv) {
  for (int32_t I = 0; I < Items.Count(); ++I) {
    TFmtBibNumItem& Item = Items.Items(I);
    if (Item.Children.Count() == 0) continue;
    const TFmtBibNumItem& Only = *Item.Children.First();
    if (Item.Children.Count() == 1 && Only.NumStart == 1 && Only.NumStop == GroupRefCount(Item)) {
      Item.Assign(Only);
      Item.IsInGroupRef = false;
      Item.NumStart = Item.NumGroup;
      Item.NumStop = Item.NumGroup;
      Item.Children.Clear();
      continue;
    }
    BreakShortRanges(Item.Children, RngIntv, false);
  }
}

// A sub-number that lost its opening bracket to the one before it follows
// that one without the group number.
void RefOmitGroupNums(TFmtBibNumItems& Items) {
  for (int32_t I = 0; I < Items.Count(); ++I) {
    const TFmtBibNumItems& Children = Items.Items(I).Children;
    for (int32_t K = 1; K < Children.Count(); ++K)
      if (Children.Items(K).PosBracketStart < 0) Children.Items(K).IsOmitGroupNum = true;
  }
}

// The children take the place of their item, as group references.
void GroupCombineChildren(TFmtBibNumItems& Items) {
  for (int32_t I = 0; I < Items.Count(); ++I) {
    TFmtBibNumItem& Item = Items.Items(I);
    const int32_t Count = Item.Children.Count();
    if (Count == 0) continue;
    Item.Assign(*Item.Children.First());
    Item.IsInGroupRef = true;
    for (int32_t K = 1; K < Count; ++K) {
      TFmtBibNumItem& Next = Items.InsertNew(I + K);
      Next.Assign(Item.Children.Items(K));
      Next.IsInGroupRef = true;
    }
    Item.Children.Clear();
    I += Count - 1;
  }
}

}  // namespace

void CitationNumbersFormat(TFmtBibNumItems& AItems, int32_t RngIntv) {
  for (int32_t I = 0; I < AItems.Count(); ++I) CheckPositions(AItems.Items(I));
  RngIntv = std::max<int32_t>(RngIntv, 1);
  GroupSeperateChildren(AItems);
  RefDeleteBrackets(AItems);
  RefMerge(AItems);
  RefBreakOrDeleteRanges(AItems, RngIntv);
  DeleteBracketsBetween(AItems);
  MergeNeighbours(AItems);
  BreakShortRanges(AItems, RngIntv, true);
  RefOmitGroupNums(AItems);
  GroupCombineChildren(AItems);
}

}  // namespace zv
