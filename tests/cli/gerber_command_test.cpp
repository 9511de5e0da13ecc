// The gerber command: the layers it writes and their names, the dialog
// defaults and the options that override them, usage and write errors; and
// every file it writes read back by gerbv, whose picture of a copper layer
// covers the area our own geometry gives that layer.
#include "cli/gerber_command.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "check/plane_shape.h"
#include "check/test_boards.h"
#include "cli/area_command.h"
#include "cli/cli_test_files.h"
#include "geometry/element_area.h"
#include "geometry/transforms.h"
#include "geometry/vector_font.h"
#include "output/gerber_writer.h"
#include "platform/file_io.h"
#include "support/gerbv_picture.h"

namespace veltrica::cli {
namespace {

using test::RunCli;
using test::TempFolder;

Element Pad(float x, float y, std::uint8_t shape, float hole, float outer,
            std::uint8_t l = layer::C1) {
  return NewPad({x, y}, l, shape, hole, outer);
}

Element Track(std::int32_t width, std::uint8_t l, std::vector<FloatPoint> points) {
  Element t = NewTrack(width, l);
  t.Points = std::move(points);
  return t;
}

// A board of every element kind on C1, a mirrored C2 side and a silkscreen
// with a hatched zone.
Project EveryKind() {
  Project p = MakeDefaultProject("Main");
  Board& b = p.Boards[0];
  b.Record.BoardWidth = 10000;
  b.Record.BoardHeight = 8000;
  ElementList& e = b.Elements;
  Element plated = Pad(1000, -1000, pad_shape::Round, 40, 100);
  plated.Plated = 1;
  e.push_back(plated);
  e.push_back(Pad(2000, -1000, pad_shape::Square, 30, 80));
  e.push_back(Pad(3000, -1000, pad_shape::Octagon, 30, 80));
  e.push_back(Pad(4000, -1000, pad_shape::RoundedH, 30, 60));
  Element turned = Pad(5200, -1000, pad_shape::RectangleV, 20, 50);
  RotateElement(turned, {5200, -1000}, 30);
  e.push_back(turned);
  Element smd = NewSmdPad({6500, -1000}, 200, 100, layer::C1);
  RotateElement(smd, {6500, -1000}, 45);
  e.push_back(smd);
  e.push_back(Track(80, layer::C1, {{1000, -3000}, {4000, -3000}, {4000, -5000}}));
  Element zone = NewZone(20, layer::C1);
  zone.Points = {{5000, -3000}, {7000, -3000}, {7000, -5000}, {5000, -4500}};
  e.push_back(zone);
  Element arc = NewCircle({8500, -3000}, 300, 240, layer::C1, 1);
  SetCircleStopAngle(arc, 120);
  e.push_back(arc);
  e.push_back(NewCircle({8500, -6000}, 200, 150, layer::C1, 1));
  Element text = NewText({1000, -7000}, "VELTRICA", layer::C1, 400, 1, 1, 0, false, false);
  BuildTextStrokes(text);
  e.push_back(text);
  e.push_back(Pad(2000, -6000, pad_shape::OctagonH, 30, 70, layer::C2));
  e.push_back(Track(120, layer::C2, {{6000, -6000}, {9000, -7000}}));
  e.push_back(Track(20, layer::S1, {{100, -100}, {9000, -100}}));
  Element hatched = NewZone(30, layer::S1);
  hatched.Points = {{2000, -4000}, {3000, -4000}, {2500, -5000}};
  SetZoneHatched(hatched, 1);
  SetZoneHatchFollowsLineWidth(hatched, 0);
  SetZoneHatchSpacing(hatched, 100);
  e.push_back(hatched);
  return p;
}

// Each test starts with the EveryKind board on disk. A test that needs another board writes its
// own project over the same path before it runs the command.
class CliGerberTest : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteProject(file, EveryKind()); }
  // Whatever a test wrote, gerbv reads without a complaint.
  void TearDown() override { veltrica::test::ExpectGerbvReadsAll(out, {".GBR"}); }

