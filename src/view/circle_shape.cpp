/*
 * Reduces a circle element to one ellipse, arc or pie around its centre. The band between the
 * inner and outer radius is not an outline here: the caller selects a pen as wide as outer minus
 * inner and passes the middle radius, so the stroke covers the band.
 */
#include "view/circle_shape.h"

#include <algorithm>
#include <utility>

#include "geometry/pad_geometry.h"
#include "view/canvas_shapes.h"
#include "view/colour_scheme.h"

namespace veltrica {

bool IsFullCircle(const Element& circle) {
  // Widened to 64 bits so that the difference of two angles cannot overflow. Equal angles count as
  // full, as do 0 to 360 and 90 to 450.
  const std::int64_t sweep =
      static_cast<std::int64_t>(CircleStopAngle(circle)) - CircleStartAngle(circle);
  return sweep % 360 == 0;
}

double MiddleRadius(const Element& circle) {
  const double w = static_cast<double>(CircleOuterRadius(circle)) - CircleInnerRadius(circle);
  return CircleOuterRadius(circle) - w / 2;
}

void DrawCircleShape(Canvas& canvas, const Element& circle, double rm, bool filled,
                     bool exchangeEnds) {
  const CanvasPoint c{circle.X, circle.Y};
  if (IsFullCircle(circle)) {
    if (!filled) {
      // Ellipse would fill the inside with the current brush. The brush is not put back here;
      // DrawElement holds a CanvasStateGuard around the call.
      Brush none = canvas.CurrentBrush();
      none.style = BrushStyle::None;
      canvas.SetBrush(none);
    }
    EllipseAbout(canvas, c, rm);
    return;
  }
  const CanvasPoint a{c.x - rm, c.y + rm};
  const CanvasPoint b{c.x + rm, c.y - rm};
  CanvasPoint start = ToCanvas(ArcPoint(circle, CircleStartAngle(circle), rm));
  CanvasPoint stop = ToCanvas(ArcPoint(circle, CircleStopAngle(circle), rm));
  if (exchangeEnds) std::swap(start, stop);
  if (filled)
    canvas.Pie(a, b, start, stop);
  else
    canvas.Arc(a, b, start, stop);
}

void DrawArcHandles(Canvas& canvas, const Element& circle, double pixel) {
  const double w = static_cast<double>(CircleOuterRadius(circle)) - CircleInnerRadius(circle);
  // Radii 500 and 300 give handles of radius 100, the full width of the band; at 40 units per
  // pixel the minimum of 120 takes over.
  const double r = std::max(w / 2, 3 * pixel);
  canvas.SetPen({fixed_colour::White, 0, PenStyle::Solid, PenMode::Copy});
  canvas.SetBrush({fixed_colour::Handle, BrushStyle::Solid});
  for (const std::int32_t angle : {CircleStartAngle(circle), CircleStopAngle(circle)})
    EllipseAbout(canvas, ToCanvas(ArcMidPoint(circle, angle)), r);
}

}  // namespace veltrica
