/*
 * Draws each icon with a painter on a new 16 by 16 pixmap, chosen by one switch over the kinds;
 * every call paints afresh and nothing is cached. The two category kinds share one folder shape
 * and differ only in colour.
 */
#include "ui/dialogs/navigate_icons.h"

#include <QPainter>
#include <QPixmap>

namespace zv {

namespace {

void DrawFolder(QPainter& P, const QColor& Color) {
  P.setPen(Color.darker(140));
  P.setBrush(Color);
  // Half coordinates place a line one unit wide over whole pixels: the bottom edge at 13.5 fills
  // 13 to 14, where 13 would smear over two rows.
  P.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6.5, 3.5), QPointF(8, 5.5), QPointF(14.5, 5.5),
                           QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
}

}  // namespace

QIcon NavigateIcon(TNavigateIcon Icon) {
  QPixmap Image(16, 16);
  // A new pixmap has undefined content, so it is cleared before anything is painted.
  Image.fill(Qt::transparent);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing);
  switch (Icon) {
    case niAll:  // a stack of pages
      P.setPen(QColor(0x50, 0x50, 0x50));
      P.setBrush(QColor(0xE8, 0xE8, 0xE8));
      P.drawRect(QRectF(4.5, 1.5, 9, 11));
      P.setBrush(Qt::white);
      P.drawRect(QRectF(2.5, 3.5, 9, 11));
      P.drawLine(QPointF(4.5, 7), QPointF(9.5, 7));
      P.drawLine(QPointF(4.5, 9.5), QPointF(9.5, 9.5));
      P.drawLine(QPointF(4.5, 12), QPointF(8, 12));
      break;
    case niRecent:  // a clock
      P.setPen(QPen(QColor(0x2E, 0x7D, 0xC8), 1.5));
      P.setBrush(Qt::white);
      P.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      P.drawLine(QPointF(8, 8), QPointF(8, 4));
      P.drawLine(QPointF(8, 8), QPointF(11, 9.5));
      break;
    case niFindResults:  // a magnifier
      P.setPen(QPen(QColor(0x40, 0x40, 0x40), 2, Qt::SolidLine, Qt::RoundCap));
      // The handle comes before the lens, whose fill then covers the round cap reaching inside the
      // rim.
      P.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
      P.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
      P.setBrush(QColor(0xCF, 0xE6, 0xFA));
      P.drawEllipse(QRectF(1.5, 1.5, 10, 10));
      break;
    case niCategories:
      DrawFolder(P, QColor(0xF2, 0xC1, 0x4E));
      break;
    case niCategory:
      DrawFolder(P, QColor(0x8F, 0xC9, 0x6B));
      break;
  }
  return QIcon(Image);
}

}  // namespace zv
