// Pad rotation, outline rebuilding, thermal spokes, arc points, SMD corners
// and the characteristic points of elements.
#include "geometry/pad_geometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "model/pad_outline.h"

namespace veltrica {
namespace {

// Compares the pad, SMD, arc and reference-point calculations with coordinates worked out by hand.
// The y axis points up; pad angles count clockwise in degrees, while RotatePoint and arc angles
// count counter-clockwise, which is why turns are passed to RotatePoint negated. Rotation is not
// stored in a pad: it lives in the order and position of the outline vertices, so the tests turn
// the vertices and expect the functions to read the angle back. Vertices are floats, hence this
// tolerance for turned coordinates and exact comparison where no rounding arises.
constexpr double kTol = 1e-3;

void ExpectNear(FloatPoint got, FloatPoint want, double tol = kTol) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
}

// A pad whose outline is turned clockwise by `degrees` about its centre.
Element TurnedPad(int shape, double degrees) {
  Element pad = NewPad({1000, -2000}, layer::C1, static_cast<std::uint8_t>(shape), 20, 50);
  // The centre, shape label and radius stay as created; the vertices alone carry the turn.
  for (FloatPoint& p : pad.Points) p = RotatePoint(p, {pad.X, pad.Y}, -degrees);
  return pad;
}

TEST(PadGeometryTest, PadAngleFollowsTheOutline) {
  for (int shape = 1; shape <= 9; ++shape) {
    SCOPED_TRACE(shape);
    EXPECT_NEAR(PadAngle(TurnedPad(shape, 0)), 0, 1e-9);
    EXPECT_NEAR(PadAngle(TurnedPad(shape, 30)), 30, 1e-3);  // float vertices
    EXPECT_NEAR(PadAngle(TurnedPad(shape, 200)), 200, 1e-3);
  }
  // A vertical oblong whose ends are swapped points the other way.
  Element flipped = TurnedPad(pad_shape::RoundedV, 0);
  // The outline of this shape is two points, and its angle is the direction from the first to the
  // second, so swapping them adds half a turn.
  std::swap(flipped.Points[0], flipped.Points[1]);
  EXPECT_NEAR(PadAngle(flipped), 180, 1e-9);
  // Octagons take their second side: a damaged one with one vertex has no angle.
  Element stub = TurnedPad(pad_shape::Octagon, 0);
  stub.Points.resize(2);
  EXPECT_EQ(PadAngle(stub), 0);
  stub.Points.clear();
  // With no vertices at all, a shape other than an octagon must answer 0 too instead of reading a
  // missing vertex.
  SetPadShape(stub, pad_shape::Square);
  EXPECT_EQ(PadAngle(stub), 0);
}

TEST(PadGeometryTest, RebuildPadOutlineKeepsTheRotation) {
  Element pad = TurnedPad(pad_shape::RectangleH, 30);
  SetPadOuterRadius(pad, 80);
  // The rebuild takes the new radius from the pad but the angle from the old vertices, so those
  // must still be in place when it is called.
  RebuildPadOutline(pad);
  EXPECT_EQ(PadShape(pad), pad_shape::RectangleH);
  const auto want = PadOutline({1000, -2000}, pad_shape::RectangleH, 80, 0);
  ASSERT_EQ(pad.Points.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    ExpectNear(pad.Points[i], RotatePoint(want[i], {1000, -2000}, -30));
  EXPECT_NEAR(PadAngle(pad), 30, 1e-4);

  // Passing a shape changes the label and the vertex count, here from 4 to 8, and still carries
  // the 30 degrees over.
  RebuildPadOutline(pad, pad_shape::OctagonV);
  EXPECT_EQ(PadShape(pad), pad_shape::OctagonV);
  EXPECT_EQ(pad.Points.size(), 8u);
  EXPECT_NEAR(PadAngle(pad), 30, 1e-4);
}

// Directions count clockwise in eighths from 1 for up: 3 is right, 5 down and 7 left, with the
// even numbers on the diagonals. They are relative to the pad, so they turn with it.
struct SpokeCase {
  std::string name;
  int shape;
  double phi;
  int direction;
  FloatPoint offset;  // from the centre
};

void PrintTo(const SpokeCase& c, std::ostream* os) {
  *os << c.name;
}

class SpokeEndTest : public testing::TestWithParam<SpokeCase> {};

// The offset is found for the upright pad and then turned. For the oblong turned by 90, direction
// 1 starts as (0, 90) and ends at (90, 0), and direction 3 goes from (140, 0) to (0, -140). An
// unknown direction such as 9 gives the centre itself.
TEST_P(SpokeEndTest, Offset) {
  const SpokeCase& c = GetParam();
  Element pad = TurnedPad(c.shape, c.phi);
  pad.Clearance = 40;
  ExpectNear(SpokeEnd(pad, c.direction, c.phi, BoardRecord{}),
             {1000 + c.offset.x, -2000 + c.offset.y});
}

// r = 50, clearance 40: 90 across a short side, 140 along a long one.
INSTANTIATE_TEST_SUITE_P(
    PadGeometryTest, SpokeEndTest,
    testing::Values(SpokeCase{"OblongRight", pad_shape::RoundedH, 0, 3, {140, 0}},
                    SpokeCase{"OblongUp", pad_shape::RoundedH, 0, 1, {0, 90}},
                    SpokeCase{"OblongUpRight", pad_shape::RoundedH, 0, 2, {140, 90}},
                    SpokeCase{"OblongDownLeft", pad_shape::RoundedH, 0, 6, {-140, -90}},
                    SpokeCase{"TallOctagonDown", pad_shape::OctagonV, 0, 5, {0, -140}},
                    SpokeCase{"TallRectangleUpLeft", pad_shape::RectangleV, 0, 8, {-90, 140}},
                    SpokeCase{"SquareLeft", pad_shape::Square, 0, 7, {-90, 0}},
                    SpokeCase{"TurnedOblongUpPointsRight", pad_shape::RoundedH, 90, 1, {90, 0}},
                    SpokeCase{"TurnedOblongRightPointsDown", pad_shape::RoundedH, 90, 3, {0, -140}},
                    SpokeCase{"NoSuchDirection", pad_shape::Square, 0, 9, {0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(PadGeometryTest, SpokeWidthRoundsHalvesToEven) {
  struct Case {
    float r;
    std::int32_t param;
    std::int32_t width;
  };
  // These widths follow r * param / 150: 60 * 100 / 150 = 40, and 50 * 100 / 150 = 33.3 becomes
  // 33. The exact halves 0.5 and 1.5 go to the even neighbours 0 and 2.
  for (const Case& c : {Case{60, 100, 40}, Case{50, 100, 33}, Case{50, 150, 50},
                        Case{75, 1, 0} /* 0.5 */, Case{225, 1, 2} /* 1.5 */, Case{60, 0, 0}}) {
    Element pad = NewPad({0, 0}, layer::C1, pad_shape::Round, 10, c.r);
    SetPadSpokeWidthPercent(pad, c.param);
    EXPECT_EQ(SpokeWidth(pad, BoardRecord{}), c.width) << c.r << " " << c.param;
  }
}

TEST(PadGeometryTest, ArcPointsAreCounterClockwiseFromPlusX) {
  // The radius passed to ArcPoint is independent of the circle's own radii, whereas ArcMidPoint
  // averages them: (50 + 30) / 2 = 40.
  const Element circle = NewCircle({100, 200}, 50, 30, layer::S1, 1);
  EXPECT_EQ(ArcPoint(circle, 0, 50), (FloatPoint{150, 200}));
  ExpectNear(ArcPoint(circle, 90, 50), {100, 250});
  ExpectNear(ArcPoint(circle, 180, 10), {90, 200});
  // The handle sits on the middle of the ring, radius 40.
  ExpectNear(ArcMidPoint(circle, 90), {100, 240});
  ExpectNear(ArcMidPoint(circle, 270), {100, 160});
  ExpectNear(ArcMidPoint(circle, 360), {140, 200});
}

TEST(PadGeometryTest, SmdCornersAndSidesFromTheCorners) {
  // Corners run clockwise from the top left: x is 10 - 50 or 10 + 50 and y is 20 + 20 or 20 - 20.
  // Width is the side from corner 0 to 1, so this order matters to the callers.
  const auto corners = SMDCorners({10, 20}, 100, 40);
  EXPECT_EQ(corners, (std::array<FloatPoint, 4>{{{-40, 40}, {60, 40}, {60, 0}, {-40, 0}}}));

  Element smd = NewSmdPad({10, 20}, 100, 40, layer::C1);
  EXPECT_DOUBLE_EQ(SmdWidth(smd), 100);
  EXPECT_DOUBLE_EQ(SmdHeight(smd), 40);
  EXPECT_EQ(SmdCentre(smd), (FloatPoint{10, 20}));

  // The corners are the truth: X, Y and the sizes are only the creation values.
  for (FloatPoint& p : smd.Points) p = RotatePoint(p, {0, 0}, -30);
  // A stored width that disagrees with the corners shows which of the two SmdWidth reads.
  SetSmdStoredWidth(smd, 999);
  EXPECT_NEAR(SmdWidth(smd), 100, kTol);
  EXPECT_NEAR(SmdHeight(smd), 40, kTol);
  ExpectNear(SmdCentre(smd), RotatePoint({10, 20}, {0, 0}, -30));

  Element broken = NewSmdPad({10, 20}, 100, 40, layer::C1);
  // Without enough corners the sides count as 0 and the centre falls back to the stored X and Y.
  broken.Points.resize(1);
  EXPECT_EQ(SmdWidth(broken), 0);
  EXPECT_EQ(SmdHeight(broken), 0);
  EXPECT_EQ(SmdCentre(broken), (FloatPoint{10, 20}));
}

TEST(PadGeometryTest, ResizeSmdKeepsCentreAndOrientation) {
  Element smd = NewSmdPad({10, 20}, 100, 40, layer::C1);
  for (FloatPoint& p : smd.Points) p = RotatePoint(p, {10, 20}, -30);
  // A size of -1 keeps that side. The kept side is still measured from the corners and written
  // back to the stored height.
  ResizeSMD(smd, 120, -1);
  EXPECT_NEAR(SmdWidth(smd), 120, kTol);
  EXPECT_NEAR(SmdHeight(smd), 40, kTol);  // kept
  EXPECT_FLOAT_EQ(SmdStoredWidth(smd), 120);
  EXPECT_NEAR(SmdStoredHeight(smd), 40, kTol);
  ExpectNear(SmdCentre(smd), {10, 20});
  EXPECT_NEAR(OrientationAngle(smd.Points[0], smd.Points[1]), 30 * std::numbers::pi / 180, 1e-5);

  ResizeSMD(smd, -1, 60);
  EXPECT_NEAR(SmdWidth(smd), 120, kTol);
  EXPECT_NEAR(SmdHeight(smd), 60, kTol);

  Element broken = NewSmdPad({10, 20}, 100, 40, layer::C1);
  // Three corners do not describe a rectangle, so the resize must leave both the corners and the
  // stored sizes alone.
  broken.Points.pop_back();
  const auto before = broken.Points;
  ResizeSMD(broken, 10, 10);
  EXPECT_EQ(broken.Points, before);
  EXPECT_EQ(SmdStoredWidth(broken), 100);
}

TEST(PadGeometryTest, SegmentMidpointWrapsToTheFirstVertex) {
  Element track = NewTrack(10, layer::C1);
  AppendPoint(track, 0, 0);
  AppendPoint(track, 10, 0);
  AppendPoint(track, 10, 20);
  EXPECT_EQ(SegmentMidpoint(track, 0), (FloatPoint{5, 0}));
  EXPECT_EQ(SegmentMidpoint(track, 1), (FloatPoint{10, 10}));
  // Segment 2 closes the ring from (10, 20) back to (0, 0).
  EXPECT_EQ(SegmentMidpoint(track, 2), (FloatPoint{5, 10}));
}

TEST(PadGeometryTest, ReferenceAndAnchorPointsPerKind) {
  Element pad = NewPad({1, 2}, layer::C1, pad_shape::Square, 10, 50);
  EXPECT_EQ(ReferencePoint(pad), (FloatPoint{1, 2}));
  EXPECT_EQ(ConnectionAnchor(pad), (FloatPoint{1, 2}));

  Element smd = NewSmdPad({0, 0}, 100, 40, layer::C1);
  for (FloatPoint& p : smd.Points) p.x += 500;  // moved: X stays behind
  EXPECT_EQ(ReferencePoint(smd), (FloatPoint{500, 0}));
  EXPECT_EQ(ConnectionAnchor(smd), (FloatPoint{500, 0}));

  Element track = NewTrack(10, layer::C1);
  AppendPoint(track, 7, -8);
  AppendPoint(track, 70, -80);
  EXPECT_EQ(ReferencePoint(track), (FloatPoint{7, -8}));

  Element circle = NewCircle({100, 200}, 50, 30, layer::S1, 1);
  // The reference point of a circle is the handle at its start angle, on the middle radius 40:
  // (100, 200 + 40).
  SetCircleStartAngle(circle, 90);
  ExpectNear(ReferencePoint(circle), {100, 240});

  Element text = NewText({-5, -5}, "A", layer::S1, 100, 1, 1, 0, false, false);
  EXPECT_EQ(ReferencePoint(text), (FloatPoint{-5, -5}));  // no strokes yet
  // Once there are strokes, the first vertex of the first stroke takes over from the text's own X
  // and Y.
  text.Strokes.push_back(track);
  EXPECT_EQ(ReferencePoint(text), (FloatPoint{7, -8}));

  Element font;
  font.Kind = ElementKind::FontText;
  font.X = 3;
  font.Y = 4;
  SetFontTextCorner(font, {300, 0});
  EXPECT_EQ(ReferencePoint(font), (FloatPoint{3, 4}));
}

}  // namespace
}  // namespace veltrica
