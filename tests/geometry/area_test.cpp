// Areas: the primitives, the set operations, the point and rectangle tests,
// and the measured value of collected and merged unions.
#include "geometry/area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "base/rounding.h"

namespace veltrica {
namespace {

// Areas built from primitives, set operations and random triangles are checked against sizes
// worked out by hand, by closed formula or by a second route through the code. An area may hold
// collected contours that overlap, as Unite and AddPolygon leave them, or the merged contours that
// Normalised returns, and several tests put one query to both forms. Cases sit in tables, and
// SCOPED_TRACE adds the case name to a failure. Curves and merged crossings are rounded to whole
// units, so their checks carry a tolerance, while straight-edged shapes on whole coordinates are
// compared exactly.
constexpr double kPi = std::numbers::pi;

Area Box(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  return Area::Rectangle(IntRect::Normalised(x0, y0, x1, y1));
}

IntRect Rect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  return IntRect::Normalised(x0, y0, x1, y1);
}

// The exact value must be positive: zero would divide by zero, and a negative one would give a
// negative error that passes any upper bound.
double RelativeError(double value, double exact) {
  return std::abs(value - exact) / exact;
}

// A std::vector moves its elements when it grows only if the move cannot throw; otherwise it
// copies those that can be copied. The tests below collect areas in vectors the same way.
static_assert(std::is_nothrow_move_constructible_v<Area>);
static_assert(std::is_nothrow_move_assignable_v<Area>);

TEST(AreaTest, EmptyAreaHasNothing) {
  const Area a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.Value(), 0);
  EXPECT_TRUE(a.BoundingBox().empty);
  EXPECT_FALSE(a.ContainsPoint({0, 0}));
  EXPECT_FALSE(a.TouchesRect(Rect(-10, -10, 10, 10)));
  EXPECT_TRUE(a.Outlines().empty());
}

struct PrimitiveCase {
  std::string name;
  Area area;
  double value;      // exact, or the curve's area for ellipses
  // Zero asks for an exact comparison, which the cases with no area need, since a relative error
  // cannot be formed against 0.
  double tolerance;  // relative
  IntRect box;
};

TEST(AreaTest, PrimitivesCoverWhatTheyDescribe) {
  // The two diagonals cross at (5, 5) and leave two triangles of 25 each, 50 in all. They wind in
  // opposite directions, so a plain signed sum over the corners would cancel to 0.
  const IntPoint bowTie[] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  // A U shape: the 30 x 30 square less a notch 10 wide and 20 deep, 900 - 200 = 700.
  const IntPoint concave[] = {{0, 0},   {30, 0},  {30, 30}, {20, 30},
                              {20, 10}, {10, 10}, {10, 30}, {0, 30}};
  // The winding of the input must not matter: this square runs clockwise and still has the value
  // +100.
  const IntPoint clockwise[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  const IntPoint collinear[] = {{0, 0}, {5, 5}, {10, 10}};
  const PrimitiveCase cases[] = {
      {"Rectangle", Box(-20, 5, 30, 45), 2000, 0, Rect(-20, 5, 30, 45)},
      {"RectangleWithoutWidth", Box(3, 0, 3, 10), 0, 0, IntRect::Empty()},
      {"Circle", Area::Ellipse(Rect(950, -1050, 1050, -950)), kPi * 50 * 50, 0.005,
       Rect(950, -1050, 1050, -950)},
      {"LargeEllipse", Area::Ellipse(Rect(-30000, -1000, 30000, 1000)), kPi * 30000 * 1000, 0.005,
       Rect(-30000, -1000, 30000, 1000)},
      // Half-integer centre: the rectangle still bounds the polygon exactly.
      {"OddCircle", Area::Ellipse(Rect(0, 0, 101, 101)), kPi * 50.5 * 50.5, 0.005,
       Rect(0, 0, 101, 101)},
      {"FlatEllipse", Area::Ellipse(Rect(0, 0, 100, 0)), 0, 0, IntRect::Empty()},
      {"BowTie", Area::Polygon(bowTie), 50, 0, Rect(0, 0, 10, 10)},
      {"Concave", Area::Polygon(concave), 700, 0, Rect(0, 0, 30, 30)},
      {"Clockwise", Area::Polygon(clockwise), 100, 0, Rect(0, 0, 10, 10)},
      {"Collinear", Area::Polygon(collinear), 0, 0, IntRect::Empty()},
  };
  for (const PrimitiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.area.BoundingBox(), c.box);
    // An area without extent must report itself empty as well as measure 0, so the expected box's
    // empty flag serves for both checks.
    EXPECT_EQ(c.area.IsEmpty(), c.box.empty);
    if (c.tolerance == 0)
      EXPECT_DOUBLE_EQ(c.area.Value(), c.value);
    else
      EXPECT_LT(RelativeError(c.area.Value(), c.value), c.tolerance);
  }
}

