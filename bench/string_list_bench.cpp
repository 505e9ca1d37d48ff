// Reading a string list of 1,048,576 lines (the most a list may hold) from XML
// text, in the element format and in the attribute format a file may choose.

#include "core/persist/published.h"
#include "core/persist/xml_objects.h"
#include "core/runtime/string_list.h"

#include <benchmark/benchmark.h>

#include <string>

namespace zv {
namespace {

// A minimal persistent object with one string list is filled from generated XML, so the time
// covers both parsing the document and copying its lines into the list. ListText writes either
// layout, ReadList times it and checks the result, and two thin wrappers choose the layout. The
// class and property names registered here must match the tags that ListText writes.
class TListHolder : public TPersistent {
 public:
  TWideStringList Lines;
  const TClassInfo& ClassInfo() const override {
    // Built on the first call and shared by all holders, so later passes do not pay for the
    // registration.
    static const TClassInfo Info = TPropsBuilder<TListHolder>(u"TListHolder").Object(u"Lines", &TListHolder::Lines).Build();
    return Info;
  }
};

constexpr int kLines = 1 << 20;

std::string ListText(bool Attributes) {
  std::string Text = Attributes ? "<R PropFormat='attr'><TListHolder><Lines Count='" : "<R><TListHolder><Lines Count='";
  Text += std::to_string(kLines) + (Attributes ? "'" : "'>");
  for (int I = 0; I < kLines; ++I) {
    const std::string Name = "l" + std::to_string(I), Value = "line " + std::to_string(I);
    Text += Attributes ? " " + Name + "='" + Value + "'" : "<" + Name + ">" + Value + "</" + Name + ">";
  }
  return Text + (Attributes ? "/></TListHolder></R>" : "</Lines></TListHolder></R>");
}

void ReadList(benchmark::State& State, bool Attributes) {
  const std::string Text = ListText(Attributes);
  for (auto _ : State) {
    TXmlDocument Doc;
    Doc.FromUtf8(Text);
    // A new holder for each pass, so no lines carry over from the one before.
    TListHolder Holder;
    ToObject(Doc.Root(), Holder, true);
    // The count is tested first, so the last line is read only from a list of full length. The
    // literal is kLines - 1 and must change along with kLines.
    if (Holder.Lines.Count() != kLines || Holder.Lines.Strings(kLines - 1) != u"line 1048575")
      State.SkipWithError("the list did not read back");
  }
  State.counters["bytes"] = static_cast<double>(Text.size());
}

void ListInElements(benchmark::State& State) { ReadList(State, false); }
BENCHMARK(ListInElements)->Unit(benchmark::kMillisecond);

void ListInAttributes(benchmark::State& State) { ReadList(State, true); }
BENCHMARK(ListInAttributes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv
