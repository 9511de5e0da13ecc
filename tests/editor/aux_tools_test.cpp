// The tools that create nothing, driven through the state machine: Measure,
// Connections, Test and Solder mask; the name tip, the help line
// and the read-out point.
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "geometry/vector_font.h"

namespace veltrica {
namespace {

// Keeps the latest help line the editor sends, so a test can read it straight after an event; a
// new line overwrites the one before.
class WatchingHost : public RecordingHost {
 public:
  void SetHelpLine(const std::string& s) override { helpLine = s; }
  std::string helpLine;
};

class AuxToolsTest : public EditorTest {
 protected:
  WatchingHost watch;
  // Declared after watch, because members are built in declaration order and destroyed in reverse:
  // the editor gets a host that already exists and goes away before it.
  Editor aux{project, undo, watch};

  void MoveTo(IntPoint p, Modifiers m = kNone) { aux.MouseMove(m, p); }
  // Moves first, as a real pointer would, so the editor has its hover state for this pixel before
  // the button goes down; the release completes the click without a drag.
  void Press(IntPoint p) {
    aux.MouseMove(kNone, p);
    aux.MouseDown(MouseButton::Left, kNone, p);
    aux.MouseUp(MouseButton::Left, kNone, p);
  }
  void Right(IntPoint p) { aux.MouseDown(MouseButton::Right, kNone, p); }
};

TEST_F(AuxToolsTest, ConnectionsToggleBetweenTwoPadsWithOneUndoStepEach) {
  // The add helpers return an index into elements(). One pixel is ten units and y is flipped, so
  // the pads lie at pixels (100, 100) and (300, 100).
  const int a = AddPad(1000, -1000);
  const int b = AddPad(3000, -1000);
  aux.SelectTool(Tool::Connections);
  EXPECT_EQ(watch.helpLine, "");
  MoveTo({100, 100});
  EXPECT_EQ(aux.ConnectHover(), a);
  EXPECT_EQ(elements()[a].Selected, 1);  // the hover highlight
  EXPECT_EQ(watch.helpLine, "|Connection: Select first pad");
  Press({100, 100});
  EXPECT_EQ(aux.ConnectFirst(), a);
  MoveTo({200, 150});  // nothing under the pointer: the line follows it
  ASSERT_TRUE(aux.Feedback().connectLine);
  EXPECT_EQ(watch.helpLine,
            "|Connection: Select second pad for connection, abort with right mouse button");
  Press({300, 100});
  EXPECT_EQ(aux.ConnectFirst(), -1);
  // A connection is stored at both ends, each pad listing the other's element index, yet it counts
  // as one undo step.
  EXPECT_EQ(elements()[a].Connections, (std::vector<std::int32_t>{b}));
  EXPECT_EQ(elements()[b].Connections, (std::vector<std::int32_t>{a}));
  EXPECT_EQ(board().UndoList.size(), 1u);
  EXPECT_TRUE(project.Modified);

  // The same two pads again: the connection goes.
  Press({100, 100});
  Press({300, 100});
  EXPECT_TRUE(elements()[a].Connections.empty());
  EXPECT_TRUE(elements()[b].Connections.empty());
  EXPECT_EQ(board().UndoList.size(), 2u);

  // A press beside every pad, or on the first pad again, does nothing.
  Press({100, 100});
  Press({500, 500});
  Press({100, 100});
  EXPECT_EQ(aux.ConnectFirst(), a);
  EXPECT_EQ(board().UndoList.size(), 2u);
}

TEST_F(AuxToolsTest, RightClickCancelsTheFirstPadThenLeavesTheTool) {
  AddPad(1000, -1000);
  aux.SelectTool(Tool::Connections);
  Press({100, 100});
  // The right button works in two stages: with a first pad pending it drops only that pad and
  // keeps the tool, and with none pending it returns to Edit.
  Right({100, 100});
  EXPECT_EQ(aux.ConnectFirst(), -1);
  EXPECT_EQ(aux.CurrentTool(), Tool::Connections);
  EXPECT_FALSE(aux.Feedback().connectLine);
  Right({100, 100});
  EXPECT_EQ(aux.CurrentTool(), Tool::Edit);
  // The hover highlight is the Selected flag itself, so leaving the tool has to clear it or the
  // pad would stay selected in Edit.
  EXPECT_TRUE(Selected().empty());  // no highlight left behind
}

TEST_F(AuxToolsTest, TestToolMarksTheNetOfCopperOnly) {
  const int a = AddPad(1000, -1000);
  const int t = AddTrack({{1000, -1000}, {3000, -1000}});
  const int b = AddPad(3000, -1000);
  const int other = AddPad(6000, -1000);
  const int silk = AddPad(8000, -1000, layer::S1);
  aux.SelectTool(Tool::Test);
  Press({100, 100});
  EXPECT_EQ(Selected(), (std::vector<int>{a, t, b}));
  Press({600, 100});
  // A press starts from a cleared selection: the three marks of the first net are gone and only
  // the pad just hit is left.
  EXPECT_EQ(Selected(), (std::vector<int>{other}));
  Press({800, 100});  // not copper: nothing marked
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(elements()[silk].Selected, 0);
  EXPECT_TRUE(board().UndoList.empty());
  Right({0, 0});
  EXPECT_EQ(aux.CurrentTool(), Tool::Edit);
}

TEST_F(AuxToolsTest, SolderMaskTogglesEligibleElements) {
  const int top = AddPad(1000, -1000, layer::C1);
  const int inner = AddPad(3000, -1000, layer::I1);
  aux.SelectTool(Tool::SolderMask);
  // The starting value comes from the pad helper, so the test compares against it instead of
  // assuming open or closed.
  const std::uint8_t before = elements()[top].MaskOpen;
  Press({100, 100});
  EXPECT_EQ(elements()[top].MaskOpen, before ? 0 : 1);
  EXPECT_EQ(board().UndoList.size(), 1u);
  Press({300, 100});  // an inner layer carries no mask
  EXPECT_EQ(aux.MaskHover(), -1);
  EXPECT_EQ(board().UndoList.size(), 1u);
  EXPECT_EQ(elements()[inner].Selected, 0);
}

TEST_F(AuxToolsTest, MeasureShowsTheFigureAndChangesNothing) {
  aux.SelectTool(Tool::Measure);
  MoveTo({100, 100});
  ASSERT_TRUE(aux.Feedback().measureCross);
  EXPECT_FALSE(aux.Feedback().measure);
  aux.MouseDown(MouseButton::Left, kNone, {100, 100});
  // 30 by 40 pixels are 300 by 400 units; at 100 units per mm that is 3 mm and 4 mm, with a 5 mm
  // diagonal. Downward counts as positive dY.
  aux.MouseMove(kHeld, {130, 140});
  ASSERT_TRUE(aux.Feedback().measure);
  // Refers into the editor's feedback, so it is read before the next mouse event replaces the
  // figure; later checks fetch it again.
  const MeasureFigure& m = *aux.Feedback().measure;
  EXPECT_EQ(m.texts.dx, "3 mm");
  EXPECT_EQ(m.texts.dy, "4 mm");
  EXPECT_EQ(m.texts.distance, "5 mm");
  EXPECT_TRUE(m.pie);
  EXPECT_GT(m.box.left, 130);
  aux.MouseMove(kHeld, {180, 100});
  EXPECT_EQ(aux.Feedback().measure->texts.angle, "0 °");
  EXPECT_FALSE(aux.Feedback().measure->pie);
  aux.MouseUp(MouseButton::Left, kNone, {180, 100});
  EXPECT_FALSE(aux.Feedback().measure);
  EXPECT_TRUE(aux.Feedback().measureCross);
  EXPECT_TRUE(board().UndoList.empty());
  EXPECT_FALSE(project.Modified);

  // Ctrl measures off the grid; in mil every length is whole mils.
  aux.SetDisplayMil(true);
  Modifiers ctrlHeld = kHeld;
  ctrlHeld.ctrl = true;
  aux.MouseDown(MouseButton::Left, kNone, {100, 100});
  // 254 pixels are 2540 units, or 25.4 mm, exactly 1000 mil. Snapped to the grid of 100 the end
  // would move from -3540 to -3500, leaving 2500 units and a reading of 984 mil, so the round
  // figure proves that Ctrl reached the snapping.
  aux.MouseMove(ctrlHeld, {100, 354});
  EXPECT_EQ(aux.Feedback().measure->texts.dy, "1000 mil");
  EXPECT_EQ(aux.Feedback().measure->texts.angle, "90 °");
}

TEST_F(AuxToolsTest, NameTipShowsTheNameOfTheElementUnderThePointer) {
  const int named = AddPad(1000, -1000);
  elements()[named].Name = "R1";
  AddPad(3000, -1000);
  MoveTo({100, 100});
  ASSERT_TRUE(aux.Feedback().nameTip);
  EXPECT_EQ(aux.Feedback().nameTip->name, "R1");
  MoveTo({300, 100});  // no name: no tip
  EXPECT_FALSE(aux.Feedback().nameTip);
  MoveTo({500, 500});
  EXPECT_FALSE(aux.Feedback().nameTip);
}

TEST_F(AuxToolsTest, HelpLineOfTheEditToolFollowsTheNodeHandleUnderThePointer) {
  const int t = AddTrack({{1000, -1000}, {3000, -1000}});
  elements()[t].Selected = 1;
  MoveTo({100, 100});
  EXPECT_EQ(watch.helpLine, "|Move corners\rUse right mouse button to add/delete corners");
  MoveTo({500, 500});
  EXPECT_EQ(watch.helpLine, "|Edit: Select, move, delete, copy or paste objects.\r<SPACE>=Zoom");
}

TEST_F(AuxToolsTest, ReadoutShowsSnappedPointsOnlyForTheToolsThatSnap) {
  // Grid 100: the pixel (12, 13) is world (120, -130).
  EXPECT_EQ(aux.Readout(kNone, {12, 13}).point, (FloatPoint{120, -130}));
  aux.SelectTool(Tool::Measure);
  EXPECT_EQ(aux.Readout(kNone, {12, 13}).point, (FloatPoint{100, -100}));
  Modifiers ctrl;
  ctrl.ctrl = true;
  EXPECT_EQ(aux.Readout(ctrl, {12, 13}).point, (FloatPoint{120, -130}));
  aux.SelectTool(Tool::Connections);
  EXPECT_EQ(aux.Readout(kNone, {12, 13}).point, (FloatPoint{120, -130}));
}

}  // namespace
}  // namespace veltrica

