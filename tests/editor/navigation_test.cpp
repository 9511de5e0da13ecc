// Moving about the board in every tool: the wheel zooms about the pointer or
// scrolls with Shift and Ctrl, the middle button drags the view, the arrow
// keys pan when nothing uses them; none of it changes the board.
#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace veltrica {
namespace {

WheelEvent Turn(int delta, IntPoint at, Modifiers mods = {}, bool sideways = false) {
  WheelEvent w;
  w.delta = delta;
  w.sideways = sideways;
  w.mods = mods;
  w.pixel = at;
  return w;
}

class NavigationTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    host.view.SetZoom(0.3, ViewTransform::Centring::Keep);
    host.view.SetScroll(900, 600);
  }
  IntPoint Scroll() const { return {host.view.ScrollX(), host.view.ScrollY()}; }
};

TEST_F(NavigationTest, WheelZoomKeepsTheWorldPointUnderThePointer) {
  for (const Tool tool : {Tool::Edit, Tool::Track, Tool::Pad}) {
    editor.SelectTool(tool);
    const IntPoint at{230, 170};
    const FloatPoint under = host.view.ScreenToWorld(at);
    const double before = host.view.Zoom();
    editor.Wheel(Turn(120, at));
    EXPECT_NEAR(host.view.Zoom(), before * 1.4, 1e-9);
    const FloatPoint after = host.view.ScreenToWorld(at);
    EXPECT_NEAR(after.x, under.x, 1 / host.view.Zoom());
    EXPECT_NEAR(after.y, under.y, 1 / host.view.Zoom());
    editor.Wheel(Turn(-120, at));
    EXPECT_NEAR(host.view.Zoom(), before, 1e-9);
  }
  EXPECT_TRUE(elements().empty());
  EXPECT_TRUE(board().ZoomHistory.empty());  // the wheel is no zoom command
}

TEST_F(NavigationTest, ShiftAndCtrlWheelScrollInsteadOfZooming) {
  struct Case {
    const char* name;
    Modifiers mods;
    bool sideways;
    int delta;
    IntPoint moved;  // of the scroll position, in line steps (800 / 16, 600 / 16)
  };
  const Case cases[] = {
      {"Shift, away: left", {true, false, false, false}, false, 120, {-3 * 50, 0}},
      {"Shift, towards: right", {true, false, false, false}, false, -120, {3 * 50, 0}},
      {"Ctrl, away: up", {false, true, false, false}, false, 120, {0, -3 * 37}},
      {"Ctrl, towards: down", {false, true, false, false}, false, -120, {0, 3 * 37}},
      {"a sideways turn", {}, true, -40, {50, 0}},
  };
  for (const Case& c : cases) {
    host.view.SetScroll(900, 600);
    editor.Wheel(Turn(c.delta, {100, 100}, c.mods, c.sideways));
    EXPECT_EQ(Scroll().x, 900 + c.moved.x) << c.name;
    EXPECT_EQ(Scroll().y, 600 + c.moved.y) << c.name;
    EXPECT_DOUBLE_EQ(host.view.Zoom(), 0.3) << c.name;
  }
}

TEST_F(NavigationTest, MiddleDragPansByTheDraggedDistanceInAnyTool) {
  editor.SelectTool(Tool::Track);
  MoveAndClick({100, 100});  // a track is being drawn
  ASSERT_TRUE(editor.DrawingElement());
  const std::size_t count = elements().size();
  editor.MouseDown(MouseButton::Middle, kNone, {300, 300});
  EXPECT_EQ(host.cursor, EditorCursor::Pan);
  editor.MouseMove(kNone, {320, 290});
  editor.MouseMove(kNone, {360, 250});
  editor.MouseUp(MouseButton::Middle, kNone, {360, 250});
  EXPECT_EQ(Scroll().x, 900 - 60);
  EXPECT_EQ(Scroll().y, 600 + 50);
  EXPECT_FALSE(editor.Panning());
  EXPECT_EQ(host.cursor, EditorCursor::Arrow);
  // The drawing goes on where it was; the pan added no vertex.
  EXPECT_TRUE(editor.DrawingElement());
  EXPECT_EQ(elements().size(), count);
  EXPECT_EQ(elements().back().Points.size(), 1u);
  editor.MouseMove(kNone, {400, 250});
  EXPECT_EQ(Scroll().x, 900 - 60) << "the pan ended with the release";
}

TEST_F(NavigationTest, ArrowKeysPanWhenNothingUsesThem) {
  editor.ShortCut(K(Key::Right));
  EXPECT_EQ(Scroll().x, 900 + 50);
  editor.ShortCut(K(Key::Up));
  EXPECT_EQ(Scroll().y, 600 - 37);
  EXPECT_TRUE(board().UndoList.empty());

  // A selection is moved instead, and the view stays.
  const int pad = AddPad(1000, -1000);
  elements()[pad].Selected = 1;
  editor.ShortCut(K(Key::Right));
  EXPECT_EQ(elements()[pad].X, 1100);
  EXPECT_EQ(Scroll().x, 900 + 50);
}

}  // namespace
}  // namespace veltrica
