/*
 * Turns elements into copper made of three kinds of parts, each a core with a radius around it:
 * strokes, polygons and arc bands. ElementCopper builds such a shape by element kind, with an
 * offset that widens or narrows the copper. CopperDistance compares the parts of two shapes pair
 * by pair, measuring between cores and then taking off the radii, with boxes to skip pairs that
 * cannot improve the result. CopperArea turns the same parts into integer polygons collected in
 * one Area. The shape's overall box is kept up to date by the Add methods, which are therefore the
 * way parts get in.
 */
#include "geometry/copper_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/rounding.h"
#include "geometry/area_frame.h"
#include "geometry/font_text_strokes.h"
#include "geometry/hatch.h"
#include "model/element.h"

namespace veltrica {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

DoublePoint From(FloatPoint p) {
  return {p.x, p.y};
}

FloatPoint ToFloat(DoublePoint p) {
  return MakePoint(p.x, p.y);
}

// The box starts inside out so that the first point sets all four sides. At least one point is
// needed for a meaningful result; the callers pass two stroke ends or three or more polygon
// points.
DoubleBox BoxOf(std::span<const DoublePoint> points, double grow) {
  DoubleBox b{kInfinity, kInfinity, -kInfinity, -kInfinity};
  for (const DoublePoint& p : points) {
    b.left = std::min(b.left, p.x);
    b.lower = std::min(b.lower, p.y);
    b.right = std::max(b.right, p.x);
    b.upper = std::max(b.upper, p.y);
  }
  return {b.left - grow, b.lower - grow, b.right + grow, b.upper + grow};
}

DoubleBox StrokeBox(const CopperStroke& s) {
  const DoublePoint ends[] = {s.a, s.b};
  return BoxOf(ends, s.radius);
}

// Uses the full circle even for a partial arc. The box may be larger than the band, which costs
// some skipped comparisons but cannot hide a near pair.
DoubleBox ArcBox(const CopperArcBand& band) {
  const double r = band.arc.radius + band.halfWidth;
  const DoublePoint c = band.arc.centre;
  return {c.x - r, c.y - r, c.x + r, c.y + r};
}

// Positive for a counter-clockwise contour with y up. The unit square gives 2, and the last point
// is joined back to the first.
double TwiceSignedArea(std::span<const DoublePoint> c) {
  double sum = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const DoublePoint& p = c[i];
    const DoublePoint& q = c[(i + 1) % c.size()];
    sum += p.x * q.y - q.x * p.y;
  }
  return sum;
}

// The convex polygon with every edge moved inwards by d; nothing when it
// vanishes. Corners stay sharp: each new vertex is where two moved edges meet.
std::vector<DoublePoint> Inset(std::span<const DoublePoint> contour, double d) {
  // Repeated points, including a last point equal to the first, would make edges of length zero
  // and a division by zero when the directions are computed below.
  std::vector<DoublePoint> c;
  for (const DoublePoint& p : contour)
    if (c.empty() || !(p == c.back())) c.push_back(p);
  while (c.size() > 1 && c.front() == c.back()) c.pop_back();
  if (c.size() < 3) return {};
  const double area = TwiceSignedArea(c);
  if (area == 0) return {};
  const double inward = area > 0 ? 1.0 : -1.0;  // left of each edge when counter-clockwise
  const std::size_t n = c.size();
  struct Line {
    DoublePoint at;
    DoublePoint dir;
  };
  std::vector<Line> lines;
  for (std::size_t i = 0; i < n; ++i) {
    const DoublePoint a = c[i];
    const DoublePoint b = c[(i + 1) % n];
    const double len = Length(b.x - a.x, b.y - a.y);
    const DoublePoint dir{(b.x - a.x) / len, (b.y - a.y) / len};
    const DoublePoint normal{-dir.y * inward, dir.x * inward};
    // For the counter-clockwise edge from (0, 0) to (10, 0) the normal is (0, 1), so the edge
    // moves up by d. A clockwise contour flips the sign through inward.
    lines.push_back({{a.x + normal.x * d, a.y + normal.y * d}, dir});
  }
  std::vector<DoublePoint> out;
  for (std::size_t i = 0; i < n; ++i) {
    // Corner i lies between the edge that ends there and the edge that starts there, so the result
    // keeps the order of the corners.
    const Line& p = lines[(i + n - 1) % n];
    const Line& q = lines[i];
    // Both directions have length one, so this is the sine of the angle between the edges; near
    // zero the division for t would blow up.
    const double denom = p.dir.x * q.dir.y - p.dir.y * q.dir.x;
    if (std::abs(denom) < 1e-12) {
      out.push_back(q.at);  // collinear edges: the moved vertex itself
      continue;
    }
    // How far to go along the previous moved line from its base point to reach the line of the
    // next edge.
    const double t = ((q.at.x - p.at.x) * q.dir.y - (q.at.y - p.at.y) * q.dir.x) / denom;
    out.push_back({p.at.x + p.dir.x * t, p.at.y + p.dir.y * t});
  }
  // Shrunk past nothing, the outline turns over.
  if (TwiceSignedArea(out) * area <= 0) return {};
  return out;
}

