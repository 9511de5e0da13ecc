// The editor driven as a user drives it: presses, moves and releases in view
// pixels, keys, and what they leave in the board, the selection and the
// undo lists.
#include "editor/editor.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor/catching.h"
#include "editor/editor_fixture.h"
#include "language/texts.h"

namespace veltrica {
namespace {

// A drag only shows a ghost until the release, which changes the board and records one step. The
// three states are checked in turn: during the drag, after it, and after undo and redo.
TEST_F(EditorTest, SelectAndMoveThenUndoAndRedo) {
  const int pad = AddPad(1000, -1000);
  // The first move after the press is ignored; 23 pixels are 230 units,
  // snapped to 200.
  editor.MouseDown(MouseButton::Left, kNone, {100, 100});
  editor.MouseMove(kHeld, {123, 100});
  EXPECT_FALSE(editor.Feedback().ghost);
  // The same position sent again is the second move, and this one starts the drag.
  editor.MouseMove(kHeld, {123, 100});
  EXPECT_TRUE(editor.Feedback().ghost);
  EXPECT_EQ(elements()[pad].X, 1000);  // nothing moves before the release
  editor.MouseUp(MouseButton::Left, kNone, {123, 100});
  EXPECT_EQ(elements()[pad].X, 1200);
  EXPECT_EQ(elements()[pad].Y, -1000);
  EXPECT_TRUE(editor.Feedback().Empty());
  EXPECT_EQ(board().UndoList.size(), 1u);
  EXPECT_TRUE(editor.Commands().undo);

  // Undo also leaves the pad deselected, although it was selected when the move ended.
  editor.Undo();
  EXPECT_EQ(elements()[pad].X, 1000);
  EXPECT_EQ(elements()[pad].Selected, 0);
  EXPECT_TRUE(editor.Commands().redo);
  editor.Redo();
  EXPECT_EQ(elements()[pad].X, 1200);
  EXPECT_EQ(board().RedoList.size(), 0u);
}

// Two limits on a move are tested: Ctrl lifts the grid, but nothing lifts the board's edge.
TEST_F(EditorTest, CtrlMovesWithoutSnappingAndTheSelectionStaysOnTheBoard) {
  const int pad = AddPad(1000, -1000);
  const Modifiers ctrl{false, true, false, false};
  // The start point is given twice since the first move after a press is ignored. From there 3 and
  // 1 pixels are 30 units right and 10 down.
  Drag({{100, 100}, {100, 100}, {103, 101}}, ctrl);
  EXPECT_EQ(elements()[pad].X, 1030);
  EXPECT_EQ(elements()[pad].Y, -1010);
  // Far to the left and above: stopped where the pad's edge meets the board's.
  Drag({{103, 101}, {103, 101}, {-300, -300}});
  // The pad's radius is 90, so its edge touches 0 on both axes. The move of 940 units is no
  // multiple of the grid, so the limit wins over snapping.
  EXPECT_EQ(elements()[pad].X, 90);
  EXPECT_EQ(elements()[pad].Y, -90);
}

// Without Shift, a press on a selected element keeps the selection, so both pads can be dragged
// together.
TEST_F(EditorTest, PressOnAMemberOfASelectionMovesAllOfItAndShiftTakesItOut) {
  const int a = AddPad(1000, -1000);
  const int b = AddPad(3000, -1000);
  editor.SelectAll();
  Drag({{100, 100}, {100, 100}, {110, 100}});
  EXPECT_EQ(elements()[a].X, 1100);
  EXPECT_EQ(elements()[b].X, 3100);
  const Modifiers shift{true, false, false, false};
  // Shift takes the pressed pad out of the selection, and the drag then moves what is left: a
  // stays at 1100 while b goes from 3100 to 3200.
  Drag({{110, 100}, {110, 100}, {120, 100}}, shift);
  EXPECT_EQ(Selected(), std::vector<int>{b});
  EXPECT_EQ(elements()[a].X, 1100);
  EXPECT_EQ(elements()[b].X, 3200);
}

TEST_F(EditorTest, AFrameThatTouchesAnElementSelectsIt) {
  const int track = AddTrack({{1000, -1000}, {3000, -1000}});
  const int far = AddPad(6000, -6000);
  // From empty space to a point just over the track's edge (width 80).
  Drag({{50, 50}, {150, 99}});
  // The frame ends at y -990. The track's centre line is at -1000, outside it, but its upper edge
  // is at -960, so the outline is what counts.
  EXPECT_EQ(Selected(), std::vector<int>{track});
  // Shift keeps the earlier selection.
  Drag({{550, 550}, {650, 650}}, {true, false, false, false});
  EXPECT_EQ(Selected(), (std::vector<int>{track, far}));
  // A click on empty space deselects everything.
  Click({700, 20});
  EXPECT_TRUE(Selected().empty());
  // Selecting and deselecting record no undo step.
  EXPECT_TRUE(board().UndoList.empty());
}

// The third pad is in no group and must stay unselected in both cases.
TEST_F(EditorTest, GroupsAreSelectedWholeUnlessAltIsHeld) {
  const int a = AddPad(1000, -1000);
  const int b = AddPad(3000, -1000);
  AddPad(5000, -1000);
  AddGroup(elements()[a], 1);
  AddGroup(elements()[b], 1);
  Click({100, 100});
  EXPECT_EQ(Selected(), (std::vector<int>{a, b}));
  // The click on empty space clears the selection, so the next result comes from the Alt click
  // alone.
  Click({700, 20});
  Click({100, 100}, {false, false, true, false});
  EXPECT_EQ(Selected(), std::vector<int>{a});
}

// Nodes are offered only on a selected track, so the track is first clicked at (1500, -1000), away
// from its ends and its midpoint.
TEST_F(EditorTest, DraggingAVirtualNodeInsertsAVertexWithOneSnapshot) {
  const int t = AddTrack({{1000, -1000}, {3000, -1000}});
  Click({150, 100});  // select it
  ASSERT_EQ(Selected(), std::vector<int>{t});
  // The midpoint (2000, -1000) is the virtual node of segment 0.
  Drag({{200, 100}, {200, 120}, {200, 130}});
  ASSERT_EQ(elements()[t].Points.size(), 3u);
  EXPECT_EQ(elements()[t].Points[1], (FloatPoint{2000, -1300}));
  // Inserting the vertex and moving it are one gesture, so one undo takes back both.
  EXPECT_EQ(board().UndoList.size(), 1u);

  // Dragged away and back to where it started: the inserted vertex goes again.
  Drag({{250, 100}, {250, 120}, {250, 100}});
  EXPECT_EQ(elements()[t].Points.size(), 3u);
}

// The press at (3000, -1000) is on the second vertex, and only that vertex follows, by 200 right
// and 500 down.
TEST_F(EditorTest, DraggingARealVertexMovesOnlyThatVertex) {
  const int t = AddTrack({{1000, -1000}, {3000, -1000}});
  Click({200, 100});
  Drag({{300, 100}, {300, 100}, {320, 150}});
  EXPECT_EQ(elements()[t].Points[1], (FloatPoint{3200, -1500}));
  EXPECT_EQ(elements()[t].Points[0], (FloatPoint{1000, -1000}));
  // On a grouped track the same press moves the whole track.
  AddGroup(elements()[t], 1);
  Drag({{320, 150}, {320, 150}, {330, 150}});
  // The first vertex moved 100 right too, so the press on the other end was taken as a press on
  // the whole track. A group keeps its shape.
  EXPECT_EQ(elements()[t].Points[0], (FloatPoint{1100, -1000}));
}

// Pad b is off the grid on purpose: no snapped move could bring a to (3040, -1030). The pointer
// stops 40 and 30 units away from it, which is 50 units or 5 pixels.
TEST_F(EditorTest, ShiftCatchesAPadCentreAndShowsTheMarker) {
  const int a = AddPad(1000, -1000);
  const int b = AddPad(3040, -1030);
  Click({100, 100});
  ASSERT_EQ(Selected(), std::vector<int>{a});
  const Modifiers shift{true, false, false, true};
  // The press is made without Shift, because Shift on a selected element would take it out of the
  // selection.
  editor.MouseDown(MouseButton::Left, kNone, {100, 100});
  editor.MouseMove(shift, {300, 100});
  editor.MouseMove(shift, {300, 100});
  EXPECT_EQ(editor.Feedback().catchMarkers.size(), 1u);
  // Shift is still down at the release, and the pad lands exactly on the other centre and not at
  // the pointer.
  editor.MouseUp(MouseButton::Left, {true, false, false, false}, {300, 100});
  EXPECT_EQ(elements()[a].X, elements()[b].X);
  EXPECT_EQ(elements()[a].Y, elements()[b].Y);
}

// The menu's commands act on the selection, so the pad under the pointer replaces the old
// selection first. The menu opens on the press, with no release needed.
TEST_F(EditorTest, RightClickSelectsAnUnselectedElementBeforeTheMenuOpens) {
  const int a = AddPad(1000, -1000);
  const int b = AddPad(3000, -1000);
  elements()[b].Name = "R1";
  elements()[a].Selected = 1;
  editor.MouseDown(MouseButton::Right, kNone, {300, 100});
  EXPECT_EQ(Selected(), std::vector<int>{b});
  ASSERT_EQ(host.contextMenus.size(), 1u);
  EXPECT_EQ(host.contextMenus[0].selectName, "R1");
  EXPECT_EQ(host.contextMenus[0].element, b);
}

// The vertex in the middle of the track can be removed, or the track can be split there. Had the
// track not been selected first, its nodes would not count.
TEST_F(EditorTest, RightClickOnAVertexOfASelectedTrackOpensTheNodeMenu) {
  const int t = AddTrack({{1000, -1000}, {2000, -1000}, {3000, -2000}});
  Click({150, 100});
  editor.MouseDown(MouseButton::Right, kNone, {200, 100});
  ASSERT_EQ(host.nodeMenus.size(), 1u);
  EXPECT_EQ(host.nodeMenus[0].element, t);
  EXPECT_EQ(host.nodeMenus[0].node, 1);
  EXPECT_TRUE(host.nodeMenus[0].removeCorner);
  EXPECT_TRUE(host.nodeMenus[0].splitTrack);
}

// The pad lies between two tracks in list order, so neither drawing order nor position in the list
// can explain the result.
TEST_F(EditorTest, APadWinsOverATrackUnderTheSamePoint) {
  AddTrack({{500, -1000}, {1500, -1000}});
  const int pad = AddPad(1000, -1000);
  AddTrack({{500, -1000}, {1500, -1000}});
  EXPECT_EQ(editor.HitTest({100, 100}, false), pad);
  // The bottom side is tested before the top one while C2 is active.
  const int top = AddPad(1000, -1000, layer::C1);
  // The new pad comes later in the list and still loses, because its layer is on the side that is
  // not active.
  EXPECT_EQ(editor.HitTest({100, 100}, false), pad);
  board().Record.ActiveLayer = layer::C1;
  EXPECT_EQ(editor.HitTest({100, 100}, false), top);
  // A hidden layer cannot be hit.
  board().Record.LayerVisible[layer::C1 - 1] = 0;
  // With C1 hidden, the test goes on to the other side, even though C1 is the active layer.
  EXPECT_EQ(editor.HitTest({100, 100}, false), pad);
  EXPECT_EQ(editor.HitTest({700, 500}, false), -1);
}

// A track 0.02 mm wide is drawn a pixel wide at zoom 0.1 (10 units a
// pixel); the Test tool tests its true outline in world units instead.
TEST_F(EditorTest, TheTestToolTestsElementsInWorldUnits) {
  Element t = NewTrack(2, layer::C2);
  AppendPoint(t, {0, -1002});
  AppendPoint(t, {2000, -1002});
  elements().push_back(std::move(t));
  // Three pixels below the track: within reach of its one-pixel picture, but
  // 27 units from its edge, beyond the pick square's 20.
  EXPECT_EQ(editor.HitTest({100, 103}, true), 0);
  EXPECT_EQ(editor.HitTest({100, 103}, true, true), -1);
  // Pixel 102 is y -1020. The track's lower edge is at -1003, so the distance is 17 and within the
  // 20 of the pick square.
  EXPECT_EQ(editor.HitTest({100, 102}, true, true), 0);
  editor.SelectTool(Tool::Test);
  Click({100, 103});
  // The click goes through the world unit test and misses, although the plain hit test finds the
  // track at the same pixel.
  EXPECT_TRUE(Selected().empty());
  Click({100, 102});
  EXPECT_EQ(Selected(), std::vector<int>{0});
}

// Two entry points are used: ShortCut says whether the editor took the key, while KeyDown and
// KeyUp handle the zoom that lasts as long as Space is held.
TEST_F(EditorTest, KeysChooseToolsAndSpaceZoomsForAsLongAsItIsHeld) {
  const KeyEvent ctrlP = K(Key::Letter, 'P', {false, true, false, false});
  EXPECT_FALSE(editor.ShortCut(ctrlP));
  EXPECT_EQ(editor.CurrentTool(), Tool::Edit);
  EXPECT_TRUE(editor.ShortCut(K(Key::Letter, 'L')));
  EXPECT_EQ(editor.CurrentTool(), Tool::Track);
  // The tool in use is kept for the release, which brings Track back.
  editor.KeyDown(K(Key::Space));
  EXPECT_EQ(editor.CurrentTool(), Tool::Zoom);
  editor.KeyDown(K(Key::Space, 0, {}, true));  // auto-repeat
  // The repeated key press must not count as a new one. If it stored Zoom as the tool to return
  // to, the release would leave the editor in Zoom.
  editor.KeyUp(K(Key::Space));
  EXPECT_EQ(editor.CurrentTool(), Tool::Track);
  EXPECT_TRUE(editor.ShortCut(K(Key::Escape)));
  EXPECT_EQ(editor.CurrentTool(), Tool::Edit);
  // Keys typed outside the view or with Alt are not the editor's.
  EXPECT_FALSE(editor.ShortCut(K(Key::Letter, 'L', {false, false, true, false})));
  EXPECT_FALSE(editor.ShortCut(K(Key::Letter, 'L', {}, false, false)));
}

// Text is not in the table, because with no answer queued its dialog is cancelled and the tool
// falls back to Edit.
TEST_F(EditorTest, EachToolShowsItsCursorAndTheMarkingToolsDropTheirMarksWhenLeft) {
  const struct {
    Tool tool;
    EditorCursor cursor;
  } cases[] = {
      {Tool::Zoom, EditorCursor::Lupe},          {Tool::Circle, EditorCursor::Ring},
      {Tool::Test, EditorCursor::Test},          {Tool::Connections, EditorCursor::Connect},
      {Tool::SolderMask, EditorCursor::Connect}, {Tool::Autoroute, EditorCursor::Autoroute},
      {Tool::Track, EditorCursor::Arrow},        {Tool::Zone, EditorCursor::Arrow},
      {Tool::Pad, EditorCursor::Arrow},          {Tool::Smd, EditorCursor::Arrow},
      {Tool::Measure, EditorCursor::Arrow},      {Tool::Edit, EditorCursor::Arrow},
  };
  // The pad is on C1, and the Connections tool finds it there under the pointer.
  const int pad = AddPad(1000, -1000, layer::C1);
  for (const auto& c : cases) {
    editor.SelectTool(c.tool);
    EXPECT_EQ(editor.CurrentTool(), c.tool);
    EXPECT_EQ(host.cursor, c.cursor) << static_cast<int>(c.tool);
  }
  // The pad under the pointer lights up in the Connections tool and goes
  // dark again with the Edit tool.
  editor.SelectTool(Tool::Connections);
  editor.MouseMove(kNone, {100, 100});
  EXPECT_EQ(editor.ConnectHover(), pad);
  EXPECT_EQ(elements()[pad].Selected, 1);
  editor.SelectTool(Tool::Edit);
  // The highlight uses the Selected flag itself, so a mark left behind would become a real
  // selection in the Edit tool.
  EXPECT_EQ(elements()[pad].Selected, 0);
}

// Zooming with the space bar changes the current tool for a moment. It must not be treated as
// leaving PlaceBlock, or the waiting block would be lost.
TEST_F(EditorTest, TheSpaceBarZoomsWhileABlockWaitsAndTheBlockIsPlacedAfterwards) {
  const int pad = AddPad(1000, -1000);
  elements()[pad].Selected = 1;
  editor.Duplicate();
  ASSERT_EQ(editor.CurrentTool(), Tool::PlaceBlock);
  editor.KeyDown(K(Key::Space));
  EXPECT_EQ(editor.CurrentTool(), Tool::Zoom);
  editor.KeyUp(K(Key::Space));
  EXPECT_EQ(editor.CurrentTool(), Tool::PlaceBlock);
  ASSERT_EQ(editor.Block().size(), 1u);
  editor.MouseMove(kNone, {100, 100});
  MoveAndClick({130, 100});
  EXPECT_EQ(editor.CurrentTool(), Tool::Edit);
  ASSERT_EQ(elements().size(), 2u);
  // The block is a single pad, so its centre is the pad's, and it lands at the pointer: pixel 130
  // is x 1300.
  EXPECT_EQ(elements()[1].X, 1300);
  ASSERT_EQ(board().UndoList.size(), 1u);
  // The step is named for the command that made the block, not for the placing, and nothing else
  // was recorded on the way.
  EXPECT_EQ(board().UndoList.back().label, "Duplicate");
}

// The world's y axis points up, so one unit up takes -1000 to -999. Each key press is a step of
// its own.
TEST_F(EditorTest, ArrowKeysMoveTheSelectionByTheGridOrOneUnitWithCtrl) {
  const int pad = AddPad(1000, -1000);
  Click({100, 100});
  editor.ShortCut(K(Key::Right));
  editor.ShortCut(K(Key::Up, 0, {false, true, false, false}));
  EXPECT_EQ(elements()[pad].X, 1100);
  EXPECT_EQ(elements()[pad].Y, -999);
  EXPECT_EQ(board().UndoList.size(), 2u);
}

// The commands' state follows the selection: one pad is too few, and two pads that already share a
// group have nothing to gain from another.
TEST_F(EditorTest, BuildGroupNeedsTwoElementsNotAlreadyOneGroup) {
  const int a = AddPad(1000, -1000);
  const int b = AddPad(3000, -1000);
  Click({100, 100});
  EXPECT_FALSE(editor.Commands().buildGroup);
  editor.SelectAll();
  EXPECT_TRUE(editor.Commands().buildGroup);
  AddGroup(elements()[a], 4);
  AddGroup(elements()[b], 4);
  // The groups were written straight into the elements, which the editor does not notice, so the
  // state has to be worked out again by hand.
  editor.UpdateCommands();
  EXPECT_FALSE(editor.Commands().buildGroup);
  EXPECT_TRUE(editor.Commands().splitGroup);
}

// The first drag gives Undo a step to take back. The second is still in progress when Undo comes,
// and both are gone afterwards.
TEST_F(EditorTest, UndoCancelsAGestureAndMarksTheProjectModified) {
  const int pad = AddPad(1000, -1000);
  Drag({{100, 100}, {100, 100}, {110, 100}});
  project.Modified = false;  // as after a save
  editor.MouseDown(MouseButton::Left, kNone, {110, 100});
  editor.MouseMove(kHeld, {110, 100});
  editor.MouseMove(kHeld, {150, 100});
  editor.Undo();
  EXPECT_FALSE(editor.GestureActive());
  EXPECT_TRUE(editor.Feedback().Empty());
  EXPECT_TRUE(project.Modified);
  // The button is released after the gesture was cancelled. This must not finish the move, or the
  // pad would not stay at 1000.
  editor.MouseUp(MouseButton::Left, kNone, {150, 100});
  EXPECT_EQ(elements()[pad].X, 1000);
}

// The undo lists are part of each board, so a step made on A is out of reach while B is shown and
// is there again on return.
TEST_F(EditorTest, UndoBelongsToTheBoardItWasRecordedOn) {
  Project& p = project;
  p.Boards.emplace_back("B");
  const int pad = AddPad(1000, -1000);
  Drag({{100, 100}, {100, 100}, {110, 100}});
  p.Current = 1;
  // The editor does not watch project.Current; it has to be told after each change.
  editor.BoardChanged();
  EXPECT_FALSE(editor.Commands().undo);
  editor.Undo();  // nothing to undo on B
  p.Current = 0;
  editor.BoardChanged();
  editor.Undo();
  EXPECT_EQ(p.Boards[0].Elements[pad].X, 1000);
}

// One pad is already on the board, so the block's elements get the indices 1 and 2 and their
// connections must be shifted by 1: the block's {1} becomes {2}.
TEST_F(EditorTest, APlacedBlockIsCopiedGroupedAndConnectedWithinItself) {
  AddPad(500, -500);
  ElementList block;
  block.push_back(NewPad({0, 0}, layer::C2, pad_shape::Round, 30, 90));
  block.push_back(NewPad({400, 0}, layer::C2, pad_shape::Round, 30, 90));
  block[0].Connections = {1};
  block[1].Connections = {0};
  editor.PlaceBlock(block);
  EXPECT_EQ(editor.CurrentTool(), Tool::PlaceBlock);
  editor.MouseMove(kNone, {300, 300});
  editor.MouseMove(kNone, {310, 300});
  EXPECT_TRUE(editor.Feedback().ghost && editor.Feedback().block);
  // The press alone places the block, and the editor is back in the Edit tool before any release.
  editor.MouseDown(MouseButton::Left, kNone, {310, 300});
  ASSERT_EQ(elements().size(), 3u);
  EXPECT_EQ(editor.CurrentTool(), Tool::Edit);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
  EXPECT_EQ(elements()[1].Connections, std::vector<std::int32_t>{2});
  ASSERT_FALSE(elements()[1].Groups.empty());
  // Both copies end up with the same last group number, which makes the placed block selectable as
  // a whole.
  EXPECT_EQ(elements()[1].Groups.back(), elements()[2].Groups.back());
  EXPECT_EQ(board().UndoList.size(), 1u);
  // The block's centre (200, 0) followed the pointer in grid steps.
  EXPECT_EQ(elements()[1].X, 3100 - 200);
}

// A frame of 5 by 4 pixels is too small to be meant as one, so it is taken as a click, and the
// point passed on is that of the release.
TEST_F(EditorTest, ASmallZoomFrameZoomsInAtTheRelease) {
  editor.SelectTool(Tool::Zoom);
  Drag({{100, 100}, {105, 104}});
  ASSERT_EQ(host.zoomIns.size(), 1u);
  EXPECT_EQ(host.zoomIns[0], (IntPoint{105, 104}));
}

// Pixel 798 is 2 pixels inside the viewport's width of 800. The view starts at scroll 0, so a
// positive value can only come from the drag.
TEST_F(EditorTest, DraggingAtTheEdgeScrollsTheView) {
  AddPad(1000, -1000);
  Drag({{100, 100}, {100, 100}, {798, 100}});
  EXPECT_GT(host.view.ScrollX(), 0);
}

// The neighbours are optional because the first and the last vertex of a track have only one.
struct ConstrainCase {
  FloatPoint point;
  std::optional<FloatPoint> previous, next;
  FloatPoint expected;
};

class ConstrainAngleTest : public ::testing::TestWithParam<ConstrainCase> {};

// Each row also runs with the last argument false, where the point must come back unchanged.
TEST_P(ConstrainAngleTest, AlignsWithTheNeighbours) {
  const ConstrainCase c = GetParam();
  EXPECT_EQ(ConstrainAngle(c.point, c.previous, c.next, true), c.expected);
  EXPECT_EQ(ConstrainAngle(c.point, c.previous, c.next, false), c.point);
}

// In the diagonal case the distance from (0, 0) to (-400, 450) is the root of 362500, about
// 602.08, and times 0.707 this gives 425.67 on both axes. In the last case x comes from the first
// neighbour and y from the second.
INSTANTIATE_TEST_SUITE_P(Cases, ConstrainAngleTest,
                         ::testing::Values(
                             // Vertical and horizontal to one neighbour.
                             ConstrainCase{{30, 500}, FloatPoint{0, 0}, std::nullopt, {0, 500}},
                             ConstrainCase{{500, -40}, FloatPoint{0, 0}, std::nullopt, {500, 0}},
                             // Too close to the neighbour: unchanged.
                             ConstrainCase{{30, 60}, FloatPoint{0, 0}, std::nullopt, {30, 60}},
                             // Diagonal at the same distance, the offsets' signs kept.
                             ConstrainCase{{-400, 450},
                                           FloatPoint{0, 0},
                                           std::nullopt,
                                           {static_cast<float>(-0.707 * 602.0797289),
                                            static_cast<float>(0.707 * 602.0797289)}},
                             // Only a next neighbour.
                             ConstrainCase{{30, 500}, std::nullopt, FloatPoint{0, 0}, {0, 500}},
                             // Vertical to one, horizontal to the other: the corner.
                             ConstrainCase{
                                 {20, 980}, FloatPoint{0, 0}, FloatPoint{1000, 1000}, {0, 1000}}));

// Routing turns a connection into a track, and clicking that track turns it back. The search
// window is 4800 by 1600 units, which is the 48/16 in the status line.
TEST_F(EditorTest, AutorouteToolRoutesAClickedBandAndResolvesAClickedRoute) {
  board().Record.ActiveLayer = layer::C2;
  const int a = AddPad(1000, -1000);
  const int b = AddPad(4000, -1000);
  // A connection is stored at both of its pads, so both lists are filled, and routing must empty
  // them again.
  elements()[a].Connections = {b};
  elements()[b].Connections = {a};
  // The clearance entry's value, which the new track takes for the plane.
  editor.Parameters().clearance = 25;
  editor.SelectTool(Tool::Autoroute);
  // Halfway along the band.
  Click({250, 100});
  // Analysing, the first search window in whole mm, and the outcome.
  EXPECT_EQ(host.routeStatus,
            (std::vector<std::string>{" Analyzing...", " 1/1 48/16", " Successful"}));
  // The window of cells 1..60 x 1..20 at 0.8 mm outlined while searched.
  EXPECT_EQ(host.routeWindows, (std::vector<std::optional<IntRect>>{
                                   IntRect{80, -1680, 4880, -80, false}, std::nullopt}));
  ASSERT_EQ(elements().size(), 3u);
  EXPECT_TRUE(elements()[2].Routed);
  EXPECT_EQ(elements()[2].Clearance, 25);
  // The new track is marked, and so are its two pads.
  EXPECT_TRUE(elements()[2].Selected);
  EXPECT_TRUE(elements()[a].Selected);
  EXPECT_TRUE(elements()[b].Selected);
  EXPECT_TRUE(elements()[a].Connections.empty());
  // The new track and the removed connection are one step, so undo cannot bring back only half.
  EXPECT_EQ(board().UndoList.size(), 1u);
  // The track now lies where the band was.
  Click({250, 100});
  EXPECT_EQ(host.routeStatus.back(), " Autoroute resolved");
  // The track is gone and the connection is back, leaving the board as it was before the first
  // click.
  EXPECT_EQ(elements().size(), 2u);
  EXPECT_EQ(elements()[a].Connections, std::vector<std::int32_t>{b});
  // Beside everything: nothing happens and nothing is selected.
  host.routeStatus.clear();
  Click({500, 500});
  EXPECT_TRUE(host.routeStatus.empty());
  EXPECT_TRUE(Selected().empty());
  // The two steps are the routing and its reversal; the click beside everything added none.
  EXPECT_EQ(board().UndoList.size(), 2u);
}

}  // namespace
}  // namespace veltrica

