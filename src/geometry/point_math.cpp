/*
 * Does the basic arithmetic on points in a y-up frame. OrientationAngle measures clockwise while
 * RotatePoint turns counter-clockwise, so code that applies a measured angle passes it negated, as
 * OrientedRect does.
 */
#include "geometry/point_math.h"

#include <cmath>
#include <numbers>

#include "base/rounding.h"

namespace veltrica {

namespace {
constexpr double kPi = std::numbers::pi;
}

FloatPoint MakePoint(double x, double y) {
  return {static_cast<float>(x), static_cast<float>(y)};
}

IntPoint RoundPoint(FloatPoint p) {
  return {Round(p.x), Round(p.y)};
}

FloatPoint ToFloatPoint(IntPoint p) {
  return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

double Distance(FloatPoint a, FloatPoint b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Each quadrant adds its own base angle to an acute one, which keeps the divisors above zero. From
// (0, 0) to (1, -1) the first case gives atan(1) = pi/4. Equal points give 0.
double OrientationAngle(FloatPoint cp, FloatPoint pp) {
  const double a = pp.x, b = cp.x, c = pp.y, d = cp.y;
  if (a > b && c < d) return std::atan((d - c) / (a - b));
  if (a < b && c < d) return std::atan((b - a) / (d - c)) + kPi / 2;
  if (a < b && c > d) return std::atan((c - d) / (b - a)) + kPi;
  if (a > b && c > d) return std::atan((a - b) / (c - d)) + 3 * kPi / 2;
  if (a == b && c < d) return kPi / 2;
  if (a < b && c == d) return kPi;
  if (a == b && c > d) return 3 * kPi / 2;
  return 0;
}

FloatPoint RotatePoint(FloatPoint p, FloatPoint c, double degrees) {
  const double d = Distance(p, c);
  // Theta runs clockwise from straight up, which is why x takes the sine and y the cosine. A point
  // to the right of c starts at pi/2; turned by 90 degrees it reaches 0, directly above c.
  double theta = OrientationAngle(c, p) + kPi / 2 - degrees * kPi / 180;
  if (theta > 2 * kPi) theta -= 2 * kPi;
  return MakePoint(c.x + d * std::sin(theta), c.y + d * std::cos(theta));
}

FloatPoint Interpolate(FloatPoint a, FloatPoint b, double fx, double fy) {
  return MakePoint(b.x - (static_cast<double>(b.x) - a.x) * fx,
                   b.y - (static_cast<double>(b.y) - a.y) * fy);
}

std::array<FloatPoint, 4> OrientedRect(const std::array<FloatPoint, 4>& q, double w, double h) {
  const double phi = OrientationAngle(q[0], q[1]) * 180 / kPi;
  const FloatPoint m = Interpolate(q[0], q[2], 0.5, 0.5);
  const std::array<FloatPoint, 4> corners = {
      MakePoint(m.x - w / 2, m.y + h / 2), MakePoint(m.x + w / 2, m.y + h / 2),
      MakePoint(m.x + w / 2, m.y - h / 2), MakePoint(m.x - w / 2, m.y - h / 2)};
  std::array<FloatPoint, 4> out;
  for (std::size_t i = 0; i < 4; ++i) out[i] = RotatePoint(corners[i], m, -phi);
  return out;
}

bool SamePoint(FloatPoint a, FloatPoint b) {
  // Compares rounded values, not distance: 0.6 and 1.4 match, 1.4 and 1.6 do not.
  return Round(a.x) == Round(b.x) && Round(a.y) == Round(b.y);
}

}  // namespace veltrica
