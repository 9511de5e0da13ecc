#include "geometry/hatch.h"

#include <algorithm>
#include <utility>

#include "base/rounding.h"
#include "base/work_limits.h"
#include "geometry/bounding_rect.h"

namespace veltrica {

namespace {

struct Vertex {
  std::int64_t x;
  std::int64_t y;
};

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
  return -FloorDiv(-a, b);
}

// The lines x = first + k * pitch of one pass, k in [k0, k1].
struct Lines {
  std::int64_t first = 0;
  std::int64_t k0 = 0;
  std::int64_t k1 = -1;
};

// Lines from round(left / pitch) * pitch while below `right`, and inside the
// clip range [clipLow, clipHigh].
Lines LinesOf(std::int32_t left, std::int32_t right, std::int32_t clipLow, std::int32_t clipHigh,
              std::int64_t pitch) {
  Lines l;
  l.first = std::int64_t{Round(static_cast<double>(left) / static_cast<double>(pitch))} * pitch;
  const std::int64_t low = std::max<std::int64_t>(l.first, clipLow);
  const std::int64_t high = std::min<std::int64_t>(std::int64_t{right} - 1, clipHigh);
  l.k0 = CeilDiv(low - l.first, pitch);
  l.k1 = FloorDiv(high - l.first, pitch);
  return l;
}

// The line indices an edge from a to b spans, within the pass's lines.
std::pair<std::int64_t, std::int64_t> Span(const Lines& l, std::int64_t pitch, Vertex a, Vertex b) {
  const std::int64_t lo = std::max(l.k0, CeilDiv(std::min(a.x, b.x) - l.first, pitch));
  const std::int64_t hi = std::min(l.k1, FloorDiv(std::max(a.x, b.x) - l.first, pitch));
  return {lo, hi};
}

// Vertices on a line are moved off it by 2 units first, so that no line
// passes through a vertex and counts it twice.
void Nudge(std::vector<Vertex>& vertices, std::int64_t pitch) {
  for (Vertex& v : vertices)
    if (v.x % pitch == 0) v.x += 2;
}

bool Considered(Vertex a, Vertex b, std::int32_t lower, std::int32_t upper) {
  if (a.x == b.x) return false;  // parallel to the lines
  return std::max(a.y, b.y) >= lower && std::min(a.y, b.y) <= upper;
}

std::int64_t CountCrossings(const std::vector<Vertex>& v, const Lines& l, std::int64_t pitch,
                            std::int32_t lower, std::int32_t upper) {
  std::int64_t count = 0;
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex a = v[i];
    const Vertex b = v[(i + 1) % n];
    if (!Considered(a, b, lower, upper)) continue;
    const auto [lo, hi] = Span(l, pitch, a, b);
    if (hi >= lo) count += hi - lo + 1;
  }
  return count;
}

// One pass of lines x = first + k * pitch over the polygon; the horizontal
// pass runs it on transposed coordinates. Each edge adds its crossings to the
// lines it spans; per line the crossings are sorted and taken in pairs.
void ScanPass(const std::vector<Vertex>& v, const Lines& l, std::int64_t pitch, std::int32_t lower,
              std::int32_t upper, bool transposed, std::vector<HatchSegment>& out) {
  struct Crossing {
    std::int64_t line;
    std::int32_t y;
    bool operator<(const Crossing& o) const { return line != o.line ? line < o.line : y < o.y; }
    bool operator==(const Crossing& o) const { return line == o.line && y == o.y; }
  };
  std::vector<Crossing> crossings;
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex a = v[i];
    const Vertex b = v[(i + 1) % n];
    if (!Considered(a, b, lower, upper)) continue;
    const auto [lo, hi] = Span(l, pitch, a, b);
    for (std::int64_t k = lo; k <= hi; ++k) {
      const std::int64_t x = l.first + k * pitch;
      const double t = static_cast<double>(x - a.x) * static_cast<double>(b.y - a.y) /
                       static_cast<double>(b.x - a.x);
      crossings.push_back({k, Round(static_cast<double>(a.y) + t)});
    }
  }
  // A crossing met twice (two edges meeting on a line) counts once.
  std::sort(crossings.begin(), crossings.end());
  crossings.erase(std::unique(crossings.begin(), crossings.end()), crossings.end());
  for (std::size_t s = 0; s < crossings.size();) {
    std::size_t e = s;
    while (e < crossings.size() && crossings[e].line == crossings[s].line) ++e;
    const auto x = static_cast<std::int32_t>(l.first + crossings[s].line * pitch);
    for (std::size_t k = s; k + 1 < e; k += 2) {
      const IntPoint p{x, crossings[k].y};
      const IntPoint q{x, crossings[k + 1].y};
      if (transposed)
        out.push_back({{p.y, p.x}, {q.y, q.x}});
      else
        out.push_back({p, q});
    }
    s = e;
  }
}

}  // namespace

ZoneHatch HatchSegments(const Element& zone, std::int32_t pitch, const IntRect& clip) {
  ZoneHatch hatch;
  if (pitch < 1 || zone.Points.empty() || clip.empty) return hatch;
  // A zone's rectangle does not depend on the board's switches.
  const IntRect r = BoundingRect(zone, BoardRecord{});
  std::vector<Vertex> vertical;
  vertical.reserve(zone.Points.size());
  for (const FloatPoint& p : zone.Points) {
    const IntPoint q = RoundPoint(p);
    vertical.push_back({q.x, q.y});
  }
  std::vector<Vertex> horizontal;
  horizontal.reserve(vertical.size());
  for (const Vertex& p : vertical) horizontal.push_back({p.y, p.x});
  Nudge(vertical, pitch);
  Nudge(horizontal, pitch);

  const Lines columns = LinesOf(r.left, r.right, clip.left, clip.right, pitch);
  const Lines rows = LinesOf(r.lower, r.upper, clip.lower, clip.upper, pitch);
  hatch.crossings = CountCrossings(vertical, columns, pitch, r.lower, r.upper) +
                    CountCrossings(horizontal, rows, pitch, r.left, r.right);
  if (hatch.crossings > limits::kMaxHatchCrossings) {
    hatch.tooMany = true;
    return hatch;
  }
  ScanPass(vertical, columns, pitch, r.lower, r.upper, false, hatch.segments);
  ScanPass(horizontal, rows, pitch, r.left, r.right, true, hatch.segments);
  return hatch;
}

}  // namespace veltrica
