// The view transform: zoom limits, the paint surface, scrolling and centring,
// zoom at the pointer, the zoom commands and history, and the mappings.
#include "view/view_transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas.h"

namespace veltrica {
namespace {

// A 160 x 100 mm board in an 800 x 600 viewport (outer 820 x 620) at z = 0.1.
class ViewTransformTest : public ::testing::Test {
 protected:
  // Sizes come before the zoom, because the scroll ranges depend on all three. Keep leaves the
  // scroll position at 0, which many expected values below build on.
  void SetUp() override {
    view.SetBoardSize(16000, 10000);
    view.SetViewportSize({800, 600}, {820, 620});
    view.SetZoom(0.1, ViewTransform::Centring::Keep);
  }

  // The world point at the middle of the client area.
  FloatPoint Centre() const { return view.ScreenToWorld({400, 300}); }

  ViewTransform view;
};

TEST_F(ViewTransformTest, ZoomIsClampedIntoItsRange) {
  struct Case {
    const char* name;
    double asked;
    double zoom;
  };
  const Case cases[] = {
      {"above one", 5, 1}, {"below 0.01", 0.001, 0.01}, {"inside", 0.5, 0.5}, {"zero", 0, 0.01}};
  for (const Case& c : cases) {
    view.SetZoom(c.asked);
    EXPECT_DOUBLE_EQ(view.Zoom(), c.zoom) << c.name;
  }
  view.SetZoom(0.3);
  // NaN compares false with both limits, so clamping by comparison alone would let it through into
  // every later mapping.
  view.SetZoom(std::nan(""));
  EXPECT_DOUBLE_EQ(view.Zoom(), 0.3) << "NaN keeps the zoom";
}

TEST_F(ViewTransformTest, PaintSurfaceAndScrollRangesFollowTheZoom) {
  // The surface is the scaled board plus one pixel, so that the far edge is visible too: 0.1 x
  // 16000 + 1 = 1601. The scroll range is what the viewport leaves over, 1601 - 800 = 801.
  EXPECT_EQ(view.SurfaceSize(), (PixelSize{1601, 1001}));
  EXPECT_EQ(view.ScrollMaxX(), 801);
  EXPECT_EQ(view.ScrollMaxY(), 401);
  view.SetZoom(0.01);
  EXPECT_EQ(view.SurfaceSize(), (PixelSize{161, 101}));
  EXPECT_EQ(view.ScrollMaxX(), 0) << "a surface smaller than the viewport does not scroll";
  view.SetScroll(50, 50);
  EXPECT_EQ(view.ScrollX(), 0);
  EXPECT_EQ(view.ScrollY(), 0);
}

TEST_F(ViewTransformTest, ScrollIsClampedIntoTheRanges) {
  view.SetScroll(-5, 100000);
  EXPECT_EQ(view.ScrollX(), 0);
  EXPECT_EQ(view.ScrollY(), 401);
  view.SetScroll(300, 200);
  // Resizing has to clamp the position again: 1601 - 1400 = 201 and 1001 - 900 = 101 are below the
  // 300 and 200 set before.
  view.SetViewportSize({1400, 900}, {1420, 920});  // a larger window shrinks the ranges
  EXPECT_EQ(view.ScrollX(), 201);
  EXPECT_EQ(view.ScrollY(), 101);
}

TEST_F(ViewTransformTest, CentreOnPutsThePointInTheMiddle) {
  // CentreOn takes y as a positive distance from the top edge, while world points have negative y
  // below it; hence -5000 in the check of the centre.
  view.CentreOn(8000, 5000);
  EXPECT_EQ(view.ScrollX(), 400);  // round(0.1 * (8000 - 4000))
  EXPECT_EQ(view.ScrollY(), 200);
  EXPECT_EQ(Centre(), (FloatPoint{8000, -5000}));

  view.CentreOn(100, 100);  // near the corner: clamped to the ranges
  EXPECT_EQ(view.ScrollX(), 0);
  EXPECT_EQ(view.ScrollY(), 0);
  // Unclamped this would ask for 0.1 x (16000 - 4000) = 1200 pixels, beyond the maximum of 801.
  view.CentreOn(16000, 10000);
  EXPECT_EQ(view.ScrollX(), view.ScrollMaxX());
  EXPECT_EQ(view.ScrollY(), view.ScrollMaxY());
}

TEST_F(ViewTransformTest, SetZoomKeepsTheCentreUnlessToldNot) {
  view.CentreOn(8000, 5000);
  // The world point in the middle is taken at the old zoom and centred again at the new one. Half
  // the viewport is now 400 / 0.2 = 2000 units wide.
  view.SetZoom(0.2);
  EXPECT_EQ(view.ScrollX(), 1200);  // round(0.2 * (8000 - 2000))
  EXPECT_EQ(view.ScrollY(), 700);
  EXPECT_EQ(Centre(), (FloatPoint{8000, -5000}));
  EXPECT_EQ(view.LineStepX(), 50);
  EXPECT_EQ(view.LineStepY(), 37);

  // Keep holds the scroll position in pixels and not the world point, so the middle of the view
  // moves to another place on the board.
  view.SetZoom(0.4, ViewTransform::Centring::Keep);
  EXPECT_EQ(view.ScrollX(), 1200);
  EXPECT_EQ(view.ScrollY(), 700);
  // At 0.05 the surface is 801 x 501 pixels: one pixel of scrolling is left across and none down.
  view.SetZoom(0.05, ViewTransform::Centring::Keep);  // the smaller surface clamps it
  EXPECT_EQ(view.ScrollX(), 1);                       // 801 - 800
  EXPECT_EQ(view.ScrollY(), 0);
}

TEST_F(ViewTransformTest, ZoomInAndOutStopAtTheLimits) {
  struct Case {
    const char* name;
    double before;
    bool in;
    double after;
    bool changed;
  };
  const Case cases[] = {
      {"in at 0.9 stops at 1", 0.9, true, 1, true},
      {"in at 1 does nothing", 1, true, 1, false},
      {"in at 0.1", 0.1, true, 0.14, true},
      {"out at 0.0105 does nothing", 0.0105, false, 0.0105, false},
      {"out at 0.012 stops at 0.01", 0.012, false, 0.01, true},
      {"out at 0.14", 0.14, false, 0.1, true},
  };
  for (const Case& c : cases) {
    view.SetZoom(c.before, ViewTransform::Centring::Keep);
    // The pointer at (10, 10) must lie over the surface or the zoom is refused; unscrolled it does
    // at each of these zooms.
    view.SetScroll(0, 0);
    // One step is a factor of 1.4: 0.9 would become 1.26 and stops at 1, 0.012 would become 0.0086
    // and stops at 0.01. At 0.0105 a step out is refused, although the limit is not quite reached.
    const bool changed = c.in ? view.ZoomIn({10, 10}) : view.ZoomOut({10, 10});
    EXPECT_NEAR(view.Zoom(), c.after, 1e-12) << c.name;
    EXPECT_EQ(changed, c.changed) << c.name;
    if (!c.changed) {
      EXPECT_EQ(view.ScrollX(), 0) << c.name;
    }
  }
}

// The wheel's zoom leaves the world point under the pointer where it is, so
// the pointer never has to be moved.
TEST_F(ViewTransformTest, ZoomInAndOutKeepThePointUnderThePointer) {
  struct Case {
    const char* name;
    double zoom;
    IntPoint scroll;
    IntPoint mouse;
    bool in;
  };
  // In these cases the new scroll position stays inside its range, since clamping would move the
  // point away from the pointer. First case: the pointer is at 300 + 250 = 550 on the surface, 770
  // after the step, so the scroll becomes 770 - 250 = 520 of at most 1441.
  const Case cases[] = {
      {"in, middle of the board", 0.1, {300, 100}, {250, 410}, true},
      {"in, near the corner", 0.3, {2000, 1500}, {5, 590}, true},
      {"out, zoomed in", 0.5, {3000, 2000}, {700, 80}, false},
      {"out, near the right edge", 0.3, {2000, 1500}, {790, 10}, false},
  };
  for (const bool mirrored : {false, true})
    for (const Case& c : cases) {
      view.SetMirrored(mirrored);
      view.SetZoom(c.zoom, ViewTransform::Centring::Keep);
      view.SetScroll(c.scroll.x, c.scroll.y);
      // Has to be read before zooming, as the same pixel is mapped again afterwards.
      const FloatPoint under = view.ScreenToWorld(c.mouse);
      ASSERT_TRUE(c.in ? view.ZoomIn(c.mouse) : view.ZoomOut(c.mouse)) << c.name;
      const FloatPoint after = view.ScreenToWorld(c.mouse);
      // Within the pixel the scroll position is rounded to.
      const double pixel = 1 / view.Zoom();
      EXPECT_NEAR(after.x, under.x, pixel) << c.name << " mirrored " << mirrored;
      EXPECT_NEAR(after.y, under.y, pixel) << c.name << " mirrored " << mirrored;
    }
}

TEST_F(ViewTransformTest, ZoomInCentredPutsTheClickedPointInTheMiddle) {
  for (const bool mirrored : {false, true}) {
    view.SetMirrored(mirrored);
    view.SetZoom(0.1, ViewTransform::Centring::Keep);
    // Set again on each pass, because the zoom of the pass before has changed it.
    view.SetScroll(300, 100);
    const IntPoint mouse{250, 410};
    const FloatPoint under = view.ScreenToWorld(mouse);
    ASSERT_TRUE(view.ZoomInCentred(mouse));
    EXPECT_NEAR(view.Zoom(), 0.14, 1e-12);
    const FloatPoint centre = view.ScreenToWorld({400, 300});
    // The clicked pixel is 550 on the surface, or 5500 units unmirrored. Centring it at 0.14 gives
    // a scroll of 0.14 x 5500 - 400 = 370, within range. The tolerance of 10 units covers a pixel
    // of about 7.
    EXPECT_NEAR(centre.x, under.x, 10) << mirrored;
    EXPECT_NEAR(centre.y, under.y, 10) << mirrored;
  }
}

TEST_F(ViewTransformTest, ZoomAtThePointerOnlyOverTheVisibleSurface) {
  view.SetZoom(0.02, ViewTransform::Centring::Keep);  // surface 321 x 201
  for (const IntPoint mouse :
       {IntPoint{321, 10}, IntPoint{10, 201}, IntPoint{-1, 10}, IntPoint{10, 600}}) {
    // The surface's last pixel is (320, 200), so 321 and 201 are the first ones off it. The other
    // two points lie left of the client area and below it. Both directions refuse and leave the
    // zoom alone.
    EXPECT_FALSE(view.ZoomIn(mouse)) << mouse.x << "," << mouse.y;
    EXPECT_FALSE(view.ZoomOut(mouse)) << mouse.x << "," << mouse.y;
  }
  EXPECT_DOUBLE_EQ(view.Zoom(), 0.02);
  EXPECT_TRUE(view.ZoomIn({320, 200}));
}

TEST_F(ViewTransformTest, ZoomToBoardFitsTheOuterViewport) {
  view.SetZoom(1);
  view.ZoomToBoard();
  // The outer size of 820 x 620 less 10 pixels is fitted, and the smaller ratio wins so that the
  // whole board is visible: 0.0506 across against 0.061 down.
  EXPECT_DOUBLE_EQ(view.Zoom(), 810.0 / 16000);  // min(810 / 16000, 610 / 10000)
}

// The circles have an outer radius of 100, so each one's rectangle reaches 100 units from its
// centre on every side.
Board BoardWithCircles(std::initializer_list<FloatPoint> centres) {
  Board b("Test");
  for (const FloatPoint c : centres) {
    Element e = NewCircle(c, 100, 80, layer::C1, 1);
    SetCircleStopAngle(e, 0);
    b.Elements.push_back(e);
  }
  return b;
}

TEST_F(ViewTransformTest, ZoomToAllObjectsFitsTheirRectangle) {
  Board board = BoardWithCircles({{2000, -1500}, {6000, -3500}});
  view.SetZoom(0.5);
  ASSERT_TRUE(view.ZoomToAllObjects(board));
  // R = (1900, -3600)-(6100, -1400): min((820 - 20) / 4200, (620 - 20) / 2200).
  EXPECT_DOUBLE_EQ(view.Zoom(), 800.0 / 4200);
  // Centred on the middle of R less 10 units.
  const FloatPoint centre = Centre();
  // R has its middle at (4000, -2500). A pixel is 5.25 units at this zoom, and the tolerance of 6
  // leaves room for the rounded scroll position.
  EXPECT_NEAR(centre.x, 3990, 6);
  EXPECT_NEAR(centre.y, -2490, 6);
}

TEST_F(ViewTransformTest, ZoomToObjectsSpanningLessThanHalfAMillimetreDoesNothing) {
  // Two circles whose rectangles span 148 x 48 units.
  Board board = BoardWithCircles({{2000, -1500}, {2100, -1500}});
  for (Element& e : board.Elements) {
    SetCircleOuterRadius(e, 24);
    SetCircleInnerRadius(e, 20);
  }
  view.SetScroll(100, 100);
  // The width of 148 units is above the limit of 50 and only the height of 48 is below it, so one
  // short side is enough to refuse.
  EXPECT_FALSE(view.ZoomToAllObjects(board));
  // With no elements there is no rectangle to fit, which is refused as well and leaves zoom and
  // scroll as they were.
  EXPECT_FALSE(view.ZoomToSelection(Board("Empty")));
  EXPECT_DOUBLE_EQ(view.Zoom(), 0.1);
  EXPECT_EQ(view.ScrollX(), 100);
  EXPECT_EQ(view.ScrollY(), 100);
}

TEST_F(ViewTransformTest, ZoomToSelectionUsesOnlySelectedElements) {
  Board board = BoardWithCircles({{2000, -1500}, {2300, -1700}, {14000, -9000}});
  board.Elements[0].Selected = 1;
  board.Elements[1].Selected = 1;
  ASSERT_TRUE(view.ZoomToSelection(board));
  // Fitting 500 units into 800 pixels asks for 1.6, more than the upper limit of 1. With the far
  // circle included the rectangle would be 12200 wide and the zoom only about 0.07.
  EXPECT_GT(view.Zoom(), 0.9);  // about 500 x 400 units in 800 x 600 pixels
  const IntPoint far = view.ToScreen({14000, -9000});
  EXPECT_GT(far.x, 800) << "the unselected circle is out of view";
}

TEST_F(ViewTransformTest, ZoomToRectFillsTheClientArea) {
  view.ZoomToRect({4000, -2000}, {8000, -5000});
  // The inner client area is used here, without a margin. Both directions give 0.2, so the
  // rectangle fills it exactly.
  EXPECT_DOUBLE_EQ(view.Zoom(), 0.2);  // min(800 / 4000, 600 / 3000)
  EXPECT_EQ(Centre(), (FloatPoint{6000, -3500}));
}

TEST_F(ViewTransformTest, PreviousZoomRestoresThePushedView) {
  std::vector<ZoomRecord> history;
  EXPECT_FALSE(view.PreviousZoom(history));
  EXPECT_DOUBLE_EQ(view.Zoom(), 0.1);

  view.SetScroll(300, 150);
  // PushZoom stores the current view, so it has to be called before the zoom is changed.
  view.PushZoom(history);
  view.SetZoom(0.7);
  view.PushZoom(history);
  view.SetZoom(0.02);
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0], (ZoomRecord{300, 150, 0.1}));

