#include "ui/qt_text_measurer.h"

#include "ui/qt_string.h"

#include <QFont>
#include <QFontMetricsF>

namespace zv {

double TQtTextMeasurer::TextWidth(const TFont& AFont, WStringView AText) {
  QFont Font(ToQString(AFont.Family));
  // Qt refuses a pixel size below 1; such a font measures at its default size.
  if (AFont.Size > 0) Font.setPixelSize(AFont.Size);
  Font.setBold(AFont.Style.Contains(fsBold));
  Font.setItalic(AFont.Style.Contains(fsItalic));
  Font.setUnderline(AFont.Style.Contains(fsUnderline));
  Font.setStrikeOut(AFont.Style.Contains(fsStrikeOut));
  return QFontMetricsF(Font).horizontalAdvance(ToQString(AText));
}

}  // namespace zv
