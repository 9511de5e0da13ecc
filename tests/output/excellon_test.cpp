// The Excellon drill file, its tool table, coordinate format and hole order,
// and the drill list.
#include "output/excellon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrica {
namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// The copper reaches 20 beyond the hole, so the radius given here is that of the hole, and the
// tool size is twice that.
Element Hole(float x, float y, float radius, bool plated = false, std::uint8_t l = layer::C2) {
  Element p = NewPad({x, y}, l, pad_shape::Round, radius, radius + 20);
  p.Plated = plated;
  return p;
}

Board DrillBoard() {
  Board b;
  b.Record.BoardWidth = 10000;
  b.Record.BoardHeight = 5000;
  b.Elements = {Hole(2540, -1000, 40, true),
                Hole(100, -4900, 39.8f),
                Hole(500, -4000, 60),
                Hole(200, -4800, 40.2f),
                Hole(300, -300, 40, false, layer::S1),
                Hole(300, -300, 0.2f)};
  return b;
}

TEST(ExcellonTest, ToolTableJoinsRoundedDiametersAndSkipsNonHoles) {
  const Board b = DrillBoard();
  // The first flag admits unplated holes and the second plated ones. The 120 hole is unplated, so
  // it disappears when only plated holes are asked for.
  EXPECT_EQ(CollectToolSizes(b.Elements, true, true), (std::vector<std::int32_t>{80, 120}));
  EXPECT_EQ(CollectToolSizes(b.Elements, false, true), (std::vector<std::int32_t>{80}));
  EXPECT_TRUE(CollectToolSizes(b.Elements, false, false).empty());
}

TEST(ExcellonTest, NearestNeighbourStartsAtTheLowerLeftCorner) {
  const Board b = DrillBoard();
  // From the corner at (0, -5000) the hole at (100, -4900) is nearest, then (200, -4800). The hole
  // at (500, -4000) is left out because its size is 120.
  const std::vector<const Element*> sorted = CollectHoles(b.Elements, 5000, 80, true, true, true);
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0], &b.Elements[1]);
  EXPECT_EQ(sorted[1], &b.Elements[3]);
  EXPECT_EQ(sorted[2], &b.Elements[0]);
  // Size 0 takes holes of every size, and without sorting they stay in element order.
  const std::vector<const Element*> listed = CollectHoles(b.Elements, 5000, 0, false, true, true);
  EXPECT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[0], &b.Elements[0]);
}

TEST(ExcellonTest, CoordinateFormats) {
  ExcellonOptions inch;
  EXPECT_EQ(FormatDrillCoordinate(2540, inch), "01.0000");
  // One unit is 0.01 mm, so 2540 make an inch. Here 80 / 2540 = 0.0315 is rounded to three
  // decimals and then padded to four.
  EXPECT_EQ(FormatDrillCoordinate(-80, inch), "-00.0310");
  EXPECT_EQ(FormatDrillCoordinate(254000, inch), "100.0000");
  inch.deleteLeadingZeros = true;
  EXPECT_EQ(FormatDrillCoordinate(1270, inch), "0.5000");
  ExcellonOptions mm;
  mm.millimetres = true;
  EXPECT_EQ(FormatDrillCoordinate(1234, mm), "012.340");
  EXPECT_EQ(FormatDrillCoordinate(-1234, mm), "-012.340");
  // The digits before the point are a minimum width, so a larger value grows and isn't cut.
  EXPECT_EQ(FormatDrillCoordinate(123456, mm), "1234.560");
  mm.deleteLeadingZeros = true;
  EXPECT_EQ(FormatDrillCoordinate(1234, mm), "12.340");
  EXPECT_EQ(FormatDrillCoordinate(-5, mm), "-0.050");
  EXPECT_EQ(FormatDrillCoordinate(0, mm), "0.000");
}

TEST(ExcellonTest, WholeInchFileMirroredForSide2) {
  ExcellonOptions o;
  o.side2 = true;
  // Side 2 mirrors x over the board width and y counts up from the lower edge: the hole at (100,
  // -4900) becomes 9900 / 2540 = 3.898 and 100 / 2540 = 0.039. The order still follows the
  // unmirrored positions, so the path starts at the hole nearest the original lower left corner.
  EXPECT_EQ(ExcellonFile(DrillBoard(), o),
            Lines({"; Drill file", "; Format: 2.4 (00.0000)", "M48", "INCH,LZ", "T01C0.031",
                   "T02C0.047", "%", "G05", "G90", "T01", "X03.8980Y00.0390", "X03.8580Y00.0790",
                   "X02.9370Y01.5750", "T02", "X03.7400Y00.3940", "M30"}));
}

TEST(ExcellonTest, MetricWithoutLeadingZerosStatesTrailingZerosAndTheFormat) {
  ExcellonOptions o;
  o.millimetres = true;
  o.deleteLeadingZeros = true;
  o.sort = false;
  o.simple = false;
  EXPECT_EQ(ExcellonFile(DrillBoard(), o),
            Lines({"; Drill file", "; Format: 3.3 (000.000)", "M48", "METRIC,TZ,000.000", "T01C0.8",
                   "%", "G05", "G90", "T01", "X25.400Y40.000", "M30"}));
  // With both kinds switched off the tool table is empty, yet the header and the end of the
  // program are still written.
  o.through = false;
  EXPECT_EQ(ExcellonFile(DrillBoard(), o), Lines({"; Drill file", "; Format: 3.3 (000.000)", "M48",
                                                  "METRIC,TZ,000.000", "%", "G05", "G90", "M30"}));
}

TEST(ExcellonTest, ToolNumbersHaveTwoDigits) {
  Board b;
  // Ten different diameters, 20 to 200, give ten tools, enough to reach the first number that
  // needs no leading zero.
  for (int i = 1; i <= 10; ++i) b.Elements.push_back(Hole(100.0f * i, -100, 10.0f * i));
  const std::string text = ExcellonFile(b, {});
  EXPECT_NE(text.find("\r\nT03C"), std::string::npos);
  EXPECT_NE(text.find("\r\nT10C"), std::string::npos);
}

TEST(DrillListTest, CountsPerDiameterAndTotal) {
  const Board b = DrillBoard();
  const DrillListWords words{"мм", "мил", " drilings"};
  EXPECT_EQ(DrillListLines(b.Elements, true, true, false, words),
            (std::vector<std::string>{"   3 x  0.80 мм", "   1 x  1.20 мм", "----------------",
                                      "   4 drilings"}));
  // In mils the sizes are 80 / 2.54 = 31 and 120 / 2.54 = 47, rounded. Leaving out the plated hole
  // lowers the first count from 3 to 2.
  EXPECT_EQ(DrillListLines(b.Elements, true, false, true, words),
            (std::vector<std::string>{"   2 x   31 мил", "   1 x   47 мил", "----------------",
                                      "   3 drilings"}));
  EXPECT_EQ(DrillListLines(b.Elements, false, false, false, words),
            (std::vector<std::string>{"----------------", "   0 drilings"}));
}

}  // namespace
}  // namespace veltrica
