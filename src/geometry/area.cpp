#include "geometry/area.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <utility>

#include "base/rounding.h"
#include "geometry/contour_tiles.h"
#include "geometry/coverage_sweep.h"

namespace veltrica {

namespace {

constexpr double kPi = std::numbers::pi;
// Largest distance of a chord from its arc. Polygons enclose the area of
// their curves, so their outline strays by at most 2/3 of this before the
// vertices are rounded, and by less than one unit after.
constexpr double kSagitta = 0.4;
constexpr int kMinCircleVertices = 8;
constexpr int kMaxCircleVertices = 1 << 16;
// Merges and sweeps up to this many vertices run in one pass; larger ones
// tile by tile, which keeps the clipper's merged outlines and the sweep's
// lines short.
constexpr std::size_t kSinglePassVertices = 8192;
constexpr std::size_t kMergeTileVertices = 2048;
constexpr std::size_t kSweepTileVertices = 1024;

std::int32_t Clamp(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -Area::kLimit, Area::kLimit));
}

IntPoint Clamp(IntPoint p) {
  return {Clamp(p.x), Clamp(p.y)};
}

// (b - a) x (p - a): positive when p lies left of a->b. Exact for clamped points.
std::int64_t Cross(IntPoint a, IntPoint b, IntPoint p) {
  const std::int64_t ux = std::int64_t{b.x} - a.x;
  const std::int64_t uy = std::int64_t{b.y} - a.y;
  const std::int64_t vx = std::int64_t{p.x} - a.x;
  const std::int64_t vy = std::int64_t{p.y} - a.y;
  return ux * vy - uy * vx;
}

int Sign(std::int64_t v) {
  return (v > 0) - (v < 0);
}

// Twice the signed area (positive counter-clockwise, y up).
double TwiceArea(std::span<const IntPoint> c) {
  double sum = 0;
  for (std::size_t i = 1; i + 1 < c.size(); ++i)
    sum += static_cast<double>(Cross(c[0], c[i], c[i + 1]));
  return sum;
}

// Drops repeated points, including a last point equal to the first.
void RemoveRepeats(std::vector<IntPoint>& c) {
  c.erase(std::unique(c.begin(), c.end()), c.end());
  while (c.size() > 1 && c.front() == c.back()) c.pop_back();
}

// Convex and wound exactly once; collinear points are allowed, spikes are not.
bool IsConvex(std::span<const IntPoint> c) {
  const std::size_t n = c.size();
  if (n < 3) return false;
  int turn = 0;
  int xFlips = 0;
  int yFlips = 0;
  int firstDx = 0, lastDx = 0, firstDy = 0, lastDy = 0;
  auto flip = [](int d, int& first, int& last, int& flips) {
    if (d == 0) return;
    if (first == 0) first = d;
    if (last != 0 && d != last) ++flips;
    last = d;
  };
  IntPoint a = c[n - 2];
  IntPoint b = c[n - 1];
  for (std::size_t i = 0; i < n; ++i) {
    const IntPoint d = c[i];
    const std::int64_t ux = std::int64_t{b.x} - a.x;
    const std::int64_t uy = std::int64_t{b.y} - a.y;
    const std::int64_t vx = std::int64_t{d.x} - b.x;
    const std::int64_t vy = std::int64_t{d.y} - b.y;
    const int s = Sign(ux * vy - uy * vx);
    if (s == 0) {
      if (ux * vx + uy * vy < 0) return false;
    } else if (turn == 0) {
      turn = s;
    } else if (s != turn) {
      return false;
    }
    flip(Sign(vx), firstDx, lastDx, xFlips);
    flip(Sign(vy), firstDy, lastDy, yFlips);
    a = b;
    b = d;
  }
  if (firstDx != 0 && lastDx != firstDx) ++xFlips;
  if (firstDy != 0 && lastDy != firstDy) ++yFlips;
  return turn != 0 && xFlips <= 2 && yFlips <= 2;
}

// Whether the closed segments p-q and r-s share a point.
bool SegmentsMeet(IntPoint p, IntPoint q, IntPoint r, IntPoint s) {
  const int d1 = Sign(Cross(r, s, p));
  const int d2 = Sign(Cross(r, s, q));
  const int d3 = Sign(Cross(p, q, r));
  const int d4 = Sign(Cross(p, q, s));
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  auto onSegment = [](IntPoint a, IntPoint b, IntPoint c) {
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
           c.y <= std::max(a.y, b.y);
  };
  return (d1 == 0 && onSegment(r, s, p)) || (d2 == 0 && onSegment(r, s, q)) ||
         (d3 == 0 && onSegment(p, q, r)) || (d4 == 0 && onSegment(p, q, s));
}