// The convex contour grown by r with round corners as one outline: each
// edge moved out by r, the moved edges joined by arcs about the corners whose
// chords keep within 0.4 unit of the circle. Empty when not convex.
std::vector<IntPoint> RoundedConvex(std::span<const DoublePoint> contour, double r) {
  std::vector<DoublePoint> c;
  for (const DoublePoint& p : contour)
    if (c.empty() || !(p == c.back())) c.push_back(p);
  while (c.size() > 1 && c.front() == c.back()) c.pop_back();
  if (c.size() < 3) return {};
  // Counter-clockwise order puts the outside to the right of every edge and makes each convex
  // corner a positive turn; the normals and the reflex test rely on both.
  if (TwiceSignedArea(c) < 0) std::reverse(c.begin(), c.end());
  const std::size_t n = c.size();
  std::vector<double> normal(n);  // outward normal angle of edge i (c[i] to c[i + 1])
  for (std::size_t i = 0; i < n; ++i) {
    const DoublePoint a = c[i];
    const DoublePoint b = c[(i + 1) % n];
    // The outward normal of an edge (dx, dy) is (dy, -dx), and atan2 takes y first. A bottom edge
    // running right, (10, 0), gets -90 degrees and so faces down.
    normal[i] = std::atan2(-(b.x - a.x), b.y - a.y);
  }
  constexpr double kTwoPi = 2 * std::numbers::pi;
  // A chord over an angle s strays r * (1 - cos(s / 2)) from the circle; solving that for 0.4
  // gives the step. At r = 100 it is about 10.3 degrees, so a right-angled corner gets 9 chords.
  // The max keeps acos in its domain for radii below 0.2. The radius must be above zero, as the
  // caller checks.
  const double step = 2 * std::acos(std::max(-1.0, 1 - 0.4 / r));
  std::vector<IntPoint> out;
  double turned = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double from = normal[(i + n - 1) % n];
    // Brought into 0 to 360 degrees, a right turn of 10 degrees shows up as 350 and is caught by
    // the next test. The small tolerance lets rounding noise through on an exact half turn.
    double turn = std::fmod(normal[i] - from, kTwoPi);
    if (turn < 0) turn += kTwoPi;
    if (turn > std::numbers::pi + 1e-9) return {};  // a reflex corner: not convex
    // The turns are summed because left turns alone do not prove convexity: a five-pointed star
    // makes five of 144 degrees, 720 in all, and is refused after the loop.
    turned += turn;
    // A straight corner still gets one chord, and the floor on the step limits a half turn to 3142
    // chords however large the radius is.
    const int k = std::max(1, static_cast<int>(std::ceil(turn / std::max(step, 1e-3))));
    // Both ends of the arc are emitted. The last point here and the first at the next corner share
    // one normal, so the line between them is the moved edge.
    for (int j = 0; j <= k; ++j) {
      const double a = from + turn * j / k;
      const IntPoint q{Round(c[i].x + r * std::cos(a)), Round(c[i].y + r * std::sin(a))};
      // Neighbouring points of a small arc often round to the same integer point, which is kept
      // once.
      if (out.empty() || !(q == out.back())) out.push_back(q);
    }
  }
  // A convex outline turns once round.
  if (std::abs(turned - kTwoPi) > 1e-6) return {};
  return out;
}

