#pragma once
// Text widths for the hanging indent of a bibliography: the width in pixels of
// a text in a GUI font whose Size is its pixel size. The GUI installs a measurer
// over its real fonts; until then a fixed metric table answers.

#include "core/runtime/wstring.h"
#include "model/style/style_font.h"

#include <memory>

namespace zv {

class TTextMeasurer {
 public:
  virtual ~TTextMeasurer() = default;
  // Callable from any thread.
  virtual double TextWidth(const TFont& AFont, WStringView AText) = 0;
};

// Each unit's width is a fixed share of the font size by its class (blank,
// narrow, wide, capital, CJK, other); family and styles do not count, so
// widths are the same on every machine.
class TFixedTextMeasurer : public TTextMeasurer {
 public:
  double TextWidth(const TFont& AFont, WStringView AText) override;
};

// The installed measurer (the fixed one until another is installed).
std::shared_ptr<TTextMeasurer> TextMeasurer();
// Installs AMeasurer; nullptr goes back to the fixed one.
void SetTextMeasurer(std::shared_ptr<TTextMeasurer> AMeasurer);

}  // namespace zv