// Even-odd filling: the pentagram's centre is wound twice and stays open.
TEST(AreaTest, PolygonsFillEvenOdd) {
  // Each corner is joined to the next but one around the pentagon, so the edges cross and enclose
  // a smaller pentagon in the middle.
  const IntPoint star[] = {{0, 100}, {59, -81}, {-95, 31}, {95, 31}, {-59, -81}};
  const Area a = Area::Polygon(star);
  EXPECT_TRUE(a.ContainsPoint({0, 90}));
  EXPECT_FALSE(a.ContainsPoint({0, 0}));
  EXPECT_EQ(a.BoundingBox(), Rect(-95, -81, 95, 100));
  // With the middle open only the five tips count, about a third of the pentagon through the same
  // corners, which puts the result just above the lower bound.
  const double points = a.Value();
  const double hull =
      Area::Polygon(std::vector<IntPoint>{{0, 100}, {95, 31}, {59, -81}, {-59, -81}, {-95, 31}})
          .Value();
  EXPECT_GT(points, 0.3 * hull);
  EXPECT_LT(points, 0.7 * hull);
}

// The polygon of a circle stays within one unit of the true circle.
TEST(AreaTest, CircleOutlineWithinOneUnit) {
  for (const std::int32_t r : {1, 3, 7, 50, 333, 5000}) {
    SCOPED_TRACE(r);
    const Area a = Area::Ellipse(Rect(-r, -r, r, r));
    const auto outlines = a.Outlines();
    ASSERT_EQ(outlines.size(), 1u);
    const std::vector<IntPoint>& c = outlines[0];
    // Very small circles may come down to a diamond of four corners. For r = 1 its edge middles
    // lie at 0.71 from the centre, still within the one unit allowed.
    EXPECT_GE(c.size(), r >= 7 ? 8u : 4u);
    for (std::size_t i = 0; i < c.size(); ++i) {
      const IntPoint p = c[i];
      const IntPoint q = c[(i + 1) % c.size()];
      EXPECT_LE(std::abs(std::hypot(p.x, p.y) - r), 1.0);
      // A chord dips deepest below its circle at the middle, so corners alone would not show that
      // an edge is too long.
      EXPECT_LE(std::abs(std::hypot((p.x + q.x) / 2.0, (p.y + q.y) / 2.0) - r), 1.0);
    }
  }
}