// A polygon grown by `offset`: rounded when growing, inset when shrinking.
void AddGrownPolygon(CopperShape& s, std::span<const DoublePoint> contour, double offset) {
  if (offset >= 0) {
    s.AddPolygon(contour, offset);
    return;
  }
  const std::vector<DoublePoint> inset = Inset(contour, -offset);
  s.AddPolygon(inset, 0);
}

void AddPolygonOf(CopperShape& s, const std::vector<FloatPoint>& points, double offset) {
  std::vector<DoublePoint> contour;
  contour.reserve(points.size());
  for (const FloatPoint& p : points) contour.push_back(From(p));
  AddGrownPolygon(s, contour, offset);
}

// The polyline stroked with a round pen of radius r, closed back to its
// start when asked (a single point is then a dot).
void AddLine(CopperShape& s, const std::vector<FloatPoint>& p, double r, bool closed) {
  // A line whose half width is used up by a negative offset disappears. A radius of exactly zero
  // is kept: it covers no area but still counts for distances.
  if (p.empty() || r < 0) return;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) s.AddStroke(From(p[i]), From(p[i + 1]), r);
  // A polyline that already ends at its start gets no extra closing stroke.
  if (closed && (p.size() == 1 || !(p.back() == p.front())))
    s.AddStroke(From(p.back()), From(p.front()), r);
}

void AddPad(CopperShape& s, const Element& pad, double offset) {
  // The radius serves the disc and stroke forms only. A polygon pad's points are already its
  // outline, so that form uses the offset alone.
  const double r = PadOuterRadius(pad) + offset;
  switch (pad_shape::FormOf(PadShape(pad))) {
    case pad_shape::Form::Disc:
      // A disc is a stroke of length zero, which spares the shape a separate kind of part.
      if (r > 0) s.AddStroke({pad.X, pad.Y}, {pad.X, pad.Y}, r);
      break;
    case pad_shape::Form::Stroke:
      if (pad.Points.size() >= 2 && r > 0) s.AddStroke(From(pad.Points[0]), From(pad.Points[1]), r);
      break;
    case pad_shape::Form::Polygon:
      AddPolygonOf(s, pad.Points, offset);
      break;
    case pad_shape::Form::None:
      break;
  }
}

void AddZone(CopperShape& s, const Element& zone, double offset) {
  // The zone's points run along the centre of its border, so copper reaches half the line width
  // beyond them.
  const double border = LineWidth(zone) / 2.0 + offset;
  const std::vector<FloatPoint>& p = zone.Points;
  // Fewer than three points enclose no surface, so only the border line remains, or a dot for a
  // single point.
  if (p.size() < 3) {
    AddLine(s, p, border, true);
    return;
  }
  // A cutout is treated as its full surface even when the zone is marked as hatched.
  if (!ZoneHatched(zone) || zone.Cutout) {
    AddPolygonOf(s, p, border);
    return;
  }
  // As the Gerber file draws it: hatch lines of half the pitch, and the border.
  std::int32_t pitch =
      ZoneHatchFollowsLineWidth(zone) ? Round(2.0 * LineWidth(zone)) : ZoneHatchSpacing(zone);
  pitch = std::max(pitch, 10);
  // The first halving is in integers and gives the line width, the second gives the pen radius.
  // With a line width of 20 the pitch is 40 and the hatch lines are 20 wide, radius 10 before the
  // offset.
  const double hatch = (pitch / 2) / 2.0 + offset;
  const ZoneHatch lines = HatchSegments(zone, pitch, kHatchEverywhere);
  if (lines.tooMany) {
    // Beyond what any file is made of: measured as its whole outline.
    AddPolygonOf(s, p, border);
    return;
  }
  // The hatch lines can vanish under a negative offset while the border, judged on its own in
  // AddLine, survives.
  if (hatch >= 0)
    for (const HatchSegment& h : lines.segments)
      s.AddStroke({static_cast<double>(h.from.x), static_cast<double>(h.from.y)},
                  {static_cast<double>(h.to.x), static_cast<double>(h.to.y)}, hatch);
  AddLine(s, p, border, true);
}

