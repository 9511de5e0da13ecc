// Small drawing helpers the painters share: canvas points from model points,
// pen and brush set in one call, and a guard that puts them back.
#pragma once

#include <vector>

#include "geometry/point_math.h"
#include "platform/canvas.h"

namespace veltrica {

inline CanvasPoint ToCanvas(FloatPoint p) {
  return {p.x, p.y};
}
inline CanvasPoint ToCanvas(IntPoint p) {
  return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

inline std::vector<CanvasPoint> ToCanvas(const std::vector<FloatPoint>& points) {
  std::vector<CanvasPoint> out;
  out.reserve(points.size());
  for (const FloatPoint& p : points) out.push_back(ToCanvas(p));
  return out;
}

// Rounded to whole units first, as pad and SMD outlines are drawn.
inline std::vector<CanvasPoint> ToRoundedCanvas(const std::vector<FloatPoint>& points) {
  std::vector<CanvasPoint> out;
  out.reserve(points.size());
  for (const FloatPoint& p : points) out.push_back(ToCanvas(RoundPoint(p)));
  return out;
}

// Pen and brush of one colour: the way almost every shape is drawn.
inline void UseInk(Canvas& canvas, Colour colour, double width, PenStyle style = PenStyle::Solid,
                   PenMode mode = PenMode::Copy, BrushStyle brush = BrushStyle::Solid) {
  canvas.SetPen({colour, width, style, mode});
  canvas.SetBrush({colour, brush});
}

// The circle of radius r about c, as the two corners of its box.
inline void EllipseAbout(Canvas& canvas, CanvasPoint c, double r) {
  canvas.Ellipse({c.x - r, c.y + r}, {c.x + r, c.y - r});
}

inline void Line(Canvas& canvas, CanvasPoint a, CanvasPoint b) {
  canvas.MoveTo(a);
  canvas.LineTo(b);
}

// Restores the pen and brush in force when it was made.
class CanvasStateGuard {
 public:
  explicit CanvasStateGuard(Canvas& canvas)
      : canvas_(canvas), pen_(canvas.CurrentPen()), brush_(canvas.CurrentBrush()) {}
  ~CanvasStateGuard() {
    canvas_.SetPen(pen_);
    canvas_.SetBrush(brush_);
  }
  CanvasStateGuard(const CanvasStateGuard&) = delete;
  CanvasStateGuard& operator=(const CanvasStateGuard&) = delete;

 private:
  Canvas& canvas_;
  Pen pen_;
  Brush brush_;
};

}  // namespace veltrica
