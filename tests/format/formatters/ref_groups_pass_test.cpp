/*
 * Compares a pass that is told of single changes with one rebuilt over all groups for each run:
 * both must leave the same states. The step they call sets a reference's text and mark from the
 * reference it is compared with and reports whether anything changed, so one change can travel on.
 * A second test records which references a step is taken for.
 */
#include "format/formatters/ref_groups_pass.h"

#include "format/formatters/formatter_test_util.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace zv {
namespace {

// A step shaped like the author-name step: a reference that repeats the one
// of the group before keeps its mark and loses its text; any other gets its
// text and, when it has one of its own, its mark.
struct TState {
  int Text = -1;
  int Mark = 0;
  bool operator==(const TState&) const = default;
};

struct TWorldStates {
  std::map<const TFmtReference*, TState> S;

  // With ID 7 and no Prev, Text becomes 7 and Mark 7 % 4 = 3; ID 6 would keep its Mark, as 6 % 3
  // is 0. Own stays valid when S[Prev] inserts, since std::map keeps references to its elements.
  bool Step(TFmtReference& Ref, TFmtReference* Prev) {
    TState& Own = S[&Ref];
    const TState Before = Own;
    if (Prev && S[Prev].Mark == Own.Mark) {
      Own.Text = 0;
    } else {
      Own.Text = Ref.ID();
      if (Ref.ID() % 3 != 0) Own.Mark = Ref.ID() % 4;
    }
    return !(Own == Before);
  }
};

TEST(RefGroupsPassTest, LeavesTheStatesOfAPassOverAll) {
  std::mt19937 Random(7);
  for (int Round = 0; Round < 40; ++Round) {
    test::TRefWorld World;
    std::vector<TFmtReference*> Refs;
    for (int I = 0; I < 12; ++I) Refs.push_back(&World.Add(test::Ref(I + 1)));
    for (int G = 0; G < 30; ++G) {
      // A reference may be drawn for several groups or twice for one, and some groups stay empty.
      const int Size = Random() % 4 == 0 ? 2 + int(Random() % 2) : Random() % 10 == 0 ? 0 : 1;
      TFmtRefGroup& Group = World.Group({});
      for (int K = 0; K < Size; ++K) Group.References().AddItem(Refs[Random() % Refs.size()]);
    }
    TWorldStates Incremental, Full;
    for (TFmtReference* R : Refs) Incremental.S[R] = Full.S[R] = TState{-1, int(Random() % 4)};
    TRefGroupsPass Pass;
    Pass.Build(World.Groups);
    const auto IncrementalStep = [&](TFmtReference& R, TFmtReference* P) { return Incremental.Step(R, P); };
    const auto FullStep = [&](TFmtReference& R, TFmtReference* P) { return Full.Step(R, P); };
    for (int Run = 0; Run < 25; ++Run) {
      if (Run > 0 && Random() % 2 == 0) {
        TFmtReference* Touched = Refs[Random() % Refs.size()];
        // Both worlds get the same mark, but only Pass must be told, since All is built anew for
        // each run.
        Incremental.S[Touched].Mark = Full.S[Touched].Mark = int(Random() % 4);
        Pass.Changed(Touched);
      }
      Pass.Run(IncrementalStep);
      TRefGroupsPass All;
      All.Build(World.Groups);
      All.Run(FullStep);
      ASSERT_EQ(Incremental.S, Full.S) << "round " << Round << ", run " << Run;
    }
  }
}

TEST(RefGroupsPassTest, TakesOnlyTheStepsThatAChangeReaches) {
  test::TRefWorld World;
  std::vector<TFmtReference*> Refs;
  for (int I = 0; I < 6; ++I) Refs.push_back(World.Single(test::Ref(I + 1)).References().Items(0));
  TRefGroupsPass Pass;
  Pass.Build(World.Groups);
  std::vector<int32_t> Taken;
  const auto Record = [&](TFmtReference& R, TFmtReference*) {
    Taken.push_back(R.ID());
    return false;
  };
  Pass.Run(Record);
  EXPECT_EQ(Taken, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  Taken.clear();
  Pass.Run(Record);
  EXPECT_TRUE(Taken.empty()) << "nothing changed";
  // Refs[2] has ID 3, and ID 4 in the next group compares with it; Record returns false, so the
  // pass stops short of 5.
  Pass.Changed(Refs[2]);
  Pass.Run(Record);
  EXPECT_EQ(Taken, (std::vector<int32_t>{3, 4})) << "the reference itself and the one that compares with it";
}

}  // namespace
}  // namespace zv