  // The fixed arguments go in front, so a test passes just the options it is about. A usage error
  // then comes from those options, since the file and the folder are valid.
  test::RunOutput Gerber(std::vector<std::string> args) {
    args.insert(args.begin(), {"gerber", file, "--out", out.string()});
    return RunCli(args);
  }

  // Members are initialised in the order they are declared, so tmp must stay ahead of file and
  // out, which are made from it. It is destroyed after TearDown, which still needs the folder for
  // gerbv.
  TempFolder tmp;
  const std::string file = (tmp / "board.vel").string();
  const std::filesystem::path out = tmp.Path();
};

// With no --layer the command picks the layers itself. EveryKind has elements on C1, S1 and C2 and
// pads on both sides, which gives three layers and two solder masks; O and the inner layers are
// empty and get no file.
TEST_F(CliGerberTest, WritesLayersWithElementsAndMasksOfSidesWithPads) {
  const test::RunOutput r = Gerber({});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const std::vector<std::string> names = {"Copper1.GBR", "Silkscreen1.GBR", "Copper2.GBR",
                                          "Soldermask1.GBR", "Soldermask2.GBR"};
  // The names are in the order the command prints them. Comparing the whole output also catches an
  // extra file or a changed order.
  std::string listed;
  for (const std::string& n : names) listed += (out / n).string() + "\n";
  EXPECT_EQ(r.out, listed);
  EXPECT_FALSE(std::filesystem::exists(out / "Outline.GBR"));
  EXPECT_FALSE(std::filesystem::exists(out / "Внутр1.GBR"));
  EXPECT_FALSE(std::filesystem::exists("GERBER.TMP"));
}

TEST_F(CliGerberTest, GerbvReadsEveryFileAndCopperCoversOurArea) {
  SKIP_WITHOUT_GERBV();
  // SMD1 has to be asked for by name, as the default run above does not write it.
  ASSERT_EQ(Gerber({"--layer", "C1", "--layer", "C2", "--layer", "S1", "--layer", "SM1", "--layer",
                    "SMD1", "--layer", "SM2"})
                .status,
            kExitOk);
  const Project p = EveryKind();
  // A copper value of 0 marks a file whose picture must be non-empty but is not compared with a
  // computed area.
  for (const auto& [name, copper] :
       std::vector<std::pair<std::string, int>>{{"Copper1.GBR", layer::C1},
                                                {"Copper2.GBR", layer::C2},
                                                {"Silkscreen1.GBR", 0},
                                                {"Soldermask1.GBR", 0},
                                                {"SMD_Mask1.GBR", 0},
                                                {"Soldermask2.GBR", 0}}) {
    SCOPED_TRACE(name);
    std::string messages;
    const double dark =
        veltrica::test::GerbvDarkSquareMm(out / name, copper ? 2000 : 200, messages);
    EXPECT_EQ(messages, "");
    EXPECT_GT(dark, 0);
    if (copper == 0) continue;
    // MeasureLayer counts square units. At 100 units per millimetre, 10000 of them make one square
    // millimetre, the unit of gerbv's figure.
    const double ours = MeasureLayer(p.Boards[0], copper).squareUnits / 10000;
    EXPECT_NEAR(dark, ours, ours * 0.01);
  }
}

