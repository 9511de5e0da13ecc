// The area command: measured layers, the displayed box, rounding and the
// usage errors.
#include "cli/area_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_test_files.h"
#include "cli/option_values.h"

namespace veltrica::cli {
namespace {

using test::RunCli;
using test::TempFolder;

Element SquarePad(float x, float y, std::uint8_t layerNo) {
  Element p = NewPad({x, y}, layerNo, pad_shape::Square, 20, 50);  // 100 x 100 units
  p.Clearance = 40;
  return p;
}

// Font texts cover exactly their integer box.
Element Box(float x2, float y2, std::uint8_t layerNo) {
  Element f;
  f.Kind = ElementKind::FontText;
  f.Layer = layerNo;
  f.Text = "F";
  SetFontTextNegativeHeight(f, -100);
  SetFontTextCorner(f, {x2, y2});
  return f;
}

// Board 1 has its zero point at (1000, -500) units and holds on C1 a
// thermal pad (ground plane on), a plated pad from C2, a cutout zone and a
// track on S1. Board 2, the current one, holds boxes of 12345 square units
// on S2 and 12355 on I1, and its zero point lies half a unit off the grid.
Project TwoBoards() {
  Project p = MakeDefaultProject("Main");
  Board& main = p.Boards[0];
  main.Record.OriginX = 1000 * 1000;
  main.Record.OriginY = -500 * 1000;
  main.Record.ActiveLayer = layer::C1;
  main.Record.GroundPlane[layer::C1 - 1] = 1;
  main.Elements.push_back(SquarePad(1000, -1000, layer::C1));
  SetPadThermal(main.Elements.back(), 1);
  main.Elements.push_back(SquarePad(2000, -1000, layer::C2));
  main.Elements.back().Plated = 1;
  Element cutout = NewZone(20, layer::C1);
  for (const FloatPoint q : {FloatPoint{0, 0}, FloatPoint{5000, 0}, FloatPoint{5000, -5000}})
    AppendPoint(cutout, q);
  cutout.Cutout = 1;
  main.Elements.push_back(cutout);
  Element silk = NewTrack(30, layer::S1);
  AppendPoint(silk, 0, 0);
  AppendPoint(silk, 9000, 0);
  main.Elements.push_back(silk);

  Board& second = p.Boards.emplace_back("Second");
  second.Record.OriginX = 2500;  // 2.5 units: the zero point rounds to 2
  second.Elements.push_back(Box(15, -823, layer::S2));
  second.Elements.push_back(Box(5, -2471, layer::I1));
  p.Current = 1;
  return p;
}

class CliAreaTest : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteProject(file, TwoBoards()); }

  TempFolder tmp;
  const std::string file = (tmp / "boards.vel").string();
};

struct OutputCase {
  std::string name;
  std::vector<std::string> args;
  std::string out;
};

TEST_F(CliAreaTest, ReportsAreaAndBox) {
  const OutputCase cases[] = {
      // Spokes, the cutout zone and the silkscreen stay out; the plated pad
      // from C2 counts.
      {"Json",
       {"--board", "1", "--layer", "C1", "--json"},
       R"({"layer":"C1","area_mm2":2,"bbox_mm":[-0.5,4.5,10.5,5.5]})"
       "\n"},
      {"Text",
       {"--board", "1", "--layer", "C1"},
       "Board 1, layer C1: 2.000 mm² within x -0.50 to 10.50 mm, y 4.50 to 5.50 mm\n"},
      {"PlatedPadOnItsOwnLayer",
       {"--board=1", "--layer=c2", "--json"},
       R"({"layer":"C2","area_mm2":1,"bbox_mm":[9.5,4.5,10.5,5.5]})"
       "\n"},
      {"EmptyLayerJson",
       {"--board", "1", "--layer", "O", "--json"},
       R"({"layer":"O","area_mm2":0,"bbox_mm":null})"
       "\n"},
      {"EmptyLayerText",
       {"--layer", "o", "--board", "1"},
       "Board 1, layer O: 0.000 mm², nothing covered\n"},
      // The current board; 1.2345 mm² rounds to the even 1.234.
      {"CurrentBoard",
       {"--layer", "S2"},
       "Board 2, layer S2: 1.234 mm² within x -0.02 to 0.13 mm, y 0.00 to 8.23 mm\n"},
      {"HalfRoundsUp",
       {"--layer", "I1", "--json"},
       R"({"layer":"I1","area_mm2":1.236,"bbox_mm":[-0.02,0,0.03,24.71]})"
       "\n"},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"area", file};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::RunOutput r = RunCli(args);
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.out);
  }
}

TEST_F(CliAreaTest, WrongArgumentsAreUsageErrors) {
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"area", file}, "--layer is required"},
      {{"area", file, "--layer", "C3"}, "unknown layer \"C3\" (C1 S1 C2 S2 I1 I2 O)"},
      {{"area", file, "--layer"}, "--layer needs a layer"},
      {{"area", "--layer", "C1"}, "needs exactly one FILE"},
      {{"area", file, file, "--layer", "C1"}, "needs exactly one FILE"},
      {{"area", file, "--layer", "C1", "--board", "0"}, "\"0\" is not a board number (1, 2, ...)"},
      {{"area", file, "--layer", "C1", "--board", "2x"},
       "\"2x\" is not a board number (1, 2, ...)"},
      {{"area", file, "--layer", "C1", "--board", "3"}, "there is no board 3 (the file has 2)"},
      {{"area", file, "--layer", "C1", "--xml"}, "unknown option \"--xml\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const test::RunOutput r = RunCli(c.args);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "veltrica-cli: area: " + std::string(c.reason) + "\n\n" + std::string(kUsage));
  }
}

TEST_F(CliAreaTest, UnreadableInput) {
  const test::RunOutput missing = RunCli({"area", (tmp / "missing.vel").string(), "--layer", "C1"});
  EXPECT_EQ(missing.status, kExitIo);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("missing.vel"), std::string::npos);

  test::WriteBytes(tmp / "junk.vel", {1, 2, 3, 4, 5, 6, 7, 8});
  const test::RunOutput junk = RunCli({"area", (tmp / "junk.vel").string(), "--layer", "C1"});
  EXPECT_EQ(junk.status, kExitIo);
  EXPECT_EQ(junk.out, "");
}

// Many overlapping elements: the union is measured, not the sum.
TEST(CliAreaMeasureTest, OverlapsCountOnce) {
  Board board("B");
  for (int i = 0; i < 10; ++i)
    board.Elements.push_back(SquarePad(1000 + 10.0f * i, -1000, layer::C1));
  const LayerArea a = MeasureLayer(board, layer::C1);
  EXPECT_DOUBLE_EQ(a.squareUnits, 190 * 100);
  EXPECT_EQ(a.box, IntRect::Normalised(950, -1050, 1140, -950));
  EXPECT_EQ(SquareMillimetres(a.squareUnits), "1.900");
  EXPECT_EQ(SquareMillimetres(-12345), "-1.234");
  EXPECT_EQ(ParseLayer("i2"), 6);
  EXPECT_EQ(ParseLayer("C"), std::nullopt);
}

}  // namespace
}  // namespace veltrica::cli
