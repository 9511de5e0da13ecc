// Move, rotate, mirror, grow and shrink: the rules per kind, and properties
// that must hold for every kind (quarter turns, double mirrors, grow/shrink).
#include "geometry/transforms.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/pad_geometry.h"
#include "model/pad_outline.h"

namespace veltrica {
namespace {

// Applies the move, rotate, mirror, grow and shrink operations to sample elements and checks both
// exact results and general properties. EveryKind supplies the samples for the property tests,
// which undo an operation or compare reference points; the later tests trace single rules with
// numbers. Two comparisons serve them: one with this tolerance where coordinates are recalculated,
// and one on the bits where nothing may change. Positive turns are clockwise. An elongated pad may
// swap its horizontal label for the vertical one before a turn, so its outline, label and angle
// must be judged together.
constexpr double kTol = 1e-3;
// Both coordinates are exact in float and lie away from the samples' centres, so a turn also has
// to carry the position along.
constexpr FloatPoint kPivot{123.5f, -456.25f};

// Comparing bits tells 0 from -0, which == would not, and lets a NaN equal itself.
bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Strokes are compared by recursion. Fields outside this list, such as Clearance, take no part in
// the result.
bool BitIdentical(const Element& a, const Element& b) {
  if (a.Kind != b.Kind || !SameBits(a.X, b.X) || !SameBits(a.Y, b.Y) ||
      !SameBits(a.SizeA, b.SizeA) || !SameBits(a.SizeB, b.SizeB) || a.Width != b.Width ||
      a.Angle != b.Angle || a.Param != b.Param || a.Shape != b.Shape || a.Layer != b.Layer ||
      a.FlagA != b.FlagA || a.FlagB != b.FlagB || a.Text != b.Text ||
      a.Points.size() != b.Points.size() || a.Strokes.size() != b.Strokes.size())
    return false;
  // The vertex and stroke counts were found equal above, so the index is valid in both elements.
  for (std::size_t i = 0; i < a.Points.size(); ++i)
    if (!SameBits(a.Points[i].x, b.Points[i].x) || !SameBits(a.Points[i].y, b.Points[i].y))
      return false;
  for (std::size_t i = 0; i < a.Strokes.size(); ++i)
    if (!BitIdentical(a.Strokes[i], b.Strokes[i])) return false;
  return true;
}

// Integer fields and labels exactly, coordinates within `tol`.
void ExpectSameElement(const Element& got, const Element& want, double tol = kTol) {
  EXPECT_EQ(got.Kind, want.Kind);
  EXPECT_EQ(got.Shape, want.Shape);
  EXPECT_EQ(got.Angle, want.Angle);
  EXPECT_EQ(got.Width, want.Width);
  EXPECT_EQ(got.Param, want.Param);
  EXPECT_EQ(got.FlagA, want.FlagA);
  EXPECT_EQ(got.FlagB, want.FlagB);
  EXPECT_NEAR(got.X, want.X, tol);
  EXPECT_NEAR(got.Y, want.Y, tol);
  EXPECT_NEAR(got.SizeA, want.SizeA, tol);
  EXPECT_NEAR(got.SizeB, want.SizeB, tol);
  // ASSERT leaves this function on a mismatch, which keeps the loop below from reading past the
  // shorter list.
  ASSERT_EQ(got.Points.size(), want.Points.size());
  for (std::size_t i = 0; i < got.Points.size(); ++i) {
    EXPECT_NEAR(got.Points[i].x, want.Points[i].x, tol) << "vertex " << i;
    EXPECT_NEAR(got.Points[i].y, want.Points[i].y, tol) << "vertex " << i;
  }
  ASSERT_EQ(got.Strokes.size(), want.Strokes.size());
  for (std::size_t i = 0; i < got.Strokes.size(); ++i) {
    // A failure inside a nested stroke would otherwise not say which stroke it belongs to.
    SCOPED_TRACE("stroke " + std::to_string(i));
    ExpectSameElement(got.Strokes[i], want.Strokes[i], tol);
  }
}

void ExpectNear(FloatPoint got, FloatPoint want, double tol = kTol) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
}

Element Pad(int shape, double turnedBy = 0) {
  Element pad = NewPad({1000, -2000}, layer::C1, static_cast<std::uint8_t>(shape), 20, 50);
  pad.Clearance = 40;
  SetPadThermal(pad, 1);
  // Turns the vertices clockwise about the centre and leaves the label as it is, so a pad can be
  // set up across its label's natural direction without going through RotateElement.
  for (FloatPoint& p : pad.Points) p = RotatePoint(p, {pad.X, pad.Y}, -turnedBy);
  return pad;
}

Element Track(std::vector<FloatPoint> points, std::int32_t width, std::uint8_t layerNo) {
  Element t = NewTrack(width, layerNo);
  t.Points = std::move(points);
  return t;
}

// X and Y are the top left and the stored corner is the bottom right: the lower edge is -100 - 80
// = -180.
Element FontText() {
  Element f;
  f.Kind = ElementKind::FontText;
  f.Layer = layer::S1;
  f.X = 100;
  f.Y = -100;
  SetFontTextCorner(f, {400, -180});
  SetFontTextNegativeHeight(f, -80);
  f.Text = "Font";
  return f;
}

Element TextWithStrokes() {
  Element text = NewText({200, -300}, "Hi", layer::S1, 100, 1, 1, 30, false, false);
  // The first stroke starts at the text's own position, so the reference point is (200, -300)
  // whether it is read from the strokes or from X and Y.
  text.Strokes.push_back(Track({{200, -300}, {200, -200}}, 12, layer::S1));
  text.Strokes.push_back(Track({{200, -250}, {250, -250}, {250, -300}}, 12, layer::S1));
  return text;
}

struct NamedElement {
  std::string name;
  Element e;
};

void PrintTo(const NamedElement& n, std::ostream* os) {
  *os << n.name;
}

std::vector<NamedElement> EveryKind() {
  std::vector<NamedElement> all;
  // Indexed by shape number. Shapes start at 1, so slot 0 is a filler.
  const char* names[] = {"",
                         "PadRound",
                         "PadOctagon",
                         "PadSquare",
                         "PadOblongH",
                         "PadOctagonH",
                         "PadRectangleH",
                         "PadOblongV",
                         "PadOctagonV",
                         "PadRectangleV"};
  for (int shape = 1; shape <= 9; ++shape) all.push_back({names[shape], Pad(shape)});
  all.push_back({"PadTurned30", Pad(pad_shape::RectangleH, 30)});
  all.push_back({"Smd", NewSmdPad({1500, -800}, 100, 40, layer::C2)});
  Element turned = NewSmdPad({1500, -800}, 100, 40, layer::C2);
  // A turned SMD pad is made by turning its corners; the stored position and sizes have no angle
  // to set.
  for (FloatPoint& p : turned.Points) p = RotatePoint(p, {1500, -800}, -30);
  all.push_back({"SmdTurned30", turned});
  all.push_back({"Track", Track({{0, 0}, {300, -100}, {300, -400}}, 25, layer::C1)});
  Element zone = NewZone(10, layer::C2);
  zone.Points = {{-100, -100}, {400, -100}, {400, -600}, {-100, -600}};
  all.push_back({"Zone", zone});
  Element arc = NewCircle({700, -700}, 100, 80, layer::S1, 1);
  SetCircleStartAngle(arc, 30);
  SetCircleStopAngle(arc, 120);
  all.push_back({"CircleArc", arc});
  Element disc = NewCircle({-300, -50}, 60, 0, layer::C1, 1);
  SetCircleFilled(disc, 1);
  all.push_back({"FilledDisc", disc});
  all.push_back({"Text", TextWithStrokes()});
  all.push_back({"FontText", FontText()});
  return all;
}

// Relies on the numbering: 1 to 3 are the shapes with equal sides, and the six horizontal and
// vertical ones follow from RoundedH on.
bool IsElongatedPad(const Element& e) {
  return e.Is(ElementKind::Pad) && PadShape(e) >= pad_shape::RoundedH;
}

class EveryKindTest : public testing::TestWithParam<NamedElement> {};

INSTANTIATE_TEST_SUITE_P(TransformTest, EveryKindTest, testing::ValuesIn(EveryKind()),
                         [](const auto& info) { return info.param.name; });

// An elongated pad is relabelled every second quarter turn, so its start
// state (label 0 degrees) never comes back; from one turn on, four more
// turns reproduce the state exactly.
TEST_P(EveryKindTest, FourQuarterTurnsReturnToTheStart) {
  Element e = GetParam().e;
  // The relabelling is decided before the turn. After this first turn an oblong is horizontal at
  // 90; the next four give vertical at 270, horizontal at 270, vertical at 90 and again horizontal
  // at 90.
  if (IsElongatedPad(e)) RotateElement(e, kPivot, 90);
  const Element start = e;
  for (int i = 0; i < 4; ++i) RotateElement(e, kPivot, 90);
  ExpectSameElement(e, start);
}

TEST_P(EveryKindTest, QuarterTurnMovesTheReferencePointClockwise) {
  Element e = GetParam().e;
  const FloatPoint before = ReferencePoint(e);
  RotateElement(e, kPivot, 90);
  // For a circle this also checks the start angle: its reference point lies on the arc, so the
  // angle has to drop by 90 as the centre moves.
  ExpectNear(ReferencePoint(e), RotatePoint(before, kPivot, -90));
}

TEST_P(EveryKindTest, MirroringTwiceIsTheIdentity) {
  const Element start = GetParam().e;
  Element e = start;
  // Coming back exactly depends on how the circle's whole-number move treats halves. From x = 700
  // it moves by round(-1245.5) = -1246 to -546, then by round(1246.5) = 1246 back to 700. Rounding
  // halves away from zero would end at 701.
  MirrorElementX(e, 77.25);
  MirrorElementX(e, 77.25);
  ExpectSameElement(e, start);
  MirrorElementY(e, -33.5);
  MirrorElementY(e, -33.5);
  ExpectSameElement(e, start);
}

TEST_P(EveryKindTest, MirrorMovesTheElementAcrossTheLine) {
  Element e = GetParam().e;
  if (e.Is(ElementKind::Circle)) return;  // its reference point is an arc end (own test)
  const FloatPoint before = ReferencePoint(e);
  MirrorElementX(e, 77.25);
  MirrorElementY(e, -33.5);
  const FloatPoint after = ReferencePoint(e);
  if (e.Is(ElementKind::FontText)) {
    // A font text keeps its top left in X and Y, so after the mirroring the reference point comes
    // from the opposite corner (400, -180): 154.5 - 400 = -245.5 and -67 + 180 = 113.
    ExpectNear(after, {static_cast<float>(2 * 77.25 - 400), static_cast<float>(2 * -33.5 + 180)});
  } else {
    ExpectNear(after, {static_cast<float>(2 * 77.25 - before.x),
                       static_cast<float>(2 * -33.5 - before.y)});
  }
}

TEST_P(EveryKindTest, MoveAndMoveBack) {
  const Element start = GetParam().e;
  Element e = start;
  // The fractions matter for circles: a move shifts the centre by the exact amount, unlike a
  // mirroring, which rounds it.
  MoveElement(e, 250.5, -75.25);
  ExpectNear(ReferencePoint(e),
             {ReferencePoint(start).x + 250.5f, ReferencePoint(start).y - 75.25f});
  MoveElement(e, -250.5, 75.25);
  ExpectSameElement(e, start);
}

TEST_P(EveryKindTest, GrowThenShrinkRestores) {
  const Element start = GetParam().e;
  // The odd 15 gives half steps of 7.5 on radii, and -10 makes the grow call shrink first. Text
  // strokes of width 12 then go down to 2, so no width limit spoils the way back.
  for (std::int32_t a : {20, 15, -10}) {
    SCOPED_TRACE(a);
    Element e = start;
    GrowElement(e, a);
    ShrinkElement(e, a);
    ExpectSameElement(e, start);
  }
}

// Rebuilding a turned outline from its angle could alter the last bits of its vertices, so an
// amount of 0 must leave them as they are and not merely close.
TEST_P(EveryKindTest, GrowingByZeroChangesNoBit) {
  Element e = GetParam().e;
  GrowElement(e, 0);
  ShrinkElement(e, 0);
  EXPECT_TRUE(BitIdentical(e, GetParam().e));
}

TEST_P(EveryKindTest, GrownLeavesTheSourceBitIdentical) {
  const Element source = GetParam().e;
  const Element grown = Grown(source, 20);
  EXPECT_TRUE(BitIdentical(source, GetParam().e));
  // Font texts do not grow; everything else must have changed.
  EXPECT_EQ(BitIdentical(grown, source), source.Is(ElementKind::FontText));
  // Growing a copy and growing in place must agree to the last bit, so either can stand in for the
  // other.
  Element inPlace = source;
  GrowElement(inPlace, 20);
  EXPECT_TRUE(BitIdentical(grown, inPlace));
}

TEST(TransformTest, UnknownKindsAreLeftAlone) {
  for (int kind : {0, 1, 9, 200}) {
    SCOPED_TRACE(kind);
    Element e = NewTrack(20, layer::C1);
    e.Kind = static_cast<ElementKind>(kind);
    // The fields get non-zero values so that any of the operations would leave a visible trace.
    e.X = 10;
    e.SizeA = 30;
    e.Angle = 45;
    e.Points = {{1, 2}, {3, 4}};
    const Element start = e;
    MoveElement(e, 5, 5);
    RotateElement(e, kPivot, 90);
    MirrorElementX(e, 7);
    MirrorElementY(e, 7);
    GrowElement(e, 20);
    ShrinkElement(e, 10);
    EXPECT_TRUE(BitIdentical(e, start));
  }
}

TEST(TransformTest, RectanglePadIsRelabelledOnTheSecondQuarterTurn) {
  Element pad = Pad(pad_shape::RectangleH);
  // At angle 0 the pad still lies along its label, so this turn keeps the label and just moves the
  // angle to 90.
  RotateElement(pad, {1000, -2000}, 90);
  EXPECT_EQ(PadShape(pad), pad_shape::RectangleH);
  EXPECT_NEAR(PadAngle(pad), 90, kTol);

  // A turn by 0 shows the relabelled state: same outline, vertices cycled once.
  Element relabelled = pad;
  RotateElement(relabelled, {1000, -2000}, 0);
  EXPECT_EQ(PadShape(relabelled), pad_shape::RectangleV);
  // The label changes but the outline stays put: the list now starts one vertex further on, and
  // that side points 90 degrees further clockwise.
  EXPECT_NEAR(PadAngle(relabelled), 180, kTol);
  for (std::size_t i = 0; i < 4; ++i) ExpectNear(relabelled.Points[i], pad.Points[(i + 1) % 4]);

  // This turn first relabels, from horizontal at 90 to vertical at 180, and then adds its own 90,
  // which gives 270.
  RotateElement(pad, {1000, -2000}, 90);
  EXPECT_EQ(PadShape(pad), pad_shape::RectangleV);
  EXPECT_NEAR(PadAngle(pad), 270, kTol);
  // Lying horizontally again: 200 wide, 100 high.
  EXPECT_NEAR(pad.Points[2].x - pad.Points[0].x, 200, kTol);
  EXPECT_NEAR(pad.Points[1].y - pad.Points[0].y, 100, kTol);
}

TEST(TransformTest, FortyFiveDegreesRelabelOnlyOnTheNextTurn) {
  Element pad = Pad(pad_shape::RoundedH);
  RotateElement(pad, {1000, -2000}, 45);
  EXPECT_EQ(PadShape(pad), pad_shape::RoundedH);
  EXPECT_NEAR(PadAngle(pad), 45, kTol);
  // The pad now lies at 45, which already counts as across, so it becomes vertical at 135 before
  // the turn adds 45 and makes 180.
  RotateElement(pad, {1000, -2000}, 45);
  EXPECT_EQ(PadShape(pad), pad_shape::RoundedV);
  EXPECT_NEAR(PadAngle(pad), 180, kTol);
}

TEST(TransformTest, RelabellingKeepsTheOutline) {
  // A two-point outline cycled once is reversed: a vertical oblong becomes a
  // horizontal one turned by 90 less, not more.
  struct Case {
    int shape, other;
    // How many places the vertex list moves on, and what that adds to the angle read from it.
    std::size_t cycles;
    double angleChange;
  };
  // One vertex of a rectangle's four, or two of an octagon's eight, make a quarter turn. For the
  // vertical oblong the reversal adds another 180, which gives 270. Shapes 1 to 3 have no partner
  // and stay as they are.
  for (const Case& c : {Case{4, 7, 1, 90}, Case{7, 4, 1, 270}, Case{6, 9, 1, 90}, Case{9, 6, 1, 90},
                        Case{5, 8, 2, 90}, Case{8, 5, 2, 90}, Case{1, 1, 0, 0}, Case{2, 2, 0, 0},
                        Case{3, 3, 0, 0}}) {
    SCOPED_TRACE(c.shape);
    for (double phi : {90.0, 270.0}) {
      SCOPED_TRACE(phi);
      const Element across = Pad(c.shape, phi);
      Element pad = across;
      // A turn by 0 leaves the relabelling as the sole effect, so any moved vertex shows up here.
      RotateElement(pad, {1000, -2000}, 0);
      EXPECT_EQ(PadShape(pad), c.other);
      const std::size_t n = across.Points.size();
      ASSERT_EQ(pad.Points.size(), n);
      for (std::size_t i = 0; i < n; ++i)
        ExpectNear(pad.Points[i], across.Points[(i + c.cycles) % n]);
      // The sum can pass a full turn: 270 + 90 gives 0, and 270 + 270 gives 180.
      EXPECT_NEAR(PadAngle(pad), std::fmod(phi + c.angleChange, 360), kTol);
    }
    // Lying along its natural direction (or diagonally below 45) it keeps its label.
    Element along = Pad(c.shape, 180);
    RotateElement(along, {1000, -2000}, 0);
    EXPECT_EQ(PadShape(along), c.shape);
    Element slight = Pad(c.shape, 44);
    // 44 degrees is just below the limit of 45 at which a pad counts as lying across.
    RotateElement(slight, {1000, -2000}, 0);
    EXPECT_EQ(PadShape(slight), c.shape);
  }
}

TEST(TransformTest, ElongatedPadsKeepTheirOutlineOverFourTurns) {
  for (int shape = pad_shape::RoundedH; shape <= pad_shape::RectangleV; ++shape) {
    SCOPED_TRACE(shape);
    const Element start = Pad(shape);
    Element pad = start;
    for (int i = 0; i < 4; ++i) RotateElement(pad, kPivot, 90);
    // The label may name the other orientation; the vertices are the same
    // points, possibly starting elsewhere in the list.
    const int family = (PadShape(start) - 1) % 3;
    // Shapes 4 and 7, 5 and 8, 6 and 9 are the horizontal and vertical partners; subtracting 1 and
    // taking the remainder by 3 gives both partners the same number.
    EXPECT_EQ((PadShape(pad) - 1) % 3, family);
    ExpectNear({pad.X, pad.Y}, {start.X, start.Y});
    const std::size_t n = start.Points.size();
    ASSERT_EQ(pad.Points.size(), n);
    std::size_t shift = 0;
    while (shift < n && Distance(pad.Points[shift], start.Points[0]) > kTol) ++shift;
    // If no vertex matches the first one, shift has run to n and the comparison below would mean
    // nothing.
    ASSERT_LT(shift, n);
    for (std::size_t i = 0; i < n; ++i) ExpectNear(pad.Points[(i + shift) % n], start.Points[i]);
  }
}

TEST(TransformTest, FontTextAlwaysTurnsByAQuarter) {
  for (double degrees : {90.0, 45.0, 180.0, -90.0}) {
    SCOPED_TRACE(degrees);
    Element f = FontText();
    RotateElement(f, {0, 0}, degrees);
    // The requested angle is ignored: a clockwise quarter turn about the origin maps (x, y) to (y,
    // -x), so (100, -100) becomes (-100, -100) and the corner (400, -180) becomes (-180, -400).
    EXPECT_EQ((FloatPoint{f.X, f.Y}), (FloatPoint{-100, -100}));
    EXPECT_EQ(FontTextCorner(f), (FloatPoint{-180, -400}));
    EXPECT_EQ(FontTextRotation(f), 90);
  }
  Element f = FontText();
  SetFontTextRotation(f, 270);
  RotateElement(f, {0, 0}, 90);
  // 270 + 90 wraps to 0, so 360 is not stored.
  EXPECT_EQ(FontTextRotation(f), 0);
}

TEST(TransformTest, CircleAnglesDecreaseByTheRoundedTurn) {
  struct Case {
    std::int32_t start, stop;
    double degrees;
    std::int32_t newStart, newStop;
  };
  // Angles count counter-clockwise, so a clockwise turn is subtracted and the result wrapped: 30 -
  // 90 = -60 becomes 300. The turn is rounded first, 45.4 to 45 and 0.5 to 0.
  for (const Case& c : {Case{30, 120, 90, 300, 30}, Case{30, 120, 45.4, 345, 75},
                        Case{30, 120, 0.5, 30, 120} /* rounds to 0 */, Case{0, 0, 90, 270, 270},
                        Case{10, 20, -90, 100, 110}}) {
    SCOPED_TRACE(c.degrees);
    Element circle = NewCircle({100, 0}, 50, 40, layer::S1, 1);
    SetCircleStartAngle(circle, c.start);
    SetCircleStopAngle(circle, c.stop);
    RotateElement(circle, {0, 0}, c.degrees);
    EXPECT_EQ(CircleStartAngle(circle), c.newStart);
    EXPECT_EQ(CircleStopAngle(circle), c.newStop);
  }
  Element circle = NewCircle({100, 0}, 50, 40, layer::S1, 1);
  RotateElement(circle, {0, 0}, 90);
  ExpectNear({circle.X, circle.Y}, {0, -100});
}

TEST(TransformTest, TextAngleGrowsWithTheClockwiseTurn) {
  Element text = TextWithStrokes();
  SetTextAngle(text, 300);
  const Element before = text;
  // 300 + 90 = 390 wraps to 30. Unlike circle angles, the text angle grows with a clockwise turn.
  RotateElement(text, kPivot, 90);
  EXPECT_EQ(TextAngle(text), 30);
  ExpectNear({text.X, text.Y}, RotatePoint({before.X, before.Y}, kPivot, -90));
  // The strokes are turned along with the text, since they hold its drawn lines.
  ExpectNear(text.Strokes[1].Points[2], RotatePoint(before.Strokes[1].Points[2], kPivot, -90));
  RotateElement(text, kPivot, 330);
  EXPECT_EQ(TextAngle(text), 0);  // 360 loses a full turn
}

TEST(TransformTest, MirroredArcs) {
  struct Case {
    std::string name;
    std::int32_t start, stop;
    bool leftRight;
    std::int32_t newStart, newStop;
  };
  // Mirroring reverses the direction of travel, so the two ends swap roles. Left to right, the new
  // start is 180 - stop and the new stop 180 - start: 200 to 300 gives -120 and -20, wrapped to
  // 240 and 340. Top to bottom uses 360 instead of 180, and there a result of 360 is kept.
  for (const Case& c : {Case{"QuarterLeftRight", 0, 90, true, 90, 180},
                        Case{"QuarterTopBottom", 0, 90, false, 270, 360},
                        Case{"RingLeftRight", 0, 0, true, 180, 180},
                        Case{"RingTopBottomStaysAt360", 0, 0, false, 360, 360},
                        Case{"WrapsLeftRight", 200, 300, true, 240, 340},
                        Case{"WrapsTopBottom", 30, 120, false, 240, 330}}) {
    SCOPED_TRACE(c.name);
    Element arc = NewCircle({0, 0}, 100, 80, layer::S1, 1);
    SetCircleStartAngle(arc, c.start);
    SetCircleStopAngle(arc, c.stop);
    if (c.leftRight)
      MirrorElementX(arc, 0);
    else
      MirrorElementY(arc, 0);
    EXPECT_EQ(CircleStartAngle(arc), c.newStart);
    EXPECT_EQ(CircleStopAngle(arc), c.newStop);
  }
}

TEST(TransformTest, MirroredCircleCentreMovesByAWholeNumber) {
  Element circle = NewCircle({10.25f, 3}, 100, 80, layer::S1, 1);
  MirrorElementX(circle, 0);  // moves by round(-20.5) = -20
  // 10.25 - 20: the centre keeps its fraction and ends half a unit from the exact mirror image at
  // -10.25.
  EXPECT_EQ(circle.X, -9.75f);
  MirrorElementY(circle, 10);  // moves by round(14)
  EXPECT_EQ(circle.Y, 17);
}

TEST(TransformTest, MirroredTextTogglesItsFlagAndReversesItsAngle) {
  struct Case {
    std::int32_t param, mirrored;
  };
  // Either mirroring turns the angle into 360 minus itself, with 0 staying 0. The flags therefore
  // have to record which axis was used.
  for (const Case& c : {Case{0, 0}, Case{30, 330}, Case{180, 180}, Case{359, 1}}) {
    SCOPED_TRACE(c.param);
    Element text = NewText({10, -10}, "A", layer::S1, 100, 1, 1, c.param, false, false);
    text.Strokes.push_back(Track({{10, -10}, {30, -50}}, 10, layer::S1));
    Element x = text;
    MirrorElementX(x, 100);
    EXPECT_EQ(TextAngle(x), c.mirrored);
    EXPECT_EQ(TextMirroredX(x), 1);
    EXPECT_EQ(TextMirroredY(x), 0);
    EXPECT_EQ(x.X, 190);
    // Stroke vertices are mirrored about the same line as the text: 2 * 100 - 30 = 170.
    EXPECT_EQ(x.Strokes[0].Points[1], (FloatPoint{170, -50}));
    Element y = text;
    MirrorElementY(y, 100);
    EXPECT_EQ(TextAngle(y), c.mirrored);
    EXPECT_EQ(TextMirroredX(y), 0);
    EXPECT_EQ(TextMirroredY(y), 1);
    EXPECT_EQ(y.Y, 210);
    EXPECT_EQ(y.Strokes[0].Points[1], (FloatPoint{30, 250}));
  }
}

TEST(TransformTest, MirroredFontTextKeepsItsCornerOrder) {
  Element f = FontText();
  MirrorElementX(f, 0);
  // The edges 100 and 400 land on -100 and -400. They trade places so that X stays the left one.
  EXPECT_EQ((FloatPoint{f.X, FontTextCorner(f).x}), (FloatPoint{-400, -100}));
  MirrorElementY(f, 0);
  // Here -100 and -180 become 100 and 180, and the larger goes to Y, which stays the top edge.
  EXPECT_EQ((FloatPoint{f.Y, FontTextCorner(f).y}), (FloatPoint{180, 100}));
  EXPECT_EQ(FontTextRotation(f), 0);
}

TEST(TransformTest, MirroredPadKeepsItsLabel) {
  Element pad = Pad(pad_shape::RectangleH, 30);
  MirrorElementX(pad, 0);
  EXPECT_EQ(PadShape(pad), pad_shape::RectangleH);
  EXPECT_EQ(pad.X, -1000);
  // The vertices keep their order in the list, so vertex 0 is still compared with vertex 0; about
  // x = 0 the mirroring is a plain change of sign.
  EXPECT_EQ(pad.Points[0].x, -Pad(pad_shape::RectangleH, 30).Points[0].x);
}

TEST(TransformTest, MoveTouchesOnlyTheGeometryOfEachKind) {
  Element smd = NewSmdPad({0, 0}, 100, 40, layer::C1);
  MoveElement(smd, 10, 20);
  EXPECT_EQ((FloatPoint{smd.X, smd.Y}), (FloatPoint{0, 0}));  // creation values stay
  // The corner moves from (-50, 20) by (10, 20), although X and Y above did not follow.
  EXPECT_EQ(smd.Points[0], (FloatPoint{-40, 40}));

  Element f = FontText();
  MoveElement(f, 10, 20);
  EXPECT_EQ((FloatPoint{f.X, f.Y}), (FloatPoint{110, -80}));
  EXPECT_EQ(FontTextCorner(f), (FloatPoint{410, -160}));

  Element circle = NewCircle({1, 1}, 100, 80, layer::S1, 1);
  MoveElement(circle, 10, 20);
  EXPECT_EQ((FloatPoint{circle.X, circle.Y}), (FloatPoint{11, 21}));
  EXPECT_EQ(CircleOuterRadius(circle), 100);

  Element pad = Pad(pad_shape::Square);
  MoveElement(pad, 10, 20);
  EXPECT_EQ((FloatPoint{pad.X, pad.Y}), (FloatPoint{1010, -1980}));
  EXPECT_EQ(pad.Points[0], (FloatPoint{960, -1930}));
}

// Checks the sides measured from the corners and the stored sizes against the same numbers, so a
// change that updates just one of them fails.
void ExpectSmd(const Element& smd, double w, double h, FloatPoint centre, double degrees) {
  EXPECT_NEAR(SmdWidth(smd), w, kTol);
  EXPECT_NEAR(SmdHeight(smd), h, kTol);
  EXPECT_NEAR(SmdStoredWidth(smd), w, kTol);
  EXPECT_NEAR(SmdStoredHeight(smd), h, kTol);
  ExpectNear(SmdCentre(smd), centre);
  // With no width, corners 0 and 1 coincide and have no direction to check.
  if (w > 0) {
    EXPECT_NEAR(OrientationAngle(smd.Points[0], smd.Points[1]) * 180 / std::numbers::pi, degrees,
                1e-4);
  }
}

TEST(TransformTest, SmdGrowsFromItsCurrentSides) {
  Element smd = NewSmdPad({1500, -800}, 100, 40, layer::C2);
  for (FloatPoint& p : smd.Points) p = RotatePoint(p, {1500, -800}, -30);
  // The amount is added to the whole side, 10 at either end, so 100 by 40 becomes 120 by 60 around
  // the same centre.
  GrowElement(smd, 20);
  ExpectSmd(smd, 120, 60, {1500, -800}, 30);
  ShrinkElement(smd, 20);
  ExpectSmd(smd, 100, 40, {1500, -800}, 30);

  // Resized by hand, the stored creation sizes are stale.
  SetSmdStoredWidth(smd, 999);
  SetSmdStoredHeight(smd, 1);
  // Starting from the stored 999 and 1 would give 1019 by 21; the measured sides give 120 by 60,
  // and the stored sizes are brought up to date.
  GrowElement(smd, 20);
  ExpectSmd(smd, 120, 60, {1500, -800}, 30);

  // A side shrunk past zero ends at zero instead of keeping its length.
  ShrinkElement(smd, 80);
  // 120 - 80 = 40, and 60 - 80 = -20 is raised to 0. Handed on as it is, a negative size could be
  // taken for the keep value of ResizeSMD.
  ExpectSmd(smd, 40, 0, {1500, -800}, 30);
}

TEST(TransformTest, OblongPadGrowsAroundItsEndCentres) {
  for (int shape : {pad_shape::RoundedH, pad_shape::RoundedV}) {
    SCOPED_TRACE(shape);
    const Element pad = Pad(shape, 30);
    const Element grown = Grown(pad, 21);
    // The radius takes half the amount, 50 + 10.5. The two points are the centres of the round
    // ends, so they must not move.
    EXPECT_EQ(PadOuterRadius(grown), 60.5f);
    EXPECT_EQ(grown.Points, pad.Points);
  }
}

TEST(TransformTest, OtherPadsRebuildTheirOutlineTurned) {
  // Shapes 4 and 7 are left out because their outline does not depend on the radius in this way.
  for (int shape : {1, 2, 3, 5, 6, 8, 9}) {
    SCOPED_TRACE(shape);
    const Element grown = Grown(Pad(shape, 30), 20);
    EXPECT_EQ(PadOuterRadius(grown), 60);
    EXPECT_EQ(PadShape(grown), shape);
    // The expected outline is built upright for radius 50 + 10 and then turned, so a lost angle or
    // a changed label would show.
    const auto want = PadOutline({1000, -2000}, shape, 60, 0);
    ASSERT_EQ(grown.Points.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
      ExpectNear(grown.Points[i], RotatePoint(want[i], {1000, -2000}, -30));
  }
}

TEST(TransformTest, GrowthOfLinesCirclesAndTexts) {
  Element track = Track({{0, 0}, {10, 0}}, 25, layer::C1);
  GrowElement(track, 30);
  EXPECT_EQ(LineWidth(track), 55);

  Element circle = NewCircle({0, 0}, 100, 80, layer::C1, 1);
  GrowElement(circle, 20);
  EXPECT_EQ(CircleOuterRadius(circle), 110);
  // Both edges of the ring move by half the amount, the inner one inwards, so the line grows from
  // 20 to 40 wide.
  EXPECT_EQ(CircleInnerRadius(circle), 70);
  GrowElement(circle, 5);
  EXPECT_EQ(CircleOuterRadius(circle), 112.5f);
  EXPECT_EQ(CircleInnerRadius(circle), 67.5f);

  Element text = NewText({0, 0}, "A", layer::S1, 100, 1, 1, 0, false, false);
  text.Strokes = {Track({{0, 0}, {0, 100}}, 12, layer::S1),
                  Track({{0, 0}, {50, 0}}, 14, layer::S1)};
  // A text has no line width of its own to grow here; its strokes each gain the full 8.
  GrowElement(text, 8);
  EXPECT_EQ(LineWidth(text.Strokes[0]), 20);
  EXPECT_EQ(LineWidth(text.Strokes[1]), 22);

  // The sum would pass the 32-bit range by 15, so the width stops at the largest value instead of
  // overflowing.
  Element wide = Track({{0, 0}, {10, 0}}, INT32_MAX - 5, layer::C1);
  GrowElement(wide, 20);
  EXPECT_EQ(LineWidth(wide), INT32_MAX);
}

}  // namespace
}  // namespace veltrica
