/*
 * Finds how close two shapes come by collecting candidate nearest pairs and keeping the smallest.
 * Each pairwise function first looks for a real crossing, which ends the search with distance 0,
 * and then tries the places where a minimum can lie: end points, feet of perpendiculars and points
 * along radii. The polygon functions first test containment through one point and then walk the
 * edges with the segment and arc functions. The functions hold no shared state, so they can be
 * called in any order.
 */
#include "geometry/exact_distance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace veltrica {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Angles within this of an arc's end count as on the arc: the end points
// are candidates of their own, so nothing is lost either way.
constexpr double kAngleSlack = 1e-12;

DoublePoint Minus(DoublePoint a, DoublePoint b) {
  return {a.x - b.x, a.y - b.y};
}

double Dot(DoublePoint a, DoublePoint b) {
  return a.x * b.x + a.y * b.y;
}

double Cross(DoublePoint a, DoublePoint b) {
  return a.x * b.y - a.y * b.x;
}

// Positive when p lies to the left of the direction a to b (y up), negative to the right and 0 on
// the line.
double Orientation(DoublePoint a, DoublePoint b, DoublePoint p) {
  return Cross(Minus(b, a), Minus(p, a));
}

DoublePoint Along(DoublePoint a, DoublePoint b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

DoublePoint OnCircle(DoublePoint c, double r, double angle) {
  return {c.x + r * std::cos(angle), c.y + r * std::sin(angle)};
}

double AngleOf(DoublePoint v) {
  return std::atan2(v.y, v.x);
}

// Puts onFirst back on the caller's first shape after a function was called with its arguments
// reversed.
Nearest Swapped(Nearest n) {
  std::swap(n.onFirst, n.onSecond);
  return n;
}

// On a tie the earlier candidate stays, so the order of the calls decides which of several equal
// pairs is reported.
void Keep(Nearest& best, const Nearest& candidate) {
  if (candidate.distance < best.distance) best = candidate;
}

// A starting value that any finite candidate replaces; it is also the answer when a polygon has no
// points.
Nearest Farthest() {
  return {kInfinity, {}, {}};
}

Nearest Meeting(DoublePoint p) {
  return {0, p, p};
}

// The contours' edges, each closing back to its contour's first point.
template <typename Visit>
void ForEachEdge(const DoublePolygon& polygon, Visit visit) {
  std::uint32_t begin = 0;
  for (const std::uint32_t end : polygon.ends) {
    for (std::uint32_t i = begin; i < end; ++i) {
      // With ends {4, 7} the edges run 0-1, 1-2, 2-3, 3-0 and then 4-5, 5-6, 6-4. A false from the
      // visitor ends the walk over all contours, not just the current one.
      const std::uint32_t next = i + 1 < end ? i + 1 : begin;
      if (!visit(DoubleSegment{polygon.points[i], polygon.points[next]})) return;
    }
    begin = end;
  }
}

// The smallest distance two axis-parallel boxes of the segments can have.
double BoxGap(const DoubleSegment& s, const DoubleSegment& t) {
  // Of the two differences at most one is positive; both are negative when the ranges overlap, and
  // then 0 wins. Ranges 0..2 and 5..7 give 3.
  const double dx = std::max({0.0, std::min(t.a.x, t.b.x) - std::max(s.a.x, s.b.x),
                              std::min(s.a.x, s.b.x) - std::max(t.a.x, t.b.x)});
  const double dy = std::max({0.0, std::min(t.a.y, t.b.y) - std::max(s.a.y, s.b.y),
                              std::min(s.a.y, s.b.y) - std::max(t.a.y, t.b.y)});
  return Length(dx, dy);
}

}  // namespace

bool DoubleArc::Whole() const {
  return sweep >= kTwoPi;
}

DoublePoint DoubleArc::StartPoint() const {
  return OnCircle(centre, radius, start);
}

DoublePoint DoubleArc::EndPoint() const {
  return OnCircle(centre, radius, start + sweep);
}

