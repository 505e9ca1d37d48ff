#pragma once
// TOwnedList: an ordered list that owns its objects, with checked positions
// ("List index out of bounds"), moves, look-up by object and a stable sort.

#include "core/containers/m3_array.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace zv {

template <class T>
class TOwnedList {
 public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  T& operator[](int32_t Index) const {
    CheckIndex(Index, Count());
    return *FItems[Index];
  }

  T& Add(std::unique_ptr<T> Item) { return Insert(Count(), std::move(Item)); }
  T& Insert(int32_t Index, std::unique_ptr<T> Item) {
    CheckIndex(Index, Count() + 1);
    return **FItems.insert(FItems.begin() + Index, std::move(Item));
  }
  void Delete(int32_t Index) {
    CheckIndex(Index, Count());
    FItems.erase(FItems.begin() + Index);
  }
  void Clear() { FItems.clear(); }
  void Move(int32_t CurIndex, int32_t NewIndex) {
    CheckIndex(CurIndex, Count());
    CheckIndex(NewIndex, Count());
    std::unique_ptr<T> Item = std::move(FItems[CurIndex]);
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, std::move(Item));
  }
  // Position of that object, or -1.
  int32_t IndexOf(const T* Item) const {
    for (int32_t I = 0; I < Count(); ++I)
      if (FItems[I].get() == Item) return I;
    return -1;
  }

  // The stable merge sort of TM3Array; Compare(T*, T*) as a TmSorCompare.
  void MergeSort(TmSorCompare Compare) {
    TM3Array Sorted;
    for (const auto& Item : FItems) Sorted.Add(Item.get());
    Sorted.MergeSort(Compare);
    // nothing below allocates, so no object can be lost half-way
    for (auto& Item : FItems) static_cast<void>(Item.release());
    for (int32_t I = 0; I < Count(); ++I) FItems[I].reset(static_cast<T*>(Sorted.Get(I)));
  }

 private:
  static void CheckIndex(int32_t Index, int32_t Limit) {
    if (Index < 0 || Index >= Limit) throw EKV(u"List index out of bounds (" + IntToStr(Index) + u")");
  }
  std::vector<std::unique_ptr<T>> FItems;
};

}  // namespace zv