TEST_F(CliGerberTest, DialogDefaultsAndOverrides) {
  // The layer name is accepted in lower case, and the language changes both the file name and the
  // layer name inside the file.
  ASSERT_EQ(Gerber({"--layer", "c2", "--language", "2"}).status, kExitOk);
  // C2 is mirrored by default. The corner's x of 1860 becomes 10000 - 1860 = 8140. Its y is 8000 -
  // 6000 + 29 = 2029, where 29 is the octagon's half edge, 70 times the tangent of 22.5 degrees.
  const std::string mirrored = veltrica::test::Slurp(out / "Cuivre2.GBR");
  EXPECT_NE(mirrored.find("%LNCUIVRE2*%"), std::string::npos);
  // The octagon pad at x = 2000 - 140 .. 2000 + 140 lies at W - x.
  EXPECT_NE(mirrored.find("X8140Y2029D02*"), std::string::npos) << mirrored;
  // Without --language the file is Copper2.GBR again, and without the mirror the same corner stays
  // at 1860.
  ASSERT_EQ(Gerber({"--layer", "C2", "--no-mirror"}).status, kExitOk);
  EXPECT_NE(veltrica::test::Slurp(out / "Copper2.GBR").find("X1860Y2029D02*"), std::string::npos);

  // The SMD mask shrinks by 0.10 mm unless told otherwise.
  ASSERT_EQ(Gerber({"--layer", "SMD1"}).status, kExitOk);
  // The text must be read before the next run, which writes to the same file name.
  const std::string shrunk = veltrica::test::Slurp(out / "SMD_Mask1.GBR");
  // The same size with a positive sign must give a different file, which shows that the default
  // has the opposite sign.
  ASSERT_EQ(Gerber({"--layer", "SMD1", "--smd-offset", "0.10"}).status, kExitOk);
  const std::string grown = veltrica::test::Slurp(out / "SMD_Mask1.GBR");
  EXPECT_NE(shrunk, grown);
  EXPECT_EQ(shrunk.find("%ADD"), std::string::npos);  // the SMD pad only: a region

  ASSERT_EQ(Gerber({"--layer", "SM1", "--pad-offset", "0.5", "--invert"}).status, kExitOk);
  const std::string mask = veltrica::test::Slurp(out / "Soldermask1.GBR");
  // The pad's radius of 1.00 mm grows by 0.50 mm, and a Gerber circle is given by its diameter: 2
  // * 1.50 = 3.00.
  EXPECT_NE(mask.find("%ADD10C,3.00*%"), std::string::npos) << mask;  // 1.00 + 0.50 radius
  // An inverted mask is a filled region followed by clear polarity, so the pads drawn after it
  // become openings. Without the switch to LPC they would vanish into the dark area.
  EXPECT_NE(mask.find("G37*\r\n%LPC*%"), std::string::npos);
}

TEST_F(CliGerberTest, PunchAndMarkOnCopperOnly) {
  ASSERT_EQ(Gerber({"--layer", "C1", "--layer", "S1", "--punch", "--mark", "--outline"}).status,
            kExitOk);
  const std::string copper = veltrica::test::Slurp(out / "Copper1.GBR");
  // The punch layer must change to clear polarity right after its name, or its circles would add
  // copper where they should remove it.
  const std::size_t punch = copper.find("%LNAUGENFREISTANZEN*%\r\n%LPC*%\r\n");
  ASSERT_NE(punch, std::string::npos);
  EXPECT_NE(copper.find("C,0.30*%"), std::string::npos);
  // S1 gets the same switches as C1 in this run, yet its file must have no punch layer.
  EXPECT_EQ(veltrica::test::Slurp(out / "Silkscreen1.GBR").find("AUGENFREISTANZEN"),
            std::string::npos);
  // A plain return is used in place of a skip because the text checks above have already run and
  // count without gerbv.
  if (!veltrica::test::GerbvAvailable()) return;
  std::string messages;
  veltrica::test::GerbvDarkSquareMm(out / "Copper1.GBR", 300, messages);
  EXPECT_EQ(messages, "");
}

// The plane step's polarity sequence as gerbv draws it: the board dark, the
// pad's clearance cut out, the pad dark again.
TEST_F(CliGerberTest, GerbvDrawsThePlaneSequence) {
  SKIP_WITHOUT_GERBV();
  Board b;
  b.Record.BoardWidth = 1000;
  b.Record.BoardHeight = 800;
  b.Elements = {Pad(500, -400, pad_shape::Round, 20, 60)};
  const GerberPlane plane{{{&b.Elements[0], 40}}, {}, {}, {}, std::nullopt};
  const std::filesystem::path path = out / "plane.GBR";
  ASSERT_TRUE(WriteFileAtomically(path, GerberFile(b, InitialGerberDialogState(), 1, &plane)).ok);
  std::string messages;
  const double dark = veltrica::test::GerbvDarkSquareMm(path, 2000, messages);
  EXPECT_EQ(messages, "");
  const double expected = 10.0 * 8.0 - std::numbers::pi * (1.0 - 0.36);
  EXPECT_NEAR(dark, expected, expected * 0.01);
}