bool DoubleArc::Covers(double angle) const {
  if (Whole()) return true;
  // fmod keeps the sign of its first operand, so a negative remainder is lifted into one turn. In
  // degrees, an arc from 350 over 20 and an angle of 5 give -345, then 15, which is covered. The
  // second test below accepts an angle a hair before the start, which wraps to nearly a full turn.
  double rel = std::fmod(angle - start, kTwoPi);
  if (rel < 0) rel += kTwoPi;
  return rel <= sweep + kAngleSlack || rel >= kTwoPi - kAngleSlack;
}

double PointDistance(DoublePoint a, DoublePoint b) {
  return Length(a.x - b.x, a.y - b.y);
}

Nearest PointToSegment(DoublePoint p, const DoubleSegment& s) {
  const DoublePoint d = Minus(s.b, s.a);
  const double length2 = Dot(d, d);
  // A segment of length zero would divide by zero, so t stays 0 and its point a is used.
  double t = length2 > 0 ? Dot(Minus(p, s.a), d) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  // Returns b itself at t = 1, because a + (b - a) may round to a slightly different point.
  const DoublePoint q = t == 1 ? s.b : Along(s.a, s.b, t);
  return {PointDistance(p, q), p, q};
}

Nearest SegmentToSegment(const DoubleSegment& s, const DoubleSegment& t) {
  const double o1 = Orientation(s.a, s.b, t.a);
  const double o2 = Orientation(s.a, s.b, t.b);
  const double o3 = Orientation(t.a, t.b, s.a);
  const double o4 = Orientation(t.a, t.b, s.b);
  // Only a proper crossing counts here, with strictly opposite signs both ways, so o3 - o4 can't
  // be 0. For (0,0)-(4,0) and (1,-1)-(1,3), o3 is 4 and o4 is -12, so the point lies 4/16 along s,
  // at (1,0). Touching and collinear segments are left to the end point candidates below.
  if (((o1 < 0 && o2 > 0) || (o1 > 0 && o2 < 0)) && ((o3 < 0 && o4 > 0) || (o3 > 0 && o4 < 0)))
    return Meeting(Along(s.a, s.b, o3 / (o3 - o4)));
  Nearest best = PointToSegment(s.a, t);
  Keep(best, PointToSegment(s.b, t));
  Keep(best, Swapped(PointToSegment(t.a, s)));
  Keep(best, Swapped(PointToSegment(t.b, s)));
  return best;
}

Nearest PointToArc(DoublePoint p, const DoubleArc& arc) {
  const DoublePoint v = Minus(p, arc.centre);
  const double r = Length(v.x, v.y);
  // The nearest point is p moved along its radius onto the circle: with the centre at the origin
  // and radius 10, (3,4) goes to (6,8), 5 away. Outside the arc's directions the nearer end point
  // wins instead.
  if (r > 0 && arc.Covers(AngleOf(v))) {
    const DoublePoint q{arc.centre.x + v.x / r * arc.radius, arc.centre.y + v.y / r * arc.radius};
    return {std::abs(r - arc.radius), p, q};
  }
  // From the centre every point of the arc is equally far, and there is no direction to scale, so
  // the start point stands for all.
  if (r == 0) return {arc.radius, p, arc.StartPoint()};
  const DoublePoint s = arc.StartPoint();
  const DoublePoint e = arc.EndPoint();
  const double ds = PointDistance(p, s);
  const double de = PointDistance(p, e);
  return ds <= de ? Nearest{ds, p, s} : Nearest{de, p, e};
}