void AddCircle(CopperShape& s, const Element& circle, double offset) {
  const double outer = CircleOuterRadius(circle);
  const double w = outer - CircleInnerRadius(circle);
  // The band is held as a centre line and half a width. Radii 50 and 30 give a width of 20, a
  // centre line at 40 and a half width of 10 plus the offset.
  const double half = w / 2 + offset;
  if (half < 0) return;
  // Angles that agree modulo 360 stand for the whole circle; 270 to 90 gives -180 and so a sweep
  // of 180.
  const std::int64_t g =
      ((std::int64_t{CircleStopAngle(circle)} - CircleStartAngle(circle)) % 360 + 360) % 360;
  const double sweepDeg = g == 0 ? 360 : static_cast<double>(g);
  const DoubleArc arc{{circle.X, circle.Y},
                      outer - w / 2,
                      CircleStartAngle(circle) * std::numbers::pi / 180,
                      sweepDeg * std::numbers::pi / 180};
  s.AddArc(arc, half);
}

// The core distance less both radii, with the nearest points moved onto the
// grown outlines.
Nearest Grown(Nearest core, double ra, double rb) {
  const double reach = ra + rb;
  if (core.distance <= reach) {
    const double t = core.distance > 0 ? ra / core.distance : 0;
    const DoublePoint meet{core.onFirst.x + (core.onSecond.x - core.onFirst.x) * t,
                           core.onFirst.y + (core.onSecond.y - core.onFirst.y) * t};
    return {0, meet, meet};
  }
  const double dx = (core.onSecond.x - core.onFirst.x) / core.distance;
  const double dy = (core.onSecond.y - core.onFirst.y) / core.distance;
  return {core.distance - reach,
          {core.onFirst.x + dx * ra, core.onFirst.y + dy * ra},
          {core.onSecond.x - dx * rb, core.onSecond.y - dy * rb}};
}

// Some mixed pairs are measured with the second shape's part first. Swapping the points back keeps
// onFirst on the first shape; the distance is the same either way.
Nearest Swap(Nearest n) {
  std::swap(n.onFirst, n.onSecond);
  return n;
}

DoubleSegment Core(const CopperStroke& s) {
  return {s.a, s.b};
}

// Carries best through all the calls in CopperDistance, so a close pair found early lets later
// ones be skipped. Nothing can beat zero, which ends the search, and among equal distances the
// first one found stays.
template <typename A, typename B, typename Measure>
void Pairs(const std::vector<A>& as, const std::vector<B>& bs, Nearest& best, Measure measure) {
  for (const A& a : as) {
    if (best.distance == 0) return;
    for (const B& b : bs) {
      if (best.distance == 0) return;
      const Nearest n = measure(a, b);
      if (n.distance < best.distance) best = n;
    }
  }
}

}  // namespace