// Copper plus plane as the plane's own shape gives it: the board less every
// cut, with the spokes (as trimmed) and the copper on top.
double PlaneCopperSquareMm(const Board& b, int l) {
  const PlaneShape shape(b.Elements, b.Record, l);
  Area cuts;
  for (const PlaneCut& c : shape.Cuts()) cuts.Unite(PlaneCutArea(b.Elements[c.element], b.Record));
  // The cuts come off the board first and the copper is added afterwards. In the other order a pad
  // would be erased by its own clearance.
  Area all = Area::Rectangle(shape.BoardArea()).Subtracted(cuts.Normalised());
  for (const PlaneSpoke& spoke : shape.Spokes()) all.Unite(SpokeCopper(spoke));
  // Spokes are left out of the element areas because the loop above has already added them in the
  // shape they have in the plane.
  for (const std::size_t i : shape.Copper())
    all.Unite(ElementArea(b.Elements[i], b.Record, std::nullopt, Spokes::Excluded));
  return all.Normalised().Value() / 1e4;
}

// The command writes the plane of a copper layer whose plane is on, spokes
// trimmed off a foreign track, and gerbv covers what the screen shows.
TEST_F(CliGerberTest, GerbvCoversTheGroundPlaneOfTheScreen) {
  SKIP_WITHOUT_GERBV();
  Project p = MakeDefaultProject("Main");
  Board& b = p.Boards[0];
  // This assignment replaces the whole board, record included, so the plane flag has to be set
  // after it.
  b = veltrica::test::SquareBoard(1000);
  b.Record.GroundPlane[layer::C1 - 1] = 1;
  veltrica::test::Add(b, veltrica::test::RoundPad(layer::C1, {500, -500}, 50, 60, false, true));
  // The track passes at x = 580, 80 units right of the pad's centre, across the way of a spoke on
  // that side.
  veltrica::test::Add(b, veltrica::test::Track(layer::C1, 10, 10, {{580, -200}, {580, -800}}));
  // The cutout is a triangle with two sides of 2 mm, so it takes 2 square millimetres out of the
  // plane.
  veltrica::test::Add(
      b, veltrica::test::CutoutZone(layer::C1, {{100, -100}, {300, -100}, {100, -300}}));
  test::WriteProject(file, p);
  const test::RunOutput r = Gerber({"--layer", "C1"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.err, "");
  std::string messages;
  const double dark = veltrica::test::GerbvDarkSquareMm(out / "Copper1.GBR", 2400, messages);
  EXPECT_EQ(messages, "");
  // The expected area comes from the board in memory, the measured one from the file the command
  // wrote after loading the project.
  const double expected = PlaneCopperSquareMm(b, layer::C1);
  EXPECT_NEAR(dark, expected, expected * 0.01);
  // The plane's holes alone, which the board's area would hide.
  EXPECT_NEAR(100.0 - dark, 100.0 - expected, (100.0 - expected) * 0.05);
}

// A cleared area with a hole keeps the hole dark.
TEST_F(CliGerberTest, GerbvDrawsAnAreaWithAHole) {
  SKIP_WITHOUT_GERBV();
  GerberWriter f(1000, 1000, false);
  f.OpenFile("T");
  PlotAreaRegions(f, Area::Rectangle(IntRect::Normalised(100, -100, 900, -900))
                         .Subtracted(Area::Rectangle(IntRect::Normalised(300, -300, 700, -700))));
  const std::filesystem::path path = out / "ring.GBR";
  ASSERT_TRUE(WriteFileAtomically(path, f.CloseFile()).ok);
  std::string messages;
  EXPECT_NEAR(veltrica::test::GerbvDarkSquareMm(path, 2000, messages), 64.0 - 16.0, 0.5);
  EXPECT_EQ(messages, "");
}

// Several rows sit next to a value that works: --mark is accepted together with --punch and
// language 2 exists, but --mark alone and language 3 are refused. Board 2 fails because the
// project has one board.
TEST_F(CliGerberTest, UsageErrors) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--mark"},
                                             {"--layer", "X9"},
                                             {"--pad-offset", "0"},
                                             {"--smd-offset", "-10"},
                                             {"--language", "3"},
                                             {"--board", "2"},
                                             {"--frobnicate"}}) {
    const test::RunOutput r = Gerber(args);
    EXPECT_EQ(r.status, kExitUsage) << args.front();
    EXPECT_NE(r.err.find("veltrica-cli: gerber: "), std::string::npos);
  }
}

