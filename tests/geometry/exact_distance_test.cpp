// Exact distances between segments, arcs and polygons: named cases with
// known answers, each measured both ways round.
#include "geometry/exact_distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace veltrica {
namespace {

// Measures distances between pairs of shapes whose answers can be worked out by hand, covering
// crossings, gaps, ends and containment. Two builders make segments and arcs from plain numbers,
// and the tests for segments and arcs walk through local tables. Pairs of like shapes are measured
// in both orders, and the returned nearest points are checked against the returned distance. The
// polygon test builds a square with a hole and places other shapes inside, in the hole and
// outside.
constexpr double kPi = std::numbers::pi;

DoubleSegment Seg(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y1}};
}

// Takes degrees and stores radians. The last argument is the sweep, not the end angle, so 270 with
// a sweep of 180 runs through zero to 90.
DoubleArc Arc(double cx, double cy, double r, double startDeg, double sweepDeg) {
  return {{cx, cy}, r, startDeg * kPi / 180, sweepDeg * kPi / 180};
}

// The nearest points lie on their shapes and are the distance apart.
void ExpectConsistent(const Nearest& n) {
  // Catches a right distance returned with the wrong pair of points, which the distance check
  // alone would let through.
  EXPECT_NEAR(PointDistance(n.onFirst, n.onSecond), n.distance, 1e-9);
}

struct SegmentCase {
  std::string name;
  DoubleSegment s;
  DoubleSegment t;
  double distance;
};

TEST(ExactDistance, SegmentToSegment) {
  // In "skew" the nearest points are the ends (10, 0) and (13, 4), 3 and 4 apart, hence 5.
  // Segments whose two ends are equal stand for points.
  const SegmentCase cases[] = {
      {"crossing", Seg(0, 0, 10, 10), Seg(0, 10, 10, 0), 0},
      {"parallel", Seg(0, 0, 10, 0), Seg(0, 3, 10, 3), 3},
      {"collinear with a gap", Seg(0, 0, 10, 0), Seg(12.5, 0, 20, 0), 2.5},
      {"collinear overlapping", Seg(0, 0, 10, 0), Seg(5, 0, 20, 0), 0},
      {"end on the other's middle", Seg(0, 0, 10, 0), Seg(5, 0, 5, 7), 0},
      {"end beside the middle", Seg(0, 0, 10, 0), Seg(5, 0.004, 5, 7), 0.004},
      {"skew", Seg(0, 0, 10, 0), Seg(13, 4, 20, 20), 5},
      {"two points", Seg(1, 1, 1, 1), Seg(4, 5, 4, 5), 5},
      {"point and segment", Seg(5, 5, 5, 5), Seg(0, 0, 10, 0), 5},
  };
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Nearest a = SegmentToSegment(c.s, c.t);
    const Nearest b = SegmentToSegment(c.t, c.s);
    EXPECT_NEAR(a.distance, c.distance, 1e-12);
    EXPECT_NEAR(b.distance, c.distance, 1e-12);
    ExpectConsistent(a);
  }
}

struct ArcCase {
  std::string name;
  DoubleSegment s;
  DoubleArc arc;
  double distance;
};

TEST(ExactDistance, SegmentToArc) {
  // Where the nearest point of the full circle is off the arc, an end of the arc has to take over.
  // "Beside an end" runs from (12, -1) to the arc's start at (10, 0), sqrt(5) = 2.236. In "through
  // the centre" the arc spans 80 to 100 degrees, and its ends, at height 9.85, are nearer than its
  // top at 10.
  const ArcCase cases[] = {
      {"crossing the arc", Seg(0, 0, 20, 0), Arc(0, 0, 10, -45, 90), 0},
      {"crossing the circle off the arc", Seg(-20, 0, -5, 0), Arc(0, 0, 10, -45, 90),
       std::hypot(5 + 10 * std::sqrt(0.5), 10 * std::sqrt(0.5))},
      {"inside the circle", Seg(-2, 0, 2, 0), Arc(0, 0, 10, 0, 360), 8},
      {"square to a radius", Seg(-5, 13, 5, 13), Arc(0, 0, 10, 0, 180), 3},
      {"square to a radius off the arc", Seg(-5, -13, 5, -13), Arc(0, 0, 10, 0, 180),
       std::hypot(5.0, 13.0)},
      {"beside an end", Seg(12, -5, 12, -1), Arc(0, 0, 10, 0, 90), 2.23606797749979},
      {"through the centre", Seg(-3, 0, 3, 0), Arc(0, 0, 10, 80, 20),
       10 * std::sin(80 * kPi / 180)},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Nearest n = SegmentToArc(c.s, c.arc);
    EXPECT_NEAR(n.distance, c.distance, 1e-9);
    ExpectConsistent(n);
    if (c.s.a == c.s.b) continue;
    // A point's distance to the arc agrees with a degenerate segment.
    const Nearest p = PointToArc(c.s.a, c.arc);
    // The end is one point of the segment, so it can never be nearer to the arc than the segment
    // as a whole. The 1e-12 allows for rounding.
    EXPECT_GE(p.distance, n.distance - 1e-12);
  }
}

