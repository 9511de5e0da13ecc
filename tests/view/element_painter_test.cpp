// Drawing single elements, recorded: colours by selection, side, plating and
// tool; drill holes; cutouts; text strokes; stripes; transparent and ghost
// modes; clearances, spokes and handles.
#include "view/element_painter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "geometry/bounding_rect.h"
#include "geometry/pad_geometry.h"
#include "geometry/vector_font.h"
#include "platform/recording_canvas.h"

namespace veltrica {
namespace {

// Zoom 0.1: ten units per pixel.
constexpr CanvasMapping kZoom01{0.1, -0.1, 0, 0};
// Five units per pixel. The default track of 20 units is four pixels wide here and two at kZoom01,
// which puts it on either side of the three-pixel limit for centre stripes.
constexpr CanvasMapping kZoom02{0.2, -0.2, 0, 0};

// Tests change the board, the options or the canvas mapping and then draw. The calls stay recorded
// until canvas.Clear(), so a test that counts calls has to clear between two drawings unless the
// first is known to have left nothing.
class ElementPainterTest : public ::testing::Test {
 protected:
  ElementPainterTest() {
    canvas.SetMapping(kZoom01);
    board.ActiveLayer = layer::C2;
  }

  // Built afresh for each drawing, so a change to the active layer, the options or the mapping
  // takes effect at the next Draw. A context kept in a variable could miss such a change.
  PaintContext Ctx() const { return MakePaintContext(canvas, board, options); }
  void Draw(const Element& e) { DrawElement(canvas, e, Ctx()); }

  // Two points make one segment, recorded as a single polyline. The tests rely on this when they
  // take polyline 0 for the track and polyline 1 for its stripe.
  static Element Track(std::uint8_t l, std::int32_t width = 20) {
    Element t = NewTrack(width, l);
    AppendPoint(t, 100, -100);
    AppendPoint(t, 900, -100);
    return t;
  }
  // The triangle is open: its first point is not repeated at the end. A closed outline of it
  // therefore has four points, as the cutout test expects.
  static Element Zone(std::uint8_t l) {
    Element z = NewZone(10, l);
    AppendPoint(z, 0, 0);
    AppendPoint(z, 400, 0);
    AppendPoint(z, 400, -300);
    return z;
  }

