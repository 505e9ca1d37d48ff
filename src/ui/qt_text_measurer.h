#pragma once
// Text widths from the GUI's own fonts: a font of the family whose pixel size
// is the stored size, measured in device-independent pixels (96 per inch), as
// the bibliography's hanging indent has always been measured. Needs a
// QGuiApplication; callable from any thread. The host installs it at start-up
// (SetTextMeasurer).

#include "format/formatters/text_measure.h"

namespace zv {

class TQtTextMeasurer : public TTextMeasurer {
 public:
  double TextWidth(const TFont& AFont, WStringView AText) override;
};

}  // namespace zv
