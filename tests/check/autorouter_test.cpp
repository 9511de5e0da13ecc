// The autorouter: the grid pitch, a route on a free board and around an
// obstacle, refusal when boxed in or off copper, and resolving back.
#include "check/autorouter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "check/connections.h"
#include "check/net_tracer.h"
#include "check/test_boards.h"
#include "geometry/copper_shape.h"
#include "geometry/element_area.h"
#include "geometry/layer_predicates.h"
#include "geometry/transforms.h"

namespace veltrica {
namespace {

using namespace test;

constexpr AutorouteSettings kSettings{40, 20, 40};

// Two SMD pads on C1 joined by a rubber band; returns the board.
Board TwoPads(FloatPoint a, FloatPoint b, std::int32_t size = 6000) {
  Board board = SquareBoard(size);
  Add(board, Smd(layer::C1, a, 40));
  Add(board, Smd(layer::C1, b, 40));
  ToggleConnection(board.Elements, 0, 1);
  return board;
}

// Whether the track, widened by the clearance on both sides, keeps clear of
// element `obstacle`.
bool KeepsClear(const Board& b, const Element& track, std::size_t obstacle) {
  const Area o = ElementArea(b.Elements[obstacle], b.Record);
  for (std::size_t i = 0; i + 1 < track.Points.size(); ++i) {
    const auto c = Capsule(track.Points[i], track.Points[i + 1],
                           kSettings.width + 2 * kSettings.clearance - 2, 0);
    if (!Area::Polygon(c).Intersected(o).IsEmpty()) return false;
  }
  return true;
}

TEST(RoutingPitch, FollowsWidthAndClearance) {
  EXPECT_EQ(RoutingPitch(10, 10), 40);  // 30 raised to 40
  EXPECT_EQ(RoutingPitch(40, 20), 80);
  EXPECT_EQ(RoutingPitch(100, 50), 200);
}

TEST(RouteConnection, FreeBoardJoinsThePadCentres) {
  Board b = TwoPads({1000, -1000}, {3000, -2200});
  const RouteResult r = RouteConnection(b, 0, 1, layer::C1, kSettings);
  ASSERT_EQ(r.outcome, RouteOutcome::Routed);
  ASSERT_TRUE(r.track);
  const Element& t = b.Elements[*r.track];
  EXPECT_TRUE(t.Routed);
  EXPECT_EQ(t.Layer, layer::C1);
  EXPECT_EQ(LineWidth(t), 40);
  EXPECT_EQ(t.RouteFrom, 0);
  EXPECT_EQ(t.RouteTo, 1);
  EXPECT_EQ(t.Points.front(), (FloatPoint{3000, -2200}));
  EXPECT_EQ(t.Points.back(), (FloatPoint{1000, -1000}));
  EXPECT_LE(t.Points.size(), 6u);  // one straight and one 45-degree run, with the pad ends
  EXPECT_FALSE(Connected(b.Elements, 0, 1));
  EXPECT_FALSE(Connected(b.Elements, 1, 0));
  // The track joins the pads' copper: a band drawn again between them is
  // one that "Remove connections" removes, at both ends.
  ToggleConnection(b.Elements, 0, 1);
  EXPECT_EQ(RemoveRealisedConnections(b).removed, 2);
}

TEST(RouteConnection, GoesAroundAnObstacle) {
  Board b = TwoPads({1000, -2000}, {4000, -2000});
  // A foreign wall across the direct way.
  const std::size_t wall = Add(b, Track(layer::C1, 40, 40, {{2500, -1000}, {2500, -3000}}));
  // Cutout areas are no obstacles.
  Add(b, CutoutZone(layer::C1, {{1500, -1500}, {1800, -1500}, {1800, -2500}, {1500, -2500}}));
  const RouteResult r = RouteConnection(b, 0, 1, layer::C1, kSettings);
  ASSERT_EQ(r.outcome, RouteOutcome::Routed);
  const Element& t = b.Elements[*r.track];
  EXPECT_GT(t.Points.size(), 3u);
  EXPECT_TRUE(KeepsClear(b, t, wall));
  const std::vector<std::size_t> net = NetTracer(b).TraceFrom(0);
  EXPECT_NE(std::find(net.begin(), net.end(), 1u), net.end());
  EXPECT_EQ(std::find(net.begin(), net.end(), wall), net.end());
}

TEST(RouteConnection, DrillHoleOfPadOnOtherLayerBlocks) {
  Board b = TwoPads({1000, -2000}, {4000, -2000});
  Element pad = NewPad({2500, -2000}, layer::C2, pad_shape::Round, 100, 150);
  const std::size_t hole = Add(b, pad);
  const RouteResult r = RouteConnection(b, 0, 1, layer::C1, kSettings);
  ASSERT_EQ(r.outcome, RouteOutcome::Routed);
  const Element& t = b.Elements[*r.track];
  // Clear of the drill square, though the pad's copper lies on C2.
  for (std::size_t i = 0; i + 1 < t.Points.size(); ++i) {
    const auto c = Capsule(t.Points[i], t.Points[i + 1], 40, 0);
    EXPECT_TRUE(
        Area::Polygon(c).Intersected(Area::Rectangle({2400, -2100, 2600, -1900, false})).IsEmpty());
  }
  EXPECT_EQ(b.Elements[hole].Layer, layer::C2);
}

// A foreign pad of every kind across the straight way (the board the fault
// was found on: a route along y = -1960 and a pad of 1.5 mm radius at
// (2000, -2000)): the route goes round it, never nearer than the clearance
// to its copper or its hole.
TEST(RouteConnection, NeverThroughAForeignPad) {
  struct Case {
    const char* name;
    Element pad;
  };
  auto pad = [](std::uint8_t l, std::uint8_t shape, float outer, bool plated, double turn = 0) {
    Element p = NewPad({2000, -2000}, l, shape, 40, outer);
    p.Plated = plated;
    if (turn != 0) RotateElement(p, {2000, -2000}, turn);
    return p;
  };
  const Case cases[] = {
      {"round", pad(layer::C1, pad_shape::Round, 150, false)},
      {"oblong across", pad(layer::C1, pad_shape::RoundedV, 80, false)},
      {"oblong along", pad(layer::C1, pad_shape::RoundedH, 80, false)},
      {"oblong turned", pad(layer::C1, pad_shape::RoundedH, 80, false, 30)},
      {"plated round of the other side", pad(layer::C2, pad_shape::Round, 150, true)},
      {"round of the other side: its hole", pad(layer::C2, pad_shape::Round, 60, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b = TwoPads({3000, -1960}, {1000, -1960});
    const std::size_t foreign = Add(b, c.pad);
    const RouteResult r = RouteConnection(b, 0, 1, layer::C1, kSettings);
    // There is room round every one of them.
    ASSERT_EQ(r.outcome, RouteOutcome::Routed);
    CopperShape obstacle = ElementCopper(b.Elements[foreign]);
    if (!OnLayer(b.Elements[foreign], layer::C1)) {
      obstacle = CopperShape{};
      obstacle.AddStroke({2000, -2000}, {2000, -2000}, PadDrillRadius(b.Elements[foreign]));
    }
    const Nearest gap = CopperDistance(ElementCopper(b.Elements[*r.track]), obstacle);
    EXPECT_GE(gap.distance, kSettings.clearance - 1e-3);
    // And the tracer keeps the foreign pad out of the routed net.
    const std::vector<std::size_t> net = NetTracer(b).TraceFrom(0);
    EXPECT_EQ(std::find(net.begin(), net.end(), foreign), net.end());
  }
}

TEST(RouteConnection, BoxedInIsRefusedAndBoardUnchanged) {
  Board b = TwoPads({1000, -1000}, {4000, -4000});
  Add(b, Track(layer::C1, 40, 40,
               {{700, -700}, {1300, -700}, {1300, -1300}, {700, -1300}, {700, -700}}));
  const ElementList before = b.Elements;
  const RouteResult r = RouteConnection(b, 0, 1, layer::C1, kSettings);
  EXPECT_EQ(r.outcome, RouteOutcome::NotFound);
  EXPECT_EQ(b.Elements.size(), before.size());
  EXPECT_TRUE(Connected(b.Elements, 0, 1));
}

TEST(RouteConnection, OnlyOnCopperLayersAndOnlyRubberBands) {
  Board b = TwoPads({1000, -1000}, {3000, -1000});
  EXPECT_EQ(RouteConnection(b, 0, 1, layer::S1, kSettings).outcome, RouteOutcome::NotCopperLayer);
  ToggleConnection(b.Elements, 0, 1);
  EXPECT_EQ(RouteConnection(b, 0, 1, layer::C1, kSettings).outcome, RouteOutcome::NoConnection);
  EXPECT_EQ(b.Elements.size(), 2u);
}

TEST(ResolveAutoroute, RestoresTheRubberBand) {
  Board b = TwoPads({1000, -1000}, {3000, -1800});
  const RouteResult r = RouteConnection(b, 0, 1, layer::C1, kSettings);
  ASSERT_TRUE(r.track);
  EXPECT_FALSE(ResolveAutoroute(b, 0));  // a pad, not an autorouted track
  EXPECT_TRUE(ResolveAutoroute(b, *r.track));
  EXPECT_EQ(b.Elements.size(), 2u);
  EXPECT_TRUE(Connected(b.Elements, 0, 1));
  EXPECT_TRUE(Connected(b.Elements, 1, 0));
}

TEST(ResolveAutoroute, KeepsTrackWhenAPadIsGone) {
  Board b = TwoPads({1000, -1000}, {3000, -1800});
  const RouteResult r = RouteConnection(b, 0, 1, layer::C1, kSettings);
  ASSERT_TRUE(r.track);
  b.Elements[*r.track].RouteTo = 17;
  EXPECT_TRUE(ResolveAutoroute(b, *r.track));
  EXPECT_EQ(b.Elements.size(), 3u);
  EXPECT_FALSE(b.Elements[*r.track].Routed);
}

TEST(RouteConnection, QueueFillsRingsAsTheRescanDoes) {
  // A field of foreign pads with gaps, a wall, and a boxed-in pad.
  Board field = TwoPads({300, -300}, {5600, -5600});
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 12; ++col)
      if ((row + col) % 5 != 0)
        Add(field, RoundPad(layer::C1, {800.0f + col * 400.0f, -800.0f - row * 600.0f}, 60, 0));
  Add(field, Track(layer::C1, 40, 0, {{3000, -200}, {3000, -4000}}));
  Board boxed = TwoPads({1000, -1000}, {4000, -4000});
  Add(boxed, Track(layer::C1, 40, 40,
                   {{700, -700}, {1300, -700}, {1300, -1300}, {700, -1300}, {700, -700}}));
  struct Case {
    const char* name;
    Board board;
  };
  for (const Case& c : {Case{"free", TwoPads({1000, -1000}, {3000, -2200})}, Case{"field", field},
                        Case{"boxed", boxed}}) {
    Board queued = c.board;
    Board rescanned = c.board;
    AutorouteSettings rescan = kSettings;
    rescan.rescanRings = true;
    const RouteResult q = RouteConnection(queued, 0, 1, layer::C1, kSettings);
    const RouteResult r = RouteConnection(rescanned, 0, 1, layer::C1, rescan);
    EXPECT_EQ(q.outcome, r.outcome) << c.name;
    EXPECT_EQ(q.outcome,
              std::string_view(c.name) == "boxed" ? RouteOutcome::NotFound : RouteOutcome::Routed)
        << c.name;
    ASSERT_EQ(queued.Elements.size(), rescanned.Elements.size()) << c.name;
    if (q.track && r.track) {
      EXPECT_EQ(queued.Elements[*q.track].Points, rescanned.Elements[*r.track].Points) << c.name;
    }
  }
}

TEST(RouteWindowText, WholeMillimetres) {
  EXPECT_EQ(RouteWindowText({10, 20, 30, 40}, 80), "8/16 24/32");
}

}  // namespace
}  // namespace veltrica
