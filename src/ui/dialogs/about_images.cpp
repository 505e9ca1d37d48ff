#include "ui/dialogs/about_images.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace zv {

QPixmap AddinLogo() {
  QPixmap Image(64, 64);
  Image.fill(Qt::transparent);
  QPainter Painter(&Image);
  Painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient Fill(0, 0, 64, 64);
  Fill.setColorAt(0, QColor(0x2E, 0x7D, 0xC8));
  Fill.setColorAt(1, QColor(0x1A, 0x3F, 0x7A));
  Painter.setPen(Qt::NoPen);
  Painter.setBrush(Fill);
  Painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  // A "Z" of three strokes with a page corner folded at the top right.
  QPainterPath Letter;
  Letter.moveTo(17, 18);
  Letter.lineTo(47, 18);
  Letter.lineTo(21, 46);
  Letter.lineTo(47, 46);
  Painter.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  Painter.setBrush(Qt::NoBrush);
  Painter.drawPath(Letter);
  Painter.setPen(Qt::NoPen);
  Painter.setBrush(QColor(255, 255, 255, 150));
  Painter.drawPolygon(QPolygonF({QPointF(48, 2), QPointF(62, 16), QPointF(48, 16)}));
  return Image;
}

QPixmap AddinCodeImage() {
  constexpr int kModules = 21, kModule = 3, kMargin = (64 - kModules * kModule) / 2;
  QPixmap Image(64, 64);
  Image.fill(Qt::white);
  QPainter Painter(&Image);
  Painter.setPen(Qt::NoPen);
  Painter.setBrush(Qt::black);
  const auto Module = [&](int X, int Y) {
    Painter.drawRect(kMargin + X * kModule, kMargin + Y * kModule, kModule, kModule);
  };
  const auto InFinder = [](int X, int Y) {
    const bool Left = X < 8, Top = Y < 8, Right = X >= kModules - 8, Bottom = Y >= kModules - 8;
    return (Left && Top) || (Right && Top) || (Left && Bottom);
  };
  // Three corner squares, then a fixed pseudo-random fill of the rest.
  for (const auto& [OX, OY] : {std::pair{0, 0}, std::pair{kModules - 7, 0}, std::pair{0, kModules - 7}})
    for (int Y = 0; Y < 7; ++Y)
      for (int X = 0; X < 7; ++X) {
        const int Ring = std::max(std::abs(X - 3), std::abs(Y - 3));
        if (Ring != 2) Module(OX + X, OY + Y);
      }
  uint32_t State = 0x5A17u;
  for (int Y = 0; Y < kModules; ++Y)
    for (int X = 0; X < kModules; ++X) {
      State = State * 1103515245u + 12345u;
      if (!InFinder(X, Y) && ((State >> 16) & 1u)) Module(X, Y);
    }
  return Image;
}

}  // namespace zv