Nearest SegmentToArc(const DoubleSegment& s, const DoubleArc& arc) {
  // Where the segment crosses the circle on the arc, they meet.
  const DoublePoint d = Minus(s.b, s.a);
  const DoublePoint f = Minus(s.a, arc.centre);
  const double a = Dot(d, d);
  if (a > 0) {
    // Solves |f + t * d| = radius for t. A segment (-10,3)-(10,3) and radius 5 around the origin
    // give a = 400, b = -400, c = 84 and t = 0.3 and 0.7, the points (-4,3) and (4,3).
    const double b = 2 * Dot(f, d);
    const double c = Dot(f, f) - arc.radius * arc.radius;
    const double disc = b * b - 4 * a * c;
    if (disc >= 0) {
      const double root = std::sqrt(disc);
      for (const double t : {(-b - root) / (2 * a), (-b + root) / (2 * a)}) {
        // The root lies on the segment's line but beyond its ends.
        if (t < 0 || t > 1) continue;
        const DoublePoint q = Along(s.a, s.b, t);
        if (arc.Covers(AngleOf(Minus(q, arc.centre)))) return Meeting(q);
      }
    }
  }
  Nearest best = PointToArc(s.a, arc);
  Keep(best, PointToArc(s.b, arc));
  // A whole circle has no ends; its start is only where the angle count begins.
  if (!arc.Whole()) {
    Keep(best, Swapped(PointToSegment(arc.StartPoint(), s)));
    Keep(best, Swapped(PointToSegment(arc.EndPoint(), s)));
  }
  // Inside both: along the radius that stands square on the segment.
  if (a > 0) {
    const double t = -Dot(f, d) / a;
    if (t > 0 && t < 1) {
      const DoublePoint foot = Along(s.a, s.b, t);
      const DoublePoint v = Minus(foot, arc.centre);
      const double r = Length(v.x, v.y);
      if (r > 0 && arc.Covers(AngleOf(v))) {
        const DoublePoint q{arc.centre.x + v.x / r * arc.radius,
                            arc.centre.y + v.y / r * arc.radius};
        Keep(best, {std::abs(r - arc.radius), foot, q});
      }
    }
  }
  return best;
}

