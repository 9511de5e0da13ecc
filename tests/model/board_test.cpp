// Layer queries of a board.
#include "model/board.h"

#include "model/byte_io.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veltrica {
namespace {

TEST(LayerQueryTest, PlatedPadIsOnEveryVisibleCopperLayer) {
  BoardRecord r;
  Element pad = NewPad({0, 0}, layer::C2, pad_shape::Round, 30, 90);
  pad.Plated = 1;
  // Plating takes the pad through the board, so its own layer C2 no longer limits where it is
  // found.
  for (int l : {layer::C1, layer::C2, layer::I1, layer::I2}) EXPECT_TRUE(ElementOnLayer(pad, r, l));
  EXPECT_FALSE(ElementOnLayer(pad, r, layer::S1));
  // The array is indexed by layer number minus one. Hiding I1 takes the plated pad off that layer
  // for the query.
  r.LayerVisible[layer::I1 - 1] = 0;
  EXPECT_FALSE(ElementOnLayer(pad, r, layer::I1));
  pad.Plated = 0;
  EXPECT_FALSE(ElementOnLayer(pad, r, layer::C1));
  EXPECT_TRUE(ElementOnLayer(pad, r, layer::C2));
}

TEST(LayerQueryTest, CutoutShownOnlyWithItsPlaneOnTheActiveLayer) {
  BoardRecord r;
  Element zone = NewZone(20, layer::C1);
  zone.Cutout = 1;
  r.ActiveLayer = layer::C1;
  // The active layer already matches, but the plane on C1 is still off, so the cutout stays
  // hidden.
  EXPECT_FALSE(ElementVisible(zone, r));
  r.GroundPlane[layer::C1 - 1] = 1;
  EXPECT_TRUE(ElementVisible(zone, r));
  r.ActiveLayer = layer::C2;
  EXPECT_FALSE(ElementVisible(zone, r));
}

TEST(LayerQueryTest, OutOfRangeLayersAreNeverVisible) {
  BoardRecord r;
  EXPECT_TRUE(LayerVisible(r, 0));
  EXPECT_FALSE(LayerVisible(r, 8));
  Element pad = NewPad({0, 0}, 200, pad_shape::Round, 30, 90);
  // Layer 200 comes from the element itself, so the query must refuse it rather than use it as an
  // index.
  EXPECT_FALSE(ElementVisible(pad, r));
}

// The plane's edge clearance lives in the ground-plane byte of the outline
// layer (byte 18), which nothing switches: a file written before it holds 0
// there and reads with the plane up to the edge; a new board keeps 0.3 mm.
TEST(BoardRecordTest, PlaneEdgeClearanceInTheOutlineLayersPlaneByte) {
  EXPECT_EQ(BoardRecord{}.PlaneEdgeClearance, 30);
  BoardRecord r;
  r.GroundPlane[layer::C1 - 1] = 1;
  r.GroundPlane[layer::I2 - 1] = 1;
  r.PlaneEdgeClearance = 45;
  ByteWriter out;
  WriteBoardRecord(r, out);
  std::vector<std::uint8_t> bytes = out.Take();
  ASSERT_EQ(bytes.size(), kBoardRecordSize);
  // The plane bytes stand in layer order: C1 and I2 lie five apart, and the outline layer's byte
  // follows I2.
  EXPECT_EQ(bytes[12], 1);  // C1
  EXPECT_EQ(bytes[17], 1);  // I2
  EXPECT_EQ(bytes[18], 45);
  BoardRecord back;
  ByteReader in(bytes);
  ReadBoardRecord(in, back);
  EXPECT_EQ(back.PlaneEdgeClearance, 45);
  EXPECT_TRUE(back.GroundPlaneOn(layer::C1) && back.GroundPlaneOn(layer::I2));
  // The byte holds 45 here, yet it must not be read as a plane switched on for the outline layer.
  EXPECT_FALSE(back.GroundPlaneOn(layer::O));
  bytes[18] = 0;  // as every file before
  ByteReader older(bytes);
  // The record still holds 45 from the first read, so getting 0 shows that the field is
  // overwritten.
  ReadBoardRecord(older, back);
  EXPECT_EQ(back.PlaneEdgeClearance, 0);
}

TEST(RepairBoardRecordTest, UnusableGridAndZoomBecomeUsable) {
  struct Case {
    double grid, zoom, wantGrid, wantZoom;
  };
  const double nan = std::nan("");
  // A grid step that is zero, negative or NaN becomes 127. Zoom is held between 0.01 and 1, so 0
  // becomes 0.01 and 3 becomes 1, while NaN becomes 0.1.
  for (const Case& c :
       {Case{127, 0.1, 127, 0.1}, Case{0, 0.1, 127, 0.1}, Case{-5, 0.1, 127, 0.1},
        Case{nan, nan, 127, 0.1}, Case{7.9375, 0, 7.9375, 0.01}, Case{254, 3, 254, 1}}) {
    BoardRecord r;
    r.GridStep = c.grid;
    r.Zoom = c.zoom;
    // The return value tells whether anything was changed. NaN compares unequal to every number,
    // so the NaN case expects true.
    EXPECT_EQ(RepairBoardRecord(r),
              c.grid != c.wantGrid || c.zoom != c.wantZoom || c.zoom != c.zoom);
    EXPECT_DOUBLE_EQ(r.GridStep, c.wantGrid);
    EXPECT_DOUBLE_EQ(r.Zoom, c.wantZoom);
  }
}

}  // namespace
}  // namespace veltrica