// Polygons up to this size are tested for self-crossings pair by pair.
constexpr std::size_t kSimpleTestLimit = 32;

// No two edges meet except neighbours at their common vertex, and no edge
// doubles back on the one before.
bool IsSimple(std::span<const IntPoint> c) {
  const std::size_t n = c.size();
  if (n < 3) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const IntPoint a = c[i];
    const IntPoint b = c[(i + 1) % n];
    const IntPoint next = c[(i + 2) % n];
    if (Cross(a, b, next) == 0 && (std::int64_t{b.x} - a.x) * (std::int64_t{next.x} - b.x) +
                                          (std::int64_t{b.y} - a.y) * (std::int64_t{next.y} - b.y) <
                                      0)
      return false;
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours across the start
      if (SegmentsMeet(a, b, c[j], c[(j + 1) % n])) return false;
    }
  }
  return true;
}

ClipperLib::Path ToClipper(std::span<const IntPoint> c) {
  ClipperLib::Path path;
  path.reserve(c.size());
  for (const IntPoint& p : c) path.emplace_back(p.x, p.y);
  return path;
}

// Vertex count of a full circle of radius r (frame units): a multiple of four,
// so that the polygon reaches the four extremes of the circle.
int CircleVertexCount(double r) {
  if (!(r > 2 * kSagitta)) return kMinCircleVertices;
  const double n = std::ceil(kPi / std::acos(1 - kSagitta / r));
  if (!(n < kMaxCircleVertices)) return kMaxCircleVertices;
  const int quarter = (static_cast<int>(n) + 3) / 4;
  return std::max(kMinCircleVertices, 4 * quarter);
}

// Segments of an arc of `sweepDeg` degrees on a circle of radius r (frame units).
int ArcSegmentCount(double r, double sweepDeg) {
  const double full = CircleVertexCount(r);
  return std::max(1, static_cast<int>(std::ceil(full * sweepDeg / 360 - 1e-9)));
}

// Vertices at this multiple of the radius give each chord's triangle the area
// of its circular sector, so polygons cover as much as the curves they stand for.
double EqualAreaFactor(double segmentRadians) {
  if (!(segmentRadians > 1e-9)) return 1;
  return std::sqrt(segmentRadians / std::sin(segmentRadians));
}

// Unit-circle points of a regular n-gon (n a multiple of 4), starting at +x,
// counter-clockwise; built from one quadrant so the polygon is exactly symmetric.
std::vector<std::pair<double, double>> UnitPolygon(int n) {
  const int q = n / 4;
  std::vector<double> c(static_cast<std::size_t>(q) + 1);
  for (int j = 0; j <= q; ++j) c[j] = std::cos(j * (kPi / 2) / q);
  c[q] = 0;
  auto s = [&](int j) { return c[q - j]; };
  std::vector<std::pair<double, double>> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int j = 0; j < q; ++j) out.emplace_back(c[j], s(j));
  for (int j = 0; j < q; ++j) out.emplace_back(-s(j), c[j]);
  for (int j = 0; j < q; ++j) out.emplace_back(-c[j], -s(j));
  for (int j = 0; j < q; ++j) out.emplace_back(s(j), -c[j]);
  return out;
}

// Largest distance of a rounded vertex from its curve, in frame units.
constexpr double kMaxVertexOffset = 0.75;

// Rounds the vertices of a curve to whole units one after another. Rounding
// each to its nearest point would cost the polygon area in a pattern that
// repeats in every octant of a circle and adds up (0.7 % for a radius of
// 50); instead each vertex takes the corner of its unit cell that keeps the
// summed radial offsets of the vertices so far closest to those of the
// exact polygon.
class DriftRounder {
 public:
  // `offsets(x, y)` gives the radial offset of a point from the curve and
  // from the exact vertex; `plain` asks for the nearest point.
  template <typename Offsets>
  IntPoint Next(double x, double y, const Offsets& offsets, const IntRect* bounds, bool plain) {
    if (plain) {
      const IntPoint p{Round(x), Round(y)};
      drift_ += offsets(p.x, p.y).second;
      return p;
    }
    const double x0 = std::floor(x);
    const double y0 = std::floor(y);
    double bestX = RoundEvenToDouble(x);
    double bestY = RoundEvenToDouble(y);
    double best = -1;
    double bestOffset = 0;
    for (const double gx : {x0, x0 + 1}) {
      for (const double gy : {y0, y0 + 1}) {
        if (bounds &&
            (gx < bounds->left || gx > bounds->right || gy < bounds->lower || gy > bounds->upper))
          continue;
        const auto [fromCurve, fromVertex] = offsets(gx, gy);
        if (std::abs(fromCurve) > kMaxVertexOffset) continue;
        if (best < 0 || std::abs(drift_ + fromVertex) < best) {
          best = std::abs(drift_ + fromVertex);
          bestX = gx;
          bestY = gy;
          bestOffset = fromVertex;
        }
      }
    }
    const IntPoint p{Round(bestX), Round(bestY)};
    drift_ += best < 0 ? offsets(p.x, p.y).second : bestOffset;
    return p;
  }

