// The ground plane of a layer: what cuts it, the thermal spokes and their
// trimming by other elements' clearances, and its raster islands.
#include "check/plane_shape.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "check/plane_raster.h"
#include "check/test_boards.h"
#include "geometry/bounding_rect.h"
#include "geometry/element_area.h"
#include "geometry/pad_geometry.h"

namespace veltrica {
namespace {

using namespace test;

std::vector<std::size_t> CutElements(const PlaneShape& s) {
  std::vector<std::size_t> out;
  for (const PlaneCut& c : s.Cuts()) out.push_back(c.element);
  return out;
}

TEST(PlaneShape, ListsCutsSpokesAndCopperOfItsLayer) {
  Board b = SquareBoard();
  Add(b, RoundPad(layer::C1, {300, -300}, 40, 0));               // no cut
  Add(b, RoundPad(layer::C2, {600, -300}, 40, 40, true, true));  // plated: on C1 too
  Add(b, Track(layer::C1, 20, 25, {{100, -900}, {900, -900}}));
  Add(b, CutoutZone(layer::C1, {{1000, -1000}, {1500, -1000}, {1500, -1500}}));
  Add(b, Track(layer::C2, 20, 25, {{100, -1200}, {900, -1200}}));  // other layer
  const PlaneShape s(b.Elements, b.Record, layer::C1);
  EXPECT_THAT(CutElements(s), ::testing::ElementsAre(1, 2, 3));
  EXPECT_EQ(s.Cuts()[1].enlargement, 25);
  EXPECT_EQ(s.Cuts()[2].enlargement, 0);  // a cutout cuts its own shape
  EXPECT_THAT(s.Copper(), ::testing::ElementsAre(0, 1, 2));
  ASSERT_EQ(s.Spokes().size(), 4u);  // the default mask: four spokes
  for (const PlaneSpoke& spoke : s.Spokes()) {
    EXPECT_EQ(spoke.pad, 1u);
    EXPECT_FALSE(spoke.Trimmed());
  }
  EXPECT_TRUE(s.SpokeTrim().IsEmpty());
}

// The cut of an element: its shape grown by its clearance.
TEST(PlaneShape, CutAreasGrowByTheClearance) {
  const Element pad = RoundPad(layer::C1, {500, -500}, 50, 30);
  EXPECT_EQ(PlaneCutArea(pad, {}).BoundingBox(), IntRect::Normalised(420, -420, 580, -580));
  const Element track = Track(layer::C1, 20, 30, {{100, -100}, {300, -100}});
  EXPECT_EQ(PlaneCutArea(track, {}).BoundingBox(), IntRect::Normalised(60, -60, 340, -140));
  Element cutout = track;
  cutout.Cutout = 1;
  EXPECT_EQ(PlaneCutArea(cutout, {}).BoundingBox(), IntRect::Normalised(90, -90, 310, -110));
  EXPECT_TRUE(PlaneCutArea(RoundPad(layer::C1, {0, 0}, 50, 0), {}).IsEmpty());
}

// A thermal pad whose right spoke crosses a foreign track's clearance: the
// spoke is trimmed there, so the track never joins the plane.
class TrimmedSpoke : public ::testing::Test {
 protected:
  TrimmedSpoke() : b(SquareBoard()) {
    b.Record.GroundPlane[layer::C1 - 1] = 1;
    plane = Add(b, RoundPad(layer::C1, {300, -300}, 40, 0));
    thermal = Add(b, RoundPad(layer::C1, {1000, -1000}, 50, 60, false, true));
    foreign = Add(b, Track(layer::C1, 10, 10, {{1080, -600}, {1080, -1400}}));
  }
  // The raster of C1 as the board stands.
  PlaneRaster Raster() const {
    const PlaneShape s(b.Elements, b.Record, layer::C1);
    std::vector<Area> areas;
    for (const Element& e : b.Elements)
      areas.push_back(ElementArea(e, b.Record, std::nullopt, Spokes::Excluded));
    return PlaneRaster(b.Elements, b.Record, s,
                       [&](std::size_t i) -> const Area& { return areas[i]; });
  }