  // Takes the newest record off the end of the history: 0.7 comes back first, then 0.1.
  ASSERT_TRUE(view.PreviousZoom(history));
  EXPECT_DOUBLE_EQ(view.Zoom(), 0.7);
  ASSERT_TRUE(view.PreviousZoom(history));
  EXPECT_DOUBLE_EQ(view.Zoom(), 0.1);
  // The stored scroll position comes back exactly; a zoom that kept the centre would give another
  // one.
  EXPECT_EQ(view.ScrollX(), 300);
  EXPECT_EQ(view.ScrollY(), 150);
  EXPECT_TRUE(history.empty());
}

TEST_F(ViewTransformTest, ScreenWorldScreenRoundTrips) {
  for (const double z : {0.01, 0.0137, 0.07, 0.1, 0.333, 0.9, 1.0}) {
    for (const bool mirrored : {false, true}) {
      view.SetMirrored(mirrored);
      view.SetZoom(z, ViewTransform::Centring::Keep);
      view.SetScroll(view.ScrollMaxX() / 3, view.ScrollMaxY() / 2);
      // At the smallest zooms most of these points lie off the board, and they must map back to
      // the same pixel all the same.
      for (const IntPoint p : {IntPoint{0, 0}, IntPoint{1, 1}, IntPoint{399, 300},
                               IntPoint{799, 599}, IntPoint{517, 43}}) {
        EXPECT_EQ(view.ToScreen(view.ScreenToWorld(p)), p)
            << "z " << z << " mirrored " << mirrored << " at " << p.x << "," << p.y;
      }
    }
  }
}

