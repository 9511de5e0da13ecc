// PaintBoard, recorded: the layer order by active layer, clip skipping, the
// order of the steps and hooks, the background, rubber bands, the mask
// rendering, the photo view, and that painting never changes the board.
#include "view/board_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "geometry/vector_font.h"
#include "model/project_file.h"
#include "platform/recording_canvas.h"
#include "view/element_painter.h"
#include "view/photo_view.h"

namespace veltrica {
namespace {

// Paints small hand-made boards onto a recording canvas and checks the recorded calls, their
// order, colours and coordinates, instead of comparing pixels. A test fills the fixture's board
// and options, paints through `Paint()` or calls a drawing function directly, and then filters the
// canvas by kind of call. Calls pile up on the canvas, so a test that looks at a second painting
// by itself clears it first. Recorded points are in board units, whatever the mapping; the one
// here makes a pixel 10 units wide and turns the negative y of the board into rows running down.
constexpr CanvasMapping kZoom01{0.1, -0.1, 0, 0};

// The track is horizontal and 20 units wide, so its rectangle reaches 10 units past the given ends
// and to either side of `y`. The clip tests count on that margin.
Element TrackAt(std::uint8_t l, std::int32_t x0, std::int32_t x1, std::int32_t y = -100) {
  Element t = NewTrack(20, l);
  AppendPoint(t, x0, y);
  AppendPoint(t, x1, y);
  return t;
}

// GoogleTest builds a new fixture for each test, so changes to the board, the options or the
// canvas do not reach the next one.
class BoardPainterTest : public ::testing::Test {
 protected:
  BoardPainterTest() {
    canvas.SetMapping(kZoom01);
    board.Record.BoardWidth = 2000;
    board.Record.BoardHeight = 1000;
  }

  // Reads the members as they stand at the call, so a test can alter an option between two
  // paintings and compare the results.
  void Paint(const PaintClip& clip = PaintClip::Everything()) {
    PaintBoard(canvas, board, options, clip);
  }

  // The layer each recorded polyline was drawn for, by its colour.
  std::vector<int> PolylineLayers() const {
    std::vector<int> layers;
    // This works only while the scheme gives each layer a colour of its own: two layers sharing
    // one would both be listed for a single polyline. A polyline in any other colour, such as that
    // of a selected track, adds nothing to the list.
    for (const CanvasCall& c : canvas.CallsOf(CanvasOp::Polyline))
      for (int l = 1; l <= layer::kCount; ++l)
        if (LayerColour(options.scheme, l) == c.pen.colour) layers.push_back(l);
    return layers;
  }

