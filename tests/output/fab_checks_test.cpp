// The checks before a fab package: outlines that close or not (tracks in any
// direction, zones, arcs), copper and holes past the outline even where the
// bounding box would hide it, bare plated holes and empty declared layers.
#include "output/fab_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/test_boards.h"

namespace veltrica {
namespace {

using test::Add;

constexpr std::int32_t kSize = 2000;

Element Line(std::uint8_t l, std::initializer_list<FloatPoint> points) {
  return test::Track(l, 20, 0, points);
}

Element Arc(FloatPoint c, float r, std::int32_t from, std::int32_t to) {
  Element a = NewCircle(c, r + 10, r - 10, layer::O, 1);
  SetCircleStartAngle(a, from);
  SetCircleStopAngle(a, to);
  return a;
}

// The outline of the whole board as four lines, drawn in mixed directions.
Board Outlined() {
  Board b = test::SquareBoard(kSize);
  Add(b, Line(layer::O, {{0, 0}, {kSize, 0}}));
  Add(b, Line(layer::O, {{kSize, -kSize}, {kSize, 0}}));
  Add(b, Line(layer::O, {{kSize, -kSize}, {0, -kSize}, {0, 0}}));
  return b;
}

struct Expected {
  FabProblemKind kind;
  FabSeverity severity;
  int layer;
  std::size_t count;
  IntPoint at;
};

struct Case {
  std::string name;
  Board board;
  std::vector<Expected> problems;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const auto add = [&](std::string name, Board b, std::vector<Expected> p) {
    cases.push_back({std::move(name), std::move(b), std::move(p)});
  };
  Board clean = Outlined();
  Add(clean, test::RoundPad(layer::C1, {1000, -1000}, 100, 0, true));
  // Copper reaching right up to the outline's centre line is inside.
  Add(clean, test::Track(layer::C2, 40, 0, {{20, -500}, {1980, -500}}));
  add("clean", clean, {});

  Board none = test::SquareBoard(kSize);
  Add(none, test::RoundPad(layer::C1, {1000, -1000}, 100, 0));
  add("no outline", none, {{FabProblemKind::NoOutline, FabSeverity::Error, 0, 1, {}}});

  Board open = test::SquareBoard(kSize);
  Add(open, Line(layer::O, {{0, 0}, {kSize, 0}, {kSize, -kSize}, {0, -kSize}}));
  // Copper far outside is not judged against an outline that does not close.
  Add(open, test::RoundPad(layer::C1, {5000, -1000}, 100, 0));
  add("open outline", open,
      {{FabProblemKind::OpenOutline, FabSeverity::Error, layer::O, 1, {0, 0}}});

  Board zone = test::SquareBoard(kSize);
  Element z = NewZone(10, layer::O);
  z.Points = {{0, 0}, {kSize, 0}, {kSize, -kSize}, {0, -kSize}};
  Add(zone, z);
  add("zone outline", zone, {});

  // Rounded ends: two half circles joined by two straight lines.
  Board rounded = test::SquareBoard(kSize);
  Add(rounded, Arc({500, -1000}, 500, 90, 270));
  Add(rounded, Arc({1500, -1000}, 500, 270, 90));
  Add(rounded, Line(layer::O, {{500, -500}, {1500, -500}}));
  Add(rounded, Line(layer::O, {{500, -1500}, {1500, -1500}}));
  Add(rounded, test::RoundPad(layer::C1, {150, -1000}, 60, 0));
  // In the corner of the bounding box, outside the rounded end.
  Add(rounded, test::RoundPad(layer::C1, {60, -560}, 40, 0));
  add("rounded outline", rounded,
      {{FabProblemKind::CopperOutside, FabSeverity::Warning, layer::C1, 1, {60, 1440}},
       {FabProblemKind::HoleOutside, FabSeverity::Warning, 0, 1, {60, 1440}}});

  Board circle = test::SquareBoard(kSize);
  Add(circle, Arc({1000, -1000}, 900, 0, 360));
  add("circle outline", circle, {});

  Board openArc = test::SquareBoard(kSize);
  Add(openArc, Arc({1000, -1000}, 900, 0, 270));
  add("open arc", openArc,
      {{FabProblemKind::OpenOutline, FabSeverity::Error, layer::O, 1, {1000, 100}}});

  // An L-shaped board: the copper lies in the missing corner, where every
  // corner of its box is still inside the L.
  Board notched = test::SquareBoard(kSize);
  Add(notched, Line(layer::O, {{0, 0},
                               {1000, 0},
                               {1000, -1000},
                               {kSize, -1000},
                               {kSize, -kSize},
                               {0, -kSize},
                               {0, 0}}));
  Add(notched, test::Track(layer::C2, 20, 0, {{500, -500}, {1500, -500}, {1500, -1500}}));
  Add(notched, test::Track(layer::C2, 20, 0, {{1500, -1200}, {1800, -1200}}));
  Add(notched, test::Track(layer::C1, 20, 0, {{1900, -300}, {1950, -300}}));
  add("notched outline", notched,
      {{FabProblemKind::CopperOutside, FabSeverity::Warning, layer::C2, 1, {1000, 1000}},
       {FabProblemKind::CopperOutside, FabSeverity::Warning, layer::C1, 1, {1925, 1700}}});