 private:
  double drift_ = 0;
};

// The polygon of an ellipse or circle and its centre, in frame units.
struct RoundShape {
  std::vector<IntPoint> points;
  double cx = 0;
  double cy = 0;
};

// Every vertex lies further round the centre than the one before (the same
// way round) and the outline goes round once: then it does not cross itself.
bool WindsOnceAround(const RoundShape& s) {
  const std::vector<IntPoint>& c = s.points;
  const std::size_t n = c.size();
  if (n < 3) return false;
  int turn = 0;
  int upward = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double ax = c[i].x - s.cx, ay = c[i].y - s.cy;
    const IntPoint q = c[i + 1 < n ? i + 1 : 0];
    const double bx = q.x - s.cx, by = q.y - s.cy;
    const double cross = ax * by - ay * bx;
    const int t = (cross > 0) - (cross < 0);
    if (t == 0 || (turn != 0 && t != turn)) return false;
    turn = t;
    // Turning by less than half a turn, a step from below the centre to
    // above it crosses the ray to the right (counter-clockwise) or left.
    if (ay < 0 && by >= 0) ++upward;
  }
  return upward == 1;
}

// The smallest and largest distance of the vertices from the centre.
std::pair<double, double> RadiusRange(const RoundShape& s) {
  double lo = std::numeric_limits<double>::infinity();
  double hi = 0;
  for (const IntPoint& p : s.points) {
    const double r = std::sqrt((p.x - s.cx) * (p.x - s.cx) + (p.y - s.cy) * (p.y - s.cy));
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  return {lo, hi};
}

// The ellipse with semi-axes ax, ay about (cx, cy), all in frame units, as a
// polygon of whole-unit vertices inside `bounds`. The four extreme vertices
// are rounded plainly, so the polygon reaches the bounds of an ellipse
// inscribed in them.
RoundShape EllipsePolygon(double cx, double cy, double ax, double ay, const IntRect& bounds) {
  const int n = CircleVertexCount(std::max(ax, ay));
  const int quarter = n / 4;
  const double f = EqualAreaFactor(2 * kPi / n);
  const bool circle = ax == ay;
  const double curve2 = ax * ax;
  const double vertex2 = f * f * ax * ax;
  const double toCurve = 1 / (2 * ax);
  const double toVertex = 1 / (2 * f * ax);
  auto offsets = [&](double px, double py) {
    const double dx = px - cx;
    const double dy = py - cy;
    const double d2 = dx * dx + dy * dy;
    // (d^2 - R^2) / 2R is d - R to within (d - R)^2 / 2R, with no root.
    if (circle) return std::pair{(d2 - curve2) * toCurve, (d2 - vertex2) * toVertex};
    const double r = std::sqrt(d2);
    const double t = std::sqrt((dx / ax) * (dx / ax) + (dy / ay) * (dy / ay));
    if (!(t > 0)) return std::pair{-std::min(ax, ay), -f * std::min(ax, ay)};
    return std::pair{r * (1 - 1 / t), r * (1 - f / t)};
  };
  RoundShape out{{}, cx, cy};
  out.points.reserve(static_cast<std::size_t>(n));
  DriftRounder rounder;
  int k = 0;
  for (const auto& [ux, uy] : UnitPolygon(n))
    out.points.push_back(
        rounder.Next(cx + f * ax * ux, cy + f * ay * uy, offsets, &bounds, k++ % quarter == 0));
  return out;
}

// The circle of radius r about (cx, cy) in world units, placed into the frame.
RoundShape CirclePolygon(double cx, double cy, double r, const AreaFrame& frame) {
  const auto [x, y] = frame.Map(cx, cy);
  const double radius = r * frame.Scale();
  const IntRect bounds =
      IntRect::Normalised(Round(std::floor(x - radius)), Round(std::floor(y - radius)),
                          Round(std::ceil(x + radius)), Round(std::ceil(y + radius)));
  return EllipsePolygon(x, y, radius, radius, bounds);
}

// Whether the two radial sides of an arc's band, or of a sector, stay at
// four units apart at radius r (frame units), more than the rounding of
// their neighbouring vertices can bridge: then the outline cannot cross itself.
bool EndsApart(double r, double sweepDeg) {
  const double gap = 360 - sweepDeg;
  return gap >= 180 || 2 * r * std::sin(gap * kPi / 360) >= 4;
}

// The cosines and sines of start + j * step for j = 0..k. A board's
// tracks and pads repeat a few directions and sizes, so each thread keeps
// the ones it worked out; the same angles give the same values.
const std::vector<std::pair<double, double>>& ArcDirections(double start, double step, int k) {
  struct Key {
    std::uint64_t start, step;
    int k;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return std::hash<std::uint64_t>()(key.start * 0x9E3779B97F4A7C15ull ^ key.step) ^
             static_cast<std::size_t>(key.k);
    }
  };
  // At most this many directions per thread (4 MB): huge arcs of a hostile
  // file must not pile up.
  constexpr std::size_t kKeptDirections = std::size_t{1} << 18;
  thread_local std::unordered_map<Key, std::vector<std::pair<double, double>>, KeyHash> kept;
  thread_local std::size_t keptDirections = 0;
  const Key key{std::bit_cast<std::uint64_t>(start), std::bit_cast<std::uint64_t>(step), k};
  if (const auto it = kept.find(key); it != kept.end()) return it->second;
  const auto count = static_cast<std::size_t>(k) + 1;
  if (keptDirections + count > kKeptDirections) {
    kept.clear();
    keptDirections = 0;
  }
  keptDirections += count;
  std::vector<std::pair<double, double>> directions;
  directions.reserve(static_cast<std::size_t>(k) + 1);
  for (int j = 0; j <= k; ++j) {
    const double a = start + j * step;
    directions.emplace_back(std::cos(a), std::sin(a));
  }
  return kept.emplace(key, std::move(directions)).first->second;
}