namespace veltrica {
namespace {

// Each command leaves one step named for what the user did.
class StepLabelTest;
// The fixture takes LabelCase as its parameter type and the command takes the fixture, so the
// class is declared ahead to break the circle. The name becomes part of the test's name and may
// hold only letters and digits.
struct LabelCase {
  const char* name;
  std::function<void(StepLabelTest&)> command;
  const char* label;
};

// These members are protected in EditorTest. The commands in the table are lambdas outside the
// class, so the using lines make them public.
class StepLabelTest : public EditorTest, public ::testing::WithParamInterface<LabelCase> {
 public:
  using EditorTest::Drag;
  using EditorTest::editor;
  using EditorTest::MoveAndClick;
  using EditorTest::RightClick;
  // A block waiting to be placed goes down at the second point.
  void PlaceBlock() {
    // The first move brings the block under the pointer; the second, with the click, puts it down.
    editor.MouseMove(kNone, {30, 30});
    MoveAndClick({40, 30});
  }
};

// The pad is added and selected directly, without a step, so the single step found at the end is
// the command's.
TEST_P(StepLabelTest, TheStepCarriesTheCommandsName) {
  const int pad = AddPad(1000, -1000);
  elements()[pad].Selected = 1;
  GetParam().command(*this);
  // Some commands leave a drawing tool chosen. Going to Edit ends it, so a step left over from an
  // unfinished element would show in the count.
  editor.SelectTool(Tool::Edit);
  ASSERT_EQ(board().UndoList.size(), 1u);
  EXPECT_EQ(board().UndoList.back().label, GetParam().label);
  EXPECT_EQ(editor.Commands().undoCaption, std::string("&Undo ") + GetParam().label);
}

// Rows that need a selection use the pad the test has marked, while the drawing rows make their
// own element. The label must match what the user sees in the menu, such as "&Undo Move".
INSTANTIATE_TEST_SUITE_P(
    Commands, StepLabelTest,
    ::testing::Values(
        LabelCase{"DragMove",
                  [](StepLabelTest& t) {
                    // The first point doubles as the ignored move, so the drag starts at the
                    // second and the pad moves 300 units.
                    t.Drag({{100, 100}, {120, 100}, {130, 100}});
                  },
                  "Move"},
        LabelCase{"ArrowMove", [](StepLabelTest& t) { t.editor.ShortCut(K(Key::Left)); }, "Move"},
        LabelCase{"Delete", [](StepLabelTest& t) { t.editor.DeleteSelection(); }, "Delete"},
        LabelCase{"Cut", [](StepLabelTest& t) { t.editor.Cut(); }, "Cut"},
        LabelCase{"Rotate", [](StepLabelTest& t) { t.editor.Rotate(); }, "Rotate"},
        LabelCase{"Mirror", [](StepLabelTest& t) { t.editor.Mirror(true); }, "Mirror"},
        LabelCase{"Duplicate",
                  [](StepLabelTest& t) {
                    t.editor.Duplicate();
                    t.PlaceBlock();
                  },
                  "Duplicate"},
        LabelCase{"Paste",
                  [](StepLabelTest& t) {
                    // Copy must record nothing, or the count would be two.
                    t.editor.Copy();
                    t.editor.Paste();
                    t.PlaceBlock();
                  },
                  "Paste"},
        LabelCase{"DrawTrack",
                  [](StepLabelTest& t) {
                    t.editor.SelectTool(Tool::Track);
                    t.MoveAndClick({10, 10});
                    t.MoveAndClick({30, 10});
                    // Two vertices are enough for the track to stay, and with it its step.
                    t.RightClick({30, 10});
                  },
                  "Draw track"},
        LabelCase{"PlacePad",
                  [](StepLabelTest& t) {
                    t.editor.SelectTool(Tool::Pad);
                    t.MoveAndClick({30, 30});
                  },
                  "Place pad"},
        LabelCase{"PadShape", [](StepLabelTest& t) { t.editor.SetPadShape(pad_shape::RectangleH); },
                  "Pad shape"}),
    [](const auto& info) { return std::string(info.param.name); });

// Starting a track touches the lists at its first click, before it is known whether the track will
// stay. Dropping it has to put back the redo list as well as the undo list.
TEST_F(EditorTest, ATrackThatComesToNothingLeavesBothListsAsTheyWere) {
  const int pad = AddPad(1000, -1000);
  elements()[pad].Selected = 1;
  editor.Rotate();
  editor.Mirror(false);
  editor.Undo();
  ASSERT_EQ(board().UndoList.size(), 1u);
  ASSERT_EQ(board().RedoList.size(), 1u);
  // The flag is cleared after the setup commands, so it can only be set again by the track.
  project.Modified = false;
  editor.SelectTool(Tool::Track);
  MoveAndClick({10, 10});
  ASSERT_TRUE(editor.DrawingElement());
  RightClick({10, 10});  // one vertex: the track goes
  EXPECT_EQ(elements().size(), 1u);
  EXPECT_EQ(board().UndoList.size(), 1u);
  ASSERT_EQ(board().RedoList.size(), 1u);
  EXPECT_EQ(board().RedoList.back().label, "Mirror");
  EXPECT_FALSE(project.Modified);
}

// Rotate has to find out that nothing is selected before it touches the lists. A step recorded
// first would cost the user the redo.
TEST_F(EditorTest, ACommandThatChangesNothingKeepsRedoAndTheOldestStep) {
  undo.SetDepth(2);
  const int pad = AddPad(1000, -1000);
  elements()[pad].Selected = 1;
  for (int i = 0; i < 3; ++i) editor.MoveSelection(100, 0);  // the undo list is full
  editor.Undo();
  // This is a copy, as the list itself is what the next command might change.
  const std::vector<UndoStep> undoBefore = board().UndoList;
  ASSERT_EQ(board().RedoList.size(), 1u);
  editor.DeselectAll();
  editor.Rotate();  // nothing selected: nothing happens
  EXPECT_EQ(board().RedoList.size(), 1u);
  EXPECT_EQ(board().UndoList.size(), undoBefore.size());
  // The length alone would not show a step that was dropped and replaced, so the contents of the
  // oldest one are compared too.
  EXPECT_EQ(board().UndoList.front().elements.front().X, undoBefore.front().elements.front().X);
}

}  // namespace
}  // namespace veltrica
