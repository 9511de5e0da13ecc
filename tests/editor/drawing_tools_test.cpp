// The drawing tools driven through the editor as a user draws: the vertices
// each bend mode leaves, closing and discarding zones, the pads and circles
// made with the current parameters, texts and special forms, and the undo
// steps they leave behind.
#include <gtest/gtest.h>

#include "editor/editor_fixture.h"
#include "geometry/bounding_rect.h"
#include "geometry/pad_geometry.h"

namespace veltrica {
namespace {

using Points = std::vector<FloatPoint>;

// One row of the bend table: mode is how often Space is pressed after the first click, and
// vertices is what both the rubber line and the finished track must hold.
struct BendCase {
  int mode;
  Points vertices;
};

class TrackBendTest : public EditorTest, public ::testing::WithParamInterface<BendCase> {};

// The corner is checked twice, first in the feedback before the second click and then in the
// stored element, so the preview cannot drift from what the click leaves.
TEST_P(TrackBendTest, TheBendModeDecidesTheCorner) {
  editor.SelectTool(Tool::Track);
  MoveAndClick({10, 10});  // world (100, -100)
  EXPECT_TRUE(editor.DrawingElement());
  // The fixture builds a new editor for each row, so the count of presses is the mode itself.
  // While a track is being drawn, Space steps the bend mode.
  for (int i = 0; i < GetParam().mode; ++i) EXPECT_TRUE(editor.ShortCut(K(Key::Space)));
  editor.MouseMove(kNone, {40, 20});
  ASSERT_TRUE(editor.Feedback().rubber);
  EXPECT_EQ(editor.Feedback().rubber->points, GetParam().vertices);
  MoveAndClick({40, 20});  // world (400, -200)
  // The right click ends the track at its last vertex without adding another, and the Track tool
  // stays chosen for the next one.
  RightClick({40, 20});
  EXPECT_FALSE(editor.DrawingElement());
  EXPECT_EQ(editor.CurrentTool(), Tool::Track);
  ASSERT_EQ(elements().size(), 1u);
  EXPECT_EQ(elements()[0].Points, GetParam().vertices);
  EXPECT_EQ(LineWidth(elements()[0]), 80);
  EXPECT_EQ(board().UndoList.size(), 1u);
}

// The move from (100, -100) to (400, -200) is 300 across and 100 down. Mode 0 runs straight for
// 200 and then diagonally, with its corner at (300, -100); mode 1 takes the diagonal first and
// turns at (200, -200). Modes 2 and 3 make a right angle, vertical or horizontal first, and mode 4
// has no corner.
INSTANTIATE_TEST_SUITE_P(Modes, TrackBendTest,
                         ::testing::Values(BendCase{0, {{100, -100}, {300, -100}, {400, -200}}},
                                           BendCase{1, {{100, -100}, {200, -200}, {400, -200}}},
                                           BendCase{2, {{100, -100}, {100, -200}, {400, -200}}},
                                           BendCase{3, {{100, -100}, {400, -100}, {400, -200}}},
                                           BendCase{4, {{100, -100}, {400, -200}}}));

// Equal neighbouring points are not merged, so a track can hold a segment of length 0. Code that
// walks along the segments or divides by their length has to allow for it.
TEST_F(EditorTest, InBendModeFourTwoClicksOnOnePointGiveTheVertexTwice) {
  editor.SelectTool(Tool::Track);
  MoveAndClick({10, 10});
  for (int i = 0; i < 4; ++i) editor.ShortCut(K(Key::Space));
  MoveAndClick({20, 10});
  MoveAndClick({20, 10});
  RightClick({20, 10});
  EXPECT_EQ(elements()[0].Points, (Points{{100, -100}, {200, -100}, {200, -100}}));
}

// A track needs two vertices to stay and a zone needs three. Whatever falls short is removed
// together with the snapshot taken for it, so the undo list keeps no step that would change
// nothing.
TEST_F(EditorTest, AnUnfinishedTrackOrZoneIsFinishedOrDiscardedWhenTheToolChanges) {
  // One vertex: the track goes with its snapshot, by right click or tool change.
  editor.SelectTool(Tool::Track);
  MoveAndClick({10, 10});
  EXPECT_TRUE(editor.DrawingElement());
  RightClick({10, 10});
  EXPECT_TRUE(elements().empty());
  EXPECT_TRUE(board().UndoList.empty());
  MoveAndClick({10, 10});
  // Choosing another tool ends the drawing just as the right click did above.
  editor.SelectTool(Tool::Pad);
  EXPECT_TRUE(elements().empty());
  EXPECT_TRUE(board().UndoList.empty());
  EXPECT_FALSE(editor.DrawingElement());

  // Two vertices: the track stays; a zone needs three.
  editor.SelectTool(Tool::Track);
  MoveAndClick({10, 10});
  MoveAndClick({30, 10});
  // Escape also finishes the drawing, and with two vertices the track is kept.
  editor.ShortCut(K(Key::Escape));
  ASSERT_EQ(elements().size(), 1u);
  EXPECT_EQ(elements()[0].Points.size(), 2u);
  editor.SelectTool(Tool::Zone);
  MoveAndClick({10, 30});
  MoveAndClick({30, 30});
  // The zone has two vertices, one too few, so it goes with its snapshot. The one element and the
  // one step that remain are the track's.
  editor.SelectTool(Tool::Edit);
  EXPECT_EQ(elements().size(), 1u);
  EXPECT_EQ(board().UndoList.size(), 1u);
}

// The pad is added first and straight into the element list, so the track has index 1 and the pad
// has no undo step of its own.
TEST_F(EditorTest, UndoWaitsWhileATrackIsDrawnAndDelTakesBackTheLastVertex) {
  AddPad(5000, -5000);
  editor.SelectTool(Tool::Track);
  MoveAndClick({10, 10});
  MoveAndClick({30, 10});
  MoveAndClick({30, 30});
  // Undo does nothing here: restoring a snapshot would replace the elements while the editor is
  // still adding vertices to one of them.
  editor.Undo();
  EXPECT_EQ(elements().size(), 2u);
  // Delete works on the drawing and not on the selection: the vertex at (300, -300) goes and two
  // are left.
  EXPECT_TRUE(editor.ShortCut(K(Key::Delete)));
  EXPECT_EQ(elements()[1].Points.size(), 2u);
  EXPECT_EQ(elements().size(), 2u);  // the pad is not touched
  // The arrow keys change the width of the track being drawn.
  editor.ShortCut(K(Key::Right));
  // The width goes from 80 to 81, one unit for one key press.
  EXPECT_EQ(LineWidth(elements()[1]), 81);
  RightClick({30, 30});
  EXPECT_EQ(elements()[1].Points, (Points{{100, -100}, {300, -100}}));
}

// Pixel 6 is 60 units, which snaps to 63.5 and is stored as 64; pixel 32 is 320, which snaps to
// 317.5 and is stored as 318. The closing click snaps to 63.5 again, so an exact comparison with
// the stored 64 would never close the zone.
TEST_F(EditorTest, AZoneClosesOnItsStartPointOnAFractionalGrid) {
  board().Record.GridStep = 63.5;
  editor.SelectTool(Tool::Zone);
  MoveAndClick({6, 6});  // snapped to (63.5, -63.5), stored rounded
  MoveAndClick({32, 6});
  MoveAndClick({32, 32});
  EXPECT_TRUE(editor.DrawingElement());
  MoveAndClick({6, 6});
  EXPECT_FALSE(editor.DrawingElement());
  ASSERT_EQ(elements().size(), 1u);
  const Element& z = elements()[0];
  // Four clicks leave three vertices, as the closing click adds none. The default bend mode adds
  // no corners here either, since the sides run straight or exactly diagonally.
  EXPECT_EQ(z.Points, (Points{{64, -64}, {318, -64}, {318, -318}}));
  EXPECT_EQ(z.Closed, 1);
  EXPECT_EQ(board().UndoList.size(), 1u);
}

// Only the zone is dropped; the tool stays, so the user can start again at once.
TEST_F(EditorTest, AZoneOfTwoVerticesIsDiscardedWithItsSnapshot) {
  editor.SelectTool(Tool::Zone);
  MoveAndClick({10, 10});
  MoveAndClick({30, 10});
  RightClick({30, 10});
  EXPECT_TRUE(elements().empty());
  EXPECT_TRUE(board().UndoList.empty());
  EXPECT_EQ(editor.CurrentTool(), Tool::Zone);
}

// With the cutout switch on, a zone drawn while S2 is active is stored on C2. The active layer
// itself is left alone, as the second zone shows by landing on S2.
TEST_F(EditorTest, ACutOutZoneOnASilkscreenGoesToTheCopperOfItsSide) {
  board().Record.ActiveLayer = layer::S2;
  editor.SetCutout(true);
  editor.SelectTool(Tool::Zone);
  for (IntPoint p : {IntPoint{10, 10}, IntPoint{30, 10}, IntPoint{30, 30}}) MoveAndClick(p);
  RightClick({30, 30});
  ASSERT_EQ(elements().size(), 1u);
  EXPECT_EQ(elements()[0].Layer, layer::C2);
  EXPECT_EQ(elements()[0].Cutout, 1);

  // Choosing the Zone tool again keeps the switch; any other tool releases it.
  editor.SelectTool(Tool::Zone);
  EXPECT_TRUE(editor.Cutout());
  // Track releases the switch, and returning to Zone does not bring it back, so the next zone is
  // an ordinary one.
  editor.SelectTool(Tool::Track);
  EXPECT_FALSE(editor.Cutout());
  editor.SelectTool(Tool::Zone);
  for (IntPoint p : {IntPoint{50, 10}, IntPoint{70, 10}, IntPoint{70, 30}}) MoveAndClick(p);
  RightClick({70, 30});
  ASSERT_EQ(elements().size(), 2u);
  EXPECT_EQ(elements()[1].Layer, layer::S2);
  EXPECT_EQ(elements()[1].Cutout, 0);
}

// The counts are indexed by shape minus 1. The pads are placed 200 units apart with an outer
// radius of 90, so they do not overlap.
TEST_F(EditorTest, EveryPadShapeIsPlacedWithItsOutline) {
  const std::size_t counts[] = {2, 8, 4, 2, 8, 4, 2, 8, 4};
  editor.SelectTool(Tool::Pad);
  for (std::uint8_t shape = 1; shape <= 9; ++shape) {
    editor.SetPadShape(shape);
    MoveAndClick({10 + shape * 20, 50});
    const Element& p = elements().back();
    EXPECT_EQ(PadShape(p), shape);
    EXPECT_EQ(p.Points.size(), counts[shape - 1]) << int(shape);
    EXPECT_EQ(PadOuterRadius(p), 90);
    EXPECT_EQ(PadDrillRadius(p), 30);
    EXPECT_EQ(PadAngle(p), 0);
    EXPECT_EQ(p.MaskOpen, 1);
    EXPECT_EQ(p.Clearance, kDefaultClearance);
  }
  EXPECT_EQ(elements().size(), 9u);
  EXPECT_EQ(board().UndoList.size(), 9u);
}

// Plating depends on the active layer at the moment of the click: the switch stays on, yet the
// second pad, on S1, is not plated.
TEST_F(EditorTest, ThroughPadPlatesOnlyOnCopperAndTheShapeMenuChangesSelectedPads) {
  editor.ToggleThroughPad();
  EXPECT_TRUE(editor.ThroughPad());
  editor.SelectTool(Tool::Pad);
  MoveAndClick({10, 10});
  board().Record.ActiveLayer = layer::S1;
  MoveAndClick({30, 10});
  EXPECT_EQ(elements()[0].Plated, 1);
  EXPECT_EQ(elements()[1].Plated, 0);

  editor.SelectTool(Tool::Edit);
  editor.SetSelected(0, true);
  const std::size_t before = board().UndoList.size();
  // With a pad selected, the same call that sets the shape for new pads also rebuilds the outline
  // of the selected one, as one undo step.
  editor.SetPadShape(pad_shape::RectangleH);
  EXPECT_EQ(PadShape(elements()[0]), pad_shape::RectangleH);
  EXPECT_EQ(elements()[0].Points.size(), 4u);
  EXPECT_EQ(board().UndoList.size(), before + 1);
}

// The ghost needs only a mouse move, before any click. The arrow key then changes the size the
// next pad is made with.
TEST_F(EditorTest, SmdPadsTakeTheCurrentSize) {
  editor.SelectTool(Tool::Smd);
  editor.MouseMove(kNone, {10, 10});
  EXPECT_TRUE(editor.Feedback().toolGhost);
  editor.ShortCut(K(Key::Right));  // width 91
  MoveAndClick({10, 10});
  ASSERT_EQ(elements().size(), 1u);
  EXPECT_EQ(elements()[0].Kind, ElementKind::Smd);
  EXPECT_FLOAT_EQ(SmdWidth(elements()[0]), 91);
  EXPECT_FLOAT_EQ(SmdHeight(elements()[0]), 180);
  EXPECT_EQ(SmdCentre(elements()[0]), (FloatPoint{100, -100}));
}

// The middle radius is the larger of 300 and 100, and half the width of 80 goes to either side:
// 300 + 40 = 340 and 300 - 40 = 260.
TEST_F(EditorTest, TheCircleToolRingFollowsTheLargerAxisDistance) {
  editor.SelectTool(Tool::Circle);
  Drag({{50, 50}, {80, 40}});  // 300 right, 100 up
  ASSERT_EQ(elements().size(), 1u);
  EXPECT_EQ(CircleOuterRadius(elements()[0]), 340);
  EXPECT_EQ(CircleInnerRadius(elements()[0]), 260);
  EXPECT_EQ((FloatPoint{elements()[0].X, elements()[0].Y}), (FloatPoint{500, -500}));

  // A ring thinner than the pen: the inner radius stops at 0.
  const Modifiers ctrl{false, true, false, false};
  // Ctrl turns snapping off, without which the 10 units would snap back to the centre. The outer
  // radius is 10 + 40 = 50, while 10 - 40 would be below zero.
  Drag({{50, 50}, {51, 50}}, ctrl);
  ASSERT_EQ(elements().size(), 2u);
  EXPECT_EQ(CircleOuterRadius(elements()[1]), 50);
  EXPECT_EQ(CircleInnerRadius(elements()[1]), 0);
  // Five units or less make nothing.
  Drag({{50, 50}, {50, 50}});
  EXPECT_EQ(elements().size(), 2u);
  EXPECT_EQ(board().UndoList.size(), 2u);
}

// The waiting text is a real element in the list, so after two placements there are three. One
// dialog answer is enough for the series.
TEST_F(EditorTest, TextsWithARunningNumberArePlacedOneAfterAnother) {
  TextParameters t;
  t.text = "R";
  t.addNumber = true;
  t.startNumber = 1;
  host.textAnswers = {t};
  editor.SelectTool(Tool::Text);
  EXPECT_EQ(editor.CurrentTool(), Tool::Text);
  ASSERT_GE(editor.PendingText(), 0);
  MoveAndClick({20, 20});
  MoveAndClick({40, 20});
  ASSERT_EQ(elements().size(), 3u);
  EXPECT_EQ(elements()[0].Text, "R1");
  EXPECT_EQ(elements()[1].Text, "R2");
  EXPECT_EQ(elements()[2].Text, "R3");
  EXPECT_EQ(elements()[0].Selected, 0);
  EXPECT_EQ(elements()[2].Selected, 1);  // waiting to be placed
  EXPECT_FALSE(elements()[0].Strokes.empty());
  // Placed with the lower left corner of its box at the point.
  EXPECT_EQ(BoundingRect(elements()[0], board().Record).left, 200);

  // A right click drops the waiting text and its undo step.
  RightClick({40, 20});
  EXPECT_EQ(editor.CurrentTool(), Tool::Edit);
  EXPECT_EQ(elements().size(), 2u);
  EXPECT_EQ(board().UndoList.size(), 2u);
}

// The host has no answer queued, so AskText returns nothing, which stands for Cancel. What the
// editor offered as starting values is still recorded in asked.
TEST_F(EditorTest, TheTextDialogStartsMirroredOnTheBottomSideAndCancelLeavesTheTool) {
  board().Record.ActiveLayer = layer::C2;
  editor.SelectTool(Tool::Text);
  ASSERT_EQ(host.asked.size(), 1u);
  EXPECT_TRUE(host.asked[0].mirrorX);
  EXPECT_FALSE(host.asked[0].mirrorY);
  EXPECT_EQ(editor.CurrentTool(), Tool::Edit);
  EXPECT_TRUE(elements().empty());
}

// vertices counts the stored points, including the repeated first point of an unfilled polygon.
struct PolygonCase {
  int corners;
  bool filled;
  ElementKind kind;
  std::size_t vertices;
};

class PolygonTest : public EditorTest, public ::testing::WithParamInterface<PolygonCase> {};

// The radius of 10 mm is 1000 units, at 100 units to a millimetre. The width of 40 comes with the
// form and is not the 80 of drawn tracks.
TEST_P(PolygonTest, ARegularPolygonIsATrackOrAZone) {
  SpecialFormParameters p;
  p.corners = GetParam().corners;
  p.filled = GetParam().filled;
  p.radiusMm = 10;
  host.specialForm = p;
  editor.SelectTool(Tool::SpecialForm);
  EXPECT_EQ(editor.CurrentTool(), Tool::SpecialForm);
  MoveAndClick({100, 50});
  ASSERT_EQ(elements().size(), 1u);
  const Element& e = elements()[0];
  EXPECT_EQ(e.Kind, GetParam().kind);
  ASSERT_EQ(e.Points.size(), GetParam().vertices);
  EXPECT_EQ(e.Points.front(), (FloatPoint{2000, -500}));  // centre (1000, -500) + radius
  // A track has to end on its first point to look closed; a zone needs no such repeat.
  if (!GetParam().filled) {
    EXPECT_EQ(e.Points.front(), e.Points.back());
  }
  EXPECT_EQ(LineWidth(e), 40);
  EXPECT_EQ(board().UndoList.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Corners, PolygonTest,
                         ::testing::Values(PolygonCase{4, true, ElementKind::Zone, 4},
                                           PolygonCase{4, false, ElementKind::Track, 5},
                                           // Fewer than three corners make a triangle.
                                           PolygonCase{1, false, ElementKind::Track, 4},
                                           PolygonCase{2, true, ElementKind::Zone, 3}));

// One turn is four arcs with the same group number, so a click later selects them together. The
// last arc runs from 270 to 0, not to 360.
TEST_F(EditorTest, ASpiralIsOneGroupOfQuarterArcs) {
  SpecialFormParameters p;
  p.page = SpecialFormParameters::Page::Spiral;
  p.spiralTurns = 1;
  host.specialForm = p;
  editor.SelectTool(Tool::SpecialForm);
  MoveAndClick({100, 50});
  ASSERT_EQ(elements().size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    const Element& a = elements()[k];
    EXPECT_EQ(a.Kind, ElementKind::Circle);
    EXPECT_EQ(CircleStartAngle(a), static_cast<int>(k) * 90);
    EXPECT_EQ(CircleStopAngle(a), static_cast<int>((k + 1) % 4) * 90);
    EXPECT_EQ(a.Groups, std::vector<std::int32_t>{1});
    EXPECT_EQ(a.Selected, 0);
  }
  // Middle radius 2 mm start: c0 = 100 - 25 = 75, one quarter adds 50.
  EXPECT_EQ(CircleOuterRadius(elements()[1]) - 20, 125);
  EXPECT_EQ(board().UndoList.size(), 1u);
  RightClick({100, 50});
  EXPECT_EQ(editor.CurrentTool(), Tool::Edit);
}

}  // namespace
}  // namespace veltrica

namespace veltrica {
namespace {

// Both halves guard against an element that the editor still refers to after the list under it has
// changed, by a board switch or by a deletion.
TEST_F(EditorTest, ABoardSwitchOrACommandWhileDrawingLeavesNoHalfElement) {
  // A one-vertex track on the board left behind goes with its snapshot.
  project.Boards.reserve(2);  // a tab switch keeps the boards where they are
  editor.SelectTool(Tool::Track);
  MoveAndClick({10, 10});
  project.Boards.push_back(MakeDefaultProject("B").Boards.front());
  project.Current = 1;
  // From here on elements() means the new board, so the old one is checked through
  // project.Boards[0].
  editor.BoardChanged();
  EXPECT_FALSE(editor.DrawingElement());
  EXPECT_TRUE(project.Boards[0].Elements.empty());
  EXPECT_TRUE(project.Boards[0].UndoList.empty());
  EXPECT_TRUE(elements().empty());

  // A command that removes elements drops the waiting text first.
  TextParameters t;
  t.text = "A";
  host.textAnswers = {t};
  AddPad(-5000, -5000);  // outside the board
  editor.SelectTool(Tool::Text);
  ASSERT_EQ(elements().size(), 2u);
  // Two elements go but one step is left: the text takes its own snapshot with it, and the step is
  // for the pad.
  editor.DeleteOutsideBoard();
  EXPECT_EQ(editor.PendingText(), -1);
  EXPECT_TRUE(elements().empty());
  EXPECT_EQ(board().UndoList.size(), 1u);
  editor.MouseMove(kNone, {20, 20});  // nothing left to move
  EXPECT_TRUE(elements().empty());
}

}  // namespace
}  // namespace veltrica
