// Pad outlines and bounding rectangles.
#include "geometry/bounding_rect.h"

#include <gtest/gtest.h>

#include "model/pad_outline.h"

namespace veltrica {
namespace {

// Checks pad outlines corner by corner and the boxes BoundingRect gives for arcs, pads, tracks and
// texts. PadOutline returns the corners of a polygon, just two points for the rounded shape, and
// nothing for the shape numbers 0 and 10. BoundingRect takes the board as well, because a pad's
// thermal enlarges its box depending on the active layer and ground plane.
TEST(PadOutlineTest, ShapesAndChamfers) {
  const FloatPoint c{1000, -1000};
  const auto square = PadOutline(c, pad_shape::Square, 50, 0);
  ASSERT_EQ(square.size(), 4u);
  EXPECT_EQ(square[0], (FloatPoint{950, -950}));
  EXPECT_EQ(square[2], (FloatPoint{1050, -1050}));

  const auto octagon = PadOutline(c, pad_shape::Octagon, 50, 0);
  ASSERT_EQ(octagon.size(), 8u);
  EXPECT_EQ(octagon[0], (FloatPoint{950, -1000 + 50 - 29}));  // chamfer round(29.25)

  const auto wide = PadOutline({0, 0}, pad_shape::OctagonH, 50, 10);
  ASSERT_EQ(wide.size(), 8u);
  EXPECT_EQ(wide[0], (FloatPoint{-110, 60 - 35}));  // chamfer round(35.1)
  EXPECT_EQ(wide[3], (FloatPoint{110, 25}));
  EXPECT_EQ(wide[5], (FloatPoint{110 - 35, -60}));

  EXPECT_EQ(PadOutline(c, pad_shape::RoundedV, 50, 0),
            (std::vector<FloatPoint>{{1000, -950}, {1000, -1050}}));
  EXPECT_TRUE(PadOutline(c, 0, 50, 0).empty());
  EXPECT_TRUE(PadOutline(c, 10, 50, 0).empty());
}

TEST(BoundingRectTest, ArcShrinksToTheQuadrantsItCovers) {
  BoardRecord board;
  Element arc = NewCircle({0, 0}, 100, 80, layer::C1, 1);
  SetCircleStartAngle(arc, 0);
  SetCircleStopAngle(arc, 90);
  // The near sides lie at -20, the full ring width 100 - 80, although the round ends reach only to
  // -10.
  EXPECT_EQ(BoundingRect(arc, board), IntRect::Normalised(-20, -20, 100, 100));
  // Equal start and stop angles mean the whole circle, not an arc of no length.
  SetCircleStopAngle(arc, 0);  // full ring
  arc.Clearance = 10;
  EXPECT_EQ(BoundingRect(arc, board), IntRect::Normalised(-110, -110, 110, 110));
}

TEST(BoundingRectTest, PadsGrowByClearanceAndThermals) {
  BoardRecord board;
  Element pad = NewPad({0, 0}, layer::C1, pad_shape::Square, 30, 60);
  pad.Clearance = 0;
  EXPECT_EQ(BoundingRect(pad, board), IntRect::Normalised(-80, -80, 80, 80));  // at least 20
  pad.Clearance = 40;
  EXPECT_EQ(BoundingRect(pad, board), IntRect::Normalised(-120, -120, 120, 120));
  SetPadThermal(pad, 1);
  board.ActiveLayer = layer::C1;
  board.GroundPlane[0] = 1;
  // The thermal adds another 40 to each side, from 120 to 160.
  EXPECT_EQ(BoundingRect(pad, board), IntRect::Normalised(-160, -160, 160, 160));

  Element round = NewPad({0, 0}, layer::C1, pad_shape::Round, 30, 60);
  round.Clearance = 40;
  // At the same clearance the round pad grows by 40, the square one by 60.
  EXPECT_EQ(BoundingRect(round, board), IntRect::Normalised(-100, -100, 100, 100));
}

TEST(BoundingRectTest, TracksAndTexts) {
  BoardRecord board;
  Element track = NewTrack(0, layer::C1);
  AppendPoint(track, 0, 0);
  AppendPoint(track, 100, -50);
  track.Clearance = 5;
  // Each side moves out by 25: the clearance of 5 and a further 20, even at width 0.
  EXPECT_EQ(BoundingRect(track, board), IntRect::Normalised(-25, -75, 125, 25));

  Element text = NewText({0, 0}, "A", layer::S1, 100, 1, 1, 0, false, false);
  // A text's box comes from its strokes, so a new text without them has none.
  EXPECT_TRUE(BoundingRect(text, board).empty);
  text.Strokes.push_back(track);
  EXPECT_EQ(BoundingRect(text, board), BoundingRect(track, board));
}

}  // namespace
}  // namespace veltrica
