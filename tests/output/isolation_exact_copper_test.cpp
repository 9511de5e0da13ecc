// Isolation contours against the copper as the Gerber draws it: every path
// between half the cutter width and that plus the pass offsets from copper
// built independently by Shapely; touching copper one island; free areas
// and gaps narrower than the cutter listed as not isolated, not cut.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "output/isolation_contours.h"
#include "support/gerbv.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

Element Track(std::int32_t width, std::vector<FloatPoint> points) {
  Element t = NewTrack(width, layer::C1);
  for (const FloatPoint& p : points) AppendPoint(t, p);
  return t;
}

Element Pad(FloatPoint at, std::uint8_t shape, float outer) {
  Element p = NewPad(at, layer::C1, shape, 30, outer);
  p.Plated = 1;
  return p;
}

Element FilledZone(std::vector<FloatPoint> corners, std::int32_t width) {
  Element z = NewZone(width, layer::C1);
  for (const FloatPoint& p : corners) AppendPoint(z, p);
  z.Filled = 1;
  z.Closed = 1;
  return z;
}

struct ExactCase {
  std::string name;
  std::vector<Element> elements;
  // The same copper for Shapely, one shape a line (see the script).
  std::vector<std::string> copper;
  std::int32_t width;
  int passes = 1;
  std::size_t islands = 1;     // counter-clockwise contours of the first pass
  std::size_t freeAreas = 0;   // not isolated: free areas closed up
  std::size_t narrowGaps = 0;  // not isolated: islands the cutter cannot part
  std::size_t allPasses = 0;  // counter-clockwise contours of every pass, when not islands × passes
};

std::vector<ExactCase> Cases() {
  const std::vector<FloatPoint> loop{
      {1000, -1000}, {1080, -1000}, {1080, -1080}, {1000, -1080}, {1000, -1000}};
  return {
      {"RoundPad", {Pad({2000, -2000}, pad_shape::Round, 100)}, {"circle 2000 -2000 100"}, 20},
      {"SquarePad",
       {Pad({2000, -2000}, pad_shape::Square, 100)},
       {"box 1900 -2100 2100 -1900"},
       20},
      {"SmdPad", {NewSmdPad({2000, -2000}, 160, 80, layer::C1)}, {"box 1920 -2040 2080 -1960"}, 30},
      {"TrackWithABend",
       {Track(40, {{1000, -1000}, {2500, -1700}, {2500, -3000}})},
       {"segment 1000 -1000 2500 -1700 20", "segment 2500 -1700 2500 -3000 20"},
       20},
      // A pad's edge exactly on a zone's border is one island with it.
      {"PadTouchingAZone",
       {FilledZone({{1000, -1000}, {2000, -1000}, {2000, -2000}, {1000, -2000}}, 10),
        NewSmdPad({2055, -1500}, 100, 60, layer::C1)},
       {"zone 5 1000 -1000 2000 -1000 2000 -2000 1000 -2000", "box 2005 -1530 2105 -1470"},
       20,
       1,
       1},
      // A free area of 0.3 mm inside a track loop, for a 0.4 mm cutter.
      {"FreeAreaNarrowerThanTheCutter",
       {Track(50, loop)},
       {"segment 1000 -1000 1080 -1000 25", "segment 1080 -1000 1080 -1080 25",
        "segment 1080 -1080 1000 -1080 25", "segment 1000 -1080 1000 -1000 25"},
       40,
       1,
       1,
       1},
      // Tracks 0.3 mm apart, for a 0.4 mm cutter.
      {"GapNarrowerThanTheCutter",
       {Track(50, {{1000, -1000}, {2000, -1000}}), Track(50, {{1000, -1080}, {2000, -1080}})},
       {"segment 1000 -1000 2000 -1000 25", "segment 1000 -1080 2000 -1080 25"},
       40,
       1,
       1,
       0,
       1},
      {"ThreePasses",
       {Pad({2000, -2000}, pad_shape::Round, 100), Track(30, {{2300, -2000}, {2800, -2000}})},
       {"circle 2000 -2000 100", "segment 2300 -2000 2800 -2000 15"},
       20,
       3,
       2},
      // Pads 0.5 mm apart: the third pass goes round both.
      {"LastPassRoundTwoIslands",
       {Pad({2000, -2000}, pad_shape::Round, 100), Pad({2250, -2000}, pad_shape::Round, 100)},
       {"circle 2000 -2000 100", "circle 2250 -2000 100"},
       20,
       3,
       2,
       0,
       0,
       5},
  };
}

class IsolationExactCopperTest : public testing::TestWithParam<ExactCase> {};

