/*
 * Builds new elements from tool parameters and pointer positions without touching a board; the
 * caller inserts the results. Sizes given in millimetres are converted at 100 units each and
 * rounded to whole units.
 */
#include "editor/creation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/rounding.h"
#include "geometry/vector_font.h"
#include "model/element_list.h"

namespace veltrica {

namespace {

float Sign(float v) {
  return v < 0 ? -1.0f : 1.0f;
}

double Rnd(double v) {
  return std::nearbyint(v);
}

}  // namespace

// From (0, 0) to (300, 100) the shorter side is 100. Mode 0 bends at (200, 0), straight and then
// diagonal; mode 1 at (100, 100), diagonal first; mode 2 at (0, 100) and mode 3 at (300, 0) give
// right angles. Any other mode returns the end point, so there is no bend.
FloatPoint BendPoint(FloatPoint p0, FloatPoint p1, int mode) {
  const float dx = p1.x - p0.x;
  const float dy = p1.y - p0.y;
  const float m = std::min(std::abs(dx), std::abs(dy));
  const float sx = Sign(dx);
  const float sy = Sign(dy);
  switch (mode) {
    case 0:
      return {p1.x - sx * m, p1.y - sy * m};
    case 1:
      return {p0.x + sx * m, p0.y + sy * m};
    case 2:
      return {p0.x, p1.y};
    case 3:
      return {p1.x, p0.y};
    default:
      return p1;
  }
}

std::vector<FloatPoint> BendPolyline(FloatPoint from, FloatPoint to, int mode) {
  std::vector<FloatPoint> line{from};
  const FloatPoint b = BendPoint(from, to, mode);
  // On a straight or exactly diagonal run the bend can fall on an end; leaving it out avoids a
  // segment of zero length.
  if (mode != 4 && b != from && b != to) line.push_back(b);
  line.push_back(to);
  return line;
}

Element MakeText(const TextParameters& p, FloatPoint anchor, std::uint8_t layer,
                 std::int32_t clearance, int& runningNumber) {
  std::string text = p.text;
  // The caller's counter advances only when a number is used: "R" with 7 gives "R7" and leaves 8
  // for the next text.
  if (p.addNumber) text += std::to_string(runningNumber++);
  Element t = NewText(anchor, std::move(text), layer, static_cast<float>(Rnd(p.heightMm * 100)),
                      static_cast<float>(std::clamp(p.thickness, 0, 2)), std::clamp(p.style, 0, 2),
                      p.angle, p.mirrorX, p.mirrorY);
  t.Clearance = clearance;
  BuildTextStrokes(t);
  return t;
}

std::vector<FloatPoint> PolygonVertices(const SpecialFormParameters& p, FloatPoint centre) {
  const int n = std::clamp(p.corners, kMinPolygonCorners, kMaxPolygonCorners);
  std::vector<FloatPoint> v;
  for (int i = 0; i <= n; ++i) {
    const double theta = (360.0 / n * i + p.angleOffset) * std::numbers::pi / 180;
    v.push_back({static_cast<float>(centre.x + Rnd(std::cos(theta) * p.radiusMm * 100)),
                 static_cast<float>(centre.y + Rnd(std::sin(theta) * p.radiusMm * 100))});
  }
  // The loop makes one vertex more than there are corners; copying the first over it closes the
  // outline exactly, free of rounding in the sine and cosine.
  v.back() = v.front();
  return v;
}

Element MakePolygon(const SpecialFormParameters& p, FloatPoint centre, std::uint8_t layer,
                    std::int32_t clearance) {
  const auto width = static_cast<std::int32_t>(Rnd(p.lineWidthMm * 100));
  std::vector<FloatPoint> v = PolygonVertices(p, centre);
  Element e = p.filled ? NewZone(width, layer) : NewTrack(width, layer);
  // A zone closes by itself: its last vertex is not repeated.
  if (p.filled) v.pop_back();
  e.Points = std::move(v);
  e.Clearance = clearance;
  return e;
}

ElementList MakeSpiral(const SpecialFormParameters& p, FloatPoint centre, std::uint8_t layer,
                       std::int32_t clearance, std::uint8_t padShape) {
  const double q = p.spiralDistanceMm * 25;
  const double step = Rnd(q);
  const double c0 = Rnd(p.spiralStartRadiusMm * 50 - step / 2);
  const double half = p.spiralLineWidthMm * 50;
  const int quarters = static_cast<int>(Rnd(4 * p.spiralTurns));
  ElementList arcs;
  FloatPoint c = centre;
  for (int k = 0; k < quarters; ++k) {
    const double middle = c0 + k * step;
    Element a = NewCircle(c, static_cast<float>(middle + half),
                          static_cast<float>(std::max(0.0, middle - half)), layer, padShape);
    SetCircleStartAngle(a, (k % 4) * 90);
    SetCircleStopAngle(a, ((k + 1) % 4) * 90);
    a.Clearance = clearance;
    arcs.push_back(std::move(a));
    const float s = static_cast<float>(step);
    // The centre moves away from the arc's end by the same step the radius grows, so the next arc
    // starts where this one stopped. After the first quarter, y - s + (r + s) is again y + r.
    switch ((k + 1) % 4) {
      case 1:
        c.y -= s;
        break;
      case 2:
        c.x += s;
        break;
      case 3:
        c.y += s;
        break;
      default:
        c.x -= s;
        break;
    }
  }
  return arcs;
}

CircleRadii CircleToolRadii(double r, std::int32_t width) {
  // The half width is an integer division, but the inner radius is taken from the outer one, so an
  // odd width is kept: r = 100 and width 25 give 112 and 87.
  const double outer = r + width / 2;
  return {static_cast<float>(Rnd(outer)), static_cast<float>(std::max(0.0, Rnd(outer - width)))};
}

}  // namespace veltrica