  Board board;
  RenderOptions options;
  RecordingCanvas canvas;
};

// `order` lists the layers from the first drawn to the last, so the last one lies on top. `name`
// becomes the suffix of the test's name.
struct OrderCase {
  std::string name;
  int active;
  std::vector<int> order;
};

class LayerOrderTest : public BoardPainterTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(LayerOrderTest, ActiveSideIsDrawnLast) {
  using namespace layer;
  // Listed in layer order, so that list order cannot produce the result.
  for (std::uint8_t l = 1; l <= kCount; ++l) board.Elements.push_back(TrackAt(l, 100, 900));
  board.Record.ActiveLayer = GetParam().active;
  Paint();
  EXPECT_EQ(PolylineLayers(), GetParam().order);
  // The table is compared by itself as well, which tells a wrong order in the table from a painter
  // that does not follow it.
  const auto table = LayerOrder(GetParam().active);
  EXPECT_EQ(std::vector<int>(table.begin(), table.end()), GetParam().order);
}

using namespace layer;
// A copper layer and the silkscreen of its side expect the same order, as both bring that side to
// the front. An active inner layer is drawn after the other copper but still under both
// silkscreens, and O comes last in each row.
INSTANTIATE_TEST_SUITE_P(ByActiveLayer, LayerOrderTest,
                         ::testing::Values(OrderCase{"C1", C1, {I1, I2, C2, C1, S2, S1, O}},
                                           OrderCase{"S1", S1, {I1, I2, C2, C1, S2, S1, O}},
                                           OrderCase{"C2", C2, {I1, I2, C1, C2, S1, S2, O}},
                                           OrderCase{"S2", S2, {I1, I2, C1, C2, S1, S2, O}},
                                           OrderCase{"I1", I1, {C1, C2, I2, I1, S1, S2, O}},
                                           OrderCase{"I2", I2, {C1, C2, I1, I2, S1, S2, O}},
                                           OrderCase{"O", O, {I1, I2, C1, C2, S1, S2, O}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BoardPainterTest, HiddenLayersAreSkippedAndPlatedPadsDrawnInEveryCopperTurn) {
  board.Elements.push_back(TrackAt(C1, 100, 900));
  board.Elements.push_back(TrackAt(S2, 100, 900));
  Element pad = NewPad({500, -500}, C2, pad_shape::Round, 30, 60);
  pad.Plated = 1;
  board.Elements.push_back(pad);
  // Layers are numbered from 1 and the array from 0, hence the subtraction. With S2 hidden only
  // the C1 track may leave a polyline.
  board.Record.LayerVisible[S2 - 1] = 0;
  board.Record.LayerVisible[I2 - 1] = 0;
  Paint();
  EXPECT_EQ(PolylineLayers(), std::vector<int>{C1});
  const auto ellipses = canvas.CallsOf(CanvasOp::Ellipse);
  // Counting by brush colour leaves out the ellipses of the hole, which are not filled with the
  // plated colour.
  const auto plated = std::ranges::count_if(
      ellipses, [](const CanvasCall& c) { return c.brush.colour == fixed_colour::PlatedPad; });
  EXPECT_EQ(plated, 3);  // C1, C2 and I1; I2 is hidden
}

TEST_F(BoardPainterTest, ElementsOutsideTheClipAreSkipped) {
  board.Elements.push_back(TrackAt(C2, 100, 300));
  board.Elements.push_back(TrackAt(C2, 1500, 1900));
  board.Elements.push_back(NewPad({200, -500}, C2, pad_shape::Round, 20, 50));
  board.Elements.push_back(NewPad({1700, -500}, C2, pad_shape::Round, 20, 50));
  const PaintClip clip = PaintClip::Of(IntRect::Normalised(0, -1000, 800, 0));
  Paint(clip);
  const auto lines = canvas.CallsOf(CanvasOp::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].points.front().x, 100);
  // The pad and its hole inside; nothing of the other one.
  const auto ellipses = canvas.CallsOf(CanvasOp::Ellipse);
  ASSERT_EQ(ellipses.size(), 2u);
  // An ellipse is recorded by two corners of its rectangle, so `points[1].x` is its right edge:
  // 250 for the pad at 200 with radius 50.
  for (const CanvasCall& e : ellipses) EXPECT_LT(e.points[1].x, 800);
  // A clip that just touches an element's rectangle still draws it.
  canvas.Clear();
  Paint(PaintClip::Of(IntRect::Normalised(1910, -200, 2000, 0)));  // the track ends at 1910
  EXPECT_EQ(canvas.Count(CanvasOp::Polyline), 1u);
  canvas.Clear();
  // One unit further right the clip misses the track, whose last point 1900 plus half its width of
  // 20 gives 1910.
  Paint(PaintClip::Of(IntRect::Normalised(1911, -200, 2000, 0)));
  EXPECT_EQ(canvas.Count(CanvasOp::Polyline), 0u);
}

TEST_F(BoardPainterTest, ClipFromADeviceRectangleCoversItsPixels) {
  // The right and lower bounds are exclusive. With one pixel added all round, columns 9 to 30 span
  // 90 to 310 units at 10 units each, and rows 19 to 40 span -190 to -410.
  const PaintClip clip = ClipFromDevice(kZoom01, 10, 20, 30, 40);
  // Pixels 10 to 29 and 20 to 39, with the pixel beside them on every side
  // that a shape within half a pixel may round onto.
  EXPECT_EQ(clip.rect, IntRect::Normalised(90, -410, 310, -190));
}

TEST_F(BoardPainterTest, BackgroundIsThePlaneOfTheActiveCopperLayer) {
  // Clears before painting, so the first filled rectangle is the background of this painting and
  // not of an earlier one. `at(0)` throws if none was drawn, which fails the test.
  auto fill = [&]() {
    canvas.Clear();
    Paint();
    return canvas.CallsOf(CanvasOp::FillRect).at(0);
  };
  board.Record.ActiveLayer = C1;
  CanvasCall f = fill();
  EXPECT_EQ(f.brush.colour, options.scheme[SchemeColour::Background]);
  // round(2 / z) = 20 units past the right and lower edges on screen.
  EXPECT_EQ(f.points, (std::vector<CanvasPoint>{{0, 0}, {2020, -1020}}));

  board.Record.GroundPlane[C1 - 1] = 1;
  // Each channel is lowered by 80 and stops at 0: 30 gives 0 twice, and 255 gives 175.
  EXPECT_EQ(fill().brush.colour, Rgb(0, 0, 175));  // C1 (30, 30, 255) darkened by 80
  options.darkGroundPlane = false;
  EXPECT_EQ(fill().brush.colour, options.scheme[SchemeColour::C1]);
  // Off the screen the background reaches one unit past the board instead of the 20 that stand for
  // two pixels.
  options.screenCanvas = false;
  EXPECT_EQ(fill().points, (std::vector<CanvasPoint>{{0, 0}, {2001, -1001}}));
  // The plane of another layer leaves the background.
  board.Record.ActiveLayer = C2;
  EXPECT_EQ(fill().brush.colour, options.scheme[SchemeColour::Background]);
  options.background = false;
  canvas.Clear();
  Paint();
  EXPECT_EQ(canvas.Count(CanvasOp::FillRect), 0u);
}

TEST_F(BoardPainterTest, StepsAndHooksRunInOrder) {
  board.Record.ActiveLayer = C2;
  board.Record.GroundPlane[C2 - 1] = 1;
  board.Record.PlaneEdgeClearance = 0;  // the plane up to the edge: no strip to clear
  // Pad `a` brings the clearance and the thermal spokes, and the two pads joined to each other
  // bring the connection. Together they make each built-in step leave at least one call between
  // the hooks.
  Element a = NewPad({500, -500}, C2, pad_shape::Round, 20, 50);
  SetPadThermal(a, 1);
  a.Clearance = 40;
  Element b = NewPad({900, -500}, C2, pad_shape::Round, 20, 50);
  a.Connections = {1};
  b.Connections = {0};
  board.Elements = {a, b};
  auto mark = [](std::string name) {
    return [name](Canvas& c, const PaintClip&) { c.Text({0, 0}, name, CanvasFont{}); };
  };
  // The hooks are given by position, and each writes its own name as text, which marks in the
  // recording the moment it ran.
  options.hooks = {mark("template"), mark("grid"), mark("rules"), mark("contours"),
                   mark("crosshair")};
  Paint();

  // A compact trace: hook names, and what the other calls drew.
  const Colour plane = PlaneColour(board.Record, options);
  std::vector<std::string> trace;
  // The order of the tests matters: background-coloured ellipses and plane-coloured lines must be
  // caught before the general cases for pads and connections. Clearance and hole share a colour
  // and differ by width: the pad is 100 wide and 40 of clearance on each side makes it wider,
  // while the hole is 40 wide.
  for (const CanvasCall& c : canvas.Calls()) {
    std::string step;
    if (c.op == CanvasOp::Text)
      step = c.text;
    else if (c.op == CanvasOp::FillRect)
      step = "background";
    else if (c.op == CanvasOp::Ellipse &&
             c.brush.colour == options.scheme[SchemeColour::Background])
      step = c.points[1].x - c.points[0].x > 100 ? "clearance" : "hole";
    else if (c.op == CanvasOp::Line && c.pen.colour == plane)
      step = "spoke";
    else if (c.op == CanvasOp::Ellipse)
      step = "pad";
    else if (c.op == CanvasOp::Line)
      step = "connection";
    // Repeats in a row are folded into one entry, so the trace does not depend on how many spokes
    // or pads there are. Pads and holes drawn in turns would still show up as repeated entries,
    // and a call that matches no case leaves an empty entry that fails the comparison.
    if (trace.empty() || trace.back() != step) trace.push_back(step);
  }
  EXPECT_EQ(trace,
            (std::vector<std::string>{"background", "template", "clearance", "spoke", "grid", "pad",
                                      "hole", "rules", "connection", "contours", "crosshair"}));

  // Pictures of the whole board lay the template over the clearances.
  options.templateOverClearances = true;
  canvas.Clear();
  Paint();
  const auto templ = std::ranges::find_if(canvas.Calls(),
                                          [](const CanvasCall& c) { return c.text == "template"; });
  // The first line in the recording is a spoke, since connections are drawn later.
  const auto firstSpoke = std::ranges::find_if(
      canvas.Calls(), [&](const CanvasCall& c) { return c.op == CanvasOp::Line; });
  EXPECT_LT(firstSpoke, templ);
}

TEST_F(BoardPainterTest, RubberBandsJoinAnchorsInTheConnectionColour) {
  Element pad = NewPad({500, -500}, C2, pad_shape::Round, 20, 50);
  Element smd = NewSmdPad({1000, -300}, 100, 40, C1);
  pad.Connections = {1, 7};  // 7 is no element: ignored
  smd.Connections = {0};
  board.Elements = {pad, smd};
  options.scheme[SchemeColour::Connections] = Rgb(1, 2, 3);
  // Called directly and not through `Paint()`, so the recording holds nothing but the rubber
  // bands.
  DrawConnections(canvas, board, options);
  auto lines = canvas.CallsOf(CanvasOp::Line);
  ASSERT_EQ(lines.size(), 2u);  // recorded on both sides
  EXPECT_EQ(lines[0].points, (std::vector<CanvasPoint>{{500, -500}, {1000, -300}}));
  EXPECT_EQ(lines[0].pen.colour, Rgb(1, 2, 3));
  EXPECT_EQ(lines[0].pen.width, 0);

  // With the track or autorouter tool, connections between selected ends stand out.
  options.tool.connections = true;
  // One selected end is not enough. The colour changes only when both ends are selected and the
  // tool flag is on, which the next steps switch one at a time.
  board.Elements[0].Selected = 1;
  canvas.Clear();
  DrawConnections(canvas, board, options);
  EXPECT_EQ(canvas.CallsOf(CanvasOp::Line)[0].pen.colour, Rgb(1, 2, 3));
  board.Elements[1].Selected = 1;
  canvas.Clear();
  DrawConnections(canvas, board, options);
  EXPECT_EQ(canvas.CallsOf(CanvasOp::Line)[0].pen.colour, fixed_colour::Selected);
  options.tool.connections = false;
  canvas.Clear();
  DrawConnections(canvas, board, options);
  EXPECT_EQ(canvas.CallsOf(CanvasOp::Line)[0].pen.colour, Rgb(1, 2, 3));

  // Outside the clip nothing.
  canvas.Clear();
  // The band runs from (500, -500) to (1000, -300), clear of this clip in both directions.
  DrawConnections(canvas, board, options, PaintClip::Of(IntRect::Normalised(0, -100, 100, 0)));
  EXPECT_TRUE(canvas.Calls().empty());
}

TEST_F(BoardPainterTest, GhostRubberBandsAreDrawnOnceAndMoveWithTheirEnds) {
  Element a = NewPad({0, 0}, C2, pad_shape::Round, 20, 50);
  Element b = NewPad({100, 0}, C2, pad_shape::Round, 20, 50);
  Element c = NewPad({200, 0}, C2, pad_shape::Round, 20, 50);
  a.Connections = {1, 2};
  b.Connections = {0};
  c.Connections = {0};
  const ElementList list{a, b, c};
  // The flags say which elements move by (10, -5): `a` and `b` do, `c` keeps its place, so the
  // second band stretches. The four entries in the connection lists must give two lines, because a
  // NotXor pen drawing the same line a second time would wipe it out again.
  DrawGhostConnections(canvas, list, {true, true, false}, 10, -5);
  const auto lines = canvas.CallsOf(CanvasOp::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].points, (std::vector<CanvasPoint>{{10, -5}, {110, -5}}));
  EXPECT_EQ(lines[1].points, (std::vector<CanvasPoint>{{10, -5}, {200, 0}}));
  EXPECT_EQ(lines[0].pen.mode, PenMode::NotXor);
  EXPECT_EQ(lines[0].pen.colour, fixed_colour::GhostConnection);
}

TEST_F(BoardPainterTest, PicturesCanLeaveTheSelectionOutOrShowOnlyIt) {
  Element chosen = TrackAt(C2, 100, 900);
  chosen.Selected = 1;
  board.Elements = {chosen, TrackAt(C2, 100, 900, -300)};
  options.showSelection = false;
  Paint();
  auto lines = canvas.CallsOf(CanvasOp::Polyline);
  ASSERT_EQ(lines.size(), 2u);
  for (const CanvasCall& l : lines) EXPECT_EQ(l.pen.colour, options.scheme[SchemeColour::C2]);
  EXPECT_EQ(canvas.Count(CanvasOp::Ellipse), 0u);  // no handles

  // `showSelection` is still off here: the flag on the element decides what is drawn, even though
  // the selection itself is not shown. The track at -100 is the selected one.
  options.selectedOnly = true;
  canvas.Clear();
  Paint();
  lines = canvas.CallsOf(CanvasOp::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].points[0].y, -100);
}

TEST_F(BoardPainterTest, MaskRenderingIsBlackAndWhite) {
  board.Record.BoardWidth = 4000;
  board.Record.BoardHeight = 1000;
  board.Record.PlaneEdgeClearance = 0;  // the plane up to the edge: no strip to clear
  // At this scale the 4000 units of the board's width come to 2000 pixels.
  const CanvasMapping m = MaskMapping(board.Record);
  EXPECT_EQ(m, (CanvasMapping{0.5, -0.5, 0, 0}));
  canvas.SetMapping(m);
  Element t = TrackAt(C1, 100, 900);
  t.Clearance = 40;
  // Selected on purpose: the loop below accepts only black and white pens, so any selection colour
  // or handle outline would fail it.
  t.Selected = 1;
  Element cut = TrackAt(C1, 100, 900, -500);
  cut.Cutout = 1;
  board.Elements = {t, cut, TrackAt(C2, 100, 900)};
  PaintMask(canvas, board, C1);
  std::vector<std::pair<Colour, double>> polylines;
  for (const CanvasCall& c : canvas.Calls()) {
    EXPECT_TRUE(c.pen.colour == fixed_colour::Black || c.pen.colour == fixed_colour::White);
    if (c.op == CanvasOp::Polyline) polylines.emplace_back(c.pen.colour, c.pen.width);
  }
  // Clearances black first (the cutout without clearance), then the copper white;
  // the other layer and the selection play no part.
  EXPECT_EQ(polylines,
            (std::vector<std::pair<Colour, double>>{
                {fixed_colour::Black, 100}, {fixed_colour::Black, 20}, {fixed_colour::White, 20}}));
  const auto fills = canvas.CallsOf(CanvasOp::FillRect);
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[1].brush.colour, fixed_colour::White);
  EXPECT_EQ(fills[1].points, (std::vector<CanvasPoint>{{0, 0}, {4001, -1001}}));
}

