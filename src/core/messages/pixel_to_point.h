#pragma once
// Display pixels to typographic points, at the display's resolution or at the
// one the add-in reported.

#include <cstdint>

namespace zv {

// 72 / pixels-per-inch × Pixel, the resolution taken from the display, else
// from the add-in's "SystemInfo.dat"; Pixel itself when neither is known.
double PixelToPoint(int32_t Pixel);

}  // namespace zv