// Points of the arc of radius r about (cx, cy) (world units) from
// `startDeg` over `sweepDeg`, both ends included, placed into the frame.
void AppendArc(std::vector<IntPoint>& out, double cx, double cy, double r, double startDeg,
               double sweepDeg, const AreaFrame& frame, bool reversed) {
  // Plain variables, not a structured binding: the lambda below captures them.
  const std::pair<double, double> centre = frame.Map(cx, cy);
  const double fx = centre.first;
  const double fy = centre.second;
  const double radius = r * frame.Scale();
  const double sx = frame.FlipX();
  const double sy = frame.FlipY();
  const int k = ArcSegmentCount(radius, sweepDeg);
  const double step = sweepDeg * kPi / 180 / k;
  const double f = EqualAreaFactor(step);
  const double start = startDeg * kPi / 180;
  const std::vector<std::pair<double, double>>& directions = ArcDirections(start, step, k);
  DriftRounder rounder;
  for (int i = 0; i <= k; ++i) {
    const int j = reversed ? k - i : i;
    // The end points stay on the exact circle, where the neighbouring shapes meet them.
    const bool end = j == 0 || j == k;
    const double at = end ? radius : f * radius;
    const auto [cosine, sine] = directions[static_cast<std::size_t>(j)];
    const double toCurve = 1 / (2 * radius);
    const double toVertex = 1 / (2 * at);
    auto offsets = [&](double px, double py) {
      const double d2 = (px - fx) * (px - fx) + (py - fy) * (py - fy);
      return std::pair{(d2 - radius * radius) * toCurve, (d2 - at * at) * toVertex};
    };
    out.push_back(rounder.Next(fx + sx * at * cosine, fy + sy * at * sine, offsets, nullptr, end));
  }
}

}  // namespace

// Appends regions to an area while keeping its invariant: contours oriented
// so that no point is wound negatively.
class AreaBuilder {
 public:
  static void AppendContour(Area& a, std::span<const IntPoint> c, bool reversed) {
    if (reversed)
      a.points_.insert(a.points_.end(), c.rbegin(), c.rend());
    else
      a.points_.insert(a.points_.end(), c.begin(), c.end());
    a.ends_.push_back(static_cast<std::uint32_t>(a.points_.size()));
  }

