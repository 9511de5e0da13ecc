#include "output/isolation_contours.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numbers>
#include <span>
#include <thread>
#include <utility>

#include "base/disjoint_sets.h"
#include "base/rounding.h"
#include "geometry/area.h"
#include "geometry/bounding_rect.h"
#include "geometry/copper_shape.h"
#include "geometry/layer_predicates.h"

namespace veltrica {

namespace {

using ClipperLib::cInt;
using ClipperLib::Path;
using ClipperLib::Paths;

// Large boards are united by this many threads at most.
constexpr std::size_t kMaxHelperThreads = 4;

// Clipper works in 0.1 µm (a hundredth of a unit).
constexpr double kScale = 100;
// Curves are polygons at most this far (units) outside the true curve:
// 0.002 mm, the tolerance of a milled path.
constexpr double kCurveTolerance = 0.2;
// The copper as it is, for finding the free areas inside it, is followed
// more coarsely (0.01 mm), and so are the passes after the first (0.005 mm):
// they only have to stay out of the copper.
constexpr double kCoarseTolerance = 2;
constexpr double kPassTolerance = 1;
// Contours grow this much further (units), so that rounding their vertices
// to whole units never brings them closer to the copper: the diagonal of
// half a unit, with room.
constexpr double kRoundingMargin = 0.75;

// One element's copper as Clipper polygons (positive winding), with its
// bounding box grown by what the cutter adds.
// One element's copper, exact, with its bounding box grown by what the
// cutter adds; its polygons are made where its group is isolated.
struct Copper {
  CopperShape shape;
  IntRect box;
};

// Copper further out than this (about 10 km; also copper with coordinates
// that are not numbers) lies on no board and is not milled: every grown
// coordinate then stays within what Clipper and the contours' points hold.
constexpr double kIsolationReach = double{1 << 30};

bool WithinReach(const DoubleBox& b, double furthest) {
  const double limit = kIsolationReach - furthest;
  return b.left >= -limit && b.lower >= -limit && b.right <= limit && b.upper <= limit;
}

cInt Scaled(double v) {
  return static_cast<cInt>(std::llround(v * kScale));
}

// The angle step of a polygon round a circle of `radius` that stays within
// the tolerance outside it; a whole number of steps over `sweep`.
int Steps(double radius, double sweep, double tolerance) {
  if (radius <= tolerance) return std::max(1, static_cast<int>(std::ceil(sweep / 1.5)));
  const double step = 2 * std::acos(radius / (radius + tolerance));
  return std::clamp(static_cast<int>(std::ceil(sweep / step)), 1, 1 << 16);
}

// The arc of `radius` about `c` from angle a0 over `sweep`, circumscribed:
// the tangent points at both ends and the corners between, so the polygon
// holds the true arc and stays within the tolerance of it.
void ArcAround(DoublePoint c, double radius, double a0, double sweep, Path& out,
               double tolerance = kCurveTolerance) {
  const int n = Steps(radius, std::abs(sweep), tolerance);
  const double step = sweep / n;
  const double corner = radius / std::cos(step / 2);
  out.push_back({Scaled(c.x + radius * std::cos(a0)), Scaled(c.y + radius * std::sin(a0))});
  for (int i = 0; i < n; ++i) {
    const double a = a0 + (i + 0.5) * step;
    out.push_back({Scaled(c.x + corner * std::cos(a)), Scaled(c.y + corner * std::sin(a))});
  }
  const double a1 = a0 + sweep;
  out.push_back({Scaled(c.x + radius * std::cos(a1)), Scaled(c.y + radius * std::sin(a1))});
}

// The arc with its corners on the circle: inside the true arc (for the
// inner edge of a band, which the polygon must reach beyond).
void ArcWithin(DoublePoint c, double radius, double a0, double sweep, Path& out, double tolerance) {
  const int n = Steps(radius, std::abs(sweep), tolerance);
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + sweep * i / n;
    out.push_back({Scaled(c.x + radius * std::cos(a)), Scaled(c.y + radius * std::sin(a))});
  }
}

void AddStroke(CopperStroke s, double grow, double tol, Paths& out) {
  s.radius += grow;
  if (s.radius <= 0) return;
  Path path;
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  if (Length(dx, dy) <= 1e-9) {
    // A whole circle of corners, counter-clockwise.
    const int n = std::max(8, Steps(s.radius, 2 * std::numbers::pi, tol));
    const double step = 2 * std::numbers::pi / n;
    const double corner = s.radius / std::cos(step / 2);
    for (int i = 0; i < n; ++i)
      path.push_back({Scaled(s.a.x + corner * std::cos((i + 0.5) * step)),
                      Scaled(s.a.y + corner * std::sin((i + 0.5) * step))});
  } else {
    const double phi = std::atan2(dy, dx);
    ArcAround(s.b, s.radius, phi - std::numbers::pi / 2, std::numbers::pi, path, tol);
    ArcAround(s.a, s.radius, phi + std::numbers::pi / 2, std::numbers::pi, path, tol);
  }
  out.push_back(std::move(path));
}

// A convex counter-clockwise contour grown by `radius`: its edges moved out,
// an arc round every corner. False when the contour is not convex.
bool GrowConvex(std::span<const DoublePoint> contour, double radius, double tol, Paths& out) {
  std::vector<DoublePoint> v;
  for (const DoublePoint& p : contour)
    if (v.empty() || Length(p.x - v.back().x, p.y - v.back().y) > 1e-9) v.push_back(p);
  while (v.size() > 1 && Length(v.front().x - v.back().x, v.front().y - v.back().y) <= 1e-9)
    v.pop_back();
  const std::size_t n = v.size();
  if (n < 3) return false;
  double area = 0;
  for (std::size_t i = 0; i < n; ++i) area += v[i].x * v[(i + 1) % n].y - v[(i + 1) % n].x * v[i].y;
  if (area < 0) std::ranges::reverse(v);
  std::vector<double> normal(n);  // of the edge from v[i] to v[i + 1], outward
  for (std::size_t i = 0; i < n; ++i) {
    const DoublePoint a = v[i], b = v[(i + 1) % n];
    normal[i] = std::atan2(-(b.x - a.x), b.y - a.y);
  }
  Path path;
  for (std::size_t i = 0; i < n; ++i) {
    const double in = normal[(i + n - 1) % n];
    double turn = normal[i] - in;
    while (turn < 0) turn += 2 * std::numbers::pi;
    while (turn >= 2 * std::numbers::pi) turn -= 2 * std::numbers::pi;
    if (turn > std::numbers::pi) return false;  // a reflex corner
    if (turn < 1e-12)
      path.push_back(
          {Scaled(v[i].x + radius * std::cos(in)), Scaled(v[i].y + radius * std::sin(in))});
    else
      ArcAround(v[i], radius, in, turn, path, tol);
  }
  out.push_back(std::move(path));
  return true;
}

void AddPolygon(const CopperPolygon& p, double grow, double tol, Paths& out) {
  if (p.ends.size() == 1 && p.radius + grow > 0 && GrowConvex(p.points, p.radius + grow, tol, out))
    return;
  Paths core;
  std::uint32_t begin = 0;
  for (const std::uint32_t end : p.ends) {
    Path c;
    for (std::uint32_t i = begin; i < end; ++i)
      c.push_back({Scaled(p.points[i].x), Scaled(p.points[i].y)});
    begin = end;
    if (c.size() >= 3) core.push_back(std::move(c));
  }
  if (core.empty()) return;
  // Even-odd contours of either sense become outlines and holes of the
  // nonzero rule the union works by.
  if (core.size() == 1) {
    if (!ClipperLib::Orientation(core.front())) ClipperLib::ReversePath(core.front());
  } else {
    ClipperLib::SimplifyPolygons(core, ClipperLib::pftEvenOdd);
  }
  const double radius = p.radius + grow;
  if (radius <= 0) {
    out.insert(out.end(), core.begin(), core.end());
    return;
  }
  // Round joins have their corners on the arc, so the growth goes the
  // tolerance further to hold the true rounded corner.
  ClipperLib::ClipperOffset offset(2, tol * kScale);
  offset.AddPaths(core, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  Paths grown;
  offset.Execute(grown, (radius + tol) * kScale);
  out.insert(out.end(), grown.begin(), grown.end());
}

void AddArcBand(const CopperArcBand& band, double grow, double tol, Paths& out) {
  const DoubleArc& a = band.arc;
  const double hw = band.halfWidth + grow;
  if (hw <= 0) return;
  const double outer = a.radius + hw;
  const double inner = a.radius - hw;
  if (a.Whole()) {
    Path ring;
    ArcAround(a.centre, outer, 0, 2 * std::numbers::pi, ring, tol);
    ring.pop_back();
    out.push_back(std::move(ring));
    if (inner > 0) {
      Path hole;
      ArcWithin(a.centre, inner, 0, -2 * std::numbers::pi, hole, tol);
      hole.pop_back();
      out.push_back(std::move(hole));
    }
    return;
  }
  Path body;
  ArcAround(a.centre, outer, a.start, a.sweep, body, tol);
  if (inner > 0)
    ArcWithin(a.centre, inner, a.start + a.sweep, -a.sweep, body, tol);
  else
    body.push_back({Scaled(a.centre.x), Scaled(a.centre.y)});
  out.push_back(std::move(body));
  AddStroke({a.StartPoint(), a.StartPoint(), hw}, 0, tol, out);
  AddStroke({a.EndPoint(), a.EndPoint(), hw}, 0, tol, out);
}

// The copper grown by `grow` as polygons holding it, within `tol` (units).
Paths CopperPaths(const CopperShape& s, double grow, double tol) {
  Paths out;
  for (const CopperStroke& st : s.Strokes()) AddStroke(st, grow, tol, out);
  for (const CopperPolygon& p : s.Polygons()) AddPolygon(p, grow, tol, out);
  for (const CopperArcBand& b : s.Arcs()) AddArcBand(b, grow, tol, out);
  return out;
}

// A filled ring is the pie from its centre, as the screen and the ground
// plane draw it; the Gerber's arc band gives only its ring. Its polygon is
// added to the shape, the arc of it circumscribed.
void AddPie(const Element& e, CopperShape& shape) {
  const DoublePoint c{e.X, e.Y};
  const double outer = CircleOuterRadius(e);
  if (outer <= 0) return;
  const std::int64_t span =
      ((std::int64_t{CircleStopAngle(e)} - CircleStartAngle(e)) % 360 + 360) % 360;
  Path pie;
  if (span == 0) {
    ArcAround(c, outer, 0, 2 * std::numbers::pi, pie);
    pie.pop_back();
  } else {
    pie.push_back({Scaled(c.x), Scaled(c.y)});
    ArcAround(c, outer, CircleStartAngle(e) * std::numbers::pi / 180,
              static_cast<double>(span) * std::numbers::pi / 180, pie);
  }
  std::vector<DoublePoint> points;
  for (const ClipperLib::IntPoint& q : pie)
    points.push_back({static_cast<double>(q.X) / kScale, static_cast<double>(q.Y) / kScale});
  shape.AddPolygon(points, 0);
}

IntRect Box(const Paths& paths) {
  cInt l = std::numeric_limits<cInt>::max(), b = l, r = std::numeric_limits<cInt>::min(), t = r;
  for (const Path& p : paths)
    for (const ClipperLib::IntPoint& q : p) {
      l = std::min(l, q.X), r = std::max(r, q.X), b = std::min(b, q.Y), t = std::max(t, q.Y);
    }
  auto units = [](cInt v, bool up) {
    const double u = static_cast<double>(v) / kScale;
    return static_cast<std::int32_t>(up ? std::ceil(u) : std::floor(u));
  };
  return {units(l, false), units(b, false), units(r, true), units(t, true), false};
}

// The parts in the order of their boxes' left edges.
std::vector<std::size_t> ByLeftEdge(const std::vector<Copper>& parts) {
  std::vector<std::size_t> order(parts.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::sort(order, {}, [&](std::size_t i) { return parts[i].box.left; });
  return order;
}

// Calls visit(i, j) for every two parts whose boxes share a point. A sweep
// over the left edges keeps the boxes still open in x.
template <class Visit>
void ForEachBoxPair(const std::vector<Copper>& parts, const std::vector<std::size_t>& byLeftEdge,
                    Visit visit) {
  std::vector<std::size_t> open;
  for (const std::size_t i : byLeftEdge) {
    const IntRect& b = parts[i].box;
    std::erase_if(open, [&](std::size_t j) { return parts[j].box.right < b.left; });
    for (const std::size_t j : open) {
      const IntRect& o = parts[j].box;
      if (o.lower <= b.upper && b.lower <= o.upper) visit(i, j);
    }
    open.push_back(i);
  }
}

// Groups the shapes whose boxes share a point: only shapes of one group can
// merge, so each group is united on its own.
std::vector<std::vector<std::size_t>> Groups(const std::vector<Copper>& parts) {
  DisjointSets sets(parts.size());
  const std::vector<std::size_t> order = ByLeftEdge(parts);
  ForEachBoxPair(parts, order, [&](std::size_t i, std::size_t j) { sets.Join(i, j); });
  std::vector<std::vector<std::size_t>> groups;
  std::vector<std::size_t> slot(parts.size(), SIZE_MAX);
  for (const std::size_t i : order) {
    const std::size_t root = sets.Root(i);
    if (slot[root] == SIZE_MAX) {
      slot[root] = groups.size();
      groups.emplace_back();
    }
    groups[slot[root]].push_back(i);
  }
  return groups;
}

// Coordinates out of Clipper are rounded back to units.
Contour ToContour(const Path& path) {
  Contour c;
  c.reserve(path.size());
  for (const ClipperLib::IntPoint& p : path)
    c.push_back({static_cast<std::int32_t>(std::llround(static_cast<double>(p.X) / kScale)),
                 static_cast<std::int32_t>(std::llround(static_cast<double>(p.Y) / kScale))});
  // Rounding may join neighbours.
  c.erase(std::unique(c.begin(), c.end()), c.end());
  while (c.size() > 1 && c.front() == c.back()) c.pop_back();
  return c;
}

DoublePoint Centre(const Paths& paths) {
  const IntRect b = Box(paths);
  return {(static_cast<double>(b.left) + b.right) / 2,
          (static_cast<double>(b.lower) + b.upper) / 2};
}

struct GroupResult {
  Paths contours;  // every pass, scaled
  std::vector<NotIsolated> notIsolated;
};

struct HoleBox {
  const Path* path;
  cInt left, lower, right, upper;
};

std::vector<HoleBox> Holes(const Paths& paths) {
  std::vector<HoleBox> holes;
  for (const Path& p : paths) {
    if (p.empty() || ClipperLib::Orientation(p)) continue;
    HoleBox h{&p, p[0].X, p[0].Y, p[0].X, p[0].Y};
    for (const ClipperLib::IntPoint& q : p) {
      h.left = std::min(h.left, q.X), h.right = std::max(h.right, q.X);
      h.lower = std::min(h.lower, q.Y), h.upper = std::max(h.upper, q.Y);
    }
    holes.push_back(h);
  }
  std::ranges::sort(holes, {}, &HoleBox::left);
  return holes;
}

// The group's copper united, grown by half the milling width: a free area
// of the copper that closes up is too narrow for the cutter. The first pass
// is the grown copper, each further pass that grown by the step.
GroupResult IsolateGroup(const std::vector<Copper>& parts, const std::vector<std::size_t>& group,
                         double half, int passes, double step) {
  // The group's copper grown by `grow`, its curves within `tolerance`.
  auto unite = [&](double grow, double tolerance) {
    if (group.size() == 1) {
      Paths lone = CopperPaths(parts[group.front()].shape, grow, tolerance);
      if (lone.size() == 1) return lone;  // a lone simple shape is its own outline
    }
    ClipperLib::Clipper clipper;
    for (const std::size_t i : group)
      clipper.AddPaths(CopperPaths(parts[i].shape, grow, tolerance), ClipperLib::ptSubject, true);
    Paths united;
    clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return united;
  };
  GroupResult r;
  Paths first = unite(half + kRoundingMargin, kCurveTolerance);
  // Free areas inside the copper can only close up where the copper has
  // some: one element has some only when it is ringed.
  const bool holes =
      group.size() > 1 || CopperPaths(parts[group.front()].shape, 0, kCoarseTolerance).size() > 1;
  if (half > 0 && holes) {
    const Paths copper = unite(0, kCoarseTolerance);
    // A free area is cut while some of it is left: a hole of the grown
    // copper inside it. Holes are matched by their boxes first.
    const std::vector<HoleBox> left = Holes(first);
    for (const HoleBox& h : Holes(copper)) {
      auto it = std::ranges::lower_bound(left, h.left, {}, &HoleBox::left);
      bool open = false;
      for (; it != left.end() && it->left <= h.right && !open; ++it)
        open = it->right <= h.right && it->lower >= h.lower && it->upper <= h.upper &&
               ClipperLib::PointInPolygon(it->path->front(), *h.path) != 0;
      if (!open) r.notIsolated.push_back({Centre({*h.path}), false});
    }
  }
  r.contours = std::move(first);
  // Each further pass is the copper grown that much more: uniting the
  // grown shapes is faster than offsetting the first pass.
  for (int k = 1; k < passes; ++k) {
    const Paths pass = unite(half + kRoundingMargin + k * step, kPassTolerance);
    r.contours.insert(r.contours.end(), pass.begin(), pass.end());
  }
  return r;
}

// Gaps between islands narrower than the cutter: element pairs closer than
// the milling width whose copper belongs to different islands (copper that
// touches, directly or through other copper, is one island). The nearest
// such pair of each two islands is reported, half way between them.
std::vector<NotIsolated> NarrowGaps(const std::vector<Copper>& parts, double width) {
  DisjointSets islands(parts.size());
  struct Close {
    std::size_t a, b;
    Nearest at;
  };
  std::vector<Close> close;
  // Grown shapes that overlap merge into one contour: the gap closes below
  // the width and the margins on both sides.
  const double limit = width + 2 * (kRoundingMargin + kCurveTolerance);
  ForEachBoxPair(parts, ByLeftEdge(parts), [&](std::size_t i, std::size_t j) {
    const Nearest n = CopperDistance(parts[i].shape, parts[j].shape);
    if (n.distance <= kCopperTouch)
      islands.Join(i, j);
    else if (n.distance < limit)
      close.push_back({i, j, n});
  });
  std::map<std::pair<std::size_t, std::size_t>, Nearest> nearest;
  for (const Close& c : close) {
    std::size_t a = islands.Root(c.a), b = islands.Root(c.b);
    if (a == b) continue;
    if (a > b) std::swap(a, b);
    auto [it, added] = nearest.try_emplace({a, b}, c.at);
    if (!added && c.at.distance < it->second.distance) it->second = c.at;
  }
  std::vector<NotIsolated> gaps;
  for (const auto& [pair, n] : nearest)
    gaps.push_back({{(n.onFirst.x + n.onSecond.x) / 2, (n.onFirst.y + n.onSecond.y) / 2}, true});
  return gaps;
}

// Isolates every group into results[group]. The groups are independent, so
// helper threads take chunks of them; only the calling thread reports
// progress, as the progress window belongs to it.
template <typename Advance>
void IsolateGroups(const std::vector<Copper>& parts,
                   const std::vector<std::vector<std::size_t>>& groups,
                   std::vector<GroupResult>& results, double half, int passes, double step,
                   Advance& advance) {
  constexpr std::size_t kChunk = 64;
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  auto run = [&](std::size_t first, std::size_t last) {
    for (std::size_t g = first; g < last; ++g)
      results[g] = IsolateGroup(parts, groups[g], half, passes, step);
    done.fetch_add(last - first);
  };
  auto work = [&] {
    for (;;) {
      const std::size_t first = next.fetch_add(kChunk);
      if (first >= groups.size()) return;
      run(first, std::min(groups.size(), first + kChunk));
    }
  };
  const std::size_t helpers =
      groups.size() < 4 * kChunk
          ? 0
          : std::min<std::size_t>(kMaxHelperThreads, std::thread::hardware_concurrency());
  std::vector<std::jthread> threads;
  for (std::size_t i = 1; i < helpers; ++i) threads.emplace_back(work);
  for (;;) {
    const std::size_t first = next.fetch_add(kChunk);
    if (first >= groups.size()) break;
    run(first, std::min(groups.size(), first + kChunk));
    advance(done.load(), groups.size());
  }
  threads.clear();  // joins
  advance(groups.size(), groups.size());
}

}  // namespace

bool MilledAsSingleLine(const Element& e, const IsolationInput& in) {
  if (!e.Is(ElementKind::Text)) return false;
  return (e.Selected ? in.selectedTexts : in.unselectedTexts) == TextMilling::SingleLine;
}

bool IsIsolationElement(const Element& e, const IsolationInput& in) {
  if (!OnLayer(e, in.layer) || e.Cutout) return false;
  switch (e.Kind) {
    case ElementKind::Pad: {
      // A pad without a copper ring is only drilled.
      const double half = in.millingWidth / 2.0;
      return Round(PadOuterRadius(e) + half) - Round(half) != Round(PadDrillRadius(e));
    }
    case ElementKind::Text:
      return !MilledAsSingleLine(e, in);
    case ElementKind::Smd:
    case ElementKind::Track:
    case ElementKind::Zone:
    case ElementKind::Circle:
      return true;
    default:
      return false;
  }
}

bool HasMillingElements(const Board& board, const IsolationInput& in) {
  const bool plane = board.Record.GroundPlaneOn(in.layer);
  for (const Element& e : board.Elements)
    if (IsIsolationElement(e, in) && (e.Clearance != 0 || !plane)) return true;
  return false;
}

std::vector<std::string> NotIsolatedLines(const std::vector<NotIsolated>& places) {
  std::vector<std::string> lines;
  auto mm = [](double units) {
    const std::int64_t hundredths = std::llround(units);
    const std::int64_t m = hundredths < 0 ? -hundredths : hundredths;
    std::string cents = std::to_string(m % 100);
    if (cents.size() < 2) cents.insert(0, "0");
    return (hundredths < 0 ? "-" : "") + std::to_string(m / 100) + "." + cents;
  };
  for (const NotIsolated& p : places) lines.push_back(mm(p.at.x) + ", " + mm(-p.at.y));
  return lines;
}

IsolationResult ComputeIsolation(const Board& board, const IsolationInput& in,
                                 ContourProgress* progress) {
  auto stage = [&](ContourStage s) {
    if (progress) progress->Stage(s);
  };
  auto advance = [&](std::size_t done, std::size_t total) {
    if (progress) progress->Advance(done, total);
  };
  const std::int32_t w = std::max<std::int32_t>(0, in.millingWidth);
  const double half = w / 2.0;
  const int passes = w > 0 ? std::clamp(in.passes, 1, 100) : 1;
  const double step = w * (100 - std::clamp(in.overlapPercent, 0, 99)) / 100.0;

  stage(ContourStage::CreateSegments);
  std::vector<Copper> parts;
  const std::size_t n = board.Elements.size();
  // Shapes whose growth for the last pass could meet share a group, so that
  // its outline goes round both; touching ones too.
  const double furthest =
      half + kRoundingMargin + (passes - 1) * step + std::max(kCurveTolerance, kPassTolerance);
  for (std::size_t i = 0; i < n; ++i) {
    const Element& e = board.Elements[i];
    if (IsIsolationElement(e, in)) {
      CopperShape shape = ElementCopper(e);
      if (e.Is(ElementKind::Circle) && CircleFilled(e)) AddPie(e, shape);
      if (!shape.IsEmpty() && WithinReach(shape.Bounds(), furthest)) {
        const IntRect box =
            shape.Bounds().Enclosing().Grown(static_cast<std::int32_t>(std::ceil(furthest)) + 1);
        parts.push_back({std::move(shape), box});
      }
    }
    advance(i + 1, n);
  }

  stage(ContourStage::CalculateVectors);
  const std::vector<std::vector<std::size_t>> groups = Groups(parts);
  advance(1, 1);

  // Each group is united exactly in integer coordinates: the boundary is
  // every island's outline and every enclosed free area's outline and
  // nothing else, so there is no tracing that could give up on an island,
  // and no contour has to be weeded out afterwards.
  stage(ContourStage::CreateVectorList);
  std::vector<GroupResult> results(groups.size());
  IsolateGroups(parts, groups, results, half, passes, step, advance);
  std::vector<NotIsolated> gaps;
  if (half > 0) gaps = NarrowGaps(parts, w);
  parts.clear();

  stage(ContourStage::CreateOutlines);
  IsolationResult result;
  for (std::size_t g = 0; g < results.size(); ++g) {
    for (const Path& path : results[g].contours) {
      if (path.size() < 3) continue;
      Contour c = ToContour(path);
      if (c.size() >= 3) result.contours.push_back(std::move(c));
    }
    result.notIsolated.insert(result.notIsolated.end(), results[g].notIsolated.begin(),
                              results[g].notIsolated.end());
    advance(g + 1, results.size());
  }

  // The copper left between the contours is the layer's plane when it is
  // on; it keeps its edge clearance off the board's edge, so a milled board
  // does not short to its frame: its outline, half the cutter further out.
  if (board.Record.GroundPlaneOn(in.layer) && board.Record.PlaneEdgeClearance > 0) {
    const IntRect plane = PlaneRect(board.Record);
    const IntRect edge = BoardRect(board.Record);
    if (!plane.empty) {
      const IntRect r = plane.Grown(w / 2);
      const IntRect c{std::max(r.left, edge.left), std::max(r.lower, edge.lower),
                      std::min(r.right, edge.right), std::min(r.upper, edge.upper), false};
      result.contours.push_back(
          {{c.left, c.lower}, {c.right, c.lower}, {c.right, c.upper}, {c.left, c.upper}});
    }
  }

  result.notIsolated.insert(result.notIsolated.end(), gaps.begin(), gaps.end());
  stage(ContourStage::OptimizeOutlines);
  advance(1, 1);
  return result;
}

std::vector<Contour> ComputeIsolationContours(const Board& board, const IsolationInput& in,
                                              ContourProgress* progress) {
  return ComputeIsolation(board, in, progress).contours;
}

}  // namespace veltrica
