#include "core/messages/pixel_to_point.h"

#include "core/messages/system_ui.h"
#include "core/protocol/net_mode.h"

namespace zv {

double PixelToPoint(int32_t Pixel) {
  // A display that reports 0 pixels per inch counts as no display: this runs
  // inside formatting and must not divide by zero.
  const int DisplayPPI = SystemUI()->DisplayPixelsPerInch();
  if (DisplayPPI > 0) return 72.0 / DisplayPPI * Pixel;
  const int32_t SystemDPI = NetMode().FSystemDPI;
  if (SystemDPI != 0) return 72.0 / SystemDPI * Pixel;
  return Pixel;
}

}  // namespace zv