  // Unites a region whose own contours obey the invariant.
  static void AppendRegion(Area& a, Area&& region) {
    if (region.IsEmpty()) return;
    if (a.IsEmpty()) {
      a = std::move(region);
      return;
    }
    AppendCopy(a, region);
  }

  static void AppendCopy(Area& a, const Area& region) {
    if (region.IsEmpty()) return;
    if (a.IsEmpty()) {
      a = region;
      return;
    }
    const auto offset = static_cast<std::uint32_t>(a.points_.size());
    a.points_.insert(a.points_.end(), region.points_.begin(), region.points_.end());
    for (const std::uint32_t e : region.ends_) a.ends_.push_back(offset + e);
    a.disjoint_ = false;
    a.cut_ = a.cut_ || region.cut_;
  }

  static Area FromClipper(const ClipperLib::Paths& paths) {
    Area a;
    std::vector<IntPoint> c;
    for (const ClipperLib::Path& path : paths) {
      if (path.size() < 3) continue;
      c.clear();
      for (const ClipperLib::IntPoint& p : path)
        c.push_back({static_cast<std::int32_t>(p.X), static_cast<std::int32_t>(p.Y)});
      if (TwiceArea(c) != 0) AppendContour(a, c, false);
    }
    return a;
  }

  static void AddTo(ClipperLib::Clipper& clipper, const Area& a, ClipperLib::PolyType type) {
    for (std::size_t i = 0; i < a.ContourCount(); ++i)
      clipper.AddPath(ToClipper(a.Contour(i)), type, true);
  }

  // Unites the polygon filled by the even-odd rule. A simple polygon (every
  // primitive, unless rounding spoilt a tiny one) is only oriented; anything
  // else is simplified by the clipper.
  static void AddEvenOdd(Area& a, std::span<const IntPoint> vertices, bool simple = false) {
    const std::size_t begin = a.points_.size();
    if (a.points_.capacity() < begin + vertices.size())
      a.points_.reserve(std::max(begin + vertices.size(), 2 * a.points_.capacity()));
    for (const IntPoint& p : vertices) {
      const IntPoint q = Clamp(p);
      if (a.points_.size() == begin || a.points_.back() != q) a.points_.push_back(q);
    }
    while (a.points_.size() > begin + 1 && a.points_.back() == a.points_[begin])
      a.points_.pop_back();
    const std::span<IntPoint> c = std::span<IntPoint>(a.points_).subspan(begin);
    if (c.size() >= 3 && (simple || IsConvex(c) || (c.size() <= kSimpleTestLimit && IsSimple(c)))) {
      const double twice = TwiceArea(c);
      if (twice != 0) {
        if (twice < 0) std::reverse(c.begin(), c.end());
        a.disjoint_ = a.ends_.empty();
        a.ends_.push_back(static_cast<std::uint32_t>(a.points_.size()));
        return;
      }
    }
    ClipperLib::Paths out;
    if (c.size() >= 3) ClipperLib::SimplifyPolygon(ToClipper(c), out, ClipperLib::pftEvenOdd);
    a.points_.resize(begin);
    AppendRegion(a, FromClipper(out));
  }

  // Unites an ellipse or circle polygon.
  static void AddRound(Area& a, RoundShape shape) {
    for (IntPoint& p : shape.points) p = Clamp(p);
    RemoveRepeats(shape.points);
    AddEvenOdd(a, shape.points, WindsOnceAround(shape));
  }

  // A ring: the outline and a hole of the same centre well inside it.
  static Area Ring(RoundShape outer, RoundShape hole) {
    for (RoundShape* s : {&outer, &hole}) {
      for (IntPoint& p : s->points) p = Clamp(p);
      RemoveRepeats(s->points);
    }
    if (WindsOnceAround(outer) && WindsOnceAround(hole)) {
      // The outline's edges come no nearer the centre than its nearest
      // vertex times the cosine of half the widest angle between vertices.
      const double halfStep = 2 * kPi / static_cast<double>(outer.points.size());
      if (RadiusRange(hole).second < RadiusRange(outer).first * std::cos(halfStep)) {
        Area a;
        AppendContour(a, outer.points, TwiceArea(outer.points) < 0);
        AppendContour(a, hole.points, TwiceArea(hole.points) > 0);
        return a;
      }
    }
    // Rounding spoilt a tiny ring: let the clipper sort it out.
    ClipperLib::Paths in;
    for (const RoundShape* s : {&outer, &hole})
      if (s->points.size() >= 3) in.push_back(ToClipper(s->points));
    ClipperLib::Paths out;
    ClipperLib::SimplifyPolygons(in, out, ClipperLib::pftEvenOdd);
    return FromClipper(out);
  }

