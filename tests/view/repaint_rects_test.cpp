// Repaint rectangles: an element's rectangle with its margin, its grown area,
// and the connections of the selected pads.
#include "view/repaint_rects.h"

#include <gtest/gtest.h>

namespace veltrica {
namespace {

class RepaintRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.SetBoardSize(16000, 10000);
    view.SetViewportSize({800, 600}, {820, 620});
    view.SetZoom(0.1, ViewTransform::Centring::Keep);
    view.SetScroll(100, 50);
  }

  static Element Circle(FloatPoint c) {
    Element e = NewCircle(c, 100, 80, layer::C1, 1);
    SetCircleStopAngle(e, 0);
    return e;
  }

  ViewTransform view;
  Board board{"Test"};
};

TEST_F(RepaintRectTest, ElementRectangleIsMappedAndGrownByFivePixels) {
  // (1900, -1600)-(2100, -1400) is (90, 90)-(110, 110) on the screen.
  EXPECT_EQ(ElementRepaintRect(view, Circle({2000, -1500}), board.Record),
            ScreenRect::Of(85, 85, 115, 115));
  view.SetMirrored(true);  // x becomes 16000 - x
  EXPECT_EQ(ElementRepaintRect(view, Circle({2000, -1500}), board.Record),
            ScreenRect::Of(1285, 85, 1315, 115));
}

TEST_F(RepaintRectTest, AreaRectangleHasAboutTenPixelsMargin) {
  const ScreenRect r = ElementAreaRepaintRect(view, Circle({2000, -1500}), board.Record);
  ASSERT_FALSE(r.empty);
  // The ring of radius 100 grown by round(10 / 0.1) = 100 units, about 10
  // pixels on each side of (90, 90)-(110, 110).
  for (const int edge : {r.left, r.top}) EXPECT_NEAR(edge, 85, 1.5);
  for (const int edge : {r.right, r.bottom}) EXPECT_NEAR(edge, 115, 1.5);
}

TEST_F(RepaintRectTest, ConnectionsCoverSelectedPadsAndTheirPartners) {
  Element a = NewPad({2000, -1500}, layer::C1, pad_shape::Round, 20, 50);
  Element b = NewPad({6000, -4500}, layer::C1, pad_shape::Round, 20, 50);
  Element c = NewPad({9000, -9000}, layer::C1, pad_shape::Round, 20, 50);
  a.Connections = {1};
  b.Connections = {0};
  board.Elements = {a, b, c, Circle({12000, -2000})};
  EXPECT_TRUE(ConnectionsRepaintRect(view, board).empty) << "nothing selected";

  board.Elements[0].Selected = 1;
  board.Elements[3].Selected = 1;  // not a pad: ignored
  // Pads of radius 50 at (2000, -1500) and (6000, -4500).
  EXPECT_EQ(ConnectionsRepaintRect(view, board), ScreenRect::Of(95, 95, 505, 405));
}

}  // namespace
}  // namespace veltrica