TEST_F(ViewTransformTest, ScreenToWorldSnapsToTheBoardGrid) {
  BoardRecord grid;
  grid.GridStep = 127;
  // The zero point is kept in thousandths of a board unit, so 10000 is 10 units.
  grid.OriginX = 10000;  // zero point at x = 10
  EXPECT_EQ(view.ScreenToWorld({8, 7}), (FloatPoint{80, -70}));
  // Grid lines in x lie at 10, 137, 264 and so on; 80 is 70 from the first and 57 from the second,
  // so it snaps to 137. In y the origin is 0, and -70 is nearer to -127 than to 0.
  EXPECT_EQ(view.ScreenToWorld({8, 7}, true, grid), (FloatPoint{137, -127}));
  EXPECT_EQ(view.ScreenToWorld({8, 7}, false, grid), (FloatPoint{80, -70}));
}

TEST_F(ViewTransformTest, MirroredViewDrawsTheLeftEdgeAtTheRight) {
  view.SetMirrored(true);
  // x is replaced by 16000 - x before scaling, so 0 lands on 1600, the last column of the 1601
  // pixels wide surface.
  EXPECT_EQ(view.ToScreen({0, 0}), (IntPoint{1600, 0}));
  EXPECT_EQ(view.ToScreen({16000, -10000}), (IntPoint{0, 1000}));
  view.SetScroll(801, 0);
  EXPECT_EQ(view.ToScreen({0, 0}).x, 799) << "the last visible column";
}

