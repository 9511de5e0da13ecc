/*
 * Turns a pad shape into a button icon by scaling the outline that the board model gives for a pad
 * of radius 1. The public function checks shape and size, then has the helper paint the picture at
 * two sizes.
 */
#include "gui/pad_shape_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <vector>

#include "model/element.h"
#include "model/pad_outline.h"

namespace veltrica {

namespace {

QPixmap PadShapePicture(std::uint8_t shape, bool plated, int side) {
  // Radius 1 with elongated shapes 4 long: the picture fits with a margin.
  const double scale = side / 4.6;
  const double mid = side / 2.0;
  const std::vector<FloatPoint> outline = PadOutline({0, 0}, shape, 1, 0);
  // The y axis is flipped on the way to pixels: at side 24 the scale is about 5.2, so (1, 1) lands
  // near (17.2, 6.8).
  const auto at = [&](FloatPoint p) { return QPointF(mid + p.x * scale, mid - p.y * scale); };

  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor copper = plated ? QColor(200, 120, 30) : QColor(40, 40, 40);
  painter.setPen(Qt::NoPen);
  painter.setBrush(copper);
  if (shape == pad_shape::Round) {
    painter.drawEllipse(QPointF(mid, mid), scale, scale);
  } else if ((shape == pad_shape::RoundedH || shape == pad_shape::RoundedV) &&
             outline.size() >= 2) {
    // An oblong pad is the line between its end centres stroked round.
    QPen pen(copper, 2 * scale, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(at(outline[0]), at(outline[1]));
    painter.setPen(Qt::NoPen);
  } else {
    QPolygonF polygon;
    for (const FloatPoint& p : outline) polygon << at(p);
    painter.drawPolygon(polygon);
  }
  // The hole is painted white over the copper, not cut out, so it stays white on a dark tool bar.
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(mid, mid), scale * 0.4, scale * 0.4);
  // Painting has to end before the pixmap is handed out.
  painter.end();
  return pixmap;
}

}  // namespace

QIcon PadShapeIcon(std::uint8_t shape, bool plated, int side) {
  if (shape < pad_shape::Round || shape > pad_shape::RectangleV || side <= 0) return {};
  // Drawn for 100 % and for 200 % screens.
  QIcon icon(PadShapePicture(shape, plated, side));
  icon.addPixmap(PadShapePicture(shape, plated, 2 * side));
  return icon;
}

}  // namespace veltrica
