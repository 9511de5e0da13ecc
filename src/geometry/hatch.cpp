#include "geometry/hatch.h"

#include <algorithm>
#include <utility>

#include "base/rounding.h"
#include "geometry/bounding_rect.h"

namespace veltrica {

namespace {

IntPoint Swapped(IntPoint p) {
  return {p.y, p.x};
}

// One pass of lines x = k * pitch over the polygon; the horizontal pass runs
// it on transposed coordinates. Vertices on a line are moved off it by 2
// units first, so that no line passes through a vertex and counts it twice.
void ScanPass(std::vector<IntPoint> vertices, std::int32_t left, std::int32_t right,
              std::int32_t lower, std::int32_t upper, std::int32_t pitch, bool transposed,
              std::vector<HatchSegment>& out) {
  for (IntPoint& v : vertices)
    if (v.x % pitch == 0) v.x += 2;
  const std::size_t n = vertices.size();
  std::vector<IntPoint> crossings;
  const std::int64_t first = std::int64_t{Round(static_cast<double>(left) / pitch)} * pitch;
  for (std::int64_t x = first; x < right; x += pitch) {
    crossings.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const IntPoint a = vertices[i];
      const IntPoint b = vertices[(i + 1) % n];
      if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
      if (std::max(a.y, b.y) < lower || std::min(a.y, b.y) > upper) continue;
      if (a.x == b.x) continue;  // parallel to the line
      const double t = static_cast<double>(x - a.x) * (static_cast<double>(b.y) - a.y) /
                       (static_cast<double>(b.x) - a.x);
      const IntPoint c{static_cast<std::int32_t>(x), Round(a.y + t)};
      if (std::find(crossings.begin(), crossings.end(), c) == crossings.end())
        crossings.push_back(c);
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const IntPoint& p, const IntPoint& q) { return p.y < q.y; });
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      if (transposed)
        out.push_back({Swapped(crossings[k]), Swapped(crossings[k + 1])});
      else
        out.push_back({crossings[k], crossings[k + 1]});
    }
  }
}

}  // namespace

std::vector<HatchSegment> HatchSegments(const Element& zone, std::int32_t pitch) {
  if (pitch < 1 || zone.Points.empty()) return {};
  // A zone's rectangle does not depend on the board's switches.
  const IntRect r = BoundingRect(zone, BoardRecord{});
  std::vector<IntPoint> vertices;
  vertices.reserve(zone.Points.size());
  for (const FloatPoint& p : zone.Points) vertices.push_back(RoundPoint(p));

  std::vector<HatchSegment> out;
  ScanPass(vertices, r.left, r.right, r.lower, r.upper, pitch, false, out);
  for (IntPoint& v : vertices) v = Swapped(v);
  ScanPass(std::move(vertices), r.lower, r.upper, r.left, r.right, pitch, true, out);
  return out;
}

}  // namespace veltrica
