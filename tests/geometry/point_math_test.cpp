// The point helpers: orientation, rotation, interpolation, oriented rectangles.
#include "geometry/point_math.h"

#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <string>

namespace veltrica {
namespace {

// Checks the point helpers against hand-computed coordinates, with y pointing up. Two direction
// conventions meet here: OrientationAngle measures clockwise and answers in radians, while
// RotatePoint takes degrees and turns counterclockwise. kDeg converts the former so that the case
// table can be written in degrees. The orientation cases run through a parameterised fixture, the
// other helpers through plain tests on literal points.
constexpr double kDeg = 180 / std::numbers::pi;

struct OrientationCase {
  std::string name;
  FloatPoint p;            // seen from C = (10, 20)
  double expectedDegrees;  // clockwise from +x, y up
};

// googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of OrientationCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const OrientationCase& c, std::ostream* os) {
  *os << c.name;
}

class OrientationAngleTest : public testing::TestWithParam<OrientationCase> {};

TEST_P(OrientationAngleTest, ClockwiseFromPlusX) {
  const OrientationCase& c = GetParam();
  // For RightAndDown the offset from C is (3, -4), which lies 53.13 degrees below +x and therefore
  // counts as positive.
  const double a = OrientationAngle({10, 20}, c.p);
  EXPECT_NEAR(a * kDeg, c.expectedDegrees, 1e-9);
  EXPECT_GE(a, 0);
  // The range is half open: a point straight to the right must give 0, not a full turn.
  EXPECT_LT(a, 2 * std::numbers::pi);
}

// 3-4-5 triangles: atan(4/3) = 53.130102354 degrees.
INSTANTIATE_TEST_SUITE_P(PointMathTest, OrientationAngleTest,
                         testing::Values(OrientationCase{"RightAndDown", {13, 16}, 53.130102354156},
                                         OrientationCase{"LeftAndDown", {7, 16}, 126.869897645844},
                                         OrientationCase{"LeftAndUp", {7, 24}, 233.130102354156},
                                         OrientationCase{"RightAndUp", {13, 24}, 306.869897645844},
                                         OrientationCase{"StraightDown", {10, 15}, 90},
                                         OrientationCase{"StraightLeft", {5, 20}, 180},
                                         OrientationCase{"StraightUp", {10, 25}, 270},
                                         OrientationCase{"StraightRight", {15, 20}, 0},
                                         OrientationCase{"SamePoint", {10, 20}, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(PointMathTest, RotatePointTurnsCounterClockwise) {
  const FloatPoint quarter = RotatePoint({1, 0}, {0, 0}, 90);
  EXPECT_EQ(quarter, (FloatPoint{0, 1}));
  const FloatPoint back = RotatePoint({1, 0}, {0, 0}, -90);
  EXPECT_NEAR(back.x, 0, 1e-6);
  EXPECT_EQ(back.y, -1);

  // The offset (900, -400) from the centre flips to (-900, 400), which lands on (-800, 300).
  const FloatPoint half = RotatePoint({1000, -500}, {100, -100}, 180);
  EXPECT_NEAR(half.x, -800, 1e-3);
  EXPECT_NEAR(half.y, 300, 1e-3);
  const FloatPoint diagonal = RotatePoint({110, -100}, {100, -100}, 45);
  EXPECT_NEAR(diagonal.x, 100 + 7.0710678, 1e-4);
  EXPECT_NEAR(diagonal.y, -100 + 7.0710678, 1e-4);
  const FloatPoint full = RotatePoint({37, 11}, {3, 5}, 360);
  EXPECT_NEAR(full.x, 37, 1e-4);
  EXPECT_NEAR(full.y, 11, 1e-4);
}

TEST(PointMathTest, RotatePointAboutItselfStaysPut) {
  for (double degrees : {0.0, 30.0, 90.0, -45.0, 180.0, 720.5}) {
    SCOPED_TRACE(degrees);
    EXPECT_EQ(RotatePoint({12.5f, -7.25f}, {12.5f, -7.25f}, degrees), (FloatPoint{12.5f, -7.25f}));
  }
}

TEST(PointMathTest, InterpolateWeighsTowardsTheFirstPoint) {
  EXPECT_EQ(Interpolate({0, 0}, {10, 20}, 0.5, 0.5), (FloatPoint{5, 10}));
  // fx = 0 keeps B's x, fy = 1 takes A's y.
  EXPECT_EQ(Interpolate({0, 0}, {10, 20}, 0, 1), (FloatPoint{10, 0}));
  // Each weight belongs to the first point and its complement to the second: x = 0.25 * 0 + 0.75 *
  // 10 = 7.5, y = 0.75 * 0 + 0.25 * 20 = 5.
  EXPECT_EQ(Interpolate({0, 0}, {10, 20}, 0.25, 0.75), (FloatPoint{7.5f, 5}));
}

// Corners are compared index by index, so a correct rectangle listed from another corner fails.
void ExpectCorners(const std::array<FloatPoint, 4>& got, const std::array<FloatPoint, 4>& want) {
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].x, want[i].x, 1e-4);
    EXPECT_NEAR(got[i].y, want[i].y, 1e-4);
  }
}

TEST(PointMathTest, OrientedRectKeepsCentreAndDirection) {
  // An axis-aligned 100 x 40 rectangle about (50, -20) becomes 120 x 60.
  ExpectCorners(OrientedRect({{{0, 0}, {100, 0}, {100, -40}, {0, -40}}}, 120, 60),
                {{{-10, 10}, {110, 10}, {110, -50}, {-10, -50}}});
  // Turned clockwise by 90: the width stays along corner 0 -> corner 1.
  ExpectCorners(OrientedRect({{{20, 50}, {20, -50}, {-20, -50}, {-20, 50}}}, 120, 60),
                {{{30, 60}, {30, -60}, {-30, -60}, {-30, 60}}});
}

TEST(PointMathTest, SamePointComparesRoundedCoordinates) {
  // Both coordinates are rounded before comparing: 10.4 becomes 10 and 20.6 becomes 21.
  EXPECT_TRUE(SamePoint({10.4f, 20.6f}, {10, 21}));
  EXPECT_TRUE(SamePoint({0.5f, -0.5f}, {0, 0}));  // halves to even
  EXPECT_FALSE(SamePoint({1.5f, 0}, {1, 0}));     // 1.5 rounds to 2
  EXPECT_TRUE(SamePoint({2.5f, 0}, {2, 0}));
  EXPECT_EQ(RoundPoint({2.5f, -3.5f}), (IntPoint{2, -4}));
}

}  // namespace
}  // namespace veltrica