Nearest ArcToArc(const DoubleArc& a, const DoubleArc& b) {
  const DoublePoint between = Minus(b.centre, a.centre);
  const double d = Length(between.x, between.y);
  // Crossings of the two circles that lie on both arcs.
  if (d > 0 && d <= a.radius + b.radius && d >= std::abs(a.radius - b.radius)) {
    // The distance from a's centre, towards b's, to the chord through both crossings; h is half
    // that chord. Radii 5 and 5 with centres 6 apart give along = 3 and h = 4. For circles that
    // just touch, rounding can make the radicand slightly negative, hence the max with 0.
    const double along = (a.radius * a.radius - b.radius * b.radius + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
    const DoublePoint u{between.x / d, between.y / d};
    for (const double side : {1.0, -1.0}) {
      const DoublePoint q{a.centre.x + u.x * along - side * u.y * h,
                          a.centre.y + u.y * along + side * u.x * h};
      if (a.Covers(AngleOf(Minus(q, a.centre))) && b.Covers(AngleOf(Minus(q, b.centre))))
        return Meeting(q);
    }
  }
  Nearest best = Farthest();
  if (!b.Whole()) {
    Keep(best, Swapped(PointToArc(b.StartPoint(), a)));
    Keep(best, Swapped(PointToArc(b.EndPoint(), a)));
  }
  if (!a.Whole()) {
    Keep(best, PointToArc(a.StartPoint(), b));
    Keep(best, PointToArc(a.EndPoint(), b));
  }
  if (d > 0) {
    // Inside both: on the line through the two centres.
    const DoublePoint u{between.x / d, between.y / d};
    const double angle = AngleOf(u);
    // Both sides of each circle are tried, since the closest pair depends on the layout: separate
    // circles face each other, while for nested ones the near points lie on the same side. Radius
    // 10 at (0,0) and radius 2 at (5,0) are closest at (10,0) and (7,0), 3 apart.
    for (const double sa : {1.0, -1.0}) {
      if (!a.Covers(sa > 0 ? angle : angle + std::numbers::pi)) continue;
      const DoublePoint p{a.centre.x + sa * u.x * a.radius, a.centre.y + sa * u.y * a.radius};
      for (const double sb : {1.0, -1.0}) {
        if (!b.Covers(sb > 0 ? angle : angle + std::numbers::pi)) continue;
        const DoublePoint q{b.centre.x + sb * u.x * b.radius, b.centre.y + sb * u.y * b.radius};
        Keep(best, {PointDistance(p, q), p, q});
      }
    }
  } else {
    // Concentric: the radii apart wherever both arcs share a direction.
    double shared = std::numeric_limits<double>::quiet_NaN();
    // If two arcs share any direction, the start of one of them lies on the other, so testing the
    // two starts is enough. NaN means no shared direction, and then the end point candidates above
    // hold the answer.
    if (b.Covers(a.start))
      shared = a.start;
    else if (a.Covers(b.start))
      shared = b.start;
    if (!std::isnan(shared))
      Keep(best, {std::abs(a.radius - b.radius), OnCircle(a.centre, a.radius, shared),
                  OnCircle(b.centre, b.radius, shared)});
  }
  return best;
}

bool PolygonContains(const DoublePolygon& polygon, DoublePoint p) {
  bool inside = false;
  ForEachEdge(polygon, [&](const DoubleSegment& e) {
    // Counts edges crossed by a ray from p towards larger x. An end at exactly p.y counts as not
    // above, so a vertex shared by two edges is not counted twice where the outline passes through
    // the ray's height. Horizontal edges fail the test, which keeps the division below from a zero
    // divisor.
    if ((e.a.y > p.y) != (e.b.y > p.y)) {
      const double x = e.a.x + (p.y - e.a.y) / (e.b.y - e.a.y) * (e.b.x - e.a.x);
      if (x > p.x) inside = !inside;
    }
    return true;
  });
  return inside;
}

Nearest SegmentToPolygon(const DoubleSegment& s, const DoublePolygon& polygon) {
  if (polygon.points.empty()) return Farthest();
  // One end is enough: a segment that starts outside and reaches the inside must cross an edge,
  // which the walk finds as distance 0.
  if (PolygonContains(polygon, s.a)) return Meeting(s.a);
  Nearest best = Farthest();
  ForEachEdge(polygon, [&](const DoubleSegment& e) {
    // The box gap is never more than the true distance, so an edge whose gap is no better than the
    // best so far can be skipped without the costlier test.
    if (BoxGap(s, e) < best.distance) Keep(best, SegmentToSegment(s, e));
    return best.distance > 0;
  });
  return best;
}

Nearest ArcToPolygon(const DoubleArc& arc, const DoublePolygon& polygon) {
  if (polygon.points.empty()) return Farthest();
  const DoublePoint start = arc.StartPoint();
  if (PolygonContains(polygon, start)) return Meeting(start);
  Nearest best = Farthest();
  ForEachEdge(polygon, [&](const DoubleSegment& e) {
    // The edge goes in as the first shape, so the pair is swapped to keep onFirst on the arc.
    Keep(best, Swapped(SegmentToArc(e, arc)));
    return best.distance > 0;
  });
  return best;
}

Nearest PolygonToPolygon(const DoublePolygon& p, const DoublePolygon& q) {
  if (p.points.empty() || q.points.empty()) return Farthest();
  // A polygon wholly inside the other may meet none of its edges, and the edge walk would then
  // report a gap; hence a containment test in each direction.
  if (PolygonContains(q, p.points[0])) return Meeting(p.points[0]);
  if (PolygonContains(p, q.points[0])) return Meeting(q.points[0]);
  Nearest best = Farthest();
  ForEachEdge(p, [&](const DoubleSegment& e) {
    ForEachEdge(q, [&](const DoubleSegment& f) {
      if (BoxGap(e, f) < best.distance) Keep(best, SegmentToSegment(e, f));
      return best.distance > 0;
    });
    // The inner false ends only the walk over q, so the outer visitor must report the meeting
    // again to stop the walk over p.
    return best.distance > 0;
  });
  return best;
}

}  // namespace veltrica