  static std::vector<ContourRef> Contours(std::span<const Area> parts) {
    std::vector<ContourRef> refs;
    for (const Area& part : parts) {
      for (std::size_t i = 0; i < part.ContourCount(); ++i) {
        const std::span<const IntPoint> c = part.Contour(i);
        refs.push_back({c, PointsBox(c)});
      }
    }
    return refs;
  }

  // The union of all contours in one clipping pass: exact outlines, but the
  // time grows with the square of the size of the merged outlines.
  static Area MergeOnce(std::span<const Area> parts) {
    ClipperLib::Clipper clipper;
    bool any = false;
    for (const Area& part : parts) {
      AddTo(clipper, part, ClipperLib::ptSubject);
      any = any || !part.IsEmpty();
    }
    if (!any) return {};
    ClipperLib::Paths out;
    clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return FromClipper(out);
  }

  // The union cut into tiles, each merged on its own and clipped to its tile.
  static Area MergeTiled(std::span<const Area> parts) {
    const ContourTiles tiles(Contours(parts), kMergeTileVertices);
    Area result;
    ClipperLib::Paths out;
    for (std::size_t t = 0; t < tiles.TileCount(); ++t) {
      const std::span<const std::uint32_t> bucket = tiles.TileContours(t);
      if (bucket.empty()) continue;
      const IntRect r = tiles.TileRect(t);
      ClipperLib::Clipper clipper;
      for (const std::uint32_t i : bucket)
        clipper.AddPath(ToClipper(tiles.Contour(i).points), ClipperLib::ptSubject, true);
      clipper.AddPath(
          {{r.left, r.lower}, {r.right, r.lower}, {r.right, r.upper}, {r.left, r.upper}},
          ClipperLib::ptClip, true);
      out.clear();
      clipper.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero,
                      ClipperLib::pftNonZero);
      AppendRegion(result, FromClipper(out));
    }
    result.disjoint_ = true;
    result.cut_ = true;
    return result;
  }

  static double SweptValue(const Area& a) {
    if (a.points_.size() <= kSinglePassVertices) {
      std::vector<std::span<const IntPoint>> all;
      for (std::size_t i = 0; i < a.ContourCount(); ++i) all.push_back(a.Contour(i));
      return CoveredArea(all, a.BoundingBox());
    }
    const ContourTiles tiles(Contours(std::span<const Area>(&a, 1)), kSweepTileVertices);
    double value = 0;
    std::vector<std::span<const IntPoint>> contours;
    for (std::size_t t = 0; t < tiles.TileCount(); ++t) {
      const std::span<const std::uint32_t> bucket = tiles.TileContours(t);
      if (bucket.empty()) continue;
      contours.clear();
      for (const std::uint32_t i : bucket) contours.push_back(tiles.Contour(i).points);
      value += CoveredArea(contours, tiles.TileRect(t));
    }
    return value;
  }

  static Area Clip(const Area& a, const Area& b, ClipperLib::ClipType type) {
    ClipperLib::Clipper clipper;
    AddTo(clipper, a, ClipperLib::ptSubject);
    AddTo(clipper, b, ClipperLib::ptClip);
    ClipperLib::Paths out;
    clipper.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return FromClipper(out);
  }
};

Area Area::Ellipse(const IntRect& box) {
  if (box.empty || box.left == box.right || box.lower == box.upper) return {};
  const double cx = (static_cast<double>(box.left) + box.right) / 2;
  const double cy = (static_cast<double>(box.lower) + box.upper) / 2;
  const double ax = (static_cast<double>(box.right) - box.left) / 2;
  const double ay = (static_cast<double>(box.upper) - box.lower) / 2;
  Area a;
  AreaBuilder::AddRound(a, EllipsePolygon(cx, cy, ax, ay, box));
  return a;
}

Area Area::Polygon(std::span<const IntPoint> vertices) {
  Area a;
  AreaBuilder::AddEvenOdd(a, vertices);
  return a;
}

Area Area::Rectangle(const IntRect& r) {
  if (r.empty || r.left == r.right || r.lower == r.upper) return {};
  const IntPoint corners[4] = {
      {r.left, r.lower}, {r.right, r.lower}, {r.right, r.upper}, {r.left, r.upper}};
  return Polygon(corners);
}