TEST(AreaTest, RingAndArcValues) {
  const AreaFrame world = AreaFrame::World();
  struct Case {
    std::string name;
    Area area;
    double exact;
  };
  // The last two numbers of an arc or sector are the start angle and the sweep, not a stop angle:
  // 45, 270 covers three quarters of the circle. A full band measures 4 * pi * r * h = 3600 pi
  // here, and the quarter arc 900 pi plus 100 pi for its ends. The 1 degree gap of the nearly full
  // arc is only 1.6 units wide at radius 90, far less than the ends reach.
  const double r = 90, h = 10;
  const Case cases[] = {
      {"Ring", Area::ThickArc({0, 0, r, 0, 360}, h, world),
       kPi * ((r + h) * (r + h) - (r - h) * (r - h))},
      // The band plus the two half discs beyond its ends; the ends of a
      // nearly full arc close the gap.
      {"QuarterArc", Area::ThickArc({0, 0, r, 0, 90}, h, world), kPi * 4 * r * h / 4 + kPi * h * h},
      {"LongArc", Area::ThickArc({500, -300, r, 45, 270}, h, world),
       kPi * 4 * r * h * 0.75 + kPi * h * h},
      {"NearlyFullArc", Area::ThickArc({0, 0, r, 10, 359}, h, world), kPi * 4 * r * h},
      {"Disc", Area::ThickArc({0, 0, 50, 0, 360}, 50, world), kPi * 100 * 100},
      {"Sector", Area::Sector({0, 0, 200, 30, 60}, world), kPi * 200 * 200 / 6},
      {"WideSector", Area::Sector({0, 0, 200, 30, 300}, world), kPi * 200 * 200 * 5 / 6},
      {"Stroke", Area::ThickSegment({0, 0}, {300, 400}, 20, world), 500 * 40 + kPi * 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_LT(RelativeError(c.area.Value(), c.exact), 0.005);
    // Merging rounds points to whole units, which must not push a curve out of the same tolerance.
    EXPECT_LT(RelativeError(c.area.Normalised().Value(), c.exact), 0.005);
  }
}

TEST(AreaTest, ArcCoversItsBandAndRoundEnds) {
  // Centre line of radius 90 from 0 to 90 degrees, half width 10.
  const Area a = Area::ThickArc({0, 0, 90, 0, 90}, 10, AreaFrame::World());
  EXPECT_TRUE(a.ContainsPoint({64, 64}));     // on the centre line at 45 degrees
  EXPECT_FALSE(a.ContainsPoint({0, 0}));      // the centre
  EXPECT_FALSE(a.ContainsPoint({-64, -64}));  // the other side
  // The end is a disc of radius 10 about (90, 0), so 9 below it is inside and 11 below is not.
  EXPECT_TRUE(a.ContainsPoint({90, -9}));     // the round end below the start
  EXPECT_FALSE(a.ContainsPoint({90, -11}));
  // At 99.4 from the centre this point is within the band's radii, but it lies 12.7 from (90, 0).
  // A square end would wrongly include it.
  EXPECT_FALSE(a.ContainsPoint({99, -9}));  // beyond the round end's corner
  // A half width larger than the radius covers the centre.
  const Area fat = Area::ThickArc({0, 0, 20, 0, 90}, 30, AreaFrame::World());
  EXPECT_TRUE(fat.ContainsPoint({0, 0}));
  // The nearest part of the centre line is an end such as (20, 0), 25.5 away and so within the
  // half width of 30.
  EXPECT_TRUE(fat.ContainsPoint({-5, -5}));
  EXPECT_FALSE(fat.ContainsPoint({-30, -30}));
  EXPECT_TRUE(Area::ThickArc({0, 0, 20, 0, 90}, 0, AreaFrame::World()).IsEmpty());
}

TEST(AreaTest, SetOperations) {
  const Area left = Box(0, 0, 10, 10);
  const Area right = Box(5, 0, 15, 10);
  const Area apart = Box(10, 0, 20, 10);  // shares the edge x = 10 with left
  struct Case {
    std::string name;
    Area result;
    double value;
    IntRect box;
  };
  // Left and right overlap in x from 5 to 10, hence 150 for the union and 50 for the intersection.
  // Areas that share only an edge intersect in a line, which has no area and counts as empty. The
  // island adds 6 x 6 = 36 to the 800 left around the hole.
  const Case cases[] = {
      {"Union", left.United(right), 150, Rect(0, 0, 15, 10)},
      {"Intersection", left.Intersected(right), 50, Rect(5, 0, 10, 10)},
      {"Difference", left.Subtracted(right), 50, Rect(0, 0, 5, 10)},
      {"DifferenceTheOtherWay", right.Subtracted(left), 50, Rect(10, 0, 15, 10)},
      {"UnionOfTouching", left.United(apart), 200, Rect(0, 0, 20, 10)},
      {"IntersectionOfTouching", left.Intersected(apart), 0, IntRect::Empty()},
      {"DifferenceOfTouching", left.Subtracted(apart), 100, Rect(0, 0, 10, 10)},
      {"UnionOf", Area::UnionOf(std::vector<Area>{left, right, apart}), 200, Rect(0, 0, 20, 10)},
      {"HoleCutOut", Box(0, 0, 30, 30).Subtracted(Box(10, 10, 20, 20)), 800, Rect(0, 0, 30, 30)},
      {"IslandInHole",
       Box(0, 0, 30, 30).Subtracted(Box(10, 10, 20, 20)).United(Box(12, 12, 18, 18)), 836,
       Rect(0, 0, 30, 30)},
      {"WithEmpty", left.United(Area()).Intersected(left), 100, Rect(0, 0, 10, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(c.result.Value(), c.value);
    EXPECT_EQ(c.result.BoundingBox(), c.box);
    EXPECT_EQ(c.result.IsEmpty(), c.value == 0);
  }
}

TEST(AreaTest, OutlinesOfAUnionAreMerged) {
  const std::vector<std::vector<IntPoint>> outlines =
      Box(0, 0, 10, 10).United(Box(5, 5, 15, 15)).Outlines();
  ASSERT_EQ(outlines.size(), 1u);
  // Three corners of each box survive, and the two points where the outlines cross make up the
  // eight.
  EXPECT_EQ(outlines[0].size(), 8u);

  // A ring: one outer contour counter-clockwise, one hole clockwise.
  const auto ring = Box(0, 0, 30, 30).Subtracted(Box(10, 10, 20, 20)).Outlines();
  ASSERT_EQ(ring.size(), 2u);
  // The sum is signed: positive for a counter-clockwise contour, negative for a clockwise one, and
  // twice the enclosed area in size. The products are formed in double so that large coordinates
  // cannot overflow.
  auto twiceArea = [](const std::vector<IntPoint>& c) {
    double s = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
      const IntPoint p = c[i], q = c[(i + 1) % c.size()];
      s += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return s;
  };
  const double a0 = twiceArea(ring[0]);
  const double a1 = twiceArea(ring[1]);
  // The order in which the contours come out is not relied on; the larger one is taken as the
  // outer.
  const double outer = std::abs(a0) > std::abs(a1) ? a0 : a1;
  const double hole = std::abs(a0) > std::abs(a1) ? a1 : a0;
  EXPECT_DOUBLE_EQ(outer, 2 * 900.0);
  EXPECT_DOUBLE_EQ(hole, -2 * 100.0);
}

struct PointCase {
  std::string name;
  IntPoint p;
  bool inside;
};

// A 30 x 30 square with a 10 x 10 hole, collected from pieces that overlap.
Area SquareWithHole() {
  // The four strips pile up in the corners: (5, 25) lies in both the second and the third.
  // Counting crossings by parity over all collected contours would open these corners, so a
  // collected union must treat doubly covered ground as inside.
  Area a = Box(0, 0, 30, 10);
  a.Unite(Box(0, 0, 10, 30));
  a.Unite(Box(0, 20, 30, 30));
  a.Unite(Box(20, 0, 30, 30));
  return a;
}

TEST(AreaTest, ContainsPointIncludesTheBoundary) {
  const PointCase cases[] = {
      {"Interior", {5, 5}, true},
      {"WoundTwice", {5, 25}, true},
      {"OuterEdge", {30, 15}, true},
      {"OuterCorner", {0, 0}, true},
      {"InHole", {15, 15}, false},
      {"HoleEdge", {10, 15}, true},
      {"HoleCorner", {20, 20}, true},
      {"Outside", {31, 15}, false},
      {"OutsideLeftInBoxRange", {-1, 0}, false},
      {"FarAway", {INT32_MIN, INT32_MAX}, false},
  };
  // The merged copy has single contours without overlaps, and both forms must give the same
  // answer, edges and corners included.
  const Area collected = SquareWithHole();
  const Area merged = collected.Normalised();
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(collected.ContainsPoint(c.p), c.inside);
    EXPECT_EQ(merged.ContainsPoint(c.p), c.inside);
  }
}

struct RectCase {
  std::string name;
  IntRect r;
  bool touches;
};

TEST(AreaTest, TouchesRectSharesAnyPoint) {
  // The hypotenuse is the line x + y = 10. A rectangle starting at (5, 5) just meets it and one at
  // (6, 6) misses it, although its box overlaps the triangle's. A rectangle of a single point is
  // not empty and can touch; IntRect::Empty() cannot.
  const IntPoint triangle[] = {{0, 0}, {10, 0}, {0, 10}};
  const Area t = Area::Polygon(triangle);
  const RectCase cases[] = {
      {"Inside", Rect(1, 1, 2, 2), true},
      {"Around", Rect(-5, -5, 20, 20), true},
      {"Overlapping", Rect(8, -2, 12, 1), true},
      {"TouchesEdge", Rect(-5, 2, 0, 4), true},
      {"TouchesCorner", Rect(10, 0, 12, -3), true},
      {"TouchesHypotenuse", Rect(5, 5, 7, 7), true},
      {"JustOffHypotenuse", Rect(6, 6, 8, 8), false},
      {"PointOnEdge", Rect(4, 0, 4, 0), true},
      {"PointInside", Rect(2, 2, 2, 2), true},
      {"PointOutside", Rect(9, 9, 9, 9), false},
      {"LineCrossing", Rect(-3, 5, 20, 5), true},
      {"Apart", Rect(11, 11, 20, 20), false},
      {"BoxesOverlapOnly", Rect(7, 7, 12, 12), false},
      {"EmptyRect", IntRect::Empty(), false},
      {"Huge", Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), true},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(t.TouchesRect(c.r), c.touches);
  }

  // The hole spans 10 to 20 both ways. A rectangle that fills it exactly shares its edge and so
  // touches, while one strictly inside does not.
  const RectCase holeCases[] = {
      {"InHole", Rect(12, 12, 18, 18), false},
      {"FillsHole", Rect(10, 10, 20, 20), true},
      {"TouchesHoleEdge", Rect(12, 12, 20, 18), true},
      {"AcrossHole", Rect(5, 14, 25, 16), true},
  };
  const Area collected = SquareWithHole();
  const Area merged = collected.Normalised();
  for (const RectCase& c : holeCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(collected.TouchesRect(c.r), c.touches);
    EXPECT_EQ(merged.TouchesRect(c.r), c.touches);
  }
}

// Curves are built from the unrounded mapping; it must round to the view's.
TEST(AreaTest, FrameMapRoundsToTheViewMapping) {
  const ViewMapping views[] = {{1000, 0, 0, false, 0},
                               {3700, -250, 480, false, 0},
                               {10000, 40, -1300, true, 16000},
                               {100, 7, 3, true, 999}};
  const IntPoint points[] = {{0, 0}, {1234, -5678}, {-35, 17}, {16000, -10000}, {5, 5}};
  for (const ViewMapping& view : views) {
    const AreaFrame frame = AreaFrame::View(view);
    for (const IntPoint& p : points) {
      // Map returns unrounded coordinates, and the quarter and half offsets make sure that
      // rounding has something to do.
      const auto [x, y] = frame.Map(p.x + 0.25, p.y - 0.5);
      EXPECT_EQ((IntPoint{Round(x), Round(y)}), view.ToScreen(p.x + 0.25, p.y - 0.5));
      EXPECT_EQ(frame.Place(p), view.ToScreen(p.x, p.y));
    }
  }
  // Halves go to the even neighbour: 2.5 becomes 2 and -3.5 becomes -4.
  EXPECT_EQ(AreaFrame::World().Place(2.5, -3.5), (IntPoint{2, -4}));
}

TEST(AreaTest, CoordinatesAreClampedToTheLimit) {
  const Area a = Box(-2'000'000'000, 0, 2'000'000'000, 10);
  EXPECT_EQ(a.BoundingBox(), Rect(-Area::kLimit, 0, Area::kLimit, 10));
  EXPECT_TRUE(a.ContainsPoint({Area::kLimit, 5}));
  // Only the area's coordinates are clamped. Were the queried point clamped too, it would land on
  // the edge and count as inside.
  EXPECT_FALSE(a.ContainsPoint({Area::kLimit + 1, 5}));
}

// Random triangles, some overlapping, in a square of the given side.
std::vector<std::vector<IntPoint>> RandomTriangles(std::size_t n, std::int32_t side,
                                                   std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::int32_t> at(0, side);
  // Corners lie up to a twentieth of the side from the first one, so a triangle may reach slightly
  // outside the square, even to negative coordinates.
  std::uniform_int_distribution<std::int32_t> size(-side / 20, side / 20);
  std::vector<std::vector<IntPoint>> out;
  for (std::size_t i = 0; i < n; ++i) {
    const IntPoint c{at(rng), at(rng)};
    // Braced lists are evaluated from left to right, so the draws from the generator have a fixed
    // order. Function arguments would not guarantee that.
    out.push_back({c, {c.x + size(rng), c.y + size(rng)}, {c.x + size(rng), c.y + size(rng)}});
  }
  return out;
}

// The measured value of collected contours (a sweep) against the clipper's
// merge of the same shapes scaled up, where rounding the crossing points
// costs next to nothing.
TEST(AreaTest, ValueOfCollectedUnionMatchesMergedUnion) {
  struct Case {
    std::string name;
    std::size_t triangles;
    std::int32_t side;
    std::int32_t scale;
  };
  // The scaled coordinates must fit in 32 bits and stay below Area::kLimit, or clamping would
  // change the shapes. The larger case reaches at most 21000 * 16384, about 344 million.
  const Case cases[] = {
      {"Few", 40, 400, 1 << 16},
      {"ManyTiled", 4000, 20000, 1 << 14},  // beyond the single-pass size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Area collected;
    std::vector<Area> scaled;
    for (auto& t : RandomTriangles(c.triangles, c.side, 7)) {
      // The unscaled triangle must be added first, because the next line scales it in place.
      collected.AddPolygon(t);
      for (IntPoint& p : t) p = {p.x * c.scale, p.y * c.scale};
      scaled.push_back(Area::Polygon(t));
    }
    // Area grows with the square of the scale. The leading 1.0 keeps the product in double; 65536
    // * 65536 would overflow a 32-bit integer.
    const double reference = Area::UnionOf(scaled).Value() / (1.0 * c.scale * c.scale);
    EXPECT_NEAR(collected.Value(), reference, reference * 1e-6);
    // The merge at the original scale rounds crossings to whole units.
    EXPECT_NEAR(collected.Normalised().Value(), reference, reference * 1e-3);
  }
}

// A large union comes out in tiles; its outlines join up again.
TEST(AreaTest, TiledUnionJoinsUp) {
  std::vector<Area> cells;
  for (std::int32_t i = 0; i < 60; ++i)
    for (std::int32_t j = 0; j < 60; ++j)
      cells.push_back(Box(i * 100, j * 100, i * 100 + 150, j * 100 + 150));
  const Area united = Area::UnionOf(cells);
  // Cells are 150 wide at a pitch of 100, so neighbours overlap by 50 and the last one ends at 59
  // * 100 + 150 = 6050.
  EXPECT_DOUBLE_EQ(united.Value(), 6050.0 * 6050.0);
  EXPECT_EQ(united.BoundingBox(), Rect(0, 0, 6050, 6050));
  EXPECT_TRUE(united.ContainsPoint({3000, 3000}));
  const auto outlines = united.Outlines();
  ASSERT_EQ(outlines.size(), 1u);
  // Just four corners means that no seam between tiles leaves an extra point on the straight
  // sides.
  EXPECT_EQ(outlines[0].size(), 4u);
}

// Collected and merged forms answer every query alike, up to the unit by
// which merging may move a boundary when it rounds crossing points.
TEST(AreaTest, CollectedAndMergedFormsAgree) {
  Area collected;
  for (const auto& t : RandomTriangles(300, 2000, 11)) collected.AddPolygon(t);
  const Area merged = collected.Normalised();
  std::mt19937 rng(3);
  std::uniform_int_distribution<std::int32_t> at(-50, 2050);
  int inside = 0;
  for (int i = 0; i < 3000; ++i) {
    const IntPoint p{at(rng), at(rng)};
    const IntRect dot = Rect(p.x, p.y, p.x, p.y);
    const IntRect r = Rect(p.x, p.y, p.x + 7, p.y + 3);
    inside += collected.ContainsPoint(p);
    EXPECT_EQ(collected.ContainsPoint(p), collected.TouchesRect(dot));
    // Read each line as an implication: what one form contains, the other must touch within one
    // unit.
    EXPECT_TRUE(!collected.ContainsPoint(p) || merged.TouchesRect(dot.Grown(1)));
    EXPECT_TRUE(!merged.ContainsPoint(p) || collected.TouchesRect(dot.Grown(1)));
    EXPECT_TRUE(!collected.TouchesRect(r) || merged.TouchesRect(r.Grown(1)));
    EXPECT_TRUE(!merged.TouchesRect(r) || collected.TouchesRect(r.Grown(1)));
  }
  // Guards the test itself: if nearly all points fell on one side, the comparisons above would
  // prove little.
  EXPECT_GT(inside, 100);
  EXPECT_LT(inside, 2900);
  // The extremes of a union of triangles lie on triangle corners, which are whole already, so
  // rounding the crossings cannot move the box.
  EXPECT_EQ(collected.BoundingBox(), merged.BoundingBox());
}

struct TouchCase {
  std::string name;
  Area other;
  bool touches;
};

// Whether two areas share a point, checked both ways and on the collected
// and merged forms.
TEST(AreaTest, TouchesSharesAnyPoint) {
  const Area frame = SquareWithHole();
  // No corner of the bar lies in the frame and no corner of the frame in the bar, so only a test
  // for crossing edges finds the contact.
  const IntPoint crossBar[] = {{-5, 14}, {35, 14}, {35, 16}, {-5, 16}};
  // The bounding boxes overlap here, but the shape stays 2 units clear of the hole's edge on every
  // side.
  const IntPoint inHole[] = {{12, 12}, {18, 12}, {18, 18}, {12, 18}};
  const IntPoint cornerToCorner[] = {{30, 30}, {40, 30}, {40, 40}};
  const IntPoint apart[] = {{31, 31}, {40, 31}, {40, 40}};
  const TouchCase cases[] = {
      {"CrossesWithoutCornerInside", Area::Polygon(crossBar), true},
      {"InsideTheHole", Area::Polygon(inHole), false},
      {"SharesOneCorner", Area::Polygon(cornerToCorner), true},
      {"Apart", Area::Polygon(apart), false},
      {"Empty", Area{}, false},
  };
  for (const TouchCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(frame.Touches(c.other), c.touches);
    EXPECT_EQ(c.other.Touches(frame), c.touches);
    EXPECT_EQ(frame.Normalised().Touches(c.other), c.touches);
  }
}

}  // namespace
}  // namespace veltrica
