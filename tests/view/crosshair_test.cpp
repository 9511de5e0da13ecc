// The crosshair: what is drawn for moving, hiding and restoring it, and that
// its pen really is an XOR with yellow.
#include <gtest/gtest.h>

#include <vector>

#include "platform/recording_canvas.h"
#include "view/crosshair.h"

namespace veltrica {
namespace {

struct Segment {
  CanvasPoint from;
  CanvasPoint to;
  friend bool operator==(const Segment&, const Segment&) = default;
};

std::vector<Segment> Lines(const RecordingCanvas& canvas) {
  std::vector<Segment> out;
  for (const CanvasCall& c : canvas.CallsOf(CanvasOp::Line)) {
    EXPECT_EQ(c.pen, CrosshairPen());
    out.push_back({c.points[0], c.points[1]});
  }
  return out;
}

// The two lines at p across the area (0, -1000)..(2000, 0).
std::vector<Segment> At(double x, double y) {
  return {{{0, y}, {2000, y}}, {{x, 0}, {x, -1000}}};
}

std::vector<Segment> Joined(std::vector<Segment> a, const std::vector<Segment>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class CrosshairTest : public ::testing::Test {
 protected:
  const IntRect area = IntRect::Normalised(0, -1000, 2000, 0);
  RecordingCanvas canvas;
  Crosshair crosshair;
};

// Screen XOR yellow: the pen's not-xor with the complement is the same.
TEST_F(CrosshairTest, PenIsAnXorWithYellow) {
  const Pen pen = CrosshairPen();
  EXPECT_EQ(pen.mode, PenMode::NotXor);
  EXPECT_EQ(pen.width, 0);
  EXPECT_EQ(pen.style, PenStyle::Solid);
  for (const Colour screen :
       {Rgb(0, 0, 0), Rgb(70, 70, 70), Rgb(255, 255, 255), Rgb(30, 30, 255)}) {
    const Colour notXor = ~(screen ^ pen.colour) & 0x00FFFFFFu;
    EXPECT_EQ(notXor, screen ^ kCrosshairColour) << screen;
  }
}

TEST_F(CrosshairTest, MovingErasesTheOldLinesAndDrawsTheNewOnes) {
  crosshair.Move(canvas, {100, -200}, area);
  EXPECT_EQ(Lines(canvas), At(100, -200));
  EXPECT_TRUE(crosshair.Visible());
  canvas.Clear();

  crosshair.Move(canvas, {150, -250}, area);
  EXPECT_EQ(Lines(canvas), Joined(At(100, -200), At(150, -250)));
  EXPECT_EQ(crosshair.Position(), (FloatPoint{150, -250}));
  EXPECT_TRUE(crosshair.Visible());
}

TEST_F(CrosshairTest, HidingErasesOnlyWhatIsShown) {
  crosshair.Hide(canvas, area);
  EXPECT_TRUE(canvas.Calls().empty());
  crosshair.Move(canvas, {100, -200}, area);
  canvas.Clear();
  crosshair.Hide(canvas, area);
  EXPECT_EQ(Lines(canvas), At(100, -200));
  EXPECT_FALSE(crosshair.Visible());
  canvas.Clear();
  crosshair.Hide(canvas, area);
  EXPECT_TRUE(canvas.Calls().empty());
  // Shown again later, nothing is erased first.
  crosshair.Move(canvas, {300, -400}, area);
  EXPECT_EQ(Lines(canvas), At(300, -400));
}

TEST_F(CrosshairTest, RestoringAfterARepaintDrawsItOnceWithinTheRepaintedArea) {
  crosshair.Restore(canvas, area);
  EXPECT_TRUE(canvas.Calls().empty());  // never shown

  crosshair.Move(canvas, {100, -200}, area);
  canvas.Clear();
  const IntRect repainted = IntRect::Normalised(50, -300, 400, -100);
  crosshair.Restore(canvas, repainted);
  EXPECT_EQ(Lines(canvas),
            (std::vector<Segment>{{{50, -200}, {400, -200}}, {{100, -100}, {100, -300}}}));
  EXPECT_TRUE(crosshair.Visible());
  // It is still on the screen, so the next move erases it.
  canvas.Clear();
  crosshair.Move(canvas, {120, -200}, area);
  EXPECT_EQ(Lines(canvas), Joined(At(100, -200), At(120, -200)));
}

TEST_F(CrosshairTest, DrawingLeavesTheCanvasPenAlone) {
  const Pen pen{Rgb(1, 2, 3), 25, PenStyle::InsideFrame, PenMode::Merge};
  canvas.SetPen(pen);
  crosshair.Move(canvas, {100, -200}, area);
  EXPECT_EQ(canvas.CurrentPen(), pen);
  crosshair.Forget();
  EXPECT_FALSE(crosshair.Visible());
}

}  // namespace
}  // namespace veltrica
