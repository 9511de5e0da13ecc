// The ground-plane switch of the tool button and the menu item, and the
// clearance entry for selected and new elements.
#include "editor/ground_plane_commands.h"

#include <gtest/gtest.h>

#include "check/test_boards.h"

namespace veltrica {
namespace {

// Drives the ground-plane switches and the clearance entry against a default project built afresh
// for each test, and reads the results from the current board's record, its undo list and the
// project's Modified flag. The button path acts on the active layer itself, while the menu path
// picks C1 or C2 from it. The clearance test keeps one ClearanceEntry over several edits, because
// its default value and its snapshot state carry over between Changed calls. Thermal pads are
// tested on a bare element without a project.
class GroundPlaneCommandsTest : public ::testing::Test {
 protected:
  GroundPlaneCommandsTest() : project(MakeDefaultProject("Board 1")) {}
  BoardRecord& Record() { return project.CurrentBoard()->Record; }
  Project project;
  UndoRecorder undo;
};

TEST_F(GroundPlaneCommandsTest, ButtonSwitchesOnlyCopperLayers) {
  Record().ActiveLayer = layer::C1;
  EXPECT_TRUE(GroundPlaneButtonEnabled(Record()));
  EXPECT_TRUE(SetGroundPlaneOfActiveLayer(project, true));
  EXPECT_TRUE(GroundPlaneButtonDown(Record()));
  EXPECT_TRUE(project.Modified);
  Record().ActiveLayer = layer::S1;
  EXPECT_FALSE(GroundPlaneButtonEnabled(Record()));
  EXPECT_FALSE(SetGroundPlaneOfActiveLayer(project, true));
  // GroundPlane is indexed by layer number minus one; the refused call must leave the slot of S1
  // at 0.
  EXPECT_EQ(Record().GroundPlane[layer::S1 - 1], 0);
}

struct MenuCase {
  int active;
  int switched;
};

class MenuToggle : public GroundPlaneCommandsTest,
                   public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuToggle, SwitchesC1ForTheTopSideElseC2) {
  Record().ActiveLayer = GetParam().active;
  const int other = GetParam().switched == layer::C1 ? layer::C2 : layer::C1;
  // The opposite copper side starts switched on, so a toggle that cleared or switched the wrong
  // side would show in the last check.
  Record().GroundPlane[other - 1] = 1;
  EXPECT_TRUE(ToggleGroundPlaneFromMenu(project));
  EXPECT_TRUE(Record().GroundPlaneOn(GetParam().switched));
  EXPECT_TRUE(project.Modified);
  // The result is the plane's new state, not success: this second call returns false because it
  // switched the plane off again.
  EXPECT_FALSE(ToggleGroundPlaneFromMenu(project));
  EXPECT_FALSE(Record().GroundPlaneOn(GetParam().switched));
  EXPECT_TRUE(Record().GroundPlaneOn(other));  // the other side is left alone
}

// C1 and S1 lead to C1; the outline and an inner layer, which belong to neither side, fall to C2.
INSTANTIATE_TEST_SUITE_P(Layers, MenuToggle,
                         ::testing::Values(MenuCase{layer::C1, layer::C1},
                                           MenuCase{layer::S1, layer::C1},
                                           MenuCase{layer::C2, layer::C2},
                                           MenuCase{layer::O, layer::C2},
                                           MenuCase{layer::I1, layer::C2}));

TEST_F(GroundPlaneCommandsTest, ClearanceEntryWritesSelectedElementsWithOneSnapshot) {
  Board& b = *project.CurrentBoard();
  test::Add(b, test::RoundPad(layer::C1, {100, -100}, 40, 40));
  test::Add(b, test::RoundPad(layer::C1, {500, -100}, 40, 40));
  ClearanceEntry entry;
  EXPECT_EQ(entry.DefaultClearance(), 40);
  entry.Focused();
  // Entered values are stored times 100, so 0.25 becomes 25; the result counts the elements
  // written.
  EXPECT_EQ(entry.Changed(project, undo, 0.25), 0);  // nothing selected: only the default
  EXPECT_EQ(entry.DefaultClearance(), 25);
  EXPECT_TRUE(b.UndoList.empty());
  EXPECT_FALSE(project.Modified);
  b.Elements[1].Selected = 1;
  EXPECT_EQ(entry.Changed(project, undo, 0.3), 1);
  EXPECT_EQ(entry.Changed(project, undo, 0.35), 1);
  EXPECT_EQ(b.Elements[1].Clearance, 35);
  EXPECT_EQ(b.Elements[0].Clearance, 40);
  EXPECT_EQ(b.UndoList.size(), 1u);  // one snapshot per focus
  // The snapshot holds the 40 from before the first edit, not the 30 in between, so one undo step
  // covers the whole focus.
  EXPECT_EQ(b.UndoList[0].elements[1].Clearance, 40);
  entry.Focused();
  entry.Changed(project, undo, 0.1);
  EXPECT_EQ(b.UndoList.size(), 2u);
}

TEST(ThermalPad, SwitchingOnGivesASmallClearanceTheStartValue) {
  Element pad = test::RoundPad(layer::C1, {0, 0}, 40, 19);
  SetThermalPad(pad, true);
  EXPECT_EQ(PadThermal(pad), 1);
  EXPECT_EQ(pad.Clearance, 40);
  // A clearance of 20 is kept when the thermal is switched on again, so the start value of 40 is
  // not applied every time.
  pad.Clearance = 20;
  SetThermalPad(pad, false);
  SetThermalPad(pad, true);
  EXPECT_EQ(pad.Clearance, 20);
}

}  // namespace
}  // namespace veltrica