  Board b;
  std::size_t plane = 0;
  std::size_t thermal = 0;
  std::size_t foreign = 0;
};

TEST_F(TrimmedSpoke, OnlyTheCrossingSpokeIsTrimmed) {
  const PlaneShape s(b.Elements, b.Record, layer::C1);
  ASSERT_EQ(s.Spokes().size(), 4u);
  const Area track = ElementArea(b.Elements[foreign], b.Record, std::nullopt, Spokes::Excluded);
  for (const PlaneSpoke& spoke : s.Spokes()) {
    EXPECT_EQ(spoke.Trimmed(), spoke.direction == 3) << spoke.direction;
    EXPECT_TRUE(SpokeCopper(spoke).Intersected(track).IsEmpty()) << spoke.direction;
    if (spoke.Trimmed()) {
      EXPECT_THAT(spoke.crossed, ::testing::ElementsAre(foreign));
    }
  }
  // What the trim clears lies inside the track's cut and holds the crossing.
  const Area cut = PlaneCutArea(b.Elements[foreign], b.Record);
  EXPECT_FALSE(s.SpokeTrim().IsEmpty());
  EXPECT_TRUE(s.SpokeTrim().Subtracted(cut).IsEmpty());
  EXPECT_TRUE(s.SpokeTrim().ContainsPoint({1080, -1000}));
}

TEST_F(TrimmedSpoke, CopperOfThePadsOwnNetTrimsNothing) {
  // A track leaving the pad along its right spoke is the pad's own net.
  b.Elements[foreign] = Track(layer::C1, 10, 10, {{1000, -1000}, {1500, -1000}});
  const PlaneShape s(b.Elements, b.Record, layer::C1);
  for (const PlaneSpoke& spoke : s.Spokes()) EXPECT_FALSE(spoke.Trimmed()) << spoke.direction;
}

TEST_F(TrimmedSpoke, RasterKeepsTheTrackOnAnIslandOfItsOwn) {
  const PlaneRaster raster = Raster();
  const int island = raster.IslandAt({300, -300});
  ASSERT_GE(island, 0);
  EXPECT_EQ(raster.IslandAt({1000, -1000}), island);  // the thermal pad through its spokes
  EXPECT_EQ(raster.IslandAt({1080, -800}), raster.IslandAt({1080, -1000}));
  EXPECT_NE(raster.IslandAt({1080, -1000}), island);  // the foreign track
  EXPECT_EQ(raster.IslandAt({1065, -1000}), -1);      // its clearance
  EXPECT_EQ(raster.IslandAt({1105, -1000}), island);  // the rest of the right spoke
}

// The trim cleared after the spokes spares every spoke's copper, also that
// of a second thermal pad whose clearance the first pad's spoke reaches into.
TEST_F(TrimmedSpoke, TheTrimSparesTheSpokesOfOtherPads) {
  b.Elements[foreign] = RoundPad(layer::C1, {1200, -1000}, 30, 60, false, true);
  const PlaneShape s(b.Elements, b.Record, layer::C1);
  ASSERT_EQ(s.Spokes().size(), 8u);
  EXPECT_TRUE(s.Spokes()[1].Trimmed());  // the first pad's right spoke
  EXPECT_FALSE(s.SpokeTrim().IsEmpty());
  for (const PlaneSpoke& spoke : s.Spokes())
    EXPECT_TRUE(s.SpokeTrim().Intersected(SpokeCopper(spoke)).IsEmpty())
        << spoke.pad << spoke.direction;
}

// Every cut comes before every spoke: a later element's clearance does not
// erase a spoke it does not trim (here a track of the pad's own net).
TEST_F(TrimmedSpoke, SpokesAreDrawnAfterEveryClearance) {
  b.Elements[foreign] = Track(layer::C1, 4, 4, {{1000, -1000}, {1500, -1000}});
  const PlaneRaster raster = Raster();
  // In the right spoke and in the track's clearance, beside its copper.
  EXPECT_EQ(raster.IslandAt({1080, -1005}), raster.IslandAt({300, -300}));
}

TEST(PlaneRaster, MapsTheLongerBoardSideOntoTheRaster) {
  Board b = SquareBoard();
  b.Record.BoardWidth = 4000;
  b.Record.BoardHeight = 1000;
  b.Record.PlaneEdgeClearance = 0;  // the plane up to the corner
  const PlaneShape s(b.Elements, b.Record, layer::C1);
  const Area none;
  const PlaneRaster raster(b.Elements, b.Record, s,
                           [&](std::size_t) -> const Area& { return none; });
  EXPECT_EQ(raster.IslandCount(), 1);
  EXPECT_EQ(raster.IslandAt({3990, -990}), 0);
  EXPECT_EQ(raster.IslandAt({3990, -1010}), -1);  // below the board: black
  EXPECT_EQ(raster.IslandAt({4010, -10}), -1);    // outside the raster
  int x = 0;
  int y = 0;
  ASSERT_TRUE(raster.PixelOf({3999, -999}, x, y));
  EXPECT_EQ(x, 1999);
  EXPECT_EQ(y, 499);
}

// Copper far off the board is left out, whatever its coordinates.
TEST(PlaneRaster, CopperFarOffATinyBoardIsLeftOut) {
  Board b = SquareBoard(10);        // 200 pixels per unit
  b.Record.PlaneEdgeClearance = 0;  // a plane on all of the tiny board
  Add(b, Track(layer::C1, 20, 30, {{-1e9f, -1e9f}, {1e9f, -1e9f}}));
  const PlaneShape s(b.Elements, b.Record, layer::C1);
  const Area none;
  const PlaneRaster raster(b.Elements, b.Record, s,
                           [&](std::size_t) -> const Area& { return none; });
  EXPECT_EQ(raster.IslandCount(), 1);
}

// A damaged file: clearances and a spoke width kilometres past a 20 mm board,
// against the same board with each just inside what reaches every point of
// the board. The first pad, the track and the spokes each cover the board.
struct FarReach {
  std::string name;
  bool padClearance;
  bool spokeWidth;
  bool trackClearance;
};

void PrintTo(const FarReach& c, std::ostream* os) {
  *os << c.name;
}

constexpr std::int32_t kFarClearance = std::int32_t{1} << 28;
constexpr std::int32_t kFarSpokePercent = 1'000'000'000;

class FarReachingPlane : public ::testing::TestWithParam<FarReach> {
 protected:
  // The values of the case, far (kilometres) or just inside the reach.
  static Board Make(const FarReach& c, bool far) {
    Board b = SquareBoard(2000);
    b.Record.GroundPlane[layer::C1 - 1] = 1;
    Element pad = RoundPad(layer::C1, {600, -600}, 50, 40, false, true);
    Element track = Track(layer::C1, 20, 30, {{200, -1700}, {1700, -1700}});
    if (c.padClearance) pad.Clearance = kFarClearance;
    if (c.trackClearance) track.Clearance = kFarClearance;
    if (c.spokeWidth) SetPadSpokeWidthPercent(pad, kFarSpokePercent);
    if (!far) {
      // The largest values that are used as they stand.
      if (c.padClearance) pad.Clearance = PlaneClearance(pad, b.Record) - 1;
      if (c.trackClearance) track.Clearance = PlaneClearance(track, b.Record) - 1;
      if (c.spokeWidth) {
        const double cover = SpokeWidth(pad, b.Record);
        SetPadSpokeWidthPercent(
            pad, static_cast<std::int32_t>((cover - 2) * 1.5 * 100 / PadOuterRadius(pad)));
      }
    }
    Add(b, pad);
    Add(b, RoundPad(layer::C1, {1400, -1400}, 50, 40, false, true));
    Add(b, track);
    return b;
  }
};

// The plane's copper on the board as it is drawn: the plane less every cut,
// the spokes on top.
Area DrawnPlane(const Board& b) {
  const PlaneShape s(b.Elements, b.Record, layer::C1);
  Area plane = Area::Rectangle(s.BoardArea());
  for (const PlaneCut& c : s.Cuts())
    plane = plane.Subtracted(PlaneCutArea(b.Elements[c.element], b.Record));
  for (const PlaneSpoke& spoke : s.Spokes()) plane.Unite(SpokeCopper(spoke));
  return plane.Normalised().Intersected(Area::Rectangle(BoardRect(b.Record)));
}

std::size_t Vertices(const Area& a) {
  std::size_t n = 0;
  for (const auto& c : a.Contours()) n += c.size();
  return n;
}

TEST_P(FarReachingPlane, IsThePlaneOfValuesJustInsideTheReach) {
  const Board far = Make(GetParam(), true);
  const Board inside = Make(GetParam(), false);
  ASSERT_LT(inside.Elements[0].Clearance + PadSpokeWidthPercent(inside.Elements[0]) +
                inside.Elements[2].Clearance,
            far.Elements[0].Clearance + PadSpokeWidthPercent(far.Elements[0]) +
                far.Elements[2].Clearance);
  const Area a = DrawnPlane(far);
  const Area b = DrawnPlane(inside);
  EXPECT_TRUE(a.Subtracted(b).IsEmpty());
  EXPECT_TRUE(b.Subtracted(a).IsEmpty());
  // The connection test's raster of it, pixel by pixel.
  auto raster = [](const Board& board) {
    const PlaneShape s(board.Elements, board.Record, layer::C1);
    const Area none;
    return PlaneRaster(board.Elements, board.Record, s,
                       [&](std::size_t) -> const Area& { return none; });
  };
  const PlaneRaster ra = raster(far);
  const PlaneRaster rb = raster(inside);
  std::size_t differing = 0;
  for (int y = 0; y < PlaneRaster::kSize; ++y)
    for (int x = 0; x < PlaneRaster::kSize; ++x) differing += ra.White(x, y) != rb.White(x, y);
  EXPECT_EQ(differing, 0u);
}

// Far values cost what values just inside the reach cost: no cut, spoke or
// trim holds more vertices than a circle of the board's size needs (a
// clearance of kilometres would need the 65,536 of the largest circle).
TEST_P(FarReachingPlane, CostsNoMoreThanTheBoardNeeds) {
  const Board b = Make(GetParam(), true);
  const PlaneShape s(b.Elements, b.Record, layer::C1);
  for (const PlaneCut& c : s.Cuts())
    EXPECT_LT(Vertices(PlaneCutArea(b.Elements[c.element], b.Record)), 2000u) << c.element;
  for (const PlaneSpoke& spoke : s.Spokes()) {
    EXPECT_LT(Vertices(SpokeCopper(spoke)), 2000u) << spoke.pad << " " << spoke.direction;
    EXPECT_LT(Distance(spoke.end, spoke.centre), 4000);
  }
  EXPECT_LT(Vertices(s.SpokeTrim()), 10000u);
  // The design rule check's whole spokes too.
  EXPECT_LT(Vertices(ElementArea(b.Elements[0], b.Record, std::nullopt, Spokes::Included)), 2000u);
}

INSTANTIATE_TEST_SUITE_P(PlaneShape, FarReachingPlane,
                         ::testing::Values(FarReach{"PadClearance", true, false, false},
                                           FarReach{"SpokeWidth", false, true, false},
                                           FarReach{"TrackClearance", false, false, true},
                                           FarReach{"All", true, true, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace veltrica
