// Element copper as the Gerber files draw it, its growth by a clearance or
// a mask offset, the exact distance of two pieces of copper, and its area.
#include "geometry/copper_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "geometry/pad_geometry.h"
#include "geometry/transforms.h"

namespace veltrica {
namespace {

Element TrackOf(std::int32_t width, std::initializer_list<FloatPoint> points) {
  Element t = NewTrack(width, layer::C1);
  for (const FloatPoint& p : points) AppendPoint(t, p);
  return t;
}

Element PadOf(std::uint8_t shape, FloatPoint c, float r, double turn = 0) {
  Element p = NewPad(c, layer::C1, shape, r / 2, r);
  if (turn != 0) RotateElement(p, c, turn);
  return p;
}

double Gap(const Element& a, const Element& b) {
  const double ab = CopperDistance(ElementCopper(a), ElementCopper(b)).distance;
  const double ba = CopperDistance(ElementCopper(b), ElementCopper(a)).distance;
  EXPECT_NEAR(ab, ba, 1e-9);
  return ab;
}

// A point at `d` from the copper in the direction `degrees` from `from`.
DoublePoint Beyond(DoublePoint from, double degrees, double d) {
  const double a = degrees * std::numbers::pi / 180;
  return {from.x + d * std::cos(a), from.y + d * std::sin(a)};
}

TEST(ElementCopper, TracksAreStrokesOfTheirFullWidth) {
  // 0.25 mm tracks 0.40 mm apart centre to centre: exactly 0.15 mm of gap,
  // not the 0.16 mm that halving the width in whole units would give.
  EXPECT_NEAR(Gap(TrackOf(25, {{0, 0}, {1000, 0}}), TrackOf(25, {{0, 40}, {1000, 40}})), 15, 1e-9);
  // Edges that meet: no gap at all.
  EXPECT_EQ(Gap(TrackOf(25, {{0, 0}, {1000, 0}}), TrackOf(25, {{0, 25}, {1000, 25}})), 0);
  // Round ends at an odd angle: the end centres less both half widths.
  const double a = 37 * std::numbers::pi / 180;
  const FloatPoint end{1000.0f + static_cast<float>(30 * std::cos(a)),
                       static_cast<float>(30 * std::sin(a))};
  const FloatPoint far{end.x + static_cast<float>(500 * std::cos(a)),
                       end.y + static_cast<float>(500 * std::sin(a))};
  const double centres = std::hypot(double{end.x} - 1000, double{end.y});
  EXPECT_NEAR(Gap(TrackOf(20, {{0, 0}, {1000, 0}}), TrackOf(10, {end, far})), centres - 15, 1e-4);
}

TEST(ElementCopper, GrowthAddsTheOffsetOnEverySideWithRoundCorners) {
  struct Case {
    std::string name;
    Element element;
    DoublePoint edge;  // a point of the copper's outline
    double outwards;   // the direction away from the copper there, degrees
  };
  // Shape 6 is 200 x 100 (r 50), turned by 30 degrees; its short end lies
  // 100 from the centre along the turned axis.
  const Element rect = PadOf(pad_shape::RectangleH, {0, 0}, 50, 30);
  const Element smd = NewSmdPad({0, 0}, 120, 60, layer::C1);
  const Case cases[] = {
      {"short end of a turned rectangle", rect, Beyond({0, 0}, -30, 100), -30},
      {"long side of a turned rectangle", rect, Beyond({0, 0}, -30 + 90, 50), 60},
      {"corner of a turned rectangle",
       rect,
       {100 * std::cos(-30 * std::numbers::pi / 180) - 50 * std::sin(-30 * std::numbers::pi / 180),
        100 * std::sin(-30 * std::numbers::pi / 180) + 50 * std::cos(-30 * std::numbers::pi / 180)},
       -30 + 45},
      {"end of a horizontal octagon", PadOf(pad_shape::OctagonH, {0, 0}, 50), {100, 0}, 0},
      {"end of a vertical oblong", PadOf(pad_shape::RoundedV, {0, 0}, 50), {0, 100}, 90},
      {"corner of an SMD pad", smd, {60, 30}, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DoublePoint out = Beyond(c.edge, c.outwards, 30);
    EXPECT_NEAR(CopperDistance(out, ElementCopper(c.element)), 30, 1e-3);
    // Grown by 10 the copper comes 10 nearer, whichever side or corner.
    EXPECT_NEAR(CopperDistance(out, ElementCopper(c.element, 10)), 20, 1e-3);
  }
}

TEST(ElementCopper, ShrinkingInsetsPolygonsWithSharpCorners) {
  const Element smd = NewSmdPad({0, 0}, 120, 60, layer::C1);
  const CopperShape inset = ElementCopper(smd, -10);
  ASSERT_EQ(inset.Polygons().size(), 1u);
  const DoubleBox& b = inset.Bounds();
  EXPECT_NEAR(b.right - b.left, 100, 1e-9);
  EXPECT_NEAR(b.upper - b.lower, 40, 1e-9);
  // The corner stays a corner.
  EXPECT_NEAR(CopperDistance({50, 20}, inset), 0, 1e-9);
  // Shrunk past nothing, nothing is left.
  EXPECT_TRUE(ElementCopper(smd, -40).IsEmpty());
}

TEST(ElementCopper, CirclesAndZones) {
  // A ring of outer radius 100 and inner 80, and a quarter arc of it.
  Element ring = NewCircle({0, 0}, 100, 80, layer::C1, pad_shape::Round);
  EXPECT_NEAR(CopperDistance({0, 0}, ElementCopper(ring)), 80, 1e-9);
  SetCircleStartAngle(ring, 0);
  SetCircleStopAngle(ring, 90);
  // The arc's round end at angle 0 reaches 10 below the x axis.
  EXPECT_NEAR(CopperDistance({90, -30}, ElementCopper(ring)), 20, 1e-9);
  EXPECT_NEAR(CopperDistance({-90, 0}, ElementCopper(ring)), std::hypot(90.0, 90.0) - 10, 1e-9);
  // A zone is its filled polygon with the border stroked on it.
  Element zone = NewZone(20, layer::C1);
  for (const FloatPoint p : {FloatPoint{0, 0}, {500, 0}, {500, 500}, {0, 500}})
    AppendPoint(zone, p);
  EXPECT_EQ(CopperDistance({250, 250}, ElementCopper(zone)), 0);
  EXPECT_NEAR(CopperDistance({250, 530}, ElementCopper(zone)), 20, 1e-9);
  EXPECT_NEAR(CopperDistance({530, 530}, ElementCopper(zone)), std::hypot(30.0, 30.0) - 10, 1e-9);
}

TEST(CopperArea, GrownPadCoversItsMinkowskiSum) {
  // A 100 x 100 square grown by 20: the square, four side bands and a disc.
  const Element square = PadOf(pad_shape::Square, {0, 0}, 50);
  const Area a = CopperArea(ElementCopper(square, 20));
  const double expected = 100.0 * 100 + 4 * 100 * 20 + std::numbers::pi * 20 * 20;
  EXPECT_NEAR(a.Value(), expected, expected * 0.003);
  EXPECT_EQ(a.BoundingBox(), (IntRect{-70, -70, 70, 70, false}));
}

}  // namespace
}  // namespace veltrica