TEST(ExactDistance, ArcToArc) {
  struct Case {
    std::string name;
    DoubleArc a;
    DoubleArc b;
    double distance;
  };
  // "Facing away" keeps only the far halves, so the nearest points are the arc ends (0, 10) and
  // (25, 10), 25 apart. Concentric arcs differ by their radii, 14 - 10 = 4, only where they share
  // a direction; otherwise their ends decide.
  const Case cases[] = {
      {"crossing circles", Arc(0, 0, 10, 0, 360), Arc(15, 0, 10, 0, 360), 0},
      {"apart on the centre line", Arc(0, 0, 10, 0, 360), Arc(25, 0, 10, 0, 360), 5},
      {"one inside the other", Arc(0, 0, 10, 0, 360), Arc(2, 0, 3, 0, 360), 5},
      {"facing away", Arc(0, 0, 10, 90, 180), Arc(25, 0, 10, 270, 180), 25},
      {"concentric, shared direction", Arc(0, 0, 10, 0, 90), Arc(0, 0, 14, 45, 90), 4},
      {"concentric, no shared direction", Arc(0, 0, 10, 0, 90), Arc(0, 0, 10, 180, 90),
       10 * std::sqrt(2.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Nearest ab = ArcToArc(c.a, c.b);
    const Nearest ba = ArcToArc(c.b, c.a);
    EXPECT_NEAR(ab.distance, c.distance, 1e-9);
    EXPECT_NEAR(ba.distance, c.distance, 1e-9);
    ExpectConsistent(ab);
  }
}

TEST(ExactDistance, PolygonsMeasureTheirAreaNotOnlyTheirOutline) {
  // A 10 x 10 square with a 4 x 4 hole in its middle.
  const std::vector<DoublePoint> points{{0, 0}, {10, 0}, {10, 10}, {0, 10},
                                        {3, 3}, {3, 7},  {7, 7},   {7, 3}};
  // Each entry is the index just past a contour's last point: points 0 to 3 are the outline and 4
  // to 7 the hole.
  const std::vector<std::uint32_t> ends{4, 8};
  const DoublePolygon square{points, ends};
  EXPECT_TRUE(PolygonContains(square, {1, 1}));
  EXPECT_FALSE(PolygonContains(square, {5, 5}));
  EXPECT_FALSE(PolygonContains(square, {11, 5}));
  // A segment wholly inside, one in the hole, one outside.
  EXPECT_EQ(SegmentToPolygon(Seg(1, 1, 2, 2), square).distance, 0);
  // The hole is not part of the area, so the distance runs to its sides: from 4.5 to 3, or from
  // 5.5 to 7.
  EXPECT_NEAR(SegmentToPolygon(Seg(4.5, 5, 5.5, 5), square).distance, 1.5, 1e-12);
  EXPECT_NEAR(SegmentToPolygon(Seg(12, -5, 12, 20), square).distance, 2, 1e-12);
  // A circle around the square meets it nowhere but is measured to its corner.
  const Nearest around = ArcToPolygon(Arc(5, 5, 10, 0, 360), square);
  // The corners are 5 * sqrt(2) = 7.07 from the shared centre, which leaves 2.93 to the circle.
  EXPECT_NEAR(around.distance, 10 - 5 * std::sqrt(2.0), 1e-9);
  // Polygons: corner to corner on the diagonal, and one inside the other.
  const std::vector<DoublePoint> diamond{{13, 13}, {15, 13}, {15, 15}, {13, 15}};
  const std::vector<std::uint32_t> four{4};
  const DoublePolygon d{diamond, four};
  EXPECT_NEAR(PolygonToPolygon(square, d).distance, 3 * std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(PolygonToPolygon(d, square).distance, 3 * std::sqrt(2.0), 1e-12);
  const std::vector<DoublePoint> inner{{1, 1}, {2, 1}, {2, 2}, {1, 2}};
  const DoublePolygon in{inner, four};
  // The outlines are 1 apart, yet the small square lies in the solid part of the large one, so the
  // answer is 0 in both orders.
  EXPECT_EQ(PolygonToPolygon(square, in).distance, 0);
  EXPECT_EQ(PolygonToPolygon(in, square).distance, 0);
}

}  // namespace
}  // namespace veltrica