namespace veltrica {
namespace {

// Plays the font text dialog: notes the fields it is shown and returns the prepared answer, which
// stays empty until a test sets it.
class FontTextHost : public RecordingHost {
 public:
  std::optional<FontTextFields> AskFontText(const FontTextFields& f) override {
    shown.push_back(f);
    return answer;
  }
  std::vector<FontTextFields> shown;
  std::optional<FontTextFields> answer;
};

class EditorCommandsTest : public EditorTest {
 protected:
  FontTextHost texts;
  Editor ed{project, undo, texts};
};

TEST_F(EditorCommandsTest, LayersShowBeforeTheyBecomeActiveAndTheActiveOneStaysShown) {
  board().Record.ActiveLayer = layer::C1;
  const int pad = AddPad(1000, -1000, layer::C2);
  elements()[pad].Selected = 1;
  EXPECT_TRUE(ed.ToggleLayerVisible(layer::C2));
  EXPECT_FALSE(board().Record.Visible(layer::C2));
  EXPECT_EQ(elements()[pad].Selected, 0);  // hidden elements are not selected
  EXPECT_FALSE(ed.ToggleLayerVisible(layer::C1));
  EXPECT_TRUE(board().Record.Visible(layer::C1));
  // C2 is hidden at this point, so activating it also has to show it.
  EXPECT_TRUE(ed.SetActiveLayer(layer::C2));
  EXPECT_TRUE(board().Record.Visible(layer::C2));
  EXPECT_EQ(board().Record.ActiveLayer, layer::C2);
  EXPECT_FALSE(ed.SetActiveLayer(layer::I1)) << "no inner layers on this board";
  EXPECT_TRUE(ed.ShortCut(K(Key::F1)));
  EXPECT_EQ(board().Record.ActiveLayer, layer::C1);
}

TEST_F(EditorCommandsTest, TileIsOneUndoStepAndFillsTheClipboard) {
  const int pad = AddPad(0, 0);
  elements()[pad].Selected = 1;
  ed.Tile({.across = 3, .down = 2});
  // 3 by 2 makes six places; the original fills one, so five copies are added, while the clipboard
  // holds just the source pad.
  EXPECT_EQ(elements().size(), 6u);
  EXPECT_EQ(board().UndoList.size(), 1u);
  EXPECT_EQ(ed.Clipboard().size(), 1u);
  ed.Undo();
  EXPECT_EQ(elements().size(), 1u);
  EXPECT_EQ(elements()[0].X, 0);
  // A single tile changes nothing and records nothing.
  const std::size_t depth = board().UndoList.size();
  // Selected again so that an unchanged history follows from the 1 by 1 count and not from an
  // empty selection.
  elements()[0].Selected = 1;
  ed.Tile({.across = 1, .down = 1});
  EXPECT_EQ(board().UndoList.size(), depth);
}

TEST_F(EditorCommandsTest, DoubleClickEditsATextAndSwallowsTheNextPress) {
  Element t = NewText({1000, -1000}, "AB", layer::C2, 300, 1, 1, 0, false, false);
  BuildTextStrokes(t);
  elements().push_back(t);
  TextParameters answer;
  answer.text = "XYZ";
  answer.heightMm = 2.5;
  answer.thickness = 2;
  answer.angle = 90;
  texts.textAnswers = {answer};
  ed.DoubleClick({100, 100});
  ASSERT_EQ(texts.asked.size(), 1u);
  EXPECT_EQ(texts.asked[0].text, "AB");
  EXPECT_DOUBLE_EQ(texts.asked[0].heightMm, 3.0);
  EXPECT_FALSE(texts.asked[0].addNumber);
  EXPECT_EQ(elements()[0].Text, "XYZ");
  // Heights are in mm in the dialog and in units in the element: 300 was shown as 3.0, and 2.5
  // comes back as 250.
  EXPECT_EQ(TextHeight(elements()[0]), 250);
  EXPECT_EQ(TextAngle(elements()[0]), 90);
  EXPECT_FALSE(elements()[0].Strokes.empty());
  EXPECT_EQ(board().UndoList.size(), 1u);
  // The press that follows the dialog does not start a frame or a move.
  ed.MouseDown(MouseButton::Left, kNone, {500, 500});
  EXPECT_FALSE(ed.GestureActive());

  // Cancel leaves the text as it was.
  ed.MouseUp(MouseButton::Left, kNone, {500, 500});
  // The one prepared answer was used up by the first dialog, so this one ends without an answer.
  ed.DoubleClick({100, 100});
  EXPECT_EQ(elements()[0].Text, "XYZ");
  EXPECT_EQ(board().UndoList.size(), 1u);
}

TEST_F(EditorCommandsTest, DoubleClickEditsAFontTextAt96Dpi) {
  Element f;
  f.Kind = ElementKind::FontText;
  f.Layer = layer::C2;
  f.X = 1000;
  f.Y = -1000;
  // At 96 dpi the stored height is units * 96 / 72, negated: 10 mm is 1000 units, giving 1333.3
  // and so -1333. The 5 mm answer gives 666.7, rounded to -667.
  SetFontTextNegativeHeight(f, -1333);
  f.Text = "OLD";
  SetFontTextCorner(f, {2000, -1500});
  elements().push_back(f);
  texts.answer = FontTextFields{"NEW", 5.0, 180};
  // Pixel (110, 110) is world (1100, -1100), inside the box from (1000, -1000) to (2000, -1500).
  ed.DoubleClick({110, 110});
  ASSERT_EQ(texts.shown.size(), 1u);
  EXPECT_DOUBLE_EQ(texts.shown[0].heightMm, 10.0);
  EXPECT_EQ(elements()[0].Text, "NEW");
  EXPECT_EQ(FontTextNegativeHeight(elements()[0]), -667);
  EXPECT_EQ(FontTextRotation(elements()[0]), 180);
  EXPECT_LT(FontTextCorner(elements()[0]).x, elements()[0].X);  // the box turns with the text
  EXPECT_TRUE(project.Modified);
}

}  // namespace
}  // namespace veltrica