  Board holes = Outlined();
  Element edge = NewPad({kSize, -1000}, layer::C2, pad_shape::Round, 40, 80);
  Add(holes, edge);
  Element bare = NewPad({400, -400}, layer::C1, pad_shape::Round, 40, 40);
  bare.Plated = 1;
  Add(holes, bare);
  Add(holes, bare);
  Element unplated = NewPad({600, -400}, layer::C1, pad_shape::Round, 40, 40);
  Add(holes, unplated);  // a plain hole needs no copper
  add("holes", holes,
      {{FabProblemKind::CopperOutside, FabSeverity::Warning, layer::C2, 1, {2000, 1000}},
       {FabProblemKind::HoleOutside, FabSeverity::Warning, 0, 1, {2000, 1000}},
       {FabProblemKind::BareHole, FabSeverity::Warning, 0, 2, {400, 1600}},
       // The plated pads put copper on both sides: the edge pad's ring is not plated.
       {FabProblemKind::NonPlatedPads, FabSeverity::Warning, 0, 1, {2000, 1000}}});

  Board multilayer = Outlined();
  multilayer.Record.InnerLayers = 1;
  Add(multilayer, test::Track(layer::C1, 20, 0, {{100, -100}, {200, -100}}));
  Add(multilayer, test::Track(layer::C2, 20, 0, {{100, -100}, {200, -100}}));
  multilayer.Record.GroundPlane[layer::I1 - 1] = 1;
  add("multilayer", multilayer,
      {{FabProblemKind::EmptyCopperLayer, FabSeverity::Warning, layer::I2, 1, {}}});

  // A plated pad puts copper on every layer of a multilayer board.
  Board plated = Outlined();
  plated.Record.InnerLayers = 1;
  Element via = NewPad({1000, -1000}, layer::C1, pad_shape::Round, 20, 50);
  via.Plated = 1;
  Add(plated, via);
  add("plated pad on multilayer", plated, {});

  // Pads with copper round a hole but no plating (as the Pad tool makes
  // them) on a board with copper on both sides: drilled as non-plated, named
  // each by its place. A hole without copper is meant to be non-plated.
  Board twoSided = Outlined();
  Add(twoSided, test::Track(layer::C2, 20, 0, {{100, -100}, {200, -100}}));
  Add(twoSided, test::RoundPad(layer::C1, {1000, -1000}, 100, 0));
  Add(twoSided, test::RoundPad(layer::C1, {1500, -400}, 100, 0));
  Add(twoSided, NewPad({500, -500}, layer::C1, pad_shape::Round, 40, 40));
  add("unplated pads on a two-sided board", twoSided,
      {{FabProblemKind::NonPlatedPads, FabSeverity::Warning, 0, 2, {1000, 1000}}});
  Board oneSided = twoSided;
  oneSided.Elements.erase(oneSided.Elements.begin() + 3);  // the C2 track
  add("unplated pads on a one-sided board", oneSided, {});
  Board planeBelow = oneSided;
  planeBelow.Record.GroundPlane[layer::C2 - 1] = 1;
  add("unplated pads over a ground plane", planeBelow,
      {{FabProblemKind::NonPlatedPads, FabSeverity::Warning, 0, 2, {1000, 1000}}});
  return cases;
}

TEST(FabChecksTest, FindsEachProblemOnceWithItsCountAndFirstPlace) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<FabProblem> found = CheckForFab(c.board);
    ASSERT_EQ(found.size(), c.problems.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(found[i].kind, c.problems[i].kind);
      EXPECT_EQ(found[i].severity, c.problems[i].severity);
      EXPECT_EQ(found[i].layer, c.problems[i].layer);
      EXPECT_EQ(found[i].count, c.problems[i].count);
      EXPECT_NEAR(found[i].at.x, c.problems[i].at.x, 2);
      EXPECT_NEAR(found[i].at.y, c.problems[i].at.y, 2);
      if (found[i].kind == FabProblemKind::NonPlatedPads) {
        EXPECT_EQ(found[i].places.size(), found[i].count);
      }
    }
    EXPECT_EQ(HasFabErrors(found),
              !c.problems.empty() && c.problems.front().severity == FabSeverity::Error);
  }
}

TEST(FabChecksTest, TracesTheOutlineIntoContours) {
  const FabOutline square = TraceFabOutline(Outlined());
  ASSERT_TRUE(square.closed);
  ASSERT_EQ(square.contours.size(), 1u);
  EXPECT_EQ(square.contours[0].size(), 4u);
  // A board with a cutout: two contours.
  Board slotted = Outlined();
  Add(slotted, Line(layer::O, {{500, -500}, {800, -500}, {800, -600}, {500, -600}, {500, -500}}));
  EXPECT_EQ(TraceFabOutline(slotted).contours.size(), 2u);
  // Copper inside the cutout's contour still counts as on the board: the
  // cutout is the milling's, not a board edge to check against.
  Add(slotted, test::Track(layer::C1, 10, 0, {{600, -550}, {700, -550}}));
  EXPECT_TRUE(CheckForFab(slotted).empty());
}

}  // namespace
}  // namespace veltrica