TEST_F(BoardPainterTest, PhotoViewShowsTheBoardAsMade) {
  options.photo.on = true;
  options.photo.side = 1;
  Element masked = TrackAt(C1, 100, 900);
  Element open = TrackAt(C1, 100, 900, -300);
  open.MaskOpen = 1;
  // Selected to show that the photo view keeps the copper's own colour, as the expected lists hold
  // no selection colour.
  open.Selected = 1;
  Element far = TrackAt(C2, 100, 900, -500);
  Element silk = TrackAt(S1, 100, 900, -700);
  Element pad = NewPad({1500, -500}, C2, pad_shape::Round, 30, 60);
  pad.Plated = 1;
  board.Elements = {masked, open, far, silk, pad};

  // Returns the track colours in drawing order. The canvas keeps the recording afterwards, so the
  // other shapes of the same painting can be checked after the call.
  auto colours = [&]() {
    canvas.Clear();
    Paint();
    std::vector<Colour> out;
    for (const CanvasCall& c : canvas.CallsOf(CanvasOp::Polyline)) out.push_back(c.pen.colour);
    return out;
  };
  using namespace fixed_colour;
  EXPECT_EQ(colours(), (std::vector<Colour>{PhotoMaskedCopper, PhotoOpenCopper, PhotoSilkscreen}));
  EXPECT_EQ(canvas.CallsOf(CanvasOp::FillRect).at(0).brush.colour, PhotoBoard);
  // The plated pad is copper of side 1 too, and its hole is white with a black edge.
  const auto ellipses = canvas.CallsOf(CanvasOp::Ellipse);
  ASSERT_EQ(ellipses.size(), 2u);
  // The pad lies on C2 while side 1 is viewed, so it is there only because it is plated.
  EXPECT_EQ(ellipses[0].brush.colour, PhotoOpenCopper);  // new pads have the mask open
  EXPECT_EQ(ellipses[1].brush.colour, White);
  EXPECT_EQ(ellipses[1].pen.colour, Black);

  options.photo.seeThrough = true;
  // The C2 track, absent before, now comes first and so lies beneath the copper of the viewed
  // side.
  EXPECT_EQ(colours(), (std::vector<Colour>{PhotoSeeThrough, PhotoMaskedCopper, PhotoOpenCopper,
                                            PhotoSilkscreen}));
  options.photo.components = false;
  options.photo.side = 2;  // C2 in front; C1 behind
  // Both C1 tracks are now behind and take the see-through colour, whether their mask is open or
  // not. The C2 track becomes masked copper, and the S1 track is no longer drawn.
  EXPECT_EQ(colours(), (std::vector<Colour>{PhotoSeeThrough, PhotoSeeThrough, PhotoMaskedCopper}));
  // The plane of the viewed side is masked copper.
  board.Record.GroundPlane[C2 - 1] = 1;
  // Called only to paint again with the plane set; the colours it returns are not needed.
  colours();
  EXPECT_EQ(canvas.CallsOf(CanvasOp::FillRect).at(0).brush.colour, PhotoMaskedCopper);
}

