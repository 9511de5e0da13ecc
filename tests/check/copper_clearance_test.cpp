// The copper clearance check against exact geometry: for every pair of
// shapes a gap just under, at and just over the rule, gaps of a few
// micrometres, copper that touches, and thermal spokes as the plane makes
// them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "check/design_rule_check.h"
#include "check/net_tracer.h"
#include "check/test_boards.h"
#include "geometry/pad_geometry.h"
#include "geometry/transforms.h"

namespace veltrica {
namespace {

using namespace test;

const IntRect kEverywhere{-100000, -100000, 100000, 100000, false};
constexpr double kRule = 15;  // the default 0.15 mm

DrcRules CopperOnly() {
  DrcRules r;
  r.drillSpacing = r.drillMin = r.drillMax = r.trackMin = r.ringMin = r.silkMin = false;
  r.silkOnPad = r.holeOnSmd = r.padWithoutMask = r.maskOffPads = false;
  return r;
}

FloatPoint At(double x, double y) {
  return MakePoint(x, y);
}

FloatPoint Towards(FloatPoint from, double degrees, double d) {
  const double a = degrees * std::numbers::pi / 180;
  return At(from.x + d * std::cos(a), from.y + d * std::sin(a));
}

// A track of width w whose round end lies `gap` from a point of the copper,
// leaving it in the direction `degrees`.
Element TrackFrom(FloatPoint edge, double degrees, double gap, std::int32_t w = 20) {
  const FloatPoint end = Towards(edge, degrees, gap + w / 2.0);
  return Track(layer::C1, w, 40, {end, Towards(end, degrees, 400)});
}

Element Pad(std::uint8_t shape, float r, double turn) {
  Element p = NewPad({1000, -1000}, layer::C1, shape, r / 2, r);
  p.Clearance = 40;
  if (turn != 0) RotateElement(p, {1000, -1000}, turn);
  return p;
}

// A point of a pad's outline: local (x, y) from the centre of a pad turned
// clockwise by `turn` degrees.
FloatPoint PadPoint(double x, double y, double turn) {
  const double a = -turn * std::numbers::pi / 180;
  return At(1000 + x * std::cos(a) - y * std::sin(a), -1000 + x * std::sin(a) + y * std::cos(a));
}

Element TextOf(FloatPoint from, FloatPoint to, std::int32_t w) {
  Element t = NewText(from, "I", layer::C1, 150, 1, 1, 0, false, false);
  Element stroke = NewTrack(w, layer::C1);
  AppendPoint(stroke, from);
  AppendPoint(stroke, to);
  t.Strokes.push_back(std::move(stroke));
  t.Clearance = 40;
  return t;
}

struct GapCase {
  std::string name;
  // Two elements of different nets `gap` apart.
  std::function<Board(double gap)> board;
};

std::vector<GapCase> GapCases() {
  std::vector<GapCase> cases;
  auto add = [&](std::string name, std::function<Board(double)> make) {
    cases.push_back({std::move(name), std::move(make)});
  };
  add("track end to track end at 37 degrees", [](double g) {
    Board b = SquareBoard(4000);
    Add(b, Track(layer::C1, 20, 40, {{200, -1000}, {1000, -1000}}));
    Add(b, TrackFrom(Towards({1000, -1000}, 37, 10), 37, g, 10));
    return b;
  });
  add("0.25 mm tracks side by side", [](double g) {
    Board b = SquareBoard(4000);
    Add(b, Track(layer::C1, 25, 40, {{200, -1000}, {1800, -1000}}));
    Add(b, Track(layer::C1, 25, 40, {{200, At(0, -1000 + 25 + g).y}, {1800, At(0, -975 + g).y}}));
    return b;
  });
  for (const double turn : {0.0, 30.0}) {
    const std::string turned = turn == 0 ? "" : " turned 30 degrees";
    add("track to the short end of a rectangular pad" + turned, [turn](double g) {
      Board b = SquareBoard(4000);
      Add(b, Pad(pad_shape::RectangleH, 50, turn));
      Add(b, TrackFrom(PadPoint(100, 0, turn), -turn, g));
      return b;
    });
    add("track to the corner of a rectangular pad" + turned, [turn](double g) {
      Board b = SquareBoard(4000);
      Add(b, Pad(pad_shape::RectangleH, 50, turn));
      Add(b, TrackFrom(PadPoint(100, 50, turn), 45 - turn, g));
      return b;
    });
    add("track to the corner of a square pad" + turned, [turn](double g) {
      Board b = SquareBoard(4000);
      Add(b, Pad(pad_shape::Square, 50, turn));
      Add(b, TrackFrom(PadPoint(50, 50, turn), 45 - turn, g));
      return b;
    });
    add("track to the end of an oblong pad" + turned, [turn](double g) {
      Board b = SquareBoard(4000);
      Add(b, Pad(pad_shape::RoundedH, 50, turn));
      Add(b, TrackFrom(PadPoint(100, 0, turn), -turn, g));
      return b;
    });
    add("track to the end of a long octagon pad" + turned, [turn](double g) {
      Board b = SquareBoard(4000);
      Add(b, Pad(pad_shape::OctagonH, 50, turn));
      Add(b, TrackFrom(PadPoint(100, 0, turn), -turn, g));
      return b;
    });
  }
  add("track to the chamfer of an octagon pad", [](double g) {
    Board b = SquareBoard(4000);
    Add(b, Pad(pad_shape::Octagon, 50, 0));
    // Chamfer k = round(0.585 * 50) = 29: the edge (-50, 21) to (-21, 50).
    Add(b, TrackFrom(PadPoint(-35.5, 35.5, 0), 135, g));
    return b;
  });
  add("SMD corner to corner on the diagonal", [](double g) {
    Board b = SquareBoard(4000);
    Add(b, Smd(layer::C1, {1000, -1000}, 40));  // 60 x 40: corner (1030, -980)
    const double d = g / std::sqrt(2.0);
    Add(b, Smd(layer::C1, At(1060 + d, -960 + d), 40));
    return b;
  });
  add("zone corner to round pad", [](double g) {
    Board b = SquareBoard(4000);
    Element z = NewZone(10, layer::C1);
    for (const FloatPoint p : {FloatPoint{500, -1500}, {1000, -1500}, {1000, -1000}, {500, -1000}})
      AppendPoint(z, p);
    z.Clearance = 40;
    Add(b, z);
    Add(b, RoundPad(layer::C1, Towards({1000, -1000}, 45, g + 5 + 50), 50, 40));
    return b;
  });
  add("text stroke end to track end", [](double g) {
    Board b = SquareBoard(4000);
    Add(b, TextOf({600, -1000}, {1000, -1000}, 15));
    Add(b, TrackFrom(Towards({1000, -1000}, -20, 7.5), -20, g));
    return b;
  });
  add("arc end to track end", [](double g) {
    Board b = SquareBoard(4000);
    Element arc = NewCircle({1000, -1000}, 110, 90, layer::C1, pad_shape::Round);
    SetCircleStartAngle(arc, 0);
    SetCircleStopAngle(arc, 90);
    arc.Clearance = 40;
    Add(b, arc);
    // The arc's end at angle 0 is the disc of radius 10 about (1100, -1000).
    Add(b, TrackFrom({1100, -1010}, -90, g));
    return b;
  });
  return cases;
}

std::size_t Distances(const Board& b) {
  std::size_t n = 0;
  for (const DrcEntry& e : RunDesignRuleCheck(b, CopperOnly(), kEverywhere).entries)
    if (e.finding == DrcFinding::Distance) ++n;
  return n;
}

TEST(CopperClearance, GapsJustUnderAtAndJustOverTheRule) {
  for (const GapCase& c : GapCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Distances(c.board(kRule - 0.1)), 1u) << "0.001 mm under the rule";
    EXPECT_EQ(Distances(c.board(kRule)), 0u) << "at the rule";
    EXPECT_EQ(Distances(c.board(kRule + 0.1)), 0u) << "0.001 mm over the rule";
  }
}

TEST(CopperClearance, GapsOfAFewMicrometresStayTwoNets) {
  for (const GapCase& c : GapCases()) {
    SCOPED_TRACE(c.name);
    for (const double gap : {0.04, 0.2, 0.9}) {
      const Board b = c.board(gap);
      EXPECT_EQ(Distances(b), 1u) << gap << " units";
      NetTracer tracer(b);
      EXPECT_EQ(tracer.TraceFrom(0).size(), 1u) << gap << " units";
    }
  }
}

TEST(CopperClearance, CopperThatTouchesIsOneNet) {
  for (const GapCase& c : GapCases()) {
    SCOPED_TRACE(c.name);
    const Board b = c.board(0);
    EXPECT_EQ(Distances(b), 0u);
    NetTracer tracer(b);
    EXPECT_EQ(tracer.TraceFrom(0).size(), 2u);
  }
}

TEST(CopperClearance, MarkerLiesOnTheGap) {
  for (const GapCase& c : GapCases()) {
    SCOPED_TRACE(c.name);
    const Board b = c.board(10);
    const DrcResult r = RunDesignRuleCheck(b, CopperOnly(), kEverywhere);
    ASSERT_EQ(r.entries.size(), 1u);
    const IntRect& m = r.entries[0].marker;
    EXPECT_GE(m.right - m.left, 2 * kRule);
    EXPECT_GE(m.upper - m.lower, 2 * kRule);
    // Where the copper comes close (a whole run of side-by-side tracks),
    // not the whole of both elements.
    EXPECT_LT(static_cast<double>(m.right - m.left) * (m.upper - m.lower), 100000);
  }
}

// A plated thermal pad of radius 30 with clearance 20: its spokes reach 50
// from the centre, 20 wide. Spokes exist only on the layers whose plane is
// on, and only as far as the plane leaves them.
TEST(CopperClearance, ThermalSpokesAsThePlaneMakesThem) {
  struct Case {
    std::string name;
    bool planeC1;
    bool planeC2;
    std::uint8_t trackLayer;
    std::int32_t trackClearance;
    std::size_t distances;
  };
  const Case cases[] = {
      {"C2 track, plane only on C1", true, false, layer::C2, 40, 0},
      {"C2 track, planes on both layers, spoke trimmed by the track", true, true, layer::C2, 40, 0},
      {"C1 track with a clearance under the rule trims the spoke short of it", true, false,
       layer::C1, 10, 1},
      {"no plane, no spokes", false, false, layer::C1, 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b = SquareBoard();
    b.Record.GroundPlane[layer::C1 - 1] = c.planeC1;
    b.Record.GroundPlane[layer::C2 - 1] = c.planeC2;
    Element pad = RoundPad(layer::C1, {500, -500}, 30, 20, true, true);
    Add(b, pad);
    // 0.30 mm from the pad's copper, across the right spoke's end.
    Add(b, Track(c.trackLayer, 20, c.trackClearance, {{570, -600}, {570, -400}}));
    EXPECT_EQ(Distances(b), c.distances);
  }
}

}  // namespace
}  // namespace veltrica
