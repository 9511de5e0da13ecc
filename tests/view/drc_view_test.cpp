// The design rule check in the view: the areas of "Complete..." and
// "Window...", the zoom onto an entry, and the hatched markers.
#include "view/drc_view.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"
#include "view/colour_scheme.h"

namespace veltrica {
namespace {

TEST(DrcView, CheckAreasFollowTheView) {
  ViewTransform view;
  view.SetViewportSize({800, 600}, {804, 604});
  view.SetBoardSize(16000, 10000);
  view.SetZoom(0.1, ViewTransform::Centring::Keep);
  view.SetScroll(200, 100);
  const PixelSize s = view.SurfaceSize();
  EXPECT_EQ(DrcCompleteArea(view),
            IntRect::Normalised(0, -static_cast<std::int32_t>(s.height * 10), s.width * 10, 0));
  // Pixels 200..1000 and 100..700 of the surface.
  EXPECT_EQ(DrcWindowArea(view), IntRect::Normalised(2000, -1000, 10000, -7000));
}

TEST(DrcView, ZoomRectIsFiveTimesTheMarkerClippedToTheBoard) {
  BoardRecord board;
  board.BoardWidth = 10000;
  board.BoardHeight = 8000;
  struct Case {
    IntRect marker;
    std::optional<IntRect> zoom;
  };
  for (const Case& c : {
           Case{{1000, -2000, 1100, -1900, false}, IntRect{800, -2200, 1300, -1700, false}},
           // Clipped at the board's top-left corner.
           Case{{0, -100, 100, 0, false}, IntRect{0, -300, 300, 0, false}},
           // Five times 8 units is under 50: no zoom.
           Case{{500, -508, 508, -500, false}, std::nullopt},
           // Outside the board nothing is left.
           Case{{20000, -100, 20100, 0, false}, std::nullopt},
       }) {
    EXPECT_EQ(DrcZoomRect(c.marker, board), c.zoom) << c.marker.left;
  }
}

TEST(DrcView, OnlyShownEntriesAreMarkedWithOutlineAndHatch) {
  RecordingCanvas canvas;
  canvas.SetMapping({0.1, -0.1, 0, 0});  // 80 units between hatch lines
  std::vector<DrcEntry> entries(3);
  entries[0].marker = {0, -400, 400, 0, false};
  entries[0].shown = true;
  entries[1].marker = {1000, -1400, 1400, -1000, false};  // not shown
  entries[2].marker = {2000, -100, 2400, 0, false};
  entries[2].polygons.push_back({});
  entries[2].shown = true;
  PaintDrcMarkers(canvas, entries);

  const auto polygons = canvas.CallsOf(CanvasOp::Polygon);
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0].points.size(), 4u);   // the rectangle
  EXPECT_EQ(polygons[1].points.size(), 18u);  // the segment outline
  for (const CanvasCall& c : polygons) EXPECT_EQ(c.pen.colour, fixed_colour::White);
  const auto lines = canvas.CallsOf(CanvasOp::Line);
  ASSERT_FALSE(lines.empty());
  for (const CanvasCall& l : lines) {
    const CanvasPoint a = l.points[0];
    const CanvasPoint b = l.points[1];
    EXPECT_DOUBLE_EQ(b.y - b.x, a.y - a.x);  // diagonal
    const bool first = a.x >= 0 && b.x <= 400 && a.y >= -400 && b.y <= 0;
    const bool third = a.x >= 2000 && b.x <= 2400 && a.y >= -100 && b.y <= 0;
    EXPECT_TRUE(first || third) << a.x << "," << a.y;
  }
  // The 400 x 400 square holds 2 * 400 / 80 - 1 or so lines at 80 units.
  std::size_t inFirst = 0;
  for (const CanvasCall& l : lines) inFirst += l.points[0].x < 1000;
  EXPECT_GE(inFirst, 9u);
  EXPECT_LE(inFirst, 11u);
}

TEST(DrcView, RouteWindowIsOutlinedInInvertingBlue) {
  RecordingCanvas canvas;
  PaintRouteWindow(canvas, {80, -1680, 4880, -80, false});
  const auto polygons = canvas.CallsOf(CanvasOp::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].pen.mode, PenMode::NotXor);
  EXPECT_EQ(polygons[0].pen.colour, Rgb(0, 0, 255));
  EXPECT_EQ(polygons[0].brush.style, BrushStyle::None);
  EXPECT_EQ(polygons[0].points.front(), (CanvasPoint{80, -1680}));
  EXPECT_EQ(polygons[0].points[2], (CanvasPoint{4880, -80}));
}

}  // namespace
}  // namespace veltrica
