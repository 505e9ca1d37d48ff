// Saving and loading an object tree of 10,000 published properties as XML:
// 1,000 collection items of ten properties each.

#include "core/persist/collection.h"
#include "core/persist/published.h"
#include "core/persist/xml_objects.h"
#include "core/runtime/text.h"

#include <benchmark/benchmark.h>

namespace zv {
namespace {

// Builds a root object holding one collection, writes it as XML text and reads that text back into
// an empty root. Each persistent class describes its published members in one static TClassInfo,
// reached through the virtual ClassInfo. FillTree gives both benchmarks the same tree, and the
// load also checks part of its result.
class TBenchItem : public TCollectionItem {
 public:
  int32_t A = 0, B = 0, C = 0, D = 0;
  bool E = false;
  WString F, G, H;
  double I = 0;
  int64_t J = 0;
  static const TClassInfo& Info() {
    // Built on the first call and shared by all items afterwards. A new property needs both a
    // member and an entry here.
    static const TClassInfo Info = TPropsBuilder<TBenchItem>(u"TBenchItem")
                                       .Integer(u"A", &TBenchItem::A, 0)
                                       .Integer(u"B", &TBenchItem::B, 0)
                                       .Integer(u"C", &TBenchItem::C, 0)
                                       .Integer(u"D", &TBenchItem::D, 0)
                                       .Boolean(u"E", &TBenchItem::E, 0)
                                       .String(u"F", &TBenchItem::F)
                                       .String(u"G", &TBenchItem::G)
                                       .String(u"H", &TBenchItem::H)
                                       .Float(u"I", &TBenchItem::I)
                                       .Int64(u"J", &TBenchItem::J)
                                       .Build();
    return Info;
  }
  const TClassInfo& ClassInfo() const override { return Info(); }
};

class TBenchItems : public TItemCollection<TBenchItem> {};

class TBenchRoot : public TPersistent {
 public:
  TBenchItems Items;
  static const TClassInfo& Info() {
    static const TClassInfo Info = TPropsBuilder<TBenchRoot>(u"TBenchRoot").Object(u"Items", &TBenchRoot::Items).Build();
    return Info;
  }
  const TClassInfo& ClassInfo() const override { return Info(); }
};

constexpr int kItems = 1000;

void FillTree(TBenchRoot& Root) {
  for (int N = 0; N < kItems; ++N) {
    TBenchItem& It = Root.Items.Add();
    It.A = N;
    It.B = -N;
    It.C = N * 7;
    It.D = N + 1;
    It.E = true;
    It.F = u"first " + IntToStr(N);
    // The markup characters cannot stand as they are in XML text and need escaping; H adds
    // characters outside ASCII.
    It.G = u"second <&> " + IntToStr(N);
    It.H = u"\u4E2D\u6587 " + IntToStr(N);
    It.I = N + 0.25;
    // From N = 1 on the value exceeds 32 bits (1 << 33 is 8589934592), so J exercises the full
    // 64-bit path.
    It.J = int64_t{N} << 33;
  }
}

void BM_SaveTree(benchmark::State& State) {
  TBenchRoot Root;
  FillTree(Root);
  WString Text;
  // The tree is filled before the loop, so only the writing is timed.
  for (auto _ : State) {
    ObjectToString(Root, Text, u"");
    benchmark::DoNotOptimize(Text);
  }
  State.counters["bytes"] = static_cast<double>(Text.size());
}
BENCHMARK(BM_SaveTree)->Unit(benchmark::kMillisecond);

void BM_LoadTree(benchmark::State& State) {
  TBenchRoot Root;
  FillTree(Root);
  WString Text;
  ObjectToString(Root, Text, u"");
  for (auto _ : State) {
    // A new root per pass starts without the items of the pass before; creating and destroying it
    // counts in the measured time.
    TBenchRoot Back;
    ObjectFromString(Back, Text, u"");
    // A spot check of the item count and the last J only. The shift binds tighter than !=, so J is
    // compared with 999 << 33, which is 8581344657408.
    if (Back.Items.Count() != kItems || Back.Items.Items(kItems - 1).J != int64_t{kItems - 1} << 33)
      State.SkipWithError("the tree did not read back");
  }
}
BENCHMARK(BM_LoadTree)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv
