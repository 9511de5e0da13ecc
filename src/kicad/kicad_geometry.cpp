#include "kicad/kicad_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace veltrica::kicad {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMaxArcRadiusMm = 1e6;

double Degrees(double radians) {
  return radians * 180 / kPi;
}

double Normalised(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360;
  return d >= 360 ? 0 : d;
}

// Segments for `sweep` degrees of a circle of `radius` so that no chord lies
// further than `tolerance` from it.
int SegmentsFor(double radius, double sweepDeg, double tolerance) {
  if (!(radius > tolerance)) return 1;
  const double step = Degrees(2 * std::acos(1 - tolerance / radius));
  const double n = std::ceil(sweepDeg / std::max(step, 0.5));
  return static_cast<int>(std::clamp(n, 1.0, 720.0));
}

// An even count, so that the corner's middle, where a pad turned by 45
// degrees reaches furthest, is a vertex.
int CornerSegments(double radius, double tolerance) {
  const int n = SegmentsFor(radius, 90, tolerance);
  return n + n % 2;
}

Vec FlipY(Vec v) {
  return {v.x, -v.y};
}

}  // namespace

FloatPoint ToWorld(Vec v) {
  return {static_cast<float>(v.x * kUnitsPerMm), static_cast<float>(-v.y * kUnitsPerMm)};
}