// Rounds outwards so that no part of the box is lost, and clamps first because converting a double
// outside the 32-bit range is undefined.
IntRect DoubleBox::Enclosing() const {
  auto at = [](double v) {
    return static_cast<std::int32_t>(std::clamp(v, -2147483647.0, 2147483647.0));
  };
  return IntRect::Normalised(at(std::floor(left)), at(std::floor(lower)), at(std::ceil(right)),
                             at(std::ceil(upper)));
}

// An axis on which the boxes overlap contributes 0. Gaps of 3 and 4 give 5, and the contents of
// the boxes cannot be closer than that.
double DoubleBox::GapTo(const DoubleBox& o) const {
  const double dx = std::max({0.0, o.left - right, left - o.right});
  const double dy = std::max({0.0, o.lower - upper, lower - o.upper});
  return Length(dx, dy);
}

// IsEmpty tells whether box_ holds anything yet, so the Add methods must call this before they
// store the new part.
void CopperShape::Include(const DoubleBox& b) {
  if (IsEmpty()) {
    box_ = b;
    return;
  }
  box_ = {std::min(box_.left, b.left), std::min(box_.lower, b.lower), std::max(box_.right, b.right),
          std::max(box_.upper, b.upper)};
}

void CopperShape::AddStroke(DoublePoint a, DoublePoint b, double radius) {
  const CopperStroke s{a, b, std::max(radius, 0.0)};
  const DoubleBox box = StrokeBox(s);
  Include(box);
  strokes_.push_back(s);
}

void CopperShape::AddPolygon(std::span<const DoublePoint> contour, double radius) {
  if (contour.size() < 3) return;
  AddContours(std::vector<DoublePoint>(contour.begin(), contour.end()),
              {static_cast<std::uint32_t>(contour.size())}, radius);
}

// Takes several contours as one polygon: ends holds, for each contour, the index one past its last
// point, and the radius applies to them all.
void CopperShape::AddContours(std::vector<DoublePoint> points, std::vector<std::uint32_t> ends,
                              double radius) {
  if (points.size() < 3 || ends.empty()) return;
  CopperPolygon p{std::move(points), std::move(ends), std::max(radius, 0.0), {}};
  // Reads the points from p, since the parameter has been moved from by now.
  p.box = BoxOf(p.points, p.radius);
  Include(p.box);
  polygons_.push_back(std::move(p));
}

void CopperShape::AddArc(const DoubleArc& arc, double halfWidth) {
  const CopperArcBand band{arc, std::max(halfWidth, 0.0)};
  Include(ArcBox(band));
  arcs_.push_back(band);
}

void CopperShape::Add(const CopperShape& other) {
  for (const CopperStroke& s : other.strokes_) AddStroke(s.a, s.b, s.radius);
  for (const CopperPolygon& p : other.polygons_) AddContours(p.points, p.ends, p.radius);
  for (const CopperArcBand& a : other.arcs_) AddArc(a.arc, a.halfWidth);
}

// Only the radii change. The Add methods raise a negative radius to 0, so a negative offset stops
// at the bare core; contours are not inset here as they are in ElementCopper.
CopperShape CopperShape::Grown(double offset) const {
  CopperShape out;
  for (const CopperStroke& s : strokes_) out.AddStroke(s.a, s.b, s.radius + offset);
  for (const CopperPolygon& p : polygons_) out.AddContours(p.points, p.ends, p.radius + offset);
  for (const CopperArcBand& a : arcs_) out.AddArc(a.arc, a.halfWidth + offset);
  return out;
}