TEST_F(ViewTransformTest, CanvasMappingAgreesWithTheScreenMapping) {
  for (const bool mirrored : {false, true}) {
    view.SetMirrored(mirrored);
    view.SetZoom(0.37, ViewTransform::Centring::Keep);
    // Both values are inside the scroll ranges at 0.37, so they take effect unclamped and the
    // origins below contain them.
    view.SetScroll(1234, 567);
    const CanvasMapping m = view.CanvasMap();
    EXPECT_DOUBLE_EQ(m.scaleY, -0.37);
    EXPECT_DOUBLE_EQ(m.scaleX, mirrored ? -0.37 : 0.37);
    for (const FloatPoint p :
         {FloatPoint{0, 0}, FloatPoint{5000, -2500}, FloatPoint{16000, -10000}}) {
      const IntPoint s = view.ToScreen(p);
      // The canvas mapping is a plain origin plus scale without rounding, while ToScreen gives
      // whole pixels; half a pixel is the most they may differ. Mirrored, the origin is 0.37 x
      // 16000 - 1234 = 4686 and x counts down from there.
      EXPECT_NEAR(m.originX + p.x * m.scaleX, s.x, 0.5) << mirrored;
      EXPECT_NEAR(m.originY + p.y * m.scaleY, s.y, 0.5) << mirrored;
    }
    const ViewMapping vm = view.Mapping();
    // The scale is the zoom in ten-thousandths: 0.37 becomes 3700.
    EXPECT_EQ(vm.scale, 3700);
    EXPECT_EQ(vm.mirrored, mirrored);
    EXPECT_EQ(vm.boardWidth, 16000);
  }
}

