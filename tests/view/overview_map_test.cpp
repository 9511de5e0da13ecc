// The overview map: board outline scale and placement, the visible-window
// rectangle, dragging it inside the outline and the scroll it stands for.
#include "view/overview_map.h"

#include <gtest/gtest.h>

namespace veltrica {
namespace {

ViewTransform View(std::int32_t w, std::int32_t h) {
  ViewTransform v;
  v.SetBoardSize(w, h);
  v.SetViewportSize({800, 600}, {820, 620});
  v.SetZoom(0.1, ViewTransform::Centring::Keep);
  return v;
}

TEST(OverviewTest, BoardIsScaledIntoEightyPixelsAndCentred) {
  struct Case {
    const char* name;
    std::int32_t w, h;
    double scale;
    OverviewRect board;
  };
  const Case cases[] = {
      {"wide", 16000, 10000, 200, {6, 21, 80, 50}},
      {"tall", 5000, 20000, 250, {36, 6, 20, 80}},
      {"square", 8000, 8000, 100, {6, 6, 80, 80}},
  };
  for (const Case& c : cases) {
    const OverviewGeometry g = Overview(View(c.w, c.h));
    EXPECT_DOUBLE_EQ(g.scale, c.scale) << c.name;
    EXPECT_EQ(g.board, c.board) << c.name;
  }
}

TEST(OverviewTest, WindowRectangleShowsTheVisiblePart) {
  ViewTransform v = View(16000, 10000);
  v.SetScroll(400, 200);
  // 800 x 600 pixels are 8000 x 6000 units: 40 x 30 map pixels, at (20, 10).
  EXPECT_EQ(Overview(v).window, (OverviewRect{20, 10, 40, 30}));
  v.SetZoom(0.2);
  const OverviewRect w = Overview(v).window;
  EXPECT_EQ(w.width, 20);
  EXPECT_EQ(w.height, 15);
  EXPECT_EQ(w.left, 30);  // the centre (8000, -5000) stays
  EXPECT_NEAR(w.top, 17.5, 0.5);
}

TEST(OverviewTest, DraggedWindowStaysOnTheBoardAndScrollsTheView) {
  ViewTransform v = View(16000, 10000);
  const OverviewGeometry g = Overview(v);
  EXPECT_EQ(MovedOverviewWindow(g, 70, -5), (OverviewRect{40, 0, 40, 30}));
  EXPECT_EQ(MovedOverviewWindow(g, 12, 30), (OverviewRect{12, 20, 40, 30}));
  EXPECT_EQ(OverviewScroll(v, g, 20, 10), (IntPoint{400, 200}));
  // A window larger than the outline stays at the corner.
  v.SetZoom(0.01);
  const OverviewGeometry small = Overview(v);
  EXPECT_EQ(MovedOverviewWindow(small, 5, 5).left, 0);
  EXPECT_EQ(MovedOverviewWindow(small, 5, 5).top, 0);
}

}  // namespace
}  // namespace veltrica
