// Multiple copies of the selection: offsets of both arrangements and the
// board after tiling, with the first copy keeping the selection's ties.
#include <gtest/gtest.h>

#include "editor/tile_copies.h"

namespace veltrica {
namespace {

std::vector<std::pair<float, float>> Pairs(const std::vector<FloatPoint>& v) {
  std::vector<std::pair<float, float>> out;
  for (const FloatPoint p : v) out.emplace_back(p.x, p.y);
  return out;
}

TEST(TileOffsets, GridRowAndTooFew) {
  using P = std::vector<std::pair<float, float>>;
  EXPECT_EQ(Pairs(TileOffsets({.across = 3, .down = 2})),
            (P{{0, 0}, {1000, 0}, {2000, 0}, {0, -1000}, {1000, -1000}, {2000, -1000}}));
  EXPECT_EQ(Pairs(TileOffsets({.dxMm = 5, .dyMm = 0, .row = true, .inRow = 4})),
            (P{{0, 0}, {500, 0}, {1000, 0}, {1500, 0}}));
  // Negative distances go left and up; counts are rounded.
  EXPECT_EQ(Pairs(TileOffsets({.dxMm = -2, .dyMm = -3, .across = 1.6, .down = 1})),
            (P{{0, 0}, {-200, 0}}));
  EXPECT_TRUE(TileOffsets({.across = 1, .down = 1}).empty());
  EXPECT_TRUE(TileOffsets({.row = true, .inRow = 1.4}).empty());
}

class TileSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 0: pad outside the selection, joined to 1; 1 and 2: selected pads
    // joined to each other; 3: a track routed from 0 to 1.
    list.push_back(NewPad({-500, 0}, layer::C1, pad_shape::Round, 40, 80));
    list.push_back(NewPad({0, 0}, layer::C1, pad_shape::Round, 40, 80));
    list.push_back(NewPad({254, 0}, layer::C1, pad_shape::Round, 40, 80));
    Element track = NewTrack(30, layer::C1);
    AppendPoint(track, -500, 0);
    AppendPoint(track, 0, 0);
    track.Routed = 1;
    track.RouteFrom = 0;
    track.RouteTo = 1;
    list.push_back(track);
    list[0].Connections = {1};
    list[1].Connections = {0, 2};
    list[2].Connections = {1};
    list[1].Selected = list[2].Selected = list[3].Selected = 1;
  }
  ElementList list;
};

TEST_F(TileSelectionTest, CopiesSelectedGroupedAndFirstKeepsItsTies) {
  ASSERT_TRUE(TileSelection(list, TileOffsets({.across = 2, .down = 2})));
  ASSERT_EQ(list.size(), 1u + 4 * 3);
  EXPECT_EQ(list[0].Selected, 0);
  const std::int32_t group = list[1].Groups.back();
  for (std::size_t i = 1; i < list.size(); ++i) {
    EXPECT_EQ(list[i].Selected, 1) << i;
    ASSERT_FALSE(list[i].Groups.empty());
    EXPECT_EQ(list[i].Groups.back(), group) << i;
  }
  // Copy k holds elements 1 + 3k (pad), 2 + 3k (pad), 3 + 3k (track).
  EXPECT_EQ(list[1 + 3].X, 1000);
  EXPECT_EQ(list[1 + 9].Y, -1000);
  for (int k = 0; k < 4; ++k) {
    const std::int32_t a = 1 + 3 * k;
    const std::int32_t b = 2 + 3 * k;
    // Every copy keeps the band between its own two pads.
    EXPECT_NE(std::find(list[a].Connections.begin(), list[a].Connections.end(), b),
              list[a].Connections.end());
    EXPECT_EQ(list[3 + 3 * k].RouteTo, a);
  }
  // The first copy is still joined to the pad outside, both ways; the others are not.
  EXPECT_EQ(list[0].Connections, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(list[1].Connections.size(), 2u);
  EXPECT_EQ(list[4].Connections, (std::vector<std::int32_t>{5}));
  EXPECT_EQ(list[3].RouteFrom, 0);
  EXPECT_EQ(list[6].RouteFrom, kNoElement);
}

TEST_F(TileSelectionTest, NothingToDo) {
  const ElementList before = list;
  EXPECT_FALSE(TileSelection(list, TileOffsets({.across = 1, .down = 1})));
  for (Element& e : list) e.Selected = 0;
  EXPECT_FALSE(TileSelection(list, TileOffsets({.across = 3, .down = 1})));
  EXPECT_EQ(list.size(), before.size());
}

}  // namespace
}  // namespace veltrica