Area Area::ThickArc(const ArcLine& arc, double halfWidth, const AreaFrame& frame) {
  if (!(halfWidth > 0) || !(arc.sweepDeg > 0)) return {};
  const double outer = arc.radius + halfWidth;
  const double inner = arc.radius - halfWidth;
  if (arc.sweepDeg >= 360) {
    RoundShape rim = CirclePolygon(arc.cx, arc.cy, outer, frame);
    if (inner > 0)
      return AreaBuilder::Ring(std::move(rim), CirclePolygon(arc.cx, arc.cy, inner, frame));
    Area a;
    AreaBuilder::AddRound(a, std::move(rim));
    return a;
  }
  // The band between the radii over the arc's angles, then the two round ends.
  std::vector<IntPoint> band;
  AppendArc(band, arc.cx, arc.cy, outer, arc.startDeg, arc.sweepDeg, frame, false);
  if (inner > 0)
    AppendArc(band, arc.cx, arc.cy, inner, arc.startDeg, arc.sweepDeg, frame, true);
  else
    band.push_back(frame.Place(arc.cx, arc.cy));
  const double s = frame.Scale();
  Area a;
  AreaBuilder::AddEvenOdd(a, band,
                          halfWidth * s >= 1 && (inner <= 0 || inner * s >= 4) &&
                              EndsApart(std::max(inner, 0.0) * s, arc.sweepDeg));
  for (const double deg : {arc.startDeg, arc.startDeg + arc.sweepDeg}) {
    const double t = deg * kPi / 180;
    AreaBuilder::AddRound(a, CirclePolygon(arc.cx + arc.radius * std::cos(t),
                                           arc.cy + arc.radius * std::sin(t), halfWidth, frame));
  }
  return a;
}

Area Area::Sector(const ArcLine& arc, const AreaFrame& frame) {
  if (!(arc.radius > 0) || !(arc.sweepDeg > 0)) return {};
  if (arc.sweepDeg >= 360) {
    Area a;
    AreaBuilder::AddRound(a, CirclePolygon(arc.cx, arc.cy, arc.radius, frame));
    return a;
  }
  std::vector<IntPoint> pie;
  AppendArc(pie, arc.cx, arc.cy, arc.radius, arc.startDeg, arc.sweepDeg, frame, false);
  pie.push_back(frame.Place(arc.cx, arc.cy));
  const double r = arc.radius * frame.Scale();
  Area a;
  AreaBuilder::AddEvenOdd(a, pie, r >= 4 && EndsApart(r, arc.sweepDeg));
  return a;
}

Area Area::ThickSegment(FloatPoint a, FloatPoint b, double halfWidth, const AreaFrame& frame) {
  if (!(halfWidth > 0)) return {};
  if (a == b) {
    Area disc;
    AreaBuilder::AddRound(disc, CirclePolygon(a.x, a.y, halfWidth, frame));
    return disc;
  }
  const double u =
      std::atan2(static_cast<double>(b.y) - a.y, static_cast<double>(b.x) - a.x) * 180 / kPi;
  // Half circles facing away from each other; their ends make the straight sides.
  std::vector<IntPoint> c;
  AppendArc(c, b.x, b.y, halfWidth, u - 90, 180, frame, false);
  AppendArc(c, a.x, a.y, halfWidth, u + 90, 180, frame, false);
  return Polygon(c);
}

Area Area::UnionOf(std::span<const Area> parts) {
  std::size_t vertices = 0;
  for (const Area& part : parts) vertices += part.points_.size();
  if (vertices == 0) return {};
  if (vertices <= kSinglePassVertices) return AreaBuilder::MergeOnce(parts);
  return AreaBuilder::MergeTiled(parts);
}

Area Area::United(const Area& other) const {
  Area a = *this;
  a.Unite(other);
  return a;
}

Area& Area::Unite(const Area& other) {
  AreaBuilder::AppendCopy(*this, other);
  return *this;
}

Area& Area::Unite(Area&& other) {
  AreaBuilder::AppendRegion(*this, std::move(other));
  return *this;
}

Area& Area::AddPolygon(std::span<const IntPoint> vertices) {
  AreaBuilder::AddEvenOdd(*this, vertices);
  return *this;
}

Area Area::Intersected(const Area& other) const {
  if (!BoundingBox().Intersects(other.BoundingBox())) return {};
  return AreaBuilder::Clip(*this, other, ClipperLib::ctIntersection);
}

