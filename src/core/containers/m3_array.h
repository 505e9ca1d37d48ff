#pragma once
// TM3Array: a growable array of untyped pointers (not owned) with a stable
// bottom-up merge of three runs at a time, and an in-place quicksort.

#include "core/runtime/exceptions.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace zv {

// Negative when P1 sorts first, 0 when equal, positive when after; only the sign counts.
using TmSorCompare = int (*)(void* P1, void* P2);

class TM3Array {
 public:
  // The storage grows by this many slots when full.
  static constexpr int32_t kGrowth = 8192;

  TM3Array() = default;
  TM3Array(const TM3Array&) = delete;
  TM3Array& operator=(const TM3Array&) = delete;

  int32_t Add(void* Item);
  void* Get(int32_t Index) const;
  // Any slot within the capacity; Count is unchanged.
  void Put(int32_t Index, void* Item);
  void* Last() const { return Get(FCount - 1); }
  int32_t Count() const { return FCount; }
  // A count above the capacity grows the storage to it first.
  void SetCount(int32_t Value);
  int32_t Capacity() const { return fCapacity; }
  // A capacity below Count is refused.
  void SetCapacity(int32_t NewCapacity);
  void* const* M3Array() const { return FM3Array.get(); }
  void Clear();

  // Stable: equal items keep their order. SorCompare need not be a strict weak
  // order; it is called as int(void*, void*). An odd number of passes leaves
  // the capacity at Count (the work buffer becomes the storage).
  template <typename Compare>
  void MergeSort(Compare&& SorCompare);
  // Unstable, in place, with a pending-range stack bounded by log2 of Count.
  template <typename Compare>
  void QuickSort(Compare&& SorCompare);

 private:
  using TSlots = std::unique_ptr<void*[]>;

  // One run of a merge pass: its next item and its end (exclusive).
  struct TSub3Array {
    int64_t FLeft, FEnd;
    bool Full() const { return FLeft < FEnd; }
  };
  static TSub3Array Run(int64_t LeftEnd, int64_t RightEnd, int64_t Count) {
    return {std::min(LeftEnd, Count), std::min(RightEnd + 1, Count)};
  }

  template <typename Compare>
  static void Merge(void* const* From, void** To, TSub3Array L, TSub3Array M, TSub3Array R, Compare& Cmp);

  TSlots FM3Array;
  int32_t FCount = 0;
  int32_t fCapacity = 0;
};

template <typename Compare>
void TM3Array::Merge(void* const* From, void** To, TSub3Array L, TSub3Array M, TSub3Array R, Compare& Cmp) {
  int64_t Out = L.FLeft;
  // ties go to the earlier run, which makes the sort stable
  while (L.Full() && M.Full() && R.Full()) {
    TSub3Array& Candidate = Cmp(From[L.FLeft], From[M.FLeft]) <= 0 ? L : M;
    TSub3Array& Taken = Cmp(From[Candidate.FLeft], From[R.FLeft]) > 0 ? R : Candidate;
    To[Out++] = From[Taken.FLeft++];
  }
  auto MergeTwo = [&](TSub3Array& A, TSub3Array& B) {
    while (A.Full() && B.Full()) To[Out++] = Cmp(From[A.FLeft], From[B.FLeft]) > 0 ? From[B.FLeft++] : From[A.FLeft++];
  };
  MergeTwo(L, M);
  MergeTwo(M, R);
  MergeTwo(L, R);
  for (const TSub3Array& Rest : {L, M, R}) Out = std::copy(From + Rest.FLeft, From + Rest.FEnd, To + Out) - To;
}

template <typename Compare>
void TM3Array::MergeSort(Compare&& SorCompare) {
  TSlots TempArray = std::make_unique<void*[]>(FCount);
  bool Swapped = false;
  int64_t A = 1;
  do {
    int64_t B = 0;
    do {
      Merge(FM3Array.get(), TempArray.get(), Run(B, B + A - 1, FCount), Run(B + A, B + 2 * A - 1, FCount),
            Run(B + 2 * A, B + 3 * A - 1, FCount), SorCompare);
      B += 3 * A;
    } while (B < FCount);
    std::swap(FM3Array, TempArray);
    Swapped = !Swapped;
    A *= 3;
  } while (A < FCount);
  if (Swapped) fCapacity = FCount;
}

template <typename Compare>
void TM3Array::QuickSort(Compare&& SorCompare) {
  if (FCount < 2) return;
  void** Items = FM3Array.get();
  struct TRange {
    int32_t L, R;
  };
  TRange Stack[33];
  int Top = 0;
  Stack[Top++] = {0, FCount - 1};
  while (Top > 0) {
    auto [L, R] = Stack[--Top];
    while (L < R) {
      int32_t I = L, J = R;
      void* const Pivot = Items[(L + R) >> 1];
      do {
        // the bounds hold even when the comparison is not a consistent order
        while (I < R && SorCompare(Items[I], Pivot) < 0) ++I;
        while (J > L && SorCompare(Items[J], Pivot) > 0) --J;
        if (I <= J) {
          std::swap(Items[I], Items[J]);
          ++I;
          --J;
        }
      } while (I <= J);
      // the larger part waits on the stack, so it never holds more than log2(Count) ranges
      if (J - L < R - I) {
        if (I < R) Stack[Top++] = {I, R};
        R = J;
      } else {
        if (L < J) Stack[Top++] = {L, J};
        L = I;
      }
    }
  }
}

}  // namespace zv
