// The isolation contours over the board: one closed thin white polyline each.
#include "view/contour_painter.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace veltrica {
namespace {

// Paints three contours on a recording canvas and checks the recorded calls. A contour is closed
// by repeating its first point at the end, one with a single point is skipped, and nothing is
// drawn as a polygon.
TEST(ContourPainterTest, ClosedThinWhitePolylines) {
  RecordingCanvas canvas;
  const std::vector<Contour> contours{{{0, 0}, {100, 0}, {100, 50}},
                                      {{5, 5}},  // no line to draw
                                      {{-10, -10}, {-20, -10}, {-20, -20}, {-10, -20}}};
  PaintContours(canvas, contours);
  const std::vector<CanvasCall> lines = canvas.CallsOf(CanvasOp::Polyline);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].points, (std::vector<CanvasPoint>{{0, 0}, {100, 0}, {100, 50}, {0, 0}}));
  // Four corners plus the repeated first one.
  EXPECT_EQ(lines[1].points.size(), 5u);
  EXPECT_EQ(lines[1].points.back(), (CanvasPoint{-10, -10}));
  for (const CanvasCall& c : lines) {
    EXPECT_EQ(c.pen.colour, Rgb(255, 255, 255));
    EXPECT_EQ(c.pen.width, 0);
  }
  EXPECT_EQ(canvas.CallsOf(CanvasOp::Polygon).size(), 0u);
}

}  // namespace
}  // namespace veltrica