Area Area::Subtracted(const Area& other) const {
  if (!BoundingBox().Intersects(other.BoundingBox())) return *this;
  return AreaBuilder::Clip(*this, other, ClipperLib::ctDifference);
}

Area Area::Normalised() const {
  if (disjoint_) return *this;
  return UnionOf(std::span<const Area>(this, 1));
}

bool Area::ContainsPoint(IntPoint p) const {
  const IntRect box = BoundingBox();
  if (box.empty || p.x < box.left || p.x > box.right || p.y < box.lower || p.y > box.upper)
    return false;
  // Winding numbers (never negative by construction) summed over all contours.
  std::int64_t winding = 0;
  for (std::size_t i = 0; i < ContourCount(); ++i) {
    const std::span<const IntPoint> c = Contour(i);
    for (std::size_t j = 0; j < c.size(); ++j) {
      const IntPoint a = c[j];
      const IntPoint b = c[(j + 1) % c.size()];
      const std::int64_t side = Cross(a, b, p);
      if (side == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
          std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y))
        return true;
      if (a.y <= p.y) {
        if (b.y > p.y && side > 0) ++winding;
      } else if (b.y <= p.y && side < 0) {
        --winding;
      }
    }
  }
  return winding != 0;
}

bool Area::Touches(const Area& other) const {
  // Closed boxes: areas may meet on their boxes' edges.
  const IntRect a = BoundingBox();
  const IntRect b = other.BoundingBox();
  if (a.empty || b.empty || a.right < b.left || b.right < a.left || a.upper < b.lower ||
      b.upper < a.lower)
    return false;
  auto corner_inside = [](const Area& a, const Area& b) {
    const IntRect box = b.BoundingBox();
    for (const IntPoint& p : a.points_)
      if (p.x >= box.left && p.x <= box.right && p.y >= box.lower && p.y <= box.upper &&
          b.ContainsPoint(p))
        return true;
    return false;
  };
  if (corner_inside(*this, other) || corner_inside(other, *this)) return true;
  return !Intersected(other).IsEmpty();
}

bool Area::TouchesRect(const IntRect& rect) const {
  const IntRect box = BoundingBox();
  if (box.empty || rect.empty || rect.right < box.left || box.right < rect.left ||
      rect.upper < box.lower || box.upper < rect.lower)
    return false;
  // Only the part inside the area's box matters; this also keeps the
  // arithmetic within the coordinate limit.
  const IntRect r{std::max(rect.left, box.left), std::max(rect.lower, box.lower),
                  std::min(rect.right, box.right), std::min(rect.upper, box.upper), false};
  const IntPoint corners[4] = {
      {r.left, r.lower}, {r.right, r.lower}, {r.right, r.upper}, {r.left, r.upper}};
  for (std::size_t i = 0; i < ContourCount(); ++i) {
    const std::span<const IntPoint> c = Contour(i);
    for (std::size_t j = 0; j < c.size(); ++j) {
      const IntPoint a = c[j];
      const IntPoint b = c[(j + 1) % c.size()];
      if (std::max(a.x, b.x) < r.left || std::min(a.x, b.x) > r.right ||
          std::max(a.y, b.y) < r.lower || std::min(a.y, b.y) > r.upper)
        continue;
      // The edge meets the rectangle unless its line leaves every corner on one side.
      int positive = 0;
      int negative = 0;
      for (const IntPoint& q : corners) {
        const int s = Sign(Cross(a, b, q));
        positive += s > 0;
        negative += s < 0;
      }
      if (positive < 4 && negative < 4) return true;
    }
  }
  // No edge meets it: the rectangle lies wholly inside or wholly outside.
  return ContainsPoint(corners[0]);
}

IntRect Area::BoundingBox() const {
  return points_.empty() ? IntRect::Empty() : PointsBox(points_);
}

double Area::Value() const {
  if (!disjoint_) return AreaBuilder::SweptValue(*this);
  double twice = 0;
  for (std::size_t i = 0; i < ContourCount(); ++i) twice += TwiceArea(Contour(i));
  return twice / 2;
}

std::vector<std::vector<IntPoint>> Area::Outlines() const {
  if (!disjoint_ || cut_) return AreaBuilder::MergeOnce(std::span<const Area>(this, 1)).Outlines();
  std::vector<std::vector<IntPoint>> out;
  out.reserve(ContourCount());
  for (std::size_t i = 0; i < ContourCount(); ++i) {
    const std::span<const IntPoint> c = Contour(i);
    out.emplace_back(c.begin(), c.end());
  }
  return out;
}

}  // namespace veltrica