CopperShape ElementCopper(const Element& e, double offset) {
  CopperShape s;
  switch (e.Kind) {
    case ElementKind::Pad:
      AddPad(s, e, offset);
      break;
    case ElementKind::Smd:
      if (e.Points.size() >= 3) AddPolygonOf(s, e.Points, offset);
      break;
    case ElementKind::FontText:
      // Drawn as the vector text that stands for it.
      for (const Element& stroke : VectorTextFor(e).Strokes)
        AddLine(s, stroke.Points, LineWidth(stroke) / 2.0 + offset, false);
      break;
    case ElementKind::Track:
      AddLine(s, e.Points, LineWidth(e) / 2.0 + offset, false);
      break;
    case ElementKind::Zone:
      AddZone(s, e, offset);
      break;
    case ElementKind::Circle:
      AddCircle(s, e, offset);
      break;
    case ElementKind::Text:
      for (const Element& stroke : e.Strokes)
        AddLine(s, stroke.Points, LineWidth(stroke) / 2.0 + offset, false);
      break;
    // Other kinds have no copper here: the shape stays empty, and its distance to everything is
    // infinite.
    default:
      break;
  }
  return s;
}

Nearest CopperDistance(const CopperShape& a, const CopperShape& b) {
  Nearest best{kInfinity, {}, {}};
  if (a.IsEmpty() || b.IsEmpty()) return best;
  // Each pair of parts, unless their boxes are already further apart.
  auto consider = [&best](const DoubleBox& ba, const DoubleBox& bb) {
    // A box encloses its part, so a gap no smaller than the best distance rules the pair out
    // before the costlier core measurement. Such pairs report infinity, which never replaces best.
    return ba.GapTo(bb) < best.distance;
  };
  Pairs(a.Strokes(), b.Strokes(), best, [&](const CopperStroke& s, const CopperStroke& t) {
    if (!consider(StrokeBox(s), StrokeBox(t))) return Nearest{kInfinity, {}, {}};
    return Grown(SegmentToSegment(Core(s), Core(t)), s.radius, t.radius);
  });
  Pairs(a.Strokes(), b.Polygons(), best, [&](const CopperStroke& s, const CopperPolygon& p) {
    if (!consider(StrokeBox(s), p.box)) return Nearest{kInfinity, {}, {}};
    return Grown(SegmentToPolygon(Core(s), p.Core()), s.radius, p.radius);
  });
  Pairs(a.Polygons(), b.Strokes(), best, [&](const CopperPolygon& p, const CopperStroke& s) {
    if (!consider(p.box, StrokeBox(s))) return Nearest{kInfinity, {}, {}};
    return Swap(Grown(SegmentToPolygon(Core(s), p.Core()), s.radius, p.radius));
  });
  Pairs(a.Polygons(), b.Polygons(), best, [&](const CopperPolygon& p, const CopperPolygon& q) {
    if (!consider(p.box, q.box)) return Nearest{kInfinity, {}, {}};
    return Grown(PolygonToPolygon(p.Core(), q.Core()), p.radius, q.radius);
  });
  Pairs(a.Arcs(), b.Arcs(), best, [&](const CopperArcBand& x, const CopperArcBand& y) {
    if (!consider(ArcBox(x), ArcBox(y))) return Nearest{kInfinity, {}, {}};
    return Grown(ArcToArc(x.arc, y.arc), x.halfWidth, y.halfWidth);
  });
  Pairs(a.Strokes(), b.Arcs(), best, [&](const CopperStroke& s, const CopperArcBand& x) {
    if (!consider(StrokeBox(s), ArcBox(x))) return Nearest{kInfinity, {}, {}};
    return Grown(SegmentToArc(Core(s), x.arc), s.radius, x.halfWidth);
  });
  Pairs(a.Arcs(), b.Strokes(), best, [&](const CopperArcBand& x, const CopperStroke& s) {
    if (!consider(ArcBox(x), StrokeBox(s))) return Nearest{kInfinity, {}, {}};
    return Swap(Grown(SegmentToArc(Core(s), x.arc), s.radius, x.halfWidth));
  });
  Pairs(a.Polygons(), b.Arcs(), best, [&](const CopperPolygon& p, const CopperArcBand& x) {
    if (!consider(p.box, ArcBox(x))) return Nearest{kInfinity, {}, {}};
    return Swap(Grown(ArcToPolygon(x.arc, p.Core()), x.halfWidth, p.radius));
  });
  Pairs(a.Arcs(), b.Polygons(), best, [&](const CopperArcBand& x, const CopperPolygon& p) {
    if (!consider(ArcBox(x), p.box)) return Nearest{kInfinity, {}, {}};
    return Grown(ArcToPolygon(x.arc, p.Core()), x.halfWidth, p.radius);
  });
  return best;
}