TEST_F(ViewTransformTest, BoardRecordKeepsZoomAndScroll) {
  BoardRecord r;
  r.BoardWidth = 20000;
  r.BoardHeight = 20000;
  r.Zoom = 0.25;
  r.ScrollX = 1000;
  r.ScrollY = 999999;  // beyond the range: clamped
  // Board size and zoom have to be taken over before the scroll position: clamped to the old range
  // of 801, the 1000 would be lost.
  view.Load(r);
  EXPECT_DOUBLE_EQ(view.Zoom(), 0.25);
  EXPECT_EQ(view.SurfaceSize(), (PixelSize{5001, 5001}));
  EXPECT_EQ(view.ScrollX(), 1000);
  // The surface is 5001 pixels high, so 5001 - 600 = 4401 is the furthest position.
  EXPECT_EQ(view.ScrollY(), 4401);

  view.SetZoom(0.5);
  BoardRecord stored;
  view.Store(stored);
  EXPECT_DOUBLE_EQ(stored.Zoom, 0.5);
  EXPECT_EQ(stored.ScrollX, view.ScrollX());
  EXPECT_EQ(stored.ScrollY, view.ScrollY());
  // The view's own board is 20000 wide by now; 16000 is the width a new record starts with, so
  // Store has left it alone.
  EXPECT_EQ(stored.BoardWidth, 16000) << "only the view fields are written";
}

}  // namespace
}  // namespace veltrica