// Every way of painting, on a board with every kind of element.
TEST_F(BoardPainterTest, PaintingLeavesTheBoardAsItWas) {
  Board& b = board;
  b.Record.ActiveLayer = C1;
  b.Record.GroundPlane[C1 - 1] = 1;
  Element pad = NewPad({500, -500}, C1, pad_shape::RoundedH, 30, 60);
  pad.Plated = 1;
  SetPadThermal(pad, 1);
  pad.Selected = 1;
  pad.Connections = {1};
  Element smd = NewSmdPad({1000, -300}, 100, 40, C1);
  smd.Connections = {0};
  smd.Selected = 1;
  Element zone = NewZone(10, C1);
  AppendPoint(zone, 0, 0);
  AppendPoint(zone, 400, 0);
  AppendPoint(zone, 400, -300);
  zone.Cutout = 1;
  zone.Selected = 1;
  // The copy takes over the corners and the selection, so the two zones differ only in being a
  // cutout or hatched.
  Element hatched = zone;
  hatched.Cutout = 0;
  SetZoneHatched(hatched, 1);
  Element arc = NewCircle({700, -700}, 100, 80, C1, 1);
  SetCircleStartAngle(arc, 30);
  SetCircleStopAngle(arc, 200);
  arc.Selected = 1;
  Element text = NewText({100, -800}, "Ab", C1, 200, 1, 1, 0, false, false);
  BuildTextStrokes(text);
  text.Selected = 1;
  text.Highlight = 1;
  // Built from an empty track, whose kind is then changed, because this kind of text has a string
  // and a height but no points here.
  Element font = NewTrack(0, S1);
  font.Kind = ElementKind::FontText;
  font.Text = "Old";
  SetFontTextNegativeHeight(font, -100);
  Element routed = TrackAt(C1, 100, 900, -900);
  routed.Routed = 1;
  SetLineWidth(routed, 100);
  b.Elements = {pad, smd, zone, hatched, arc, text, font, routed};
  // One stroke is highlighted and the others are not, so a painter that evened them out would be
  // noticed.
  b.Elements[5].Strokes[0].Highlight = 1;

  const std::vector<Board> boards{b};
  // The saved form of the board serves as the snapshot: equal bytes mean that no saved field has
  // changed. Fields that are not saved need the separate checks at the end.
  const auto before = WriteProjectFile(boards, 0, ProjectInfo{});
  // The options build up in `o` from one painting to the next, so the calls for single elements
  // below run with the photo view still on. The ghost rendering gets options of its own to stay
  // free of them.
  auto paintAll = [&](const Board& painted) {
    RenderOptions o;
    o.tool.connections = true;
    PaintBoard(canvas, painted, o);
    o.transparent = true;
    PaintBoard(canvas, painted, o);
    o.photo.on = true;
    o.photo.side = 2;
    o.photo.seeThrough = true;
    PaintBoard(canvas, painted, o);
    PaintMask(canvas, painted, C1);
    RenderOptions ghost;
    ghost.ghost = true;
    for (const Element& e : painted.Elements) {
      DrawElement(canvas, e, MakePaintContext(canvas, painted.Record, ghost));
      DrawElementInColour(canvas, e, Rgb(1, 1, 1), MakePaintContext(canvas, painted.Record, o));
      DrawClearance(canvas, e, MakePaintContext(canvas, painted.Record, o), true);
    }
  };
  paintAll(b);
  EXPECT_EQ(WriteProjectFile(std::vector<Board>{b}, 0, ProjectInfo{}), before);
  // The flags that are not saved are left alone as well.
  EXPECT_EQ(b.Elements[5].Highlight, 1);
  EXPECT_EQ(b.Elements[5].Strokes[0].Highlight, 1);
  // The text is selected but its strokes are not, so painting must not hand the selection down to
  // them.
  EXPECT_EQ(b.Elements[5].Strokes[1].Selected, 0);
  EXPECT_EQ(CircleStartAngle(b.Elements[4]), 30);
  EXPECT_EQ(CircleStopAngle(b.Elements[4]), 200);
  for (const Element& e : b.Elements) EXPECT_EQ(e.Mark, 0);
  // Guards against a pass in which hardly anything was painted and the board stayed the same for
  // that reason.
  EXPECT_GT(canvas.Calls().size(), 50u);
}

}  // namespace
}  // namespace veltrica
