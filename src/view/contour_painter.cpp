/*
 * Draws isolation contours as hairlines, repeating the first point at the end because a polyline
 * does not close itself.
 */
#include "view/contour_painter.h"

#include <vector>

namespace veltrica {

void PaintContours(Canvas& canvas, std::span<const Contour> contours) {
  canvas.SetPen({Rgb(255, 255, 255), 0, PenStyle::Solid, PenMode::Copy});
  std::vector<CanvasPoint> points;
  for (const Contour& c : contours) {
    // Also keeps front() below from being called on an empty list.
    if (c.size() < 2) continue;
    points.clear();
    for (const IntPoint& p : c)
      points.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    points.push_back(points.front());  // closed
    canvas.Polyline(points);
  }
}

}  // namespace veltrica
