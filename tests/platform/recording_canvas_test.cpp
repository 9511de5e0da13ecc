/*
 * Checks that the canvas turns drawing calls into a list of records, each holding its points and a
 * copy of the pen, brush, mapping and clip in force at that moment. Moves and the pen, brush and
 * mapping setters leave no record of their own; they show up in the records made after them. The
 * last test checks the conversion between world and device points apart from the canvas.
 */
#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace veltrica {
namespace {

using Points = std::vector<CanvasPoint>;

TEST(RecordingCanvasTest, LineToDrawsFromTheCurrentPositionAndAdvancesIt) {
  RecordingCanvas canvas;
  canvas.MoveTo({1, 2});
  canvas.LineTo({3, 4});
  canvas.LineTo({5, -6});
  canvas.MoveTo({7, 8});

  const auto lines = canvas.CallsOf(CanvasOp::Line);
  // Each LineTo is a record of two points, start and end, so the second starts where the first
  // ended.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].points, (Points{{1, 2}, {3, 4}}));
  EXPECT_EQ(lines[1].points, (Points{{3, 4}, {5, -6}}));
  // MoveTo draws nothing, but the next line starts there.
  EXPECT_EQ(canvas.Calls().size(), 2u);
  EXPECT_EQ(canvas.Position(), (CanvasPoint{7, 8}));
  // Polylines do not move the current position, as on a real canvas.
  canvas.Polyline(Points{{0, 0}, {9, 9}});
  canvas.LineTo({1, 1});
  EXPECT_EQ(canvas.Calls().back().points, (Points{{7, 8}, {1, 1}}));
}

TEST(RecordingCanvasTest, EachCallKeepsTheStateInForceWhenItWasMade) {
  RecordingCanvas canvas;
  const Pen thin{Rgb(255, 0, 0), 0, PenStyle::Solid, PenMode::Copy};
  const Pen ghost{Rgb(0, 255, 0), 25, PenStyle::InsideFrame, PenMode::NotXor};
  const Brush none{Rgb(1, 2, 3), BrushStyle::None};
  const CanvasMapping mirrored{-0.5, -0.5, 800, 10};

  canvas.SetPen(thin);
  canvas.Ellipse({0, 0}, {10, -10});
  canvas.SetPen(ghost);
  canvas.SetBrush(none);
  canvas.SetMapping(mirrored);
  canvas.SetClip(1, 2, 30, 40);
  canvas.Pie({0, 0}, {10, -10}, {10, -5}, {5, 0});
  canvas.ClearClip();
  canvas.FillRect({0, 0}, {1, 1});

  // Clip changes are recorded as operations, unlike the setters for pen, brush and mapping. That
  // puts Pie at index 2 and FillRect at index 4 in the checks below.
  ASSERT_EQ(canvas.Ops(), (std::vector{CanvasOp::Ellipse, CanvasOp::SetClip, CanvasOp::Pie,
                                       CanvasOp::ClearClip, CanvasOp::FillRect}));
  const auto& calls = canvas.Calls();
  EXPECT_EQ(calls[0].pen, thin);
  // The brush, mapping and clip were not yet set at the first call, so it must hold the defaults
  // even though the canvas has since changed.
  EXPECT_EQ(calls[0].brush, Brush{});
  EXPECT_EQ(calls[0].mapping, CanvasMapping{});
  EXPECT_FALSE(calls[0].clip.has_value());

  EXPECT_EQ(calls[2].pen, ghost);
  EXPECT_EQ(calls[2].brush, none);
  EXPECT_EQ(calls[2].mapping, mirrored);
  EXPECT_EQ(calls[2].clip, (CanvasClip{1, 2, 30, 40}));
  // Pie keeps its two box corners and then its two further points, in the order of the arguments.
  EXPECT_EQ(calls[2].points, (Points{{0, 0}, {10, -10}, {10, -5}, {5, 0}}));

  EXPECT_FALSE(calls[4].clip.has_value());
  // The getters answer like a real canvas's.
  EXPECT_EQ(canvas.CurrentPen(), ghost);
  EXPECT_EQ(canvas.CurrentBrush(), none);
  EXPECT_EQ(canvas.Mapping(), mirrored);
}

TEST(RecordingCanvasTest, KeepsTextFontAndImageByValue) {
  RecordingCanvas canvas;
  CanvasFont font{"Arial", 120, 700, 900};
  MonoImage image{2, 1, {0, 1}};
  canvas.Text({5, -5}, "R1 \xc2\xb5", font);
  canvas.StretchMonoImage({0, 0}, {20, -10}, image, Rgb(255, 255, 255), Rgb(0, 0, 0));
  // Later changes of the caller's objects do not reach the record.
  font.height = 1;
  image.pixels[1] = 0;

  const CanvasCall& text = canvas.Calls()[0];
  EXPECT_EQ(text.op, CanvasOp::Text);
  EXPECT_EQ(text.points, (Points{{5, -5}}));
  EXPECT_EQ(text.text, "R1 \xc2\xb5");
  EXPECT_EQ(text.font.height, 120);
  EXPECT_EQ(text.font.weight, 700);
  EXPECT_EQ(text.font.rotationTenths, 900);

  const CanvasCall& picture = canvas.Calls()[1];
  EXPECT_EQ(picture.image.pixels, (std::vector<std::uint8_t>{0, 1}));
  EXPECT_EQ(picture.foreground, Rgb(255, 255, 255));
  EXPECT_EQ(picture.background, Rgb(0, 0, 0));
}

TEST(RecordingCanvasTest, ClearForgetsCallsButKeepsState) {
  RecordingCanvas canvas;
  const Pen wide{Rgb(9, 9, 9), 40};
  canvas.SetPen(wide);
  canvas.SetClip(0, 0, 5, 5);
  canvas.MoveTo({2, 2});
  canvas.Polygon(Points{{0, 0}, {1, 0}, {1, 1}});
  canvas.Polygon(Points{{0, 0}, {1, 0}, {0, 1}});
  canvas.Arc({0, 0}, {2, 2}, {2, 1}, {1, 2});
  EXPECT_EQ(canvas.Count(CanvasOp::Polygon), 2u);
  EXPECT_EQ(canvas.Count(CanvasOp::Arc), 1u);
  EXPECT_EQ(canvas.Count(CanvasOp::Line), 0u);

  canvas.Clear();
  EXPECT_TRUE(canvas.Calls().empty());
  canvas.LineTo({4, 4});
  ASSERT_EQ(canvas.Calls().size(), 1u);
  // The line starts at {2, 2}: Clear kept the position, and the polygons and the arc had not moved
  // it.
  EXPECT_EQ(canvas.Calls()[0].points, (Points{{2, 2}, {4, 4}}));
  EXPECT_EQ(canvas.Calls()[0].pen, wide);
  EXPECT_EQ(canvas.Calls()[0].clip, (CanvasClip{0, 0, 5, 5}));
}

TEST(CanvasMappingTest, DeviceAndWorldAreInverse) {
  // A mirrored, flipped mapping: x grows to the left, y upward.
  const CanvasMapping m{-2, -4, 100, 50};
  // Device is world times scale plus offset: 10 * -2 + 100 = 80 and 5 * -4 + 50 = 30. The way back
  // subtracts the offset first: (80 - 100) / -2 = 10.
  EXPECT_EQ(ToDevice(m, {10, 5}), (CanvasPoint{80, 30}));
  EXPECT_EQ(ToWorld(m, {80, 30}), (CanvasPoint{10, 5}));
  EXPECT_EQ(ToDevice(m, {0, 0}), (CanvasPoint{100, 50}));
}

}  // namespace
}  // namespace veltrica