  BoardRecord board;
  RenderOptions options;
  RecordingCanvas canvas;
};

// The layer being worked on, the layer of the selected element, and the colour that the pair must
// give.
struct SideCase {
  std::string name;
  int active;
  std::uint8_t elementLayer;
  Colour expected;
};

class SelectedSideTest : public ElementPainterTest,
                         public ::testing::WithParamInterface<SideCase> {};

// Only polylines are counted, so ellipses drawn as handles of the selected track would not disturb
// the check.
TEST_P(SelectedSideTest, SelectedElementsOfTheOtherSideAreDarker) {
  board.ActiveLayer = GetParam().active;
  Element t = Track(GetParam().elementLayer);
  t.Selected = 1;
  Draw(t);
  const auto lines = canvas.CallsOf(CanvasOp::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].pen.colour, GetParam().expected);
}

// The cases put C1 and S1 in one group and the other layers, the inner ones and the outline
// included, in a second. A selected element has the plain colour when its layer and the active
// layer are in the same group. I2 seen from C2 is therefore plain, while O seen from C1 is darker.
INSTANTIATE_TEST_SUITE_P(
    Sides, SelectedSideTest,
    ::testing::Values(
        SideCase{"TopOnTop", layer::C1, layer::C1, fixed_colour::Selected},
        SideCase{"SilkTopOnTop", layer::S1, layer::C1, fixed_colour::Selected},
        SideCase{"BottomFromTop", layer::C1, layer::C2, fixed_colour::SelectedOtherSide},
        SideCase{"InnerFromTop", layer::S1, layer::I1, fixed_colour::SelectedOtherSide},
        SideCase{"OutlineFromTop", layer::C1, layer::O, fixed_colour::SelectedOtherSide},
        SideCase{"TopFromBottom", layer::C2, layer::S1, fixed_colour::SelectedOtherSide},
        SideCase{"TopFromOutline", layer::O, layer::C1, fixed_colour::SelectedOtherSide},
        SideCase{"InnerFromBottom", layer::C2, layer::I2, fixed_colour::Selected},
        SideCase{"BottomFromInner", layer::I1, layer::S2, fixed_colour::Selected}),
    [](const auto& info) { return info.param.name; });

TEST_F(ElementPainterTest, UnselectedElementsTakeTheirLayerColour) {
  // A colour set by the test itself shows that the pen is taken from the scheme at drawing time
  // and from the entry for I2, not from that of the active layer C2.
  options.scheme[SchemeColour::I2] = Rgb(1, 2, 3);
  Draw(Track(layer::I2));
  ASSERT_EQ(canvas.Count(CanvasOp::Polyline), 1u);
  EXPECT_EQ(canvas.CallsOf(CanvasOp::Polyline)[0].pen.colour, Rgb(1, 2, 3));
  EXPECT_EQ(canvas.CallsOf(CanvasOp::Polyline)[0].pen.width, 20);
  EXPECT_EQ(canvas.CallsOf(CanvasOp::Polyline)[0].pen.mode, PenMode::Copy);
}

// The steps below change one flag at a time to show which colour wins: selection goes before
// plating, an open mask goes before plating while the solder mask tool is on, and the layer colour
// is left for a pad that is not plated.
TEST_F(ElementPainterTest, PlatedPadHasItsOwnColourOnEveryActiveLayer) {
  // The last two numbers are radii: a hole of 30 inside a ring of 60. The ring thus reaches from
  // 440 to 560 in x.
  Element pad = NewPad({500, -500}, layer::C2, pad_shape::Round, 30, 60);
  pad.Plated = 1;
  // The open mask has no effect yet, because the solder mask tool is off. It is set here so that
  // the loop proves this too.
  pad.MaskOpen = 1;
  for (const int active : {layer::C1, layer::C2, layer::I1, layer::S2}) {
    board.ActiveLayer = active;
    canvas.Clear();
    Draw(pad);
    // A single ellipse, the ring. The hole is not part of normal drawing but is added by
    // DrawDrillHole.
    ASSERT_EQ(canvas.Count(CanvasOp::Ellipse), 1u) << active;
    EXPECT_EQ(canvas.CallsOf(CanvasOp::Ellipse)[0].brush.colour, fixed_colour::PlatedPad);
  }
  // The ring is the first ellipse recorded, so later ellipses do not matter. If nothing was drawn,
  // at(0) throws and the test fails instead of reading past the end.
  auto colourOf = [&](const Element& p) {
    canvas.Clear();
    Draw(p);
    return canvas.CallsOf(CanvasOp::Ellipse).at(0).brush.colour;
  };
  pad.Selected = 1;
  EXPECT_EQ(colourOf(pad), fixed_colour::Selected);
  pad.Selected = 0;
  options.tool.solderMask = true;  // the mask opening shows white
  EXPECT_EQ(colourOf(pad), fixed_colour::White);
  pad.MaskOpen = 0;
  EXPECT_EQ(colourOf(pad), fixed_colour::PlatedPad);
  options.tool.solderMask = false;
  pad.Plated = 0;
  EXPECT_EQ(colourOf(pad), options.scheme[SchemeColour::C2]);
  // Printing draws it in the print colour, not the plated colour.
  pad.Plated = 1;
  canvas.Clear();
  DrawElementInColour(canvas, pad, Rgb(9, 9, 9), Ctx());
  EXPECT_EQ(canvas.CallsOf(CanvasOp::Ellipse).at(0).brush.colour, Rgb(9, 9, 9));
}

TEST_F(ElementPainterTest, PadShapes) {
  // Oblong: a line between the end centres as wide as the pad.
  Draw(NewPad({500, -500}, layer::C2, pad_shape::RoundedH, 30, 60));
  const auto lines = canvas.CallsOf(CanvasOp::Line);
  ASSERT_EQ(lines.size(), 1u);
  // With an outer radius of 60 the pen is 120 wide and the end centres lie 60 to each side of the
  // centre, at 500 - 60 = 440 and 500 + 60 = 560.
  EXPECT_EQ(lines[0].pen.width, 120);
  EXPECT_EQ(lines[0].points, (std::vector<CanvasPoint>{{440, -500}, {560, -500}}));
  // Polygon shapes: no outline.
  canvas.Clear();
  Draw(NewPad({500, -500}, layer::C2, pad_shape::Octagon, 30, 60));
  ASSERT_EQ(canvas.Count(CanvasOp::Polygon), 1u);
  EXPECT_EQ(canvas.CallsOf(CanvasOp::Polygon)[0].points.size(), 8u);
  EXPECT_EQ(canvas.CallsOf(CanvasOp::Polygon)[0].pen.style, PenStyle::None);
  // A hole without a ring is left to the hole pass.
  canvas.Clear();
  Draw(NewPad({500, -500}, layer::C2, pad_shape::Round, 30, 30));
  // The ring radius equals the hole radius of 30, so there is no copper to draw.
  EXPECT_TRUE(canvas.Calls().empty());
}

// An outer radius of 30 equals the drill radius used by the test and means a hole without a ring.
// Those cases expect a cross. With an outer radius of 60 the cross is empty, which means that no
// line may be drawn.
struct HoleCase {
  std::string name;
  std::uint8_t layer;
  float outer;
  bool plated;
  bool selected;
  bool whiteHoles;
  Colour fill;
  Colour outline;
  std::optional<Colour> cross;
};

// Differs from the background set in the test, so that a cross in the outline colour cannot be
// mistaken for one in the background colour.
constexpr Colour kOutlineColour = Rgb(1, 2, 3);

class DrillHoleTest : public ElementPainterTest, public ::testing::WithParamInterface<HoleCase> {};

TEST_P(DrillHoleTest, FillOutlineAndCross) {
  const HoleCase& c = GetParam();
  options.scheme[SchemeColour::Background] = Rgb(7, 7, 7);
  options.scheme[SchemeColour::Outline] = kOutlineColour;
  options.whiteHoles = c.whiteHoles;
  Element pad = NewPad({500, -500}, c.layer, pad_shape::Round, 30, c.outer);
  pad.Plated = c.plated;
  pad.Selected = c.selected;
  DrawDrillHole(canvas, pad, Ctx());

  const auto holes = canvas.CallsOf(CanvasOp::Ellipse);
  ASSERT_EQ(holes.size(), 1u);
  // One pixel (ten units) inside the drill radius.
  EXPECT_EQ(holes[0].points, (std::vector<CanvasPoint>{{480, -480}, {520, -520}}));
  EXPECT_EQ(holes[0].brush.colour, c.fill);
  EXPECT_EQ(holes[0].pen.colour, c.outline);
  EXPECT_EQ(holes[0].pen.width, 0);
  const auto lines = canvas.CallsOf(CanvasOp::Line);
  // Holes with a ring end here, after the check that they have no cross.
  if (!c.cross) {
    EXPECT_TRUE(lines.empty());
    return;
  }
  ASSERT_EQ(lines.size(), 2u);
  // The cross reaches half the outer radius from the centre. For 30, d is 15: the first line runs
  // from (485, -485) to (515, -515). The second is shifted left by one pixel, or ten units, and
  // runs from (505, -485) to (475, -515).
  const double d = c.outer / 2;
  EXPECT_EQ(lines[0].points, (std::vector<CanvasPoint>{{500 - d, -500 + d}, {500 + d, -500 - d}}));
  EXPECT_EQ(lines[1].points,
            (std::vector<CanvasPoint>{{500 + d - 10, -500 + d}, {500 - d - 10, -500 - d}}));
  EXPECT_EQ(lines[0].pen.colour, *c.cross);
  EXPECT_EQ(lines[1].pen.colour, *c.cross);
}

// White holes change the fill and the outline of an unplated hole, but a plated hole keeps its own
// outline colour. Without a ring the outline is white and the cross shows the layer, except that
// I1 uses the outline colour and I2 white. Selection replaces the cross colour.
// DefaultColourScheme() can supply expected values because the test overrides just the background
// and outline entries.
INSTANTIATE_TEST_SUITE_P(
    Holes, DrillHoleTest,
    ::testing::Values(HoleCase{"Plated", layer::C2, 60, true, false, false, Rgb(7, 7, 7),
                               fixed_colour::PlatedHoleOutline, std::nullopt},
                      HoleCase{"Unplated", layer::C1, 60, false, false, false, Rgb(7, 7, 7),
                               Rgb(7, 7, 7), std::nullopt},
                      HoleCase{"WhiteHoles", layer::C1, 60, false, false, true, fixed_colour::White,
                               fixed_colour::White, std::nullopt},
                      HoleCase{"PlatedWhiteHoles", layer::I1, 60, true, false, true,
                               fixed_colour::White, fixed_colour::PlatedHoleOutline, std::nullopt},
                      HoleCase{"DrillOnlyC1", layer::C1, 30, false, false, false, Rgb(7, 7, 7),
                               fixed_colour::White, DefaultColourScheme()[SchemeColour::C1]},
                      HoleCase{"DrillOnlyS2", layer::S2, 30, false, false, false, Rgb(7, 7, 7),
                               fixed_colour::White, DefaultColourScheme()[SchemeColour::S2]},
                      HoleCase{"DrillOnlyInnerUsesOutlineColour", layer::I1, 30, false, false,
                               false, Rgb(7, 7, 7), fixed_colour::White, kOutlineColour},
                      HoleCase{"DrillOnlyInner2White", layer::I2, 30, false, false, false,
                               Rgb(7, 7, 7), fixed_colour::White, fixed_colour::White},
                      HoleCase{"DrillOnlySelected", layer::C2, 30, false, true, false, Rgb(7, 7, 7),
                               fixed_colour::White, fixed_colour::Selected}),
    [](const auto& info) { return info.param.name; });

TEST_F(ElementPainterTest, CutoutsAreDrawnOnlyWhenSelected) {
  Element zone = Zone(layer::C2);
  Element track = Track(layer::C2);
  Element circle = NewCircle({500, -500}, 100, 80, layer::C2, 1);
  Element text = NewText({100, -500}, "AB", layer::C2, 200, 1, 1, 0, false, false);
  text.Cutout = 1;
  BuildTextStrokes(text);
  for (Element* e : {&zone, &track, &circle}) e->Cutout = 1;
  // Each element is left selected at the end of its turn. The outline check after the loop depends
  // on this when it draws the zone again.
  for (Element* e : {&zone, &track, &circle, &text}) {
    canvas.Clear();
    Draw(*e);
    EXPECT_TRUE(canvas.Calls().empty()) << static_cast<int>(e->Kind);
    e->Selected = 1;
    // No Clear is needed before this drawing: the canvas was just found empty, so whatever is
    // recorded now comes from the selected element.
    Draw(*e);
    EXPECT_FALSE(canvas.Calls().empty()) << static_cast<int>(e->Kind);
  }
  // A selected cutout zone is only its closed outline, never filled.
  canvas.Clear();
  Draw(zone);
  EXPECT_EQ(canvas.Count(CanvasOp::Polygon), 0u);
  const auto outline = canvas.CallsOf(CanvasOp::Polyline);
  ASSERT_EQ(outline.size(), 1u);
  // The three corners of the triangle and the first one again.
  EXPECT_EQ(outline[0].points.size(), 4u);
  EXPECT_EQ(outline[0].points.front(), outline[0].points.back());
  EXPECT_GT(canvas.Count(CanvasOp::Ellipse), 0u);  // with its handles
}

TEST_F(ElementPainterTest, TextStrokesTakeTheTextsFlagsNotTheirOwn) {
  Element text = NewText({100, -500}, "HI", layer::C1, 200, 1, 1, 0, false, false);
  BuildTextStrokes(text);
  // With one stroke alone, the later check that a single stroke's flag is ignored would say
  // little.
  ASSERT_GT(text.Strokes.size(), 1u);
  text.Selected = 1;
  Draw(text);
  const auto strokes = canvas.CallsOf(CanvasOp::Polyline);
  ASSERT_EQ(strokes.size(), text.Strokes.size());
  for (const CanvasCall& s : strokes) EXPECT_EQ(s.pen.colour, fixed_colour::SelectedOtherSide);
  EXPECT_EQ(text.Strokes[0].Selected, 0);  // nothing was handed down by writing

  // The text's cutout flag decides, whatever the strokes carry.
  text.Selected = 0;
  text.Cutout = 1;
  for (Element& s : text.Strokes) s.Cutout = 0;
  canvas.Clear();
  Draw(text);
  EXPECT_TRUE(canvas.Calls().empty());
  text.Cutout = 0;
  text.Strokes[0].Cutout = 1;
  canvas.Clear();
  Draw(text);
  // Stroke 0 carries a cutout flag and is drawn all the same, so the count must equal the full
  // number of strokes.
  EXPECT_EQ(canvas.Count(CanvasOp::Polyline), text.Strokes.size());
}

// One polyline stands for the track alone, two for the track followed by its stripe.
struct StripeCase {
  std::string name;
  CanvasMapping mapping;
  std::int32_t width;
  bool inColour;
  std::size_t polylines;
};

class StripeTest : public ElementPainterTest, public ::testing::WithParamInterface<StripeCase> {};

TEST_P(StripeTest, RoutedTracksGetACentreStripeFromThreePixels) {
  canvas.SetMapping(GetParam().mapping);
  Element t = Track(layer::C2, GetParam().width);
  t.Routed = 1;
  if (GetParam().inColour)
    DrawElementInColour(canvas, t, Rgb(0, 186, 0), Ctx());
  else
    Draw(t);
  const auto lines = canvas.CallsOf(CanvasOp::Polyline);
  ASSERT_EQ(lines.size(), GetParam().polylines);
  if (lines.size() < 2) return;
  // The channels are raised by 150 and stop at 255: from 0, 186, 0 come 150, 255 instead of 336,
  // and 150.
  EXPECT_EQ(lines[1].pen.colour, Rgb(150, 255, 150));  // dark green lightened by 150
  // An integer division: a track of 20 gets a stripe of 6, one of 30 a stripe of 10.
  EXPECT_EQ(lines[1].pen.width, GetParam().width / 3);
  EXPECT_EQ(lines[1].points, lines[0].points);
}

// The width in pixels is the width times the zoom: 20 * 0.1 = 2 gives no stripe, 30 * 0.1 = 3
// gives one, so the limit itself counts. The last case is four pixels wide but drawn in a given
// colour, which leaves the stripe out.
INSTANTIATE_TEST_SUITE_P(Stripes, StripeTest,
                         ::testing::Values(StripeCase{"TwoPixels", kZoom01, 20, false, 1},
                                           StripeCase{"FourPixels", kZoom02, 20, false, 2},
                                           StripeCase{"ThreePixels", kZoom01, 30, false, 2},
                                           StripeCase{"Highlighted", kZoom02, 20, true, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ElementPainterTest, StripeOfALightTrackIsDarker) {
  options.scheme[SchemeColour::C2] = Rgb(200, 200, 100);
  canvas.SetMapping(kZoom02);
  Element t = Track(layer::C2);
  t.Routed = 1;
  Draw(t);
  ASSERT_EQ(canvas.Count(CanvasOp::Polyline), 2u);
  // Lowered by 150 per channel: 200 becomes 50, and 100 would fall to -50 and stops at 0.
  EXPECT_EQ(canvas.CallsOf(CanvasOp::Polyline)[1].pen.colour, Rgb(50, 50, 0));
}

TEST_F(ElementPainterTest, TransparentAndGhostModes) {
  const Element t = Track(layer::C1);
  const Colour c1 = options.scheme[SchemeColour::C1];
  // Reads the options by way of Ctx() at each call, so the steps below can change them in place.
  // The last drawing stays on the canvas and can be examined afterwards.
  auto penOf = [&]() {
    canvas.Clear();
    Draw(t);
    return canvas.CallsOf(CanvasOp::Polyline).at(0).pen;
  };
  options.transparent = true;
  EXPECT_EQ(penOf().mode, PenMode::Merge);  // dark background: colours OR
  EXPECT_EQ(penOf().colour, c1);
  options.scheme[SchemeColour::Background] = Rgb(255, 255, 255);
  EXPECT_EQ(penOf().mode, PenMode::MaskNotPen);  // light background: filters
  // The mode keeps the screen bits that are not set in the pen. With the complement as pen, the
  // result is the screen AND the layer colour, which on white is the layer colour itself.
  EXPECT_EQ(penOf().colour, c1 ^ 0x00FFFFFFu);
  EXPECT_EQ(canvas.CallsOf(CanvasOp::Polyline)[0].brush.colour, c1 ^ 0x00FFFFFFu);

  options.ghost = true;
  options.ghostColour = Rgb(0, 0, 0);
  // Transparent drawing is still switched on, so the ghost mode goes before it. Not-xor with black
  // inverts the screen.
  EXPECT_EQ(penOf().mode, PenMode::NotXor);
  EXPECT_EQ(penOf().colour, Rgb(0, 0, 0));

  options.ghost = false;
  options.photo.on = true;
  // Transparent is on here as well; photo mode overrides it and draws opaquely.
  EXPECT_EQ(penOf().mode, PenMode::Copy);
}

TEST_F(ElementPainterTest, GhostPadsKeepTheirHoleAndHaveNoOutline) {
  options.ghost = true;
  Draw(NewPad({500, -500}, layer::C2, pad_shape::Round, 30, 60));
  const auto ellipses = canvas.CallsOf(CanvasOp::Ellipse);
  // Unlike normal drawing, a ghost records the hole together with the ring. The hole keeps its
  // full radius of 30, from 470 to 530, whereas DrawDrillHole goes one pixel inside it.
  ASSERT_EQ(ellipses.size(), 2u);
  EXPECT_EQ(ellipses[0].pen.style, PenStyle::None);
  // Widened by one pixel to the right and downward.
  EXPECT_EQ(ellipses[0].points, (std::vector<CanvasPoint>{{440, -440}, {570, -570}}));
  EXPECT_EQ(ellipses[1].points, (std::vector<CanvasPoint>{{470, -470}, {530, -530}}));
  EXPECT_EQ(ellipses[1].brush.colour, fixed_colour::Black);
  EXPECT_EQ(ellipses[1].pen.mode, PenMode::NotXor);
}

TEST_F(ElementPainterTest, HatchedZoneIsAnOutlineWithHatchLines) {
  Element z = Zone(layer::C2);
  SetZoneHatched(z, 1);
  // Must be off for the spacing of 50 to count. The hatch lines are then half the spacing wide,
  // 25, and not the outline width of 10.
  SetZoneHatchFollowsLineWidth(z, 0);
  SetZoneHatchSpacing(z, 50);
  Draw(z);
  const auto outline = canvas.CallsOf(CanvasOp::Polygon);
  ASSERT_EQ(outline.size(), 1u);
  EXPECT_EQ(outline[0].brush.style, BrushStyle::None);
  EXPECT_EQ(outline[0].pen.width, 10);
  const auto hatch = canvas.CallsOf(CanvasOp::Line);
  ASSERT_FALSE(hatch.empty());
  for (const CanvasCall& l : hatch) EXPECT_EQ(l.pen.width, 25);

  // Spacing from the outline width: twice the width apart, lines as wide as the outline.
  SetZoneHatchFollowsLineWidth(z, 1);
  SetLineWidth(z, 30);
  canvas.Clear();
  Draw(z);
  for (const CanvasCall& l : canvas.CallsOf(CanvasOp::Line)) EXPECT_EQ(l.pen.width, 30);

  // A ghost leaves the hatch out.
  options.ghost = true;
  canvas.Clear();
  Draw(z);
  EXPECT_EQ(canvas.Count(CanvasOp::Line), 0u);
}

TEST_F(ElementPainterTest, SelectedCircleHasCentreCrossArcAndHandles) {
  // Outer radius 110 and inner radius 90: the arc runs along radius 100 with a pen of 110 - 90 =
  // 20.
  Element c = NewCircle({500, -500}, 110, 90, layer::C2, 1);
  SetCircleStartAngle(c, 0);
  SetCircleStopAngle(c, 90);
  c.Selected = 1;
  Draw(c);
  // The order matters on the screen: the handles come last and so lie over the arc.
  EXPECT_EQ(canvas.Ops(), (std::vector{CanvasOp::Line, CanvasOp::Line, CanvasOp::Arc,
                                       CanvasOp::Ellipse, CanvasOp::Ellipse}));
  const auto cross = canvas.CallsOf(CanvasOp::Line);
  EXPECT_EQ(cross[0].pen.colour, fixed_colour::White);
  // Half-length inner radius / 5 = 18, one pixel longer to the right and upward.
  EXPECT_EQ(cross[0].points, (std::vector<CanvasPoint>{{482, -500}, {528, -500}}));
  EXPECT_EQ(cross[1].points, (std::vector<CanvasPoint>{{500, -518}, {500, -472}}));
  const CanvasCall arc = canvas.CallsOf(CanvasOp::Arc)[0];
  EXPECT_EQ(arc.pen.width, 20);
  // The first two points are opposite corners of the square around the circle, 100 from the
  // centre; the third and fourth are the start and the stop. Angles grow counterclockwise with y
  // upward, so 90 degrees is at (500, -400).
  EXPECT_EQ(arc.points[0], (CanvasPoint{400, -400}));
  EXPECT_EQ(arc.points[1], (CanvasPoint{600, -600}));
  EXPECT_NEAR(arc.points[2].x, 600, 1e-3);   // start at 0 degrees, radius 100
  EXPECT_NEAR(arc.points[3].y, -400, 1e-3);  // stop at 90 degrees
  const auto handles = canvas.CallsOf(CanvasOp::Ellipse);
  EXPECT_EQ(handles[0].brush.colour, fixed_colour::Handle);
  EXPECT_EQ(handles[0].pen.colour, fixed_colour::White);
  // Ring width 20: radius max(10, three pixels = 30).
  EXPECT_EQ(handles[0].points[1].x - handles[0].points[0].x, 60);

  // A grouped circle has neither cross nor handles.
  c.Groups = {1};
  canvas.Clear();
  Draw(c);
  EXPECT_EQ(canvas.Ops(), std::vector{CanvasOp::Arc});
  // A filled full circle is a disc.
  c.Groups.clear();
  c.Selected = 0;
  // Start and stop are now both 0, which stands for the full circle and not for an empty arc.
  SetCircleStopAngle(c, 0);
  SetCircleFilled(c, 1);
  canvas.Clear();
  Draw(c);
  ASSERT_EQ(canvas.Ops(), std::vector{CanvasOp::Ellipse});
  EXPECT_EQ(canvas.Calls()[0].brush.style, BrushStyle::Solid);
}

TEST_F(ElementPainterTest, HandlesAndVirtualNodes) {
  Element t = NewTrack(44, layer::C2);
  AppendPoint(t, 0, 0);
  AppendPoint(t, 100, 0);
  AppendPoint(t, 100, -100);
  DrawHandles(canvas, t, Ctx());
  const auto marks = canvas.CallsOf(CanvasOp::Ellipse);
  // Nodes are recorded before midpoints, so mark 3 is the middle of the first segment, at (50, 0).
  // Its radius of 21 gives 29 to 71 in x.
  ASSERT_EQ(marks.size(), 5u);  // three nodes, two segment midpoints
  // Radius 44 / 2.2 = 20 would be two pixels: raised to three (30 units).
  EXPECT_EQ(marks[0].points, (std::vector<CanvasPoint>{{-30, 30}, {30, -30}}));
  EXPECT_EQ(marks[3].brush.style, BrushStyle::None);
  EXPECT_EQ(marks[3].pen.colour, fixed_colour::Handle);
  EXPECT_EQ(marks[3].points, (std::vector<CanvasPoint>{{29, 21}, {71, -21}}));  // round(0.7 * 30)

  Element z = t;
  // The same three points read as a zone have a third segment, from the last point back to the
  // first, and so three midpoints.
  z.Kind = ElementKind::Zone;
  canvas.Clear();
  DrawHandles(canvas, z, Ctx());
  EXPECT_EQ(canvas.Count(CanvasOp::Ellipse), 6u);  // the closing segment too

  options.virtualNodes = false;
  canvas.Clear();
  DrawHandles(canvas, t, Ctx());
  EXPECT_EQ(canvas.Count(CanvasOp::Ellipse), 3u);
  // Either of the first two flags is enough to suppress the handles altogether, the real nodes
  // included.
  for (ToolColouring tool :
       {ToolColouring{true, false, false}, ToolColouring{false, true, false}}) {
    options.tool = tool;
    canvas.Clear();
    DrawHandles(canvas, t, Ctx());
    EXPECT_TRUE(canvas.Calls().empty());
  }
}

TEST_F(ElementPainterTest, ClearancesGrowByTheElementsClearance) {
  options.scheme[SchemeColour::Background] = Rgb(5, 5, 5);
  Element t = Track(layer::C2, 20);
  t.Clearance = 40;
  DrawClearance(canvas, t, Ctx());
  ASSERT_EQ(canvas.Count(CanvasOp::Polyline), 1u);
  // The clearance is added on both sides: 20 + 2 * 40 = 100.
  EXPECT_EQ(canvas.Calls()[0].pen.width, 100);
  EXPECT_EQ(canvas.Calls()[0].pen.colour, Rgb(5, 5, 5));
  // A cutout is its own shape; a highlighted clearance (printing) white.
  t.Cutout = 1;
  canvas.Clear();
  DrawClearance(canvas, t, Ctx(), true);
  // The clearance of 40 is still set but is not added to a cutout, so the pen keeps the track's
  // own width.
  EXPECT_EQ(canvas.Calls()[0].pen.width, 20);
  EXPECT_EQ(canvas.Calls()[0].pen.colour, fixed_colour::White);

  Element pad = NewPad({500, -500}, layer::C2, pad_shape::Round, 30, 60);
  pad.Clearance = 40;
  canvas.Clear();
  DrawClearance(canvas, pad, Ctx());
  // The radius is the ring's 60 plus the clearance of 40.
  EXPECT_EQ(canvas.CallsOf(CanvasOp::Ellipse).at(0).points,
            (std::vector<CanvasPoint>{{400, -400}, {600, -600}}));
  pad.Clearance = 0;  // merged into the plane: nothing cut
  canvas.Clear();
  DrawClearance(canvas, pad, Ctx());
  EXPECT_TRUE(canvas.Calls().empty());

  // A text cuts with its own clearance around every stroke.
  Element text = NewText({100, -500}, "I", layer::C2, 200, 1, 1, 0, false, false);
  BuildTextStrokes(text);
  text.Clearance = 30;
  // Cleared so that the expected extra of 2 * 30 = 60 can come from the text alone.
  for (Element& s : text.Strokes) s.Clearance = 0;
  canvas.Clear();
  DrawClearance(canvas, text, Ctx());
  ASSERT_EQ(canvas.Count(CanvasOp::Polyline), text.Strokes.size());
  EXPECT_EQ(canvas.Calls()[0].pen.width, LineWidth(text.Strokes[0]) + 60);

  // An SMD pad grows on every side with round corners: its own outline
  // filled and stroked with a round pen of twice the clearance.
  Element smd = NewSmdPad({500, -500}, 100, 40, layer::C2);
  smd.Clearance = 10;
  canvas.Clear();
  DrawClearance(canvas, smd, Ctx());
  const CanvasCall polygon = canvas.CallsOf(CanvasOp::Polygon).at(0);
  // The polygon keeps the pad's size of 100 by 40. Half of the 20-unit pen falls outside it and
  // adds the clearance of 10.
  EXPECT_EQ(polygon.points[0], (CanvasPoint{450, -480}));
  EXPECT_EQ(polygon.points[2], (CanvasPoint{550, -520}));
  EXPECT_EQ(polygon.pen.width, 20);
}

// A clearance or spoke width of kilometres (a damaged file) is drawn as far as
// reaches every point of the board, not as wide as the file says.
TEST_F(ElementPainterTest, FarReachingClearanceAndSpokesAreDrawnToTheBoardsReach) {
  board.BoardWidth = 2000;
  board.BoardHeight = 2000;
  // The planes are indexed from zero while the layer numbers start at one, hence the subtraction.
  board.GroundPlane[layer::C2 - 1] = 1;
  Element pad = NewPad({500, -500}, layer::C2, pad_shape::Round, 30, 60);
  pad.Clearance = std::int32_t{1} << 28;
  SetPadThermal(pad, 1);
  // Multiplied by a width of three units or more, this percentage leaves the 32-bit range, so the
  // spoke width has to be limited as well as the clearance.
  SetPadSpokeWidthPercent(pad, 1'000'000'000);
  DrawPlaneCuts(canvas, {pad}, layer::C2, Ctx());
  const auto cut = canvas.CallsOf(CanvasOp::Ellipse);
  ASSERT_EQ(cut.size(), 1u);
  const double reach = PlaneClearance(pad, board) + 60;
  // The diagonal of the board is about 2828, so a reach below 3000 can still cover it from corner
  // to corner. The spoke width is checked against twice that, since a line extends to both sides
  // of its centre.
  EXPECT_LT(reach, 3000);
  EXPECT_EQ(cut[0].points,
            (std::vector<CanvasPoint>{{500 - reach, -500 + reach}, {500 + reach, -500 - reach}}));
  const auto spokes = canvas.CallsOf(CanvasOp::Line);
  ASSERT_EQ(spokes.size(), 4u);
  EXPECT_EQ(spokes[0].points[0], (CanvasPoint{500, -500 + reach}));
  EXPECT_LT(spokes[0].pen.width, 6000);
}

TEST_F(ElementPainterTest, SpokesRunFromTheirEndsToTheCentreInThePlaneColour) {
  board.ActiveLayer = layer::C2;
  board.GroundPlane[layer::C2 - 1] = 1;
  Element pad = NewPad({500, -500}, layer::C2, pad_shape::Square, 30, 60);
  pad.Clearance = 40;
  DrawPlaneCuts(canvas, {pad}, layer::C2, Ctx());
  EXPECT_TRUE(canvas.CallsOf(CanvasOp::Line).empty());  // not a thermal pad
  SetPadThermal(pad, 1);
  // The canvas was not cleared, but the first call left no lines, so the lines counted next belong
  // to this call.
  DrawPlaneCuts(canvas, {pad}, layer::C2, Ctx());
  const auto spokes = canvas.CallsOf(CanvasOp::Line);
  ASSERT_EQ(spokes.size(), 4u);  // mask 85: up, right, down, left
  // The spoke starts at the edge of the clearance, 60 + 40 = 100 above the centre, and ends in the
  // centre.
  EXPECT_EQ(spokes[0].points, (std::vector<CanvasPoint>{{500, -400}, {500, -500}}));
  EXPECT_EQ(spokes[1].points[0], (CanvasPoint{600, -500}));
  EXPECT_EQ(spokes[0].pen.width, SpokeWidth(pad, board));
  EXPECT_EQ(spokes[0].pen.colour, PlaneColour(board, options));
}

}  // namespace
// The screen draws the plane as its shape defines it: every clearance before
// any spoke, and a spoke that crosses a foreign track's clearance only where
// trimming left it, never across the track.
TEST_F(ElementPainterTest, TrimmedSpokesStopAtForeignClearances) {
  board.ActiveLayer = layer::C1;
  board.GroundPlane[layer::C1 - 1] = 1;
  board.PlaneEdgeClearance = 0;  // the plane up to the edge: no strip to clear
  // The spokes reach 50 + 60 = 110 from the centre, so the right one would run from 1000 to 1110
  // and cross the track at 1080.
  Element pad = NewPad({1000, -1000}, layer::C1, pad_shape::Round, 25, 50);
  pad.Clearance = 60;
  SetPadThermal(pad, 1);
  Element track = NewTrack(10, layer::C1);
  AppendPoint(track, {1080, -600});
  AppendPoint(track, {1080, -1400});
  track.Clearance = 10;
  DrawPlaneCuts(canvas, {pad, track}, layer::C1, Ctx());
  const auto& calls = canvas.Calls();
  // Clearances: the pad's ellipse, the track's polyline; then the spokes.
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(calls[0].op, CanvasOp::Ellipse);
  EXPECT_EQ(calls[1].op, CanvasOp::Polyline);
  // A spoke that meets nothing foreign is still drawn as a plain line; a trimmed one is drawn as
  // polygons.
  EXPECT_EQ(canvas.CallsOf(CanvasOp::Line).size(), 3u);  // up, down, left
  const auto pieces = canvas.CallsOf(CanvasOp::Polygon);
  ASSERT_EQ(pieces.size(), 2u);  // the right spoke: either side of the clearance
  for (const CanvasCall& piece : pieces) {
    EXPECT_EQ(piece.brush.colour, PlaneColour(board, options));
    // The track's clearance covers 1080 plus or minus 5 + 10, from 1065 to 1095. The limits lie
    // five units inside it, which leaves room for small deviations at the cut edges but catches a
    // piece that runs over the track.
    for (const CanvasPoint& p : piece.points) EXPECT_TRUE(p.x <= 1070 || p.x >= 1090) << p.x;
  }
}

}  // namespace veltrica
