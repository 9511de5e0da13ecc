/*
 * Turns a pad shape, radius and growth into a list of offsets, then moves the offsets to the
 * centre and narrows them to float in one last step.
 */
#include "model/pad_outline.h"

#include "base/rounding.h"

namespace veltrica {

std::vector<FloatPoint> PadOutline(FloatPoint c, int shape, double r, double e) {
  const double s = r + e;             // half width of the short side
  // The growth is added once, not doubled with r, so rectangles gain the same margin on both axes:
  // r = 10 and e = 2 give s = 12 and m = 22.
  const double m = 2 * r + e;         // half length of elongated shapes
  // 0.585 is close to 2 - sqrt(2), which makes the octagon of equal sides nearly regular: for s =
  // 200, k is 117, the straight edges are 166 long and the slanted ones about 165.
  const double k = Round(0.585 * s);  // octagon chamfer, whole units
  auto octagon = [&](double hx, double hy) {
    return std::vector<std::pair<double, double>>{{-hx, hy - k},  {-hx + k, hy}, {hx - k, hy},
                                                  {hx, hy - k},   {hx, -hy + k}, {hx - k, -hy},
                                                  {-hx + k, -hy}, {-hx, -hy + k}};
  };
  std::vector<std::pair<double, double>> d;
  switch (shape) {
    case pad_shape::Round:
    case pad_shape::RoundedH:
      d = {{-s, 0}, {s, 0}};
      break;
    case pad_shape::Octagon:
      d = octagon(s, s);
      break;
    case pad_shape::Square:
      d = {{-s, s}, {s, s}, {s, -s}, {-s, -s}};
      break;
    case pad_shape::OctagonH:
      d = octagon(m, s);
      break;
    case pad_shape::RectangleH:
      d = {{-m, s}, {m, s}, {m, -s}, {-m, -s}};
      break;
    case pad_shape::RoundedV:
      d = {{0, s}, {0, -s}};
      break;
    case pad_shape::OctagonV:
      d = octagon(s, m);
      break;
    case pad_shape::RectangleV:
      d = {{-s, m}, {s, m}, {s, -m}, {-s, -m}};
      break;
    default:
      break;
  }
  std::vector<FloatPoint> out;
  out.reserve(d.size());
  for (const auto& [dx, dy] : d)
    out.push_back({static_cast<float>(c.x + dx), static_cast<float>(c.y + dy)});
  return out;
}

}  // namespace veltrica
