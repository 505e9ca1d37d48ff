#include "ui/dialogs/color_combo.h"

#include <QPainter>
#include <QPixmap>

#include <utility>

namespace zv {

namespace {

constexpr std::pair<uint32_t, const char*> kBasicColors[] = {
    {0xFF000000u, "Black"},  {0xFF800000u, "Maroon"}, {0xFF008000u, "Green"},   {0xFF808000u, "Olive"},
    {0xFF000080u, "Navy"},   {0xFF800080u, "Purple"}, {0xFF008080u, "Teal"},    {0xFF808080u, "Gray"},
    {0xFFC0C0C0u, "Silver"}, {0xFFFF0000u, "Red"},    {0xFF00FF00u, "Lime"},    {0xFFFFFF00u, "Yellow"},
    {0xFF0000FFu, "Blue"},   {0xFFFF00FFu, "Fuchsia"}, {0xFF00FFFFu, "Aqua"},   {0xFFFFFFFFu, "White"},
};

// The swatch shows the colour opaque: a stored colour may carry no alpha.
QPixmap Swatch(uint32_t Color) {
  QPixmap Image(16, 16);
  Image.fill(QColor::fromRgb(Color | 0xFF000000u));
  QPainter Painter(&Image);
  Painter.setPen(Qt::darkGray);
  Painter.drawRect(0, 0, 15, 15);
  return Image;
}

}  // namespace

TColorComboBox::TColorComboBox() {
  for (const auto& [Color, Name] : kBasicColors) AddColor(Color, QString::fromLatin1(Name));
  setCurrentIndex(0);
}

uint32_t TColorComboBox::Color() const { return currentData().toUInt(); }

void TColorComboBox::SetColor(uint32_t Color) {
  int Index = findData(Color);
  if (Index < 0) {
    AddColor(Color, QStringLiteral("#%1").arg(Color, 8, 16, QLatin1Char('0')).toUpper());
    Index = count() - 1;
  }
  setCurrentIndex(Index);
}

void TColorComboBox::AddColor(uint32_t Color, const QString& Name) { addItem(Swatch(Color), Name, Color); }

}  // namespace zv
