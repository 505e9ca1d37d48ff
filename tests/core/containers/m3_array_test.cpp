/*
 * Sorts pointers to small records in TM3Array and compares the outcome with std::stable_sort, then
 * checks how the storage grows and which indexes are refused. Records numbers its output in Seq,
 * so records with equal keys still show whether their order was kept, and Sorted copies the array
 * back into values. The array holds plain pointers into a vector, so that vector must outlive it
 * and must not reallocate in between.
 */
#include "core/containers/m3_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace zv {
namespace {

struct Rec {
  int Key, Seq;
};

// Only the sign may matter: the distances are huge and not antisymmetric in size.
int WideCompare(void* P1, void* P2) {
  const int A = static_cast<Rec*>(P1)->Key, B = static_cast<Rec*>(P2)->Key;
  return A < B ? -1000000 - A : (A > B ? 77 + B : 0);
}
int UnitCompare(void* P1, void* P2) {
  const int A = static_cast<Rec*>(P1)->Key, B = static_cast<Rec*>(P2)->Key;
  return (A > B) - (A < B);
}

std::vector<Rec> Records(int N, int Keys, unsigned Seed) {
  // The seed is fixed by the caller, so a failing count fails again on the next run. Keys must not
  // be 0, as it is the divisor.
  std::mt19937 Gen(Seed);
  std::vector<Rec> R(N);
  for (int I = 0; I < N; ++I) R[I] = {static_cast<int>(Gen() % Keys), I};
  return R;
}

std::vector<Rec> Sorted(TM3Array& A) {
  std::vector<Rec> Out;
  for (int I = 0; I < A.Count(); ++I) Out.push_back(*static_cast<Rec*>(A.Get(I)));
  return Out;
}

TEST(M3Array, MergeSortIsStableForSmallAndOddCounts) {
  // The counts sit at and around 3, 9, 27 and 81, where a three-way merge needs one more pass: 9
  // records take two passes, 10 take three. With only four keys the larger counts are full of
  // ties.
  for (const int N : {0, 1, 2, 3, 4, 5, 8, 9, 10, 26, 27, 28, 81, 82, 1000}) {
    for (const auto Cmp : {WideCompare, UnitCompare}) {
      std::vector<Rec> R = Records(N, 4, N);
      TM3Array A;
      for (Rec& X : R) A.Add(&X);
      A.MergeSort(Cmp);
      std::vector<Rec> Expected = R;
      std::stable_sort(Expected.begin(), Expected.end(), [](const Rec& X, const Rec& Y) { return X.Key < Y.Key; });
      const std::vector<Rec> Got = Sorted(A);
      ASSERT_EQ(Got.size(), Expected.size());
      for (int I = 0; I < N; ++I) {
        EXPECT_EQ(Got[I].Key, Expected[I].Key) << N << " at " << I;
        EXPECT_EQ(Got[I].Seq, Expected[I].Seq) << N << " at " << I;
      }
    }
  }
}

TEST(M3Array, MergeSortDoesNotNeedAStrictWeakOrder) {
  // citation-style comparison: ties are declared "before" in both directions
  std::vector<Rec> R = Records(50, 3, 7);
  TM3Array A;
  for (Rec& X : R) A.Add(&X);
  // Two equal records answer -1 whichever comes first, so the stable order results only if the
  // sort hands over the earlier record as P1. std::sort must not be given such a comparison.
  A.MergeSort([](void* P1, void* P2) { return static_cast<Rec*>(P1)->Key <= static_cast<Rec*>(P2)->Key ? -1 : 1; });
  std::vector<Rec> Expected = R;
  std::stable_sort(Expected.begin(), Expected.end(), [](const Rec& X, const Rec& Y) { return X.Key < Y.Key; });
  const std::vector<Rec> Got = Sorted(A);
  for (size_t I = 0; I < Got.size(); ++I) EXPECT_EQ(Got[I].Seq, Expected[I].Seq) << I;
}

TEST(M3Array, CapacityGrowsInStepsAndAfterTheSort) {
  TM3Array A;
  std::vector<Rec> R = Records(8193, 10, 1);
  for (int I = 0; I < 8192; ++I) A.Add(&R[I]);
  EXPECT_EQ(A.Capacity(), 8192);
  A.Add(&R[8192]);
  EXPECT_EQ(A.Capacity(), 16384);

  TM3Array B;
  for (int I = 0; I < 10; ++I) B.Add(&R[I]);
  B.MergeSort(UnitCompare);  // three passes: the work buffer becomes the storage
  // After an odd number of passes the result lies in the work buffer, which has room for exactly
  // the 10 records; the next Add therefore has to grow it.
  EXPECT_EQ(B.Capacity(), 10);
  B.Add(&R[10]);
  EXPECT_EQ(B.Capacity(), 10 + 8192);
  EXPECT_EQ(B.Last(), &R[10]);

  TM3Array C;
  for (int I = 0; I < 4; ++I) C.Add(&R[I]);
  C.MergeSort(UnitCompare);  // two passes: the storage from before holds the result
  EXPECT_EQ(C.Capacity(), 8192);
}

TEST(M3Array, PutFilledArraySortsLikeAnAddedOne) {
  std::vector<Rec> R = Records(30, 5, 3);
  TM3Array ByAdd, ByPut;
  for (Rec& X : R) ByAdd.Add(&X);
  // Put accepts slots within the capacity, and SetCount then makes them readable and part of the
  // sort.
  ByPut.SetCapacity(30);
  ByPut.SetCount(30);
  for (int I = 0; I < 30; ++I) ByPut.Put(I, &R[I]);
  ByAdd.MergeSort(WideCompare);
  ByPut.MergeSort(WideCompare);
  // Compares the pointers and not the keys, so ties must come out in the same order too.
  for (int I = 0; I < 30; ++I) EXPECT_EQ(ByAdd.Get(I), ByPut.Get(I));
}

TEST(M3Array, IndexesAreChecked) {
  TM3Array A;
  int X = 0;
  EXPECT_THROW(A.Get(0), EKV);
  EXPECT_THROW(A.Last(), EKV);
  EXPECT_THROW(A.Put(0, &X), EKV);
  A.SetCount(3);  // grows the storage first
  EXPECT_EQ(A.Capacity(), 3);
  EXPECT_EQ(A.Get(2), nullptr);
  A.SetCapacity(5);
  // Put is held against the capacity of 5 but Get against the count of 3, so slot 4 can be written
  // and not yet read.
  A.Put(4, &X);  // within the capacity
  EXPECT_THROW(A.Get(4), EKV);
  EXPECT_THROW(A.Get(-1), EKV);
  // A capacity of 2 would cut off the three counted entries.
  EXPECT_THROW(A.SetCapacity(2), EKV);
  EXPECT_THROW(A.SetCount(-1), EKV);
  A.Clear();
  EXPECT_EQ(A.Count(), 0);
  EXPECT_EQ(A.Capacity(), 0);
}

TEST(M3Array, QuickSortSortsAndSurvivesHostileInput) {
  for (const int N : {0, 1, 2, 3, 100, 5000}) {
    // N / 3 + 1 is never 0, even for no records, and leaves duplicates in the longer runs: 100
    // records share 34 keys.
    std::vector<Rec> R = Records(N, N / 3 + 1, N);
    TM3Array A;
    for (Rec& X : R) A.Add(&X);
    A.QuickSort(UnitCompare);
    const std::vector<Rec> Got = Sorted(A);
    EXPECT_TRUE(std::is_sorted(Got.begin(), Got.end(), [](const Rec& X, const Rec& Y) { return X.Key < Y.Key; }));
  }
  // already sorted, all equal and an inconsistent comparison must stay in bounds
  std::vector<Rec> Same(20000, Rec{1, 0});
  TM3Array A;
  for (Rec& X : Same) A.Add(&X);
  A.QuickSort(UnitCompare);
  A.QuickSort([](void*, void*) { return -1; });
  A.QuickSort([](void*, void*) { return 1; });
  EXPECT_EQ(A.Count(), 20000);
}

}  // namespace
}  // namespace zv
