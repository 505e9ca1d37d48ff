#pragma once
// Layout values of the word processor that the formatters read: its default tab
// stop and character spacing, in points.

namespace zv {

class TKVOleEditorProp {
 public:
  double FTabStop = 21.0;
  double FCharSpace = 0.25;

  // Copies both values; nothing when Source is null.
  void Assign(const TKVOleEditorProp* Source) {
    if (Source) *this = *Source;
  }
};

}  // namespace zv