// The parent folder is missing too and the command does not create it. Standard output must stay
// empty, since a printed path tells the user that the file was written.
TEST_F(CliGerberTest, UnwritableFolderFailsWithoutReportingSuccess) {
  const test::RunOutput r =
      RunCli({"gerber", file, "--out", (out / "missing" / "deeper").string(), "--layer", "C1"});
  EXPECT_EQ(r.status, kExitIo);
  EXPECT_NE(r.err.find("Can not create file!"), std::string::npos);
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace veltrica::cli

namespace veltrica::cli {
namespace {

namespace fs = std::filesystem;

// A small project whose one hatched zone reaches far beyond its board:
// hatch lines off the board cost nothing, so the export is as small as the
// board's share of the hatch. It wrote a gigabyte and ran out of memory.
Project FarReachingZone(std::int32_t boardWidth) {
  Project p = MakeDefaultProject("Board 1");
  p.CurrentBoard()->Record.BoardWidth = boardWidth;
  Element zone = NewZone(20, layer::C1);
  for (const FloatPoint v : {FloatPoint{100, -100}, FloatPoint{1e9f, -100}, FloatPoint{1e9f, -900},
                             FloatPoint{100, -900}})
    AppendPoint(zone, v);
  SetZoneHatched(zone, 1);
  SetZoneHatchFollowsLineWidth(zone, 0);
  SetZoneHatchSpacing(zone, 10);
  p.CurrentBoard()->Elements.push_back(zone);
  return p;
}

TEST(CliGerberLimitsTest, HatchLinesOffTheBoardCostNothing) {
  TempFolder tmp;
  const fs::path file = tmp / "far.vel";
  test::WriteProject(file, FarReachingZone(10000));
  EXPECT_LT(fs::file_size(file), 1000u);
  const test::RunOutput r =
      RunCli({"gerber", file.string(), "--out", tmp.Path().string(), "--layer", "C1"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const fs::path gbr = tmp / "Copper1.GBR";
  // The board is 100 mm wide: 1000 vertical lines and 80 horizontal ones on it.
  EXPECT_LT(fs::file_size(gbr), 200'000u);
}

// On a board too large for its hatch the export refuses, naming the zone.
TEST(CliGerberLimitsTest, AHatchTooFineForTheBoardIsRefusedByName) {
  TempFolder tmp;
  const fs::path file = tmp / "wide.vel";
  test::WriteProject(file, FarReachingZone(2'000'000'000));
  const test::RunOutput r =
      RunCli({"gerber", file.string(), "--out", tmp.Path().string(), "--layer", "C1"});
  EXPECT_EQ(r.status, kExitIo);
  EXPECT_EQ(
      r.err.rfind("veltrica-cli: gerber: the hatched zone on layer 1 with its first corner at "
                  "(1.00, -1.00) mm: its hatch lines 0.10 mm apart would cross its outline",
                  0),
      0u)
      << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  EXPECT_FALSE(fs::exists(tmp / "Copper1.GBR"));
}

}  // namespace
}  // namespace veltrica::cli
