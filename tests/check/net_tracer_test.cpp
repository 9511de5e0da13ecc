// The net tracer over touching copper, plated-through pads and the ground
// plane, and the keep-out test of cutout areas.
#include "check/net_tracer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check/test_boards.h"

namespace veltrica {
namespace {

using namespace test;
using ::testing::ElementsAre;

struct LayerCase {
  const char* name;
  std::uint8_t first;
  std::uint8_t second;
  bool platedPadBetween;
  bool joined;
};

class TouchingCopper : public ::testing::TestWithParam<LayerCase> {};

// Two tracks meeting at (500, -500), optionally through a plated pad there.
TEST_P(TouchingCopper, JoinsByLayer) {
  const LayerCase& c = GetParam();
  Board b = SquareBoard();
  Add(b, Track(c.first, 20, 40, {{100, -500}, {500, -500}}));
  Add(b, Track(c.second, 20, 40, {{500, -500}, {900, -500}}));
  if (c.platedPadBetween) Add(b, RoundPad(layer::C1, {500, -500}, 40, 40, true));
  NetTracer tracer(b);
  const auto net = tracer.TraceFrom(0);
  EXPECT_EQ(std::ranges::count(net, 1u), c.joined ? 1 : 0) << c.name;
  // The relation is symmetric.
  const auto back = tracer.TraceFrom(1);
  EXPECT_EQ(std::ranges::count(back, 0u), c.joined ? 1 : 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Layers, TouchingCopper,
    ::testing::Values(LayerCase{"same layer", layer::C1, layer::C1, false, true},
                      LayerCase{"top and bottom", layer::C1, layer::C2, false, false},
                      LayerCase{"through a plated pad", layer::C1, layer::C2, true, true},
                      LayerCase{"plated pad reaches I2", layer::C1, layer::I2, true, true},
                      LayerCase{"silkscreen and copper", layer::S1, layer::C1, true, false}),
    [](const auto& info) {
      std::string n = info.param.name;
      std::ranges::replace(n, ' ', '_');
      return n;
    });

TEST(NetTracer, FollowsChainsOfTracksAndPads) {
  Board b = SquareBoard();
  Add(b, RoundPad(layer::C1, {100, -100}, 40, 40));
  Add(b, Track(layer::C1, 20, 40, {{100, -100}, {800, -100}, {800, -800}}));
  Add(b, test::Smd(layer::C1, {800, -800}, 40));
  Add(b, Track(layer::C1, 20, 40, {{800, -800}, {1500, -800}}));
  Add(b, Track(layer::C1, 20, 40, {{1500, -900}, {1800, -900}}));  // 100 apart: not joined
  Add(b, Track(layer::C2, 20, 40, {{100, -100}, {600, -600}}));    // other side
  NetTracer tracer(b);
  EXPECT_THAT(tracer.TraceFrom(3), ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(tracer.TraceFrom(5), ElementsAre(5));
}

TEST(NetTracer, TracesVeryLongNetsWithoutRecursion) {
  // A chain this long would exhaust the call stack of a recursive tracer.
  Board b = SquareBoard(200000);
  constexpr int kSegments = 20000;
  for (int i = 0; i < kSegments; ++i)
    Add(b, Track(layer::C1, 4, 0, {{float(i * 5), -1000}, {float(i * 5 + 5), -1000}}));
  NetTracer tracer(b);
  EXPECT_EQ(tracer.TraceFrom(kSegments - 1).size(), std::size_t{kSegments});
}

TEST(NetTracer, CutoutsAreNeverTraced) {
  Board b = SquareBoard();
  Add(b, CutoutZone(layer::C1, {{0, 0}, {500, 0}, {500, -500}}));
  Add(b, Track(layer::C1, 20, 0, {{100, -100}, {400, -100}}));
  NetTracer tracer(b);
  EXPECT_TRUE(tracer.TraceFrom(0).empty());
  EXPECT_THAT(tracer.TraceFrom(1), ElementsAre(1));
  EXPECT_EQ(tracer.AllNets()[0], -1);
}

// Ground plane on C1 of a 2000 x 2000 board (one raster pixel per unit).
class PlaneNets : public ::testing::Test {
 protected:
  PlaneNets() : b(SquareBoard()) { b.Record.GroundPlane[layer::C1 - 1] = 1; }
  Board b;
};

TEST_F(PlaneNets, JoinsZeroClearanceAndThermalPadsOfOneIsland) {
  const auto a = Add(b, RoundPad(layer::C1, {300, -300}, 40, 0));
  const auto thermal = Add(b, RoundPad(layer::C1, {1700, -300}, 40, 40, false, true));
  const auto isolated = Add(b, RoundPad(layer::C1, {1000, -1000}, 40, 40));
  const auto plated = Add(b, RoundPad(layer::C2, {1700, -1700}, 40, 0, true));
  const auto bottom = Add(b, RoundPad(layer::C2, {300, -1700}, 40, 0));
  NetTracer tracer(b);
  EXPECT_THAT(tracer.TraceFrom(a), ElementsAre(a, thermal, plated));
  EXPECT_THAT(tracer.TraceFrom(isolated), ElementsAre(isolated));
  EXPECT_THAT(tracer.TraceFrom(bottom), ElementsAre(bottom));
  // The plane of C1 off: each pad on its own.
  b.Record.GroundPlane[layer::C1 - 1] = 0;
  NetTracer off(b);
  EXPECT_THAT(off.TraceFrom(a), ElementsAre(a));
}

TEST_F(PlaneNets, ClearancesAndCutoutsSplitTheIslands) {
  // A track with clearance from edge to edge cuts the plane in two.
  Add(b, Track(layer::C1, 20, 30, {{1000, 10}, {1000, -2010}}));
  const auto left = Add(b, RoundPad(layer::C1, {300, -300}, 40, 0));
  const auto right = Add(b, RoundPad(layer::C1, {1700, -300}, 40, 0));
  const auto alsoLeft = Add(b, Track(layer::C1, 10, 0, {{300, -1500}, {500, -1500}}));
  // A cutout area across the whole lower half of the right side.
  Add(b, CutoutZone(layer::C1, {{1000, -1200}, {2100, -1200}, {2100, -2100}, {1000, -2100}}));
  const auto cutOff = Add(b, RoundPad(layer::C1, {1700, -1700}, 40, 0));
  NetTracer tracer(b);
  EXPECT_THAT(tracer.TraceFrom(left), ElementsAre(left, alsoLeft));
  EXPECT_THAT(tracer.TraceFrom(right), ElementsAre(right));
  EXPECT_TRUE(tracer.LiesInKeepOut(cutOff, layer::C1));
  EXPECT_FALSE(tracer.LiesInKeepOut(right, layer::C1));
  EXPECT_THAT(tracer.TraceFrom(cutOff), ElementsAre(cutOff));
}

TEST_F(PlaneNets, ForeignTrackInAThermalClearanceStaysOffThePlane) {
  const auto plane = Add(b, RoundPad(layer::C1, {300, -300}, 40, 0));
  // Thermal pad: r 50, clearance 60, spokes reach x = 1110 on the right.
  const auto thermal = Add(b, RoundPad(layer::C1, {1000, -1000}, 50, 60, false, true));
  // A foreign track through the clearance ring, crossed by the right spoke,
  // ending at a pad of its own.
  const auto foreign = Add(b, Track(layer::C1, 10, 10, {{1080, -600}, {1080, -1400}}));
  const auto end = Add(b, RoundPad(layer::C1, {1080, -1400}, 30, 40));
  NetTracer tracer(b);
  const auto net = tracer.TraceFrom(plane);
  EXPECT_THAT(net, ElementsAre(plane, thermal));
  EXPECT_THAT(tracer.TraceFrom(foreign), ElementsAre(foreign, end));
}

TEST(NetTracer, AllNetsNumbersEveryElementOnce) {
  Board b = SquareBoard();
  Add(b, Track(layer::C1, 20, 0, {{100, -100}, {500, -100}}));
  Add(b, Track(layer::C1, 20, 0, {{900, -900}, {1200, -900}}));
  Add(b, Track(layer::C1, 20, 0, {{500, -100}, {500, -400}}));
  Add(b, CutoutZone(layer::C1, {{0, 0}, {50, 0}, {50, -50}}));
  NetTracer tracer(b);
  EXPECT_THAT(tracer.AllNets(), ElementsAre(0, 1, 0, -1));
}

}  // namespace
}  // namespace veltrica