Vec RotatedCcw(Vec v, double degrees) {
  if (degrees == 0) return v;
  const double a = degrees * kPi / 180;
  const double c = std::cos(a);
  const double s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

std::optional<ArcCircle> ArcThrough(Vec start, Vec mid, Vec end) {
  const Vec a = FlipY(start);
  const Vec b = FlipY(mid);
  const Vec c = FlipY(end);
  const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  const double scale = std::max(
      {std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(c.x - b.x), std::abs(c.y - b.y), 1e-9});
  if (std::abs(d) < 1e-9 * scale * scale) return std::nullopt;
  const double a2 = a.x * a.x + a.y * a.y;
  const double b2 = b.x * b.x + b.y * b.y;
  const double c2 = c.x * c.x + c.y * c.y;
  ArcCircle arc;
  arc.centre = {(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
  arc.radius = std::hypot(a.x - arc.centre.x, a.y - arc.centre.y);
  // Points all but on one line: a circle larger than any board is a line.
  if (!(arc.radius < kMaxArcRadiusMm)) return std::nullopt;
  auto angle = [&](Vec p) {
    return Normalised(Degrees(std::atan2(p.y - arc.centre.y, p.x - arc.centre.x)));
  };
  const double ts = angle(a);
  const double tm = angle(b);
  const double te = angle(c);
  const double toEnd = Normalised(te - ts);
  const double toMid = Normalised(tm - ts);
  if (toEnd == 0) {
    arc.startDeg = ts;
    arc.sweepDeg = 360;
  } else if (toMid < toEnd) {
    arc.startDeg = ts;
    arc.sweepDeg = toEnd;
  } else {
    arc.startDeg = te;
    arc.sweepDeg = 360 - toEnd;
  }
  return arc;
}

std::vector<Vec> ArcPoints(Vec start, Vec mid, Vec end, double tolerance) {
  const std::optional<ArcCircle> arc = ArcThrough(start, mid, end);
  if (!arc) return {start, end};
  // Walk from `start` in the arc's own direction.
  const Vec a = FlipY(start);
  const double ts = Degrees(std::atan2(a.y - arc->centre.y, a.x - arc->centre.x));
  const bool ccw = std::abs(Normalised(arc->startDeg - ts)) < 1e-6 ||
                   std::abs(Normalised(arc->startDeg - ts) - 360) < 1e-6;
  const double direction = ccw ? 1 : -1;
  const int n = SegmentsFor(arc->radius, arc->sweepDeg, tolerance);
  std::vector<Vec> points{start};
  for (int i = 1; i < n; ++i) {
    const double t = (ts + direction * arc->sweepDeg * i / n) * kPi / 180;
    points.push_back(FlipY(
        {arc->centre.x + arc->radius * std::cos(t), arc->centre.y + arc->radius * std::sin(t)}));
  }
  points.push_back(end);
  return points;
}

std::vector<Vec> PolygonPoints(const Graphic& poly, double tolerance) {
  const std::vector<Vec>& p = poly.points;
  std::vector<Vec> out;
  out.reserve(p.size());
  std::size_t nextArc = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (nextArc < poly.arcMids.size() && poly.arcMids[nextArc] < i) ++nextArc;
    const bool arcHere =
        nextArc < poly.arcMids.size() && poly.arcMids[nextArc] == i + 1 && i + 2 < p.size();
    if (!arcHere) {
      out.push_back(p[i]);
      continue;
    }
    const std::vector<Vec> arc = ArcPoints(p[i], p[i + 1], p[i + 2], tolerance);
    out.insert(out.end(), arc.begin(), arc.end() - 1);  // the end starts the next part
    i += 1;
  }
  return out;
}

std::vector<Vec> RoundedRectOutline(double w, double h, double r, double chamfer,
                                    std::uint8_t chamfered, double tolerance) {
  const double hx = w / 2;
  const double hy = h / 2;
  r = std::clamp(r, 0.0, std::min(hx, hy));
  chamfer = std::clamp(chamfer, 0.0, std::min(w, h));
  struct Corner {
    double sx, sy;
    std::uint8_t bit;
  };
  // Clockwise in the y-up frame; KiCad's top is the top here too.
  constexpr Corner kCorners[] = {{-1, 1, chamfer::TopLeft},
                                 {1, 1, chamfer::TopRight},
                                 {1, -1, chamfer::BottomRight},
                                 {-1, -1, chamfer::BottomLeft}};
  std::vector<Vec> out;
  for (const Corner& k : kCorners) {
    const bool cut = (chamfered & k.bit) != 0 && chamfer > 0;
    const double radius = cut ? chamfer : r;
    if (radius <= 0) {
      out.push_back({k.sx * hx, k.sy * hy});
      continue;
    }
    // From the incoming edge to the outgoing one, about the corner's circle
    // centre (a chamfer is that arc in one step).
    const double corner = Degrees(std::atan2(k.sy, k.sx));
    const Vec c{k.sx * (hx - radius), k.sy * (hy - radius)};
    const int n = cut ? 1 : CornerSegments(radius, tolerance);
    for (int i = 0; i <= n; ++i) {
      const double t = (corner + 45 - 90.0 * i / n) * kPi / 180;
      out.push_back({c.x + radius * std::cos(t), c.y + radius * std::sin(t)});
    }
  }
  // Start on the top edge: the last point of the top-left corner first.
  const std::size_t topLeftEnd = [&] {
    const Corner& k = kCorners[0];
    const bool cut = (chamfered & k.bit) != 0 && chamfer > 0;
    const double radius = cut ? chamfer : r;
    if (radius <= 0) return std::size_t{0};
    return static_cast<std::size_t>(cut ? 1 : CornerSegments(radius, tolerance));
  }();
  std::rotate(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(topLeftEnd), out.end());
  // Corners that meet leave doubled points (a 0.5 ratio on a square side).
  out.erase(std::unique(out.begin(), out.end(),
                        [](Vec a, Vec b) {
                          return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
                        }),
            out.end());
  if (out.size() > 1 && std::abs(out.front().x - out.back().x) < 1e-9 &&
      std::abs(out.front().y - out.back().y) < 1e-9)
    out.pop_back();
  return out;
}

std::vector<Vec> TrapezoidOutline(double w, double h, Vec delta) {
  const double hx = w / 2;
  const double hy = h / 2;
  const double dx = delta.x / 2;
  const double dy = delta.y / 2;
  // KiCad's corners with y down, turned into y up.
  return {{-hx + dy, hy + dx}, {hx - dy, hy - dx}, {hx + dy, -(hy - dx)}, {-hx - dy, -(hy + dx)}};
}

std::vector<IntPoint> SplicedOutline(const std::vector<std::vector<IntPoint>>& contours) {
  std::vector<IntPoint> out;
  for (const std::vector<IntPoint>& c : contours) {
    if (c.empty()) continue;
    if (out.empty()) {
      out = c;
      continue;
    }
    // The contour's leftmost vertex to the list's vertex nearest to it: one
    // pass over the list per contour, so that a zone with thousands of
    // holes splices in linear time per hole.
    std::size_t from = 0;
    for (std::size_t j = 1; j < c.size(); ++j)
      if (c[j].x < c[from].x || (c[j].x == c[from].x && c[j].y < c[from].y)) from = j;
    std::size_t at = 0;
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double dx = static_cast<double>(out[i].x) - c[from].x;
      const double dy = static_cast<double>(out[i].y) - c[from].y;
      if (dx * dx + dy * dy < best) {
        best = dx * dx + dy * dy;
        at = i;
      }
    }
    std::vector<IntPoint> piece;
    piece.reserve(c.size() + 2);
    for (std::size_t k = 0; k <= c.size(); ++k) piece.push_back(c[(from + k) % c.size()]);
    piece.push_back(out[at]);
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at) + 1, piece.begin(), piece.end());
  }
  // Clockwise, as the regular outlines run (the first contour is an outer one).
  std::reverse(out.begin(), out.end());
  return out;
}