// Treats the point as a stroke of no length and no radius, so the same pair search serves; an
// empty shape gives infinity.
double CopperDistance(DoublePoint p, const CopperShape& s) {
  CopperShape point;
  point.AddStroke(p, p, 0);
  return CopperDistance(point, s).distance;
}

Area CopperArea(const CopperShape& s) {
  const AreaFrame world = AreaFrame::World();
  Area out;
  for (const CopperStroke& stroke : s.Strokes()) {
    // A stroke without width covers no area, although CopperDistance does count it.
    if (!(stroke.radius > 0)) continue;
    if (stroke.a == stroke.b) {
      // A disc: the circle in its box, which is quicker to make.
      const double r = stroke.radius;
      out.Unite(Area::Ellipse(IntRect::Normalised(Round(stroke.a.x - r), Round(stroke.a.y - r),
                                                  Round(stroke.a.x + r), Round(stroke.a.y + r))));
      continue;
    }
    out.Unite(Area::ThickSegment(ToFloat(stroke.a), ToFloat(stroke.b), stroke.radius, world));
  }
  for (const CopperPolygon& p : s.Polygons()) {
    // A single convex contour can be grown as one outline, which is far fewer contours than one
    // band per edge. When RoundedConvex refuses it, the general way below takes over.
    if (p.ends.size() == 1 && p.radius > 0) {
      const std::vector<IntPoint> rounded = RoundedConvex(p.points, p.radius);
      if (!rounded.empty()) {
        out.AddPolygon(rounded);
        continue;
      }
    }
    // Outlines and holes are gathered apart because Unite can only add; the holes are taken out
    // once all contours of the polygon are known.
    Area filled;
    Area holes;
    std::uint32_t begin = 0;
    for (const std::uint32_t end : p.ends) {
      const std::span<const DoublePoint> contour(p.points.data() + begin, end - begin);
      std::vector<IntPoint> rounded;
      rounded.reserve(contour.size());
      for (const DoublePoint& q : contour) rounded.push_back({Round(q.x), Round(q.y)});
      // Outlines run counter-clockwise, holes clockwise; a lone contour is filled.
      if (p.ends.size() > 1 && TwiceSignedArea(contour) < 0)
        holes.AddPolygon(rounded);
      else
        filled.AddPolygon(rounded);
      // The rounded border goes straight into out, not into filled, so subtracting the holes
      // cannot remove it: it also narrows each hole by the radius, as growing the copper should.
      if (p.radius > 0)
        for (std::size_t i = 0; i < contour.size(); ++i)
          out.Unite(Area::ThickSegment(
              ToFloat(contour[i]), ToFloat(contour[(i + 1) % contour.size()]), p.radius, world));
      begin = end;
    }
    out.Unite(holes.IsEmpty() ? filled : filled.Subtracted(holes));
  }
  for (const CopperArcBand& band : s.Arcs()) {
    // ArcLine wants degrees, where 360 means the whole circle. The cap keeps rounding in the
    // conversion from pushing a full sweep slightly past that.
    const ArcLine line{band.arc.centre.x, band.arc.centre.y, band.arc.radius,
                       band.arc.start * 180 / std::numbers::pi,
                       std::min(360.0, band.arc.sweep * 180 / std::numbers::pi)};
    if (band.halfWidth > 0) out.Unite(Area::ThickArc(line, band.halfWidth, world));
  }
  // Overlapping parts are returned as collected contours, unmerged; Area counts covered points
  // once by their winding number.
  return out;
}

}  // namespace veltrica
