// The commands on the selection and the clipboard, run as the menus run
// them: what each leaves in the board, the undo list and the modified flag.
#include "editor/selection_commands.h"

#include <gtest/gtest.h>

#include "editor/editor_fixture.h"
#include "geometry/pad_geometry.h"
#include "geometry/transforms.h"

namespace veltrica {
namespace {

using Points = std::vector<FloatPoint>;

// Drives the editor's commands on a small board and checks the resulting elements, undo list and
// modified flag. A test adds elements, marks them selected by index, runs a command and compares.
// Connections are indices into the element list, so deleting and pasting have to renumber them;
// groups are lists of ids with the outermost last. SelectAllOf only adds to the selection, so a
// test that wants a fresh one calls DeselectAll first. Pasting takes two stages: the command picks
// up the clipboard, and a click then puts the block down.
class SelectionTest : public EditorTest {
 protected:
  void SelectAllOf(std::initializer_list<int> indices) {
    for (int i : indices) elements()[i].Selected = 1;
  }
  // Places the clipboard with the pointer at the pixel.
  void PasteAt(IntPoint p) {
    editor.Paste();
    editor.MouseMove(kNone, p);
    editor.MouseDown(MouseButton::Left, kNone, p);
  }
  // Three pads in a row, the first connected to the other two.
  void AddConnectedPads() {
    // The connections are written as fixed indices, so the board must be empty when this runs.
    // Each link is stored at both ends; the second and third pads are not linked to each other.
    AddPad(1000, -1000);
    AddPad(2000, -1000);
    AddPad(3000, -1000);
    elements()[0].Connections = {1, 2};
    elements()[1].Connections = {0};
    elements()[2].Connections = {0};
  }
  int AddArc(float x, float y, int start, int stop) {
    Element c = NewCircle({x, y}, 150, 100, layer::C2, 1);
    SetCircleStartAngle(c, start);
    SetCircleStopAngle(c, stop);
    elements().push_back(c);
    return static_cast<int>(elements().size()) - 1;
  }
};

TEST_F(SelectionTest, RotatingAndMirroringAMixedSelectionTurnsEachPartAboutTheCentre) {
  elements().push_back(NewPad({1000, -1000}, layer::C2, pad_shape::RectangleH, 30, 50));
  AddTrack({{1500, -1200}, {2500, -1200}});
  AddArc(2000, -2000, 0, 90);
  SelectAllOf({0, 1, 2});
  // The centre and the expected elements are worked out before the command runs, since rotating
  // changes the very elements they are taken from. All three turn about this one shared centre,
  // not each about its own.
  const FloatPoint centre = SelectionCentre(board());
  ElementList expected = elements();
  for (Element& e : expected) RotateElement(e, centre, 90);

  editor.Parameters().rotationAngle = 90;
  editor.Rotate();
  ASSERT_EQ(elements().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(elements()[i].Points, expected[i].Points) << i;
    EXPECT_EQ(elements()[i].X, expected[i].X) << i;
    EXPECT_EQ(elements()[i].Y, expected[i].Y) << i;
  }
  // Turning clockwise by 90 subtracts 90 from both angles: 0 becomes -90, stored as 270, and 90
  // becomes 0.
  EXPECT_EQ(CircleStartAngle(elements()[2]), 270);  // turned clockwise
  EXPECT_EQ(CircleStopAngle(elements()[2]), 0);
  EXPECT_EQ(board().UndoList.size(), 1u);
  EXPECT_TRUE(project.Modified);

  // A left-right mirror of the arc 270..360 gives 180..270; layers stay.
  editor.Mirror(true);
  // A left-right mirror turns angle a into 180 - a and reverses the sweep, so the ends trade
  // places: the old stop 0 gives the start 180, and the old start 270 gives -90, that is 270.
  EXPECT_EQ(CircleStartAngle(elements()[2]), 180);
  EXPECT_EQ(CircleStopAngle(elements()[2]), 270);
  EXPECT_EQ(elements()[0].Layer, layer::C2);
  EXPECT_EQ(board().UndoList.size(), 2u);
}

TEST_F(SelectionTest, OnePadRotatesAboutItsOwnCentre) {
  elements().push_back(NewPad({1000, -1000}, layer::C2, pad_shape::RectangleH, 30, 50));
  SelectAllOf({0});
  editor.Parameters().rotationAngle = 90;
  editor.Rotate();
  const Element& p = elements()[0];
  EXPECT_EQ((FloatPoint{p.X, p.Y}), (FloatPoint{1000, -1000}));
  // Standing now: taller than wide.
  EXPECT_NEAR(std::abs(p.Points[0].x - p.Points[2].x), 100, 1);
  EXPECT_NEAR(std::abs(p.Points[0].y - p.Points[2].y), 200, 1);
}

TEST_F(SelectionTest, DeletingAConnectedPadRemovesItsConnections) {
  AddConnectedPads();
  SelectAllOf({0});
  editor.ShortCut(K(Key::Delete));
  ASSERT_EQ(elements().size(), 2u);
  // The two pads left behind move down to indices 0 and 1, both having held a link to index 0. A
  // link left in place would tie the first pad to itself and the second to a pad it was never
  // connected to.
  EXPECT_TRUE(elements()[0].Connections.empty());
  EXPECT_TRUE(elements()[1].Connections.empty());
  EXPECT_EQ(board().UndoList.size(), 1u);
}

TEST_F(SelectionTest, SplitTrackIsOneUndoStepAndBothPartsEndAtTheVertex) {
  AddTrack({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}});
  elements()[0].Name = "N";
  AddGroup(elements()[0], 3);
  // Splitting at either end would leave a part with a single vertex, so both ends are refused, and
  // a refused split records no undo step.
  EXPECT_FALSE(editor.SplitTrack(0, 0));  // the first vertex splits nothing
  EXPECT_FALSE(editor.SplitTrack(0, 4));
  EXPECT_TRUE(board().UndoList.empty());
  EXPECT_TRUE(editor.SplitTrack(0, 2));
  ASSERT_EQ(elements().size(), 2u);
  EXPECT_EQ(elements()[0].Points, (Points{{0, 0}, {100, 0}, {200, 0}}));
  // The second part runs backwards, from the old end to the split vertex, so (200, 0) is the last
  // point of both parts. It takes over the width but neither the name nor the groups.
  EXPECT_EQ(elements()[1].Points, (Points{{400, 0}, {300, 0}, {200, 0}}));
  EXPECT_EQ(LineWidth(elements()[1]), 80);
  EXPECT_TRUE(elements()[1].Groups.empty());
  EXPECT_TRUE(elements()[1].Name.empty());
  EXPECT_EQ(board().UndoList.size(), 1u);
  editor.Undo();
  EXPECT_EQ(elements().size(), 1u);
}

TEST_F(SelectionTest, NodeCommandsAddRemoveAndSnapCorners) {
  board().Record.GridStep = 127;
  AddTrack({{1000, -1000}, {1500, -1000}, {2000, -1030}});
  // Adding at index 0 extends the track from its start: (1000, -1000) moves two grid steps out to
  // (746, -746), which snaps to 6 * 127 = 762.
  EXPECT_TRUE(editor.AddCorner(0, 0));
  // 254 left of and above the first vertex, snapped: before it.
  EXPECT_EQ(elements()[0].Points[0], (FloatPoint{762, -762}));
  EXPECT_TRUE(editor.RemoveCorner(0, 0));
  EXPECT_TRUE(editor.AddCorner(0, 1));  // midpoint (1250, -1000) snapped
  EXPECT_EQ(elements()[0].Points[1], (FloatPoint{1270, -1016}));
  EXPECT_TRUE(editor.AdjustAllCornersToGrid(0));
  // The inserted corner has pushed the last vertex to index 3. Its x of 2000 is nearest to 16 *
  // 127 = 2032 and its y of -1030 to -8 * 127 = -1016.
  EXPECT_EQ(elements()[0].Points[3], (FloatPoint{2032, -1016}));
  EXPECT_FALSE(editor.AdjustCornerToGrid(0, 3));  // already on the grid
  // Two additions, one removal and one adjustment make four steps; the adjustment that had nothing
  // to move adds none.
  EXPECT_EQ(board().UndoList.size(), 4u);
  // A track keeps two vertices.
  AddTrack({{0, 0}, {100, 0}});
  EXPECT_FALSE(editor.RemoveCorner(1, 0));
}

TEST_F(SelectionTest, BuildGroupAppendsOneIdAndSplitGroupTakesItAway) {
  AddPad(1000, -1000);
  AddPad(2000, -1000);
  AddPad(3000, -1000);
  AddGroup(elements()[0], 1);
  AddGroup(elements()[1], 1);
  SelectAllOf({0, 1});
  editor.BuildGroup();  // already one group
  EXPECT_TRUE(board().UndoList.empty());
  // This extends the selection to all three pads. They no longer share one group, so the command
  // now builds one.
  SelectAllOf({2});
  editor.BuildGroup();
  // The new id is one above the highest in use and goes at the end of each list, so the first two
  // pads keep their inner group 1. Splitting removes just that last id, which leaves the third pad
  // ungrouped.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(elements()[i].Groups.back(), 2) << i;
  EXPECT_EQ(elements()[0].Groups, (std::vector<std::int32_t>{1, 2}));
  editor.SplitGroup();
  EXPECT_EQ(elements()[0].Groups, std::vector<std::int32_t>{1});
  EXPECT_TRUE(elements()[2].Groups.empty());
  EXPECT_EQ(board().UndoList.size(), 2u);
}

TEST_F(SelectionTest, AlignLeftMovesAGroupAsAWhole) {
  AddPad(1000, -1000);  // left edge 910
  AddPad(2000, -2000);
  AddPad(3000, -2000);
  AddGroup(elements()[1], 1);
  AddGroup(elements()[2], 1);
  SelectAllOf({0, 1, 2});
  editor.Align(Alignment::Left);
  EXPECT_EQ(elements()[0].X, 1000);
  // The group's left edge is 1910 and has to reach 910, so both of its pads move by -1000 and stay
  // 1000 apart. Aligned one by one, they would end up on top of each other.
  EXPECT_EQ(elements()[1].X, 1000);
  EXPECT_EQ(elements()[2].X, 2000);
  editor.Align(Alignment::Top);
  EXPECT_EQ(elements()[1].Y, -1000);
  EXPECT_EQ(elements()[2].Y, -1000);
}

TEST_F(SelectionTest, AdjustToGridPutsAGroupsPadOnTheGrid) {
  AddTrack({{1010, -1010}, {1510, -1010}});
  AddPad(1530, -1040);
  AddGroup(elements()[0], 1);
  AddGroup(elements()[1], 1);
  AddPad(2030, -2020);
  SelectAllOf({0, 1, 2});
  editor.AdjustToGrid();
  // The pad decides the shift for its group: (1530, -1040) to (1500, -1000) is (-30, 40). The
  // track takes the same shift and so ends off the grid at (980, -970), although its own corner
  // was nearer to (1000, -1000).
  EXPECT_EQ((FloatPoint{elements()[1].X, elements()[1].Y}), (FloatPoint{1500, -1000}));
  EXPECT_EQ(elements()[0].Points[0], (FloatPoint{980, -970}));  // moved with its group
  EXPECT_EQ((FloatPoint{elements()[2].X, elements()[2].Y}), (FloatPoint{2000, -2000}));
}

TEST_F(SelectionTest, BoardSideAndLayerCommands) {
  AddPad(1000, -1000, layer::C1);
  AddPad(2000, -1000, layer::I1);
  AddTrack({{0, 0}, {100, 0}}, layer::O);
  Element zone = NewZone(80, layer::C2);
  zone.Points = {{0, 0}, {100, 0}, {100, -100}};
  zone.Cutout = 1;
  elements().push_back(zone);
  SelectAllOf({0, 1, 2, 3});
  editor.ChangeBoardSide();
  // Only the outer copper layers trade places; the inner layer and the outline stay where they
  // are.
  EXPECT_EQ(elements()[0].Layer, layer::C2);
  EXPECT_EQ(elements()[1].Layer, layer::I1);
  EXPECT_EQ(elements()[2].Layer, layer::O);
  EXPECT_EQ(elements()[3].Layer, layer::C1);
  elements()[0].Plated = 1;
  editor.SetLayer(layer::S1);
  EXPECT_EQ(elements()[3].Layer, layer::S1);
  // Leaving copper also clears the zone's cutout flag, not just the pad's plating.
  EXPECT_EQ(elements()[3].Cutout, 0);
  EXPECT_EQ(elements()[0].Plated, 0);  // plating needs copper
  EXPECT_EQ(board().UndoList.size(), 2u);
}

TEST_F(SelectionTest, NamingAndResettingTheMaskAreUndoableEdits) {
  AddPad(1000, -1000);
  AddTrack({{0, 0}, {100, 0}});
  // Both flags start opposite to what the reset gives, a pad open and a track covered, so the
  // first reset has to change both elements.
  elements()[0].MaskOpen = 0;
  elements()[1].MaskOpen = 1;
  SelectAllOf({0, 1});
  editor.NameSelection("  IC1 ");
  EXPECT_EQ(elements()[0].Name, "IC1");
  EXPECT_EQ(elements()[1].Name, "IC1");
  EXPECT_TRUE(project.Modified);
  EXPECT_EQ(board().UndoList.size(), 1u);
  editor.ResetSolderMask();
  EXPECT_EQ(elements()[0].MaskOpen, 1);
  EXPECT_EQ(elements()[1].MaskOpen, 0);
  EXPECT_EQ(board().UndoList.size(), 2u);
  editor.ResetSolderMask();  // nothing left to change: no empty step
  EXPECT_EQ(board().UndoList.size(), 2u);
}

TEST_F(SelectionTest, DeleteOutsideTheBoardKeepsWhatTouchesIt) {
  AddPad(1000, -1000);
  // With a radius of 90 this pad reaches from -140 to 40, so part of it is still on the board. The
  // next one ends at -910. No selection is made, because the command looks at the whole board.
  AddPad(-50, -1000);    // partly inside
  AddPad(-1000, -1000);  // outside
  AddPad(1000, -20000);  // below
  editor.DeleteOutsideBoard();
  EXPECT_EQ(elements().size(), 2u);
}

TEST_F(SelectionTest, ConnectedPadsCopiedToAnotherBoardConnectOnlyToEachOther) {
  AddConnectedPads();
  SelectAllOf({0, 1});
  editor.Copy();
  EXPECT_EQ(host.pictures, 1);
  EXPECT_TRUE(editor.Commands().paste);

  project.Boards.push_back(MakeDefaultProject("B").Boards.front());
  project.Current = 1;
  // The editor has to be told after the current board is switched, before it is used on the new
  // one.
  editor.BoardChanged();
  AddPad(500, -500);
  PasteAt({300, 300});
  ASSERT_EQ(elements().size(), 3u);
  // The copies land at indices 1 and 2 behind the pad already there, so their links are renumbered
  // from 1 and 0 to 2 and 1. The first pad's link to the third is dropped, as that pad was not
  // copied.
  EXPECT_EQ(elements()[1].Connections, std::vector<std::int32_t>{2});
  EXPECT_EQ(elements()[2].Connections, std::vector<std::int32_t>{1});
  EXPECT_TRUE(elements()[0].Connections.empty());
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
  EXPECT_EQ(project.Boards[0].Elements[0].Connections, (std::vector<std::int32_t>{1, 2}));

  // The same block can be placed again.
  PasteAt({400, 300});
  EXPECT_EQ(elements().size(), 5u);
  EXPECT_EQ(elements()[3].Connections, std::vector<std::int32_t>{4});
}

TEST_F(SelectionTest, PastedUngroupedTracksBecomeOneGroupButASingleTrackDoesNot) {
  AddTrack({{1000, -1000}, {1200, -1000}});
  AddTrack({{1000, -1100}, {1200, -1100}});
  AddTrack({{1000, -1200}, {1200, -1200}});
  SelectAllOf({0, 1, 2});
  editor.Copy();
  PasteAt({300, 300});
  ASSERT_EQ(elements().size(), 6u);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(elements()[i].Groups, std::vector<std::int32_t>{1});
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(elements()[i].Groups.empty());

  // Without this the selection would still hold the tracks just pasted, and the copy would take
  // more than one track.
  editor.DeselectAll();
  SelectAllOf({0});
  editor.Copy();
  PasteAt({500, 300});
  EXPECT_TRUE(elements().back().Groups.empty());
}

// Copies that kept ids 1 and 2 would join the groups of the track that already uses them, and of
// their own originals.
TEST_F(SelectionTest, PastedGroupsAreNumberedAboveTheBoardsOwn) {
  // The board uses the ids 1..7; the two copied tracks share the lists (1, 2).
  AddTrack({{3000, -3000}, {3200, -3000}});
  elements()[0].Groups = {1, 2, 3, 4, 5, 6, 7};
  AddTrack({{1000, -1000}, {1200, -1000}});
  AddTrack({{1000, -1100}, {1200, -1100}});
  elements()[1].Groups = elements()[2].Groups = {1, 2};
  SelectAllOf({1, 2});
  editor.Copy();
  PasteAt({300, 300});
  ASSERT_EQ(elements().size(), 5u);
  // Shifted by the next id 8 to (9, 10), then the unused 8 closed up; they
  // already share one outermost group, so no further group is made.
  for (int i = 3; i < 5; ++i) EXPECT_EQ(elements()[i].Groups, (std::vector<std::int32_t>{8, 9}));
  EXPECT_EQ(elements()[0].Groups, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(elements()[1].Groups, (std::vector<std::int32_t>{1, 2}));
}

TEST_F(SelectionTest, CutDeletesAndDuplicatePlacesACopy) {
  AddPad(1000, -1000);
  SelectAllOf({0});
  editor.Duplicate();
  EXPECT_EQ(editor.CurrentTool(), Tool::PlaceBlock);
  editor.MouseMove(kNone, {300, 300});
  editor.MouseDown(MouseButton::Left, kNone, {300, 300});
  ASSERT_EQ(elements().size(), 2u);
  EXPECT_EQ(host.pictures, 0);  // only Copy offers a picture
  // The copy just placed is the selected element, so Cut removes it and leaves the original.
  // Placing and cutting are one undo step each.
  editor.Cut();
  EXPECT_EQ(elements().size(), 1u);
  EXPECT_EQ(editor.Clipboard().size(), 1u);
  EXPECT_EQ(board().UndoList.size(), 2u);
}

}  // namespace
}  // namespace veltrica
