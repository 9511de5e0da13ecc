// Isolation contours: which elements are outlined, how many closed contours
// small boards give, their nesting, and their distance from the copper.
#include "output/isolation_contours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "geometry/vector_font.h"

namespace veltrica {
namespace {

// Builds small boards in memory, runs ComputeIsolationContours on them and judges the result by
// geometry computed here independently. The helper functions make single elements, BoardOf wraps
// them in a board, and the contours that come back are sorted by the sign of SignedArea, tested
// for containment with Inside, or measured against the copper with SegmentDistance and the box
// distance. The parameterised suites feed tables of cases through one test body each; the single
// tests cover texts, ring segments, the ground plane, progress reports and a large board.
// Coordinates run from y = 0 at the top edge to negative values downwards.
Element Track(std::int32_t width, std::vector<FloatPoint> points, std::uint8_t l = layer::C1) {
  Element t = NewTrack(width, l);
  for (const FloatPoint& p : points) AppendPoint(t, p);
  return t;
}

// The default drill of 30 leaves a ring whenever outer is larger. Plated makes the pad count on
// other copper layers too, which PlatedPadOfAnotherLayerCounts relies on.
Element RoundPad(FloatPoint at, float outer, float drill = 30, std::uint8_t l = layer::C1) {
  Element p = NewPad(at, l, pad_shape::Round, drill, outer);
  p.Plated = 1;
  return p;
}

// The selected flag decides which of the two TextMilling settings applies to the text.
Element Text(FloatPoint at, bool selected) {
  Element t = NewText(at, "AB", layer::C1, 200, 1, 1, 0, false, false);
  BuildTextStrokes(t);
  t.Selected = selected;
  return t;
}

// The board size does not limit where elements may lie: the large board test puts pads as far out
// as x 16100 and still expects their contours.
Board BoardOf(std::vector<Element> elements) {
  Board b;
  b.Record.BoardWidth = 10000;
  b.Record.BoardHeight = 10000;
  b.Elements = std::move(elements);
  return b;
}

// Shoelace sum, positive for a counter-clockwise contour with y pointing up. The square (0,0),
// (2,0), (2,2), (0,2) adds 0 + 4 + 4 + 0, halved to 4; the reverse order gives -4. An empty
// contour gives 0.
double SignedArea(const Contour& c) {
  double s = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const IntPoint p = c[i];
    // The modulo supplies the closing edge, since contours do not repeat their first vertex.
    const IntPoint q = c[(i + 1) % c.size()];
    s += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return s / 2;
}

// Even-odd rule: counts the edges crossed by a ray from the point towards larger x, an odd count
// meaning inside.
bool Inside(const Contour& c, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
    const double xi = c[i].x, yi = c[i].y, xj = c[j].x, yj = c[j].y;
    // The first condition holds only for edges with ends on different sides of y, so horizontal
    // edges drop out before the division by yj - yi. For the point (1,1) in a square from 0 to 2,
    // the right edge crosses at x 2 and toggles, the left one at 0 does not.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

double SegmentDistance(double px, double py, FloatPoint a, FloatPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // Clamping t keeps the nearest point on the segment: from (13,4) to the segment (0,0)-(10,0), t
  // is 1.3, cut to 1, and the distance is hypot(3,4) = 5. A segment of zero length would divide by
  // zero, so it is measured from a.
  const double t = len2 == 0 ? 0 : std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0);
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

struct CountCase {
  std::string name;
  std::vector<Element> elements;
  // Milling width in units of 0.01 mm; with 0 the contour follows the copper itself.
  std::int32_t width;
  std::size_t islands;  // contours running counter-clockwise
  std::size_t holes;    // clockwise ones
};

Element ZoneOf(std::vector<FloatPoint> corners, std::int32_t width) {
  Element z = NewZone(width, layer::C1);
  for (const FloatPoint& p : corners) AppendPoint(z, p);
  z.Filled = 1;
  return z;
}

// Works on its own copy, so the cases can wrap a freshly built element in place.
Element Cutout(Element e) {
  e.Cutout = 1;
  return e;
}

std::vector<CountCase> CountCases() {
  // The first corner is repeated at the end because a track closes into a loop only if its points
  // do.
  const std::vector<FloatPoint> square{
      {1000, -1000}, {3000, -1000}, {3000, -3000}, {1000, -3000}, {1000, -1000}};
  // The numbers after the elements are width, islands and holes. In TracksMergedByTheCutter the
  // centre lines are 60 apart and each track reaches 25 out, leaving a gap of 10; growing both by
  // half of the 20 wide cutter closes it. The pad inside the loop stays clear of the loop's inner
  // edge and is a second island, whereas the pad inside the filled zone is swallowed by it.
  return {
      {"SingleRoundPad", {RoundPad({1000, -1000}, 100)}, 0, 1, 0},
      {"TouchingTracks",
       {Track(50, {{1000, -1000}, {2000, -1000}}), Track(50, {{2000, -1000}, {2000, -2000}})},
       0,
       1,
       0},
      {"CrossingTracks",
       {Track(50, {{1000, -1500}, {3000, -1500}}), Track(50, {{2000, -500}, {2000, -2500}})},
       20,
       1,
       0},
      {"SeparateTracks",
       {Track(50, {{1000, -1000}, {2000, -1000}}), Track(50, {{1000, -2000}, {2000, -2000}})},
       0,
       2,
       0},
      // The cutters' paths of nearly touching tracks merge once they are grown.
      {"TracksMergedByTheCutter",
       {Track(50, {{1000, -1000}, {2000, -1000}}), Track(50, {{1000, -1060}, {2000, -1060}})},
       20,
       1,
       0},
      {"ClosedTrackLoopEnclosesAFreeArea", {Track(50, square)}, 0, 1, 1},
      {"PadInsideTheLoopIsItsOwnIsland",
       {Track(50, square), RoundPad({2000, -2000}, 100)},
       20,
       2,
       1},
      {"RingHasAnInnerOutline",
       {NewCircle({2000, -2000}, 300, 200, layer::C1, pad_shape::Round)},
       0,
       1,
       1},
      {"FilledZoneOnlyOuterOutline",
       {ZoneOf({{1000, -1000}, {3000, -1000}, {3000, -3000}, {1000, -3000}}, 10),
        RoundPad({2000, -2000}, 100)},
       20,
       1,
       0},
      {"SmdPadsAndOtherLayers",
       {NewSmdPad({1000, -1000}, 100, 60, layer::C1), NewSmdPad({3000, -1000}, 100, 60, layer::C2),
        Track(50, {{1000, -3000}, {2000, -3000}}, layer::S1)},
       0,
       1,
       0},
      {"CutoutsAndPadsWithoutRingAreLeftOut",
       {Cutout(Track(50, {{1000, -1000}, {2000, -1000}})), RoundPad({3000, -3000}, 30, 30)},
       0,
       0,
       0},
      {"PlatedPadOfAnotherLayerCounts", {RoundPad({1000, -1000}, 100, 30, layer::C2)}, 0, 1, 0},
  };
}

class IsolationContourCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(IsolationContourCountTest, IslandsAndEnclosedAreas) {
  const CountCase& c = GetParam();
  const Board b = BoardOf(c.elements);
  const std::vector<Contour> contours =
      ComputeIsolationContours(b, {layer::C1, c.width, TextMilling::Outline, TextMilling::Outline});
  // A contour of zero area would be counted as a hole, as only a positive area makes an island.
  std::size_t islands = 0, holes = 0;
  for (const Contour& k : contours) {
    ASSERT_GE(k.size(), 3u);
    (SignedArea(k) > 0 ? islands : holes)++;
  }
  EXPECT_EQ(islands, c.islands);
  EXPECT_EQ(holes, c.holes);
  // Every free area lies within an island's outline.
  for (const Contour& h : contours) {
    if (SignedArea(h) > 0) continue;
    // A hole cannot contain itself here, because the outer contour must have positive area.
    // Containment is judged by the hole's vertices.
    const bool contained = std::ranges::any_of(contours, [&](const Contour& o) {
      return SignedArea(o) > 0 &&
             std::ranges::all_of(h, [&](IntPoint p) { return Inside(o, p.x, p.y); });
    });
    EXPECT_TRUE(contained);
  }
}

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Boards, IsolationContourCountTest, testing::ValuesIn(CountCases()),
                         [](const auto& info) { return info.param.name; });

// Distance of every contour vertex from the copper: never below half the
// milling width, at most two units (0.02 mm) above.
struct DistanceCase {
  std::string name;
  Element element;
  // The distance of a point from the element's copper (0 inside).
  std::function<double(double, double)> distance;
};

std::vector<DistanceCase> DistanceCases() {
  // Distance to an upright rectangle given as left, bottom, right, top; an axis on which the point
  // lies within the range adds 0. For the SmdPad box, the point (2083,-1956) is 3 and 4 away, so
  // 5. Corners are measured diagonally, so contours must round them: a mitred corner at width 20
  // would lie about 14.1 out, beyond the 12 allowed.
  const auto box = [](double l, double b, double r, double t) {
    return [=](double x, double y) {
      const double dx = std::max({l - x, 0.0, x - r});
      const double dy = std::max({b - y, 0.0, y - t});
      return std::hypot(dx, dy);
    };
  };
  return {
      {"RoundPad", RoundPad({2000, -2000}, 100),
       [](double x, double y) { return std::max(0.0, std::hypot(x - 2000, y + 2000) - 100); }},
      {"Track", Track(40, {{1000, -1000}, {2500, -1700}, {2500, -3000}}),
       [](double x, double y) {
         // The nearer of the two legs counts, less the 20 units that the track of width 40 reaches
         // to each side.
         return std::max(0.0, std::min(SegmentDistance(x, y, {1000, -1000}, {2500, -1700}),
                                       SegmentDistance(x, y, {2500, -1700}, {2500, -3000})) -
                                  20);
       }},
      {"SmdPad", NewSmdPad({2000, -2000}, 160, 80, layer::C1), box(1920, -2040, 2080, -1960)},
      {"SquarePad", NewPad({2000, -2000}, layer::C1, pad_shape::Square, 30, 100),
       box(1900, -2100, 2100, -1900)},
  };
}

class IsolationContourDistanceTest : public testing::TestWithParam<DistanceCase> {};

TEST_P(IsolationContourDistanceTest, HalfTheMillingWidthFromTheCopper) {
  const DistanceCase& c = GetParam();
  const Board b = BoardOf({c.element});
  for (const std::int32_t w : {0, 20, 60}) {
    const std::vector<Contour> contours =
        ComputeIsolationContours(b, {layer::C1, w, TextMilling::Outline, TextMilling::Outline});
    ASSERT_EQ(contours.size(), 1u) << w;
    for (const IntPoint& p : contours.front()) {
      const double d = c.distance(p.x, p.y);
      // The lower bound has no tolerance, so rounding vertices to whole units must not bring them
      // closer to the copper. Width 60 allows 30 to 32.
      EXPECT_GE(d, w / 2.0) << "w " << w << " at " << p.x << "," << p.y;
      EXPECT_LE(d, w / 2.0 + 2) << "w " << w << " at " << p.x << "," << p.y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Elements, IsolationContourDistanceTest, testing::ValuesIn(DistanceCases()),
                         [](const auto& info) { return info.param.name; });

TEST(IsolationContoursTest, TextsAreOutlinedOrLeftToSingleLineMilling) {
  // Both texts hold the same letters, which is why outlining one of them must give exactly half
  // the islands of outlining both.
  const Board b = BoardOf({Text({1000, -1000}, false), Text({1000, -3000}, true)});
  auto islands = [&](TextMilling unselected, TextMilling selected) {
    const IsolationInput in{layer::C1, 0, unselected, selected};
    std::size_t n = 0;
    for (const Contour& c : ComputeIsolationContours(b, in)) n += SignedArea(c) > 0;
    return n;
  };
  const std::size_t both = islands(TextMilling::Outline, TextMilling::Outline);
  const std::size_t onlySelected = islands(TextMilling::SingleLine, TextMilling::Outline);
  EXPECT_GE(both, 2u);
  EXPECT_EQ(onlySelected * 2, both);
  EXPECT_EQ(islands(TextMilling::Outline, TextMilling::SingleLine), onlySelected);
  EXPECT_EQ(islands(TextMilling::SingleLine, TextMilling::SingleLine), 0u);
  EXPECT_TRUE(MilledAsSingleLine(b.Elements[0],
                                 {layer::C1, 0, TextMilling::SingleLine, TextMilling::Outline}));
  EXPECT_FALSE(MilledAsSingleLine(b.Elements[1],
                                  {layer::C1, 0, TextMilling::SingleLine, TextMilling::Outline}));
}

// A filled ring segment is the pie from the centre, as the screen and the
// ground plane draw it: its contour holds the centre and the middle of the
// sector, and nothing of the rest of the circle.
TEST(IsolationContoursTest, FilledRingSegmentIsAPie) {
  Element pie = NewCircle({2000, -2000}, 500, 400, layer::C1, pad_shape::Round);
  SetCircleFilled(pie, 1);
  SetCircleStartAngle(pie, 0);
  SetCircleStopAngle(pie, 90);
  const Board b = BoardOf({pie});
  const std::vector<Contour> contours =
      ComputeIsolationContours(b, {layer::C1, 20, TextMilling::Outline, TextMilling::Outline});
  // A single contour also means no inner outline, unlike the full ring in the count cases.
  ASSERT_EQ(contours.size(), 1u);
  const Contour& c = contours.front();
  EXPECT_GT(SignedArea(c), 0);
  EXPECT_TRUE(Inside(c, 2010, -1990));  // near the centre
  // About 283 from the centre, inside the inner radius of 400: a plain ring segment would leave
  // this point out.
  EXPECT_TRUE(Inside(c, 2200, -1800));
  EXPECT_TRUE(Inside(c, 2340, -1660));   // in the ring, at 45 degrees
  // About 424 from the centre, so within the ring's radii; only the angle, 225 degrees, excludes
  // it. The next two points lie at 315 and 135 degrees.
  EXPECT_FALSE(Inside(c, 1700, -2300));  // the opposite quarter
  EXPECT_FALSE(Inside(c, 2300, -2300));
  EXPECT_FALSE(Inside(c, 1700, -1700));
}

TEST(IsolationContoursTest, MillingElementsIgnoreCopperMergedIntoTheGroundPlane) {
  Board b = BoardOf({Track(50, {{1000, -1000}, {2000, -1000}})});
  const IsolationInput in{layer::C1, 0, TextMilling::Outline, TextMilling::Outline};
  EXPECT_TRUE(HasMillingElements(b, in));
  // The plane flags are indexed from 0, the copper layers from 1.
  b.Record.GroundPlane[layer::C1 - 1] = 1;
  EXPECT_FALSE(HasMillingElements(b, in));  // clearance 0: part of the plane
  // A clearance separates the track from the plane, so it needs its own contour again.
  b.Elements[0].Clearance = 40;
  EXPECT_TRUE(HasMillingElements(b, in));
  EXPECT_FALSE(HasMillingElements(b, {layer::C2, 0, TextMilling::Outline, TextMilling::Outline}));
  // A pad whose ring the cutter would remove entirely is only drilled.
  const Element bare = RoundPad({0, 0}, 30, 30);
  EXPECT_FALSE(IsIsolationElement(bare, in));
  EXPECT_TRUE(IsIsolationElement(RoundPad({0, 0}, 40, 30), in));
}

// Records what a computation reports.
class RecordingProgress : public ContourProgress {
 public:
  void Stage(ContourStage s) override {
    stages.push_back(s);
    // Progress starts again with each stage, so the check in Advance that it never runs backwards
    // applies within a stage.
    lastDone = 0;
  }
  void Advance(std::size_t done, std::size_t total) override {
    EXPECT_LE(done, total);
    EXPECT_GE(done, lastDone);
    lastDone = done;
    ++advances;
  }
  std::vector<ContourStage> stages;
  std::size_t lastDone = 0;
  std::size_t advances = 0;
};

TEST(IsolationContoursTest, ReportsEveryStageInOrder) {
  std::vector<Element> elements;
  for (int i = 0; i < 200; ++i)
    elements.push_back(RoundPad(
        {static_cast<float>(500 + (i % 20) * 300), static_cast<float>(-500 - (i / 20) * 300)},
        100));
  const Board b = BoardOf(elements);
  RecordingProgress progress;
  const std::vector<Contour> contours = ComputeIsolationContours(
      b, {layer::C1, 20, TextMilling::Outline, TextMilling::Outline}, &progress);
  // The pads have radius 100 and stand 300 apart, leaving gaps of 100 that a 20 wide cutter does
  // not close.
  EXPECT_EQ(contours.size(), 200u);  // no island is dropped
  EXPECT_EQ(progress.stages,
            (std::vector<ContourStage>{ContourStage::CreateSegments, ContourStage::CalculateVectors,
                                       ContourStage::CreateVectorList, ContourStage::CreateOutlines,
                                       ContourStage::OptimizeOutlines}));
  EXPECT_GT(progress.advances, 0u);
}

// Large boards are united on several threads: every island still comes out
// once, around its own copper.
TEST(IsolationContoursTest, EveryIslandOfALargeBoard) {
  std::vector<Element> elements;
  constexpr int kColumns = 40;
  constexpr int kIslands = 1200;
  for (int i = 0; i < kIslands; ++i) {
    const float x = static_cast<float>(500 + (i % kColumns) * 400);
    const float y = static_cast<float>(-500 - (i / kColumns) * 400);
    elements.push_back(RoundPad({x, y}, 80));
    // The track starts at the pad's centre, so both form one island. Grown by 10 it spans x - 90
    // to x + 225, which leaves 85 free to the next cell of the 400 grid.
    elements.push_back(Track(30, {{x, y}, {x + 200, y}, {x + 200, y - 200}}));
  }
  const Board b = BoardOf(elements);
  const std::vector<Contour> contours =
      ComputeIsolationContours(b, {layer::C1, 20, TextMilling::Outline, TextMilling::Outline});
  ASSERT_EQ(contours.size(), static_cast<std::size_t>(kIslands));
  std::vector<int> found(kIslands, 0);
  for (const Contour& c : contours) {
    ASSERT_GT(SignedArea(c), 0);
    // The middle of the contour's box lies in its island's cell.
    const auto [leftmost, rightmost] = std::ranges::minmax(c, {}, &IntPoint::x);
    const auto [lowest, highest] = std::ranges::minmax(c, {}, &IntPoint::y);
    const int left = leftmost.x, right = rightmost.x, lower = lowest.y, upper = highest.y;
    // Adding half a cell before dividing picks the nearest column. In column 1 the pad is at 900
    // and the box runs from 810 to 1125, middle 967; 967 - 500 + 200 = 667, divided by 400 gives
    // 1. Rows work the same with y negated.
    const int column = ((left + right) / 2 - 500 + 200) / 400;
    const int row = (-(lower + upper) / 2 - 500 + 200) / 400;
    ASSERT_TRUE(column >= 0 && column < kColumns && row >= 0) << left << "," << upper;
    const int i = row * kColumns + column;
    ASSERT_LT(i, kIslands);
    const float x = static_cast<float>(500 + column * 400);
    const float y = static_cast<float>(-500 - row * 400);
    // The pad's centre and a point 10 short of the track's end must both be inside, so a contour
    // round just part of the island fails.
    EXPECT_TRUE(Inside(c, x, y) && Inside(c, x + 200, y - 190)) << i;
    ++found[static_cast<std::size_t>(i)];
  }
  // A missing island leaves 0 and a duplicate gives 2, so counting the ones catches both.
  EXPECT_EQ(std::ranges::count(found, 1), kIslands);
}

}  // namespace
}  // namespace veltrica

namespace veltrica {
namespace {

// With the plane on, the copper left between the contours is the plane: it
// keeps its edge clearance off the board's edge, so the last contour runs
// round the board that far in, less half the cutter.
TEST(IsolationContourPlaneEdge, TheLastContourKeepsThePlaneOffTheEdge) {
  struct Case {
    const char* name;
    bool plane;
    std::uint8_t edge;
    std::int32_t width;
    std::vector<IntPoint> last;  // empty: no contour of the edge
  };
  // The inset is the edge clearance less half the width: 30 - 10 = 20 for the first case. For the
  // 80 wide cutter, 30 - 40 would fall outside the board, so the contour stops at the board's
  // edge.
  const Case cases[] = {
      {"0.3 mm, 0.2 mm cutter", true, 30, 20, {{20, -980}, {1980, -980}, {1980, -20}, {20, -20}}},
      {"0.3 mm, no cutter width", true, 30, 0, {{30, -970}, {1970, -970}, {1970, -30}, {30, -30}}},
      {"cutter wider than twice the clearance",
       true,
       30,
       80,
       {{0, -1000}, {2000, -1000}, {2000, 0}, {0, 0}}},
      {"edge clearance 0, as older files", true, 0, 20, {}},
      {"no plane", false, 30, 20, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    b.Record.BoardWidth = 2000;
    b.Record.BoardHeight = 1000;
    b.Record.GroundPlane[layer::C1 - 1] = c.plane;
    b.Record.PlaneEdgeClearance = c.edge;
    Element t = Track(20, {{500, -500}, {1500, -500}});
    // Without a clearance the track would be part of the plane and have no contour of its own.
    t.Clearance = 40;
    b.Elements = {t};
    IsolationInput in;
    in.millingWidth = c.width;
    const std::vector<Contour> contours = ComputeIsolationContours(b, in);
    // One contour belongs to the track, the second to the plane's edge.
    ASSERT_EQ(contours.size(), c.last.empty() ? 1u : 2u);
    if (!c.last.empty()) {
      // An exact comparison, so the edge contour must come last, start at the lower left corner
      // and run counter-clockwise.
      EXPECT_EQ(contours.back(), c.last);
    }
  }
}

}  // namespace
}  // namespace veltrica
