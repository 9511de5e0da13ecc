// The zero-point marker: its place on the screen and dragging it.
#include <gtest/gtest.h>

#include "platform/recording_canvas.h"
#include "view/origin_marker.h"

namespace veltrica {
namespace {

// Follows the zero point between its stored form, thousandths of a board unit, and the screen,
// where the marker is placed, hit and painted in pixels. ZeroPointDrag takes its starting point
// from the board when constructed, Move updates a tentative point, and Finish writes that point
// back to the board. Zoom 0.1 makes one pixel 10 units throughout.
class OriginMarkerTest : public ::testing::Test {
 protected:
  OriginMarkerTest() {
    board.BoardWidth = 16000;
    board.BoardHeight = 10000;
    board.GridStep = 127;
    board.Zoom = 0.1;
  }
  BoardRecord board;
};

TEST_F(OriginMarkerTest, MarkerSitsOnTheZeroPointOnScreen) {
  board.OriginX = 254000;  // (254, -127) units
  board.OriginY = -127000;
  ViewMapping view = ViewMapping::ForZoom(0.1);
  view.scrollX = 5;
  view.scrollY = 7;
  const IntPoint centre = OriginMarkerCentre(board, view);
  EXPECT_EQ(centre, (IntPoint{20, 6}));  // round(-5 + 25.4), round(-7 + 12.7)

  const ScreenRect r = OriginMarkerRect(centre);
  // The right and bottom edges belong to the rectangle, hence the + 1 and the hits on the corners
  // below.
  EXPECT_EQ(r.right - r.left + 1, kOriginMarkerSize);
  EXPECT_EQ(r.bottom - r.top + 1, kOriginMarkerSize);
  EXPECT_EQ((r.left + r.right) / 2, centre.x);
  EXPECT_EQ((r.top + r.bottom) / 2, centre.y);
  EXPECT_TRUE(OriginMarkerHit(centre, {r.left, r.bottom}));
  EXPECT_TRUE(OriginMarkerHit(centre, {r.right, r.top}));
  EXPECT_FALSE(OriginMarkerHit(centre, {r.right + 1, centre.y}));
  EXPECT_FALSE(OriginMarkerHit(centre, {centre.x, r.top - 1}));
}

TEST_F(OriginMarkerTest, PaintingUsesDevicePixelsAndKeepsTheMapping) {
  RecordingCanvas canvas;
  const CanvasMapping view{0.1, -0.1, -5, -7};
  canvas.SetMapping(view);
  // An unusual width and mode, so that a pen left behind by the painter cannot pass for the
  // caller's own.
  const Pen pen{Rgb(1, 2, 3), 40, PenStyle::Solid, PenMode::Merge};
  canvas.SetPen(pen);
  PaintOriginMarker(canvas, {100, 50});
  EXPECT_EQ(canvas.Mapping(), view);
  EXPECT_EQ(canvas.CurrentPen(), pen);
  ASSERT_FALSE(canvas.Calls().empty());
  for (const CanvasCall& c : canvas.Calls()) {
    EXPECT_EQ(c.mapping, (CanvasMapping{1, 1, 0, 0}));
    for (const CanvasPoint& p : c.points) {
      EXPECT_LE(std::abs(p.x - 100), kOriginMarkerSize / 2 + 1);
      EXPECT_LE(std::abs(p.y - 50), kOriginMarkerSize / 2 + 1);
    }
  }
}

TEST_F(OriginMarkerTest, PointerSnapsToTheGridThroughTheCurrentZeroPoint) {
  // At zoom 0.1, 63 and 20 stand for (630, -200). Snapping takes the nearest grid line: 630 / 127
  // = 4.96 gives 5 * 127 = 635, and 200 / 127 = 1.57 gives 2 * 127 = 254. Limiting comes after
  // snapping: 15990 snaps to 126 * 127 = 16002 and is then cut to the board width of 16000.
  const struct {
    const char* name;
    std::int32_t originX;
    double a, b;
    bool ctrl;
    IntPoint expected;
  } cases[] = {
      // (630, -200) snaps to (635, -254).
      {"snapped", 0, 63, 20, false, {635000, -254000}},
      {"ctrl keeps the pointer", 0, 63, 20, true, {630000, -200000}},
      {"fine pointer position", 0, 63.37, 20, true, {633700, -200000}},
      // The grid runs through the old zero point x = 10: 10 + 127 * 5.
      {"anchored at the zero point", 10000, 63, 20, false, {645000, -254000}},
      {"x at most the board width", 0, 2000, 20, true, {16000000, -200000}},
      {"y at least minus the height", 0, 63, 1500, true, {630000, -10000000}},
      {"snapped past the edge is limited", 0, 1599, 999.9, false, {16000000, -10000000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board.OriginX = c.originX;
    // Built after OriginX is set, because the drag anchors its grid to the zero point it finds on
    // the board.
    ZeroPointDrag drag(board);
    EXPECT_EQ(drag.Move(c.a, c.b, c.ctrl), c.expected);
    EXPECT_EQ(drag.Tentative(), c.expected);
  }
}

TEST_F(OriginMarkerTest, ZeroPointChangesOnlyOnRelease) {
  board.OriginX = 10000;
  ZeroPointDrag drag(board);
  EXPECT_EQ(drag.Tentative(), (IntPoint{10000, 0}));
  drag.Move(63, 20, false);
  EXPECT_EQ(board.OriginX, 10000);  // only the marker and read-out follow
  // Further moves still snap to the grid of the zero point the drag began at.
  EXPECT_EQ(drag.Move(76, 20, false), (IntPoint{772000, -254000}));
  // The result tells whether the board changed, so a caller can skip further work after a drag
  // that ends where it began.
  EXPECT_TRUE(drag.Finish(board));
  EXPECT_EQ(board.OriginX, 772000);
  EXPECT_EQ(board.OriginY, -254000);
  EXPECT_FALSE(drag.Finish(board));  // nothing left to change
}

}  // namespace
}  // namespace veltrica
