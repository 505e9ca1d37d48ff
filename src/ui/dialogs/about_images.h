#pragma once
// The About tab's pictures, drawn at run time: the add-in's logo and its code
// image, both 64 by 64.

#include <QPixmap>

namespace zv {

QPixmap AddinLogo();
// A block pattern in the manner of a matrix code; it encodes nothing.
QPixmap AddinCodeImage();

}  // namespace zv
