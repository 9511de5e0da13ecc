// The ground plane in the Gerber export: the polarity sequence filled from
// the plane's shape, with the spokes of a thermal pad trimmed where they
// would reach a foreign track.
#include "output/gerber_plane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "check/plane_shape.h"
#include "check/test_boards.h"
#include "geometry/bounding_rect.h"
#include "geometry/pad_geometry.h"
#include "output/gerber_writer.h"

namespace veltrica {
namespace {

using namespace test;

// The file's drawing as tokens: polarity changes, regions, flashes and strokes.
std::vector<std::string> Skeleton(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  bool moved = false;
  bool inRegion = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (inRegion) {
      inRegion = line != "G37*";
      continue;
    }
    const auto ends = [&](std::string_view s) { return line.ends_with(s); };
    if (line == "%LPD*%" || line == "%LPC*%") {
      out.push_back(line.substr(1, 3));
    } else if (line == "G36*") {
      out.push_back("region");
      inRegion = true;
    } else if (ends("D02*")) {
      moved = true;
    } else if (ends("D03*")) {
      out.push_back("flash");
      moved = false;
    } else if (ends("D01*") && moved) {
      out.push_back("stroke");
      moved = false;
    }
  }
  return out;
}

// A thermal pad with four spokes; a foreign track runs through the reach of
// its right spoke.
Board ThermalBoard() {
  Board b = SquareBoard(1000);
  b.Record.GroundPlane[layer::C1 - 1] = 1;
  Add(b, RoundPad(layer::C1, {500, -500}, 50, 60, false, true));
  Add(b, Track(layer::C1, 10, 10, {{580, -200}, {580, -800}}));
  return b;
}

std::string CopperFile(const Board& b, const GerberPlane* plane) {
  GerberDialogState s = InitialGerberDialogState();
  ChooseGerberLayer(s, GerberLayer::C1);
  return GerberFile(b, s, 1, plane);
}

TEST(GerberPlaneTest, FillsThePolaritySequenceFromThePlaneShape) {
  const Board b = ThermalBoard();
  const std::optional<GerberPlane> plane = GerberPlaneOf(b, layer::C1);
  ASSERT_TRUE(plane);
  ASSERT_EQ(plane->clears.size(), 2u);
  EXPECT_EQ(plane->clears[0].element, &b.Elements[0]);
  EXPECT_EQ(plane->clears[0].enlargement, 60);
  EXPECT_EQ(plane->clears[1].enlargement, 10);
  ASSERT_EQ(plane->spokePads.size(), 1u);
  EXPECT_FALSE(plane->spokeTrim.IsEmpty());
  const std::vector<std::string> expected = {
      "LPD", "region",                                // the board dark
      "LPC", "flash",  "stroke",                      // the pad's and the track's clearance
      "LPD", "stroke", "stroke", "stroke", "stroke",  // four whole spokes
      "LPC", "region",                                // the right spoke's trim
      "LPD", "flash",  "stroke"};                     // the copper
  EXPECT_EQ(Skeleton(CopperFile(b, &*plane)), expected);
}

TEST(GerberPlaneTest, NoTrimWithoutAForeignElementAndNoPlaneWhenOff) {
  Board b = ThermalBoard();
  b.Elements.pop_back();
  const std::optional<GerberPlane> plane = GerberPlaneOf(b, layer::C1);
  ASSERT_TRUE(plane);
  EXPECT_TRUE(plane->spokeTrim.IsEmpty());
  const std::string text = CopperFile(b, &*plane);
  EXPECT_EQ(Skeleton(text).size(), 10u);  // dark, region, clear, flash, dark, 4 spokes, flash
  EXPECT_FALSE(GerberPlaneOf(b, layer::C2));
  EXPECT_FALSE(GerberPlaneOf(b, layer::S1));
  b.Record.GroundPlane[layer::C1 - 1] = 0;
  EXPECT_FALSE(GerberPlaneOf(b, layer::C1));
}

// A region with a hole is one contour joined by a cut-in: the hole runs
// clockwise inside and the path returns to the outer start.
TEST(GerberPlaneTest, AreaRegionsJoinHolesByCutIns) {
  GerberWriter f(1000, 1000, false);
  f.OpenFile("T");
  const Area ring = Area::Rectangle(IntRect::Normalised(100, -100, 900, -900))
                        .Subtracted(Area::Rectangle(IntRect::Normalised(300, -300, 700, -700)));
  PlotAreaRegions(f, ring);
  const std::string text = f.CloseFile();
  EXPECT_EQ(Skeleton(text), (std::vector<std::string>{"LPD", "region"}));
  // Outer 4 corners + closing, inner 4 + closing, the way back: 11 points.
  const std::size_t begin = text.find("G36*");
  const std::size_t end = text.find("G37*");
  ASSERT_NE(end, std::string::npos);
  std::size_t points = 0;
  for (std::size_t p = text.find('X', begin); p < end; p = text.find('X', p + 1)) ++points;
  EXPECT_EQ(points, 11u);
}

// The widest round aperture of a file, in mm.
double WidestAperture(const std::string& text) {
  double widest = 0;
  for (std::size_t p = text.find("%ADD"); p != std::string::npos; p = text.find("%ADD", p + 1)) {
    const std::size_t c = text.find("C,", p);
    if (c != std::string::npos && c < text.find('*', p))
      widest = std::max(widest, std::stod(text.substr(c + 2)));
  }
  return widest;
}

// A pad clearance and spoke width kilometres past the 10 mm board write the
// file of values just past what reaches every point of the board: the
// plane's clear pass and spokes are no larger than the board needs.
TEST(GerberPlaneTest, FarReachingClearanceAndSpokesWriteTheFileOfTheBoardsReach) {
  auto file = [](std::int32_t clearance, std::int32_t spokePercent) {
    Board b = ThermalBoard();
    b.Elements[0].Clearance = clearance;
    SetPadSpokeWidthPercent(b.Elements[0], spokePercent);
    const std::optional<GerberPlane> plane = GerberPlaneOf(b, layer::C1);
    return CopperFile(b, &*plane);
  };
  const Board b = ThermalBoard();
  Element far = b.Elements[0];
  far.Clearance = std::int32_t{1} << 28;
  SetPadSpokeWidthPercent(far, 1'000'000'000);
  const std::int32_t clearance = PlaneClearance(far, b.Record) + 1;
  const auto percent =
      static_cast<std::int32_t>(SpokeWidth(far, b.Record) * 1.5 * 100 / PadOuterRadius(far)) + 2;
  const std::string text = file(far.Clearance, PadSpokeWidthPercent(far));
  EXPECT_EQ(text, file(clearance, percent));
  EXPECT_LT(WidestAperture(text), 50.0);
  EXPECT_EQ(WidestAperture(file(60, 100)), 2.2);  // the pad grown by its clearance
}

}  // namespace
}  // namespace veltrica