double SignedArea(const Contour& c) {
  double s = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const IntPoint p = c[i], q = c[(i + 1) % c.size()];
    s += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return s / 2;
}

IsolationResult Isolate(const ExactCase& c) {
  Board b;
  b.Record.BoardWidth = 10000;
  b.Record.BoardHeight = 10000;
  b.Elements = c.elements;
  IsolationInput in{layer::C1, c.width, TextMilling::Outline, TextMilling::Outline};
  in.passes = c.passes;
  in.overlapPercent = 50;
  return ComputeIsolation(b, in);
}

TEST_P(IsolationExactCopperTest, IslandsAndPlacesTheCutterDoesNotFit) {
  const ExactCase& c = GetParam();
  const IsolationResult r = Isolate(c);
  std::size_t islands = 0;
  for (const Contour& k : r.contours) islands += SignedArea(k) > 0;
  EXPECT_EQ(islands, c.allPasses ? c.allPasses : c.islands * static_cast<std::size_t>(c.passes));
  std::size_t freeAreas = 0, gaps = 0;
  for (const NotIsolated& n : r.notIsolated) (n.betweenIslands ? gaps : freeAreas)++;
  EXPECT_EQ(freeAreas, c.freeAreas);
  EXPECT_EQ(gaps, c.narrowGaps);
  // Where: inside the loop, between the tracks.
  if (c.freeAreas) {
    EXPECT_NEAR(r.notIsolated.front().at.x, 1040, 5);
    EXPECT_NEAR(r.notIsolated.front().at.y, -1040, 5);
  }
  if (c.narrowGaps) {
    EXPECT_GE(r.notIsolated.front().at.x, 1000);
    EXPECT_LE(r.notIsolated.front().at.x, 2000);
    EXPECT_NEAR(r.notIsolated.front().at.y, -1040, 0.5);
  }
}

// The Python that has Shapely: the system's (python3-shapely), else the first
// on the path; empty without one.
std::string ShapelyPython() {
  for (const char* python : {"/usr/bin/python3", "python3"})
    if (std::system((std::string(python) + " -c 'import shapely' >/dev/null 2>&1").c_str()) == 0)
      return python;
  return {};
}

TEST_P(IsolationExactCopperTest, ShapelyFindsEveryPathWhereItBelongs) {
  static const std::string python = ShapelyPython();
  if (python.empty()) GTEST_SKIP() << "Shapely (python3-shapely) is not installed";
  const ExactCase& c = GetParam();
  const IsolationResult r = Isolate(c);
  const double half = c.width / 2.0;
  // The last pass lies its offsets further out; vertices are whole units.
  const double furthest = half + (c.passes - 1) * c.width * 0.5 + 2.5;
  std::ostringstream cases;
  cases << "case " << c.name << ' ' << half << ' ' << furthest << '\n';
  for (const std::string& s : c.copper) cases << s << '\n';
  for (const Contour& k : r.contours) {
    cases << "contour";
    for (const IntPoint& p : k) cases << ' ' << p.x << ' ' << p.y;
    cases << '\n';
  }
  test::TempFolder tmp;
  const std::filesystem::path file = tmp / "cases.txt";
  std::ofstream(file) << cases.str();
  const std::filesystem::path out = tmp / "faults.txt";
  const std::string command =
      python + " \"" VELTRICA_SOURCE_DIR "/tests/output/isolation_shapely_check.py\" \"" +
      file.string() + "\" >\"" + out.string() + "\" 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << test::Slurp(out);
}

// Copper no board can hold (kilometres beyond any board, as a damaged file
// may carry; the reader has already made every coordinate a number) is left
// out, and the copper on the board is isolated as it would be alone.
TEST(IsolationFarCopperTest, CopperBeyondReachIsLeftOutAndTheRestIsIsolated) {
  const Element onBoard = Pad({2000, -2000}, pad_shape::Round, 100);
  for (const Element& far :
       {Pad({4e12f, -2000}, pad_shape::Round, 100), Pad({3e38f, -3e38f}, pad_shape::Round, 100),
        Track(40, {{1e15f, -1000}, {-1e15f, -1000}})}) {
    Board alone;
    alone.Elements = {onBoard};
    Board both;
    both.Elements = {onBoard, far};
    for (const int passes : {1, 2}) {
      const IsolationInput in{layer::C1, 20, TextMilling::Outline, TextMilling::Outline, passes};
      const IsolationResult expected = ComputeIsolation(alone, in);
      IsolationResult got;
      ASSERT_NO_THROW(got = ComputeIsolation(both, in));
      EXPECT_EQ(got.contours, expected.contours);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, IsolationExactCopperTest, testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace veltrica