namespace {

double TwiceSignedArea(const std::vector<IntPoint>& c) {
  double twice = 0;
  for (std::size_t k = 0; k < c.size(); ++k) {
    const IntPoint a = c[k];
    const IntPoint b = c[(k + 1) % c.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return twice;
}

void CollectHoleFree(const Area& area, int depth, std::vector<std::vector<IntPoint>>& out) {
  std::vector<std::vector<IntPoint>> contours = area.Outlines();
  // Holes wind the other way from outer contours; which way the outer ones
  // run, the largest contour (always an outer one) tells.
  double largest = 0;
  for (const auto& c : contours)
    if (std::abs(TwiceSignedArea(c)) > std::abs(largest)) largest = TwiceSignedArea(c);
  std::vector<std::pair<std::int64_t, std::pair<std::int32_t, std::int32_t>>> holes;
  for (const auto& c : contours) {
    if (c.size() < 3 || (TwiceSignedArea(c) > 0) == (largest > 0)) continue;
    std::int32_t lo = c[0].x;
    std::int32_t hi = c[0].x;
    for (const IntPoint p : c) {
      lo = std::min(lo, p.x);
      hi = std::max(hi, p.x);
    }
    holes.push_back({static_cast<std::int64_t>(lo) + hi, {lo, hi}});
  }
  // 60 halvings hold far more holes than any board has; past them (holes
  // of no width) the outer contours alone are taken.
  if (holes.empty() || depth > 60) {
    for (auto& c : contours)
      if (c.size() >= 3 && (TwiceSignedArea(c) > 0) == (largest > 0)) out.push_back(std::move(c));
    return;
  }
  std::nth_element(holes.begin(), holes.begin() + static_cast<std::ptrdiff_t>(holes.size() / 2),
                   holes.end());
  const auto [lo, hi] = holes[holes.size() / 2].second;
  const std::int32_t cut = lo + (hi - lo) / 2;
  const IntRect box = area.BoundingBox();
  const Area left =
      area.Intersected(Area::Rectangle({box.left - 1, box.lower - 1, cut, box.upper + 1}));
  const Area right =
      area.Intersected(Area::Rectangle({cut, box.lower - 1, box.right + 1, box.upper + 1}));
  CollectHoleFree(left, depth + 1, out);
  CollectHoleFree(right, depth + 1, out);
}

}  // namespace

std::vector<std::vector<IntPoint>> HoleFreeContours(const Area& area) {
  std::vector<std::vector<IntPoint>> out;
  CollectHoleFree(area, 0, out);
  return out;
}

}  // namespace veltrica::kicad
