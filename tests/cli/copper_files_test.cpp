// What the manufacturing files draw, read back by gerbv: mask openings and
// plane clearances grown by their offset on every side of every pad shape,
// the plane kept off the board's edge, and font texts in the copper.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "cli/cli_test_files.h"
#include "geometry/copper_shape.h"
#include "geometry/pad_geometry.h"
#include "geometry/transforms.h"
#include "model/project.h"
#include "support/gerbv_picture.h"

namespace veltrica::cli {
namespace {

namespace fs = std::filesystem;
using test::RunCli;
using test::TempFolder;

constexpr double kSquareMm = 1e4;  // square units per square mm

// A convex outline grown by e on every side with round corners: its area,
// its perimeter times e, and a disc of radius e (Steiner's formula).
double GrownSquareMm(const Element& pad, double e) {
  const std::vector<FloatPoint>& p = pad.Points;
  double twice = 0;
  double perimeter = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const FloatPoint a = p[i];
    const FloatPoint b = p[(i + 1) % p.size()];
    twice += double{a.x} * b.y - double{b.x} * a.y;
    perimeter += std::hypot(double{b.x} - a.x, double{b.y} - a.y);
  }
  return (std::abs(twice) / 2 + perimeter * e + std::numbers::pi * e * e) / kSquareMm;
}

Element Masked(Element e) {
  e.MaskOpen = 1;
  return e;
}

// Turned clockwise about its centre.
Element Turned(Element e, double degrees) {
  const FloatPoint centre = e.Is(ElementKind::Smd) ? SmdCentre(e) : FloatPoint{e.X, e.Y};
  RotateElement(e, centre, degrees);
  return e;
}

class CliCopperFilesTest : public ::testing::Test {
 protected:
  void Write(const Board& board) {
    Project p = MakeDefaultProject("Main");
    p.Boards[0] = board;
    test::WriteProject(file, p);
  }
  double Dark(const fs::path& gerber, int dpi = 2000) {
    std::string messages;
    const double mm2 = veltrica::test::GerbvDarkSquareMm(gerber, dpi, messages);
    EXPECT_EQ(messages, "") << gerber;
    return mm2;
  }

  TempFolder tmp;
  const std::string file = (tmp / "board.vel").string();
};

// A 3.2 x 1.6 mm pad of shape 6 with a 0.30 mm mask offset opens 3.8 x 2.2 mm
// (its corners rounded), not 4.4 x 2.2 mm; so do the long octagon, a turned
// shape 9 and an SMD pad, in the classic mask file and the fab package's.
TEST_F(CliCopperFilesTest, MaskOpeningsGrowByTheOffsetOnEverySide) {
  SKIP_WITHOUT_GERBV();
  Board b;
  b.Record.BoardWidth = 4000;
  b.Record.BoardHeight = 1500;
  b.Elements = {
      Masked(NewPad({600, -500}, layer::C1, pad_shape::RectangleH, 30, 80)),
      Masked(Turned(NewPad({1600, -750}, layer::C1, pad_shape::RectangleV, 30, 80), 30)),
      Masked(NewPad({2600, -500}, layer::C1, pad_shape::OctagonH, 30, 80)),
      Masked(Turned(NewSmdPad({3400, -1000}, 320, 160, layer::C1), 45)),
  };
  Element outline = NewTrack(20, layer::O);
  for (const FloatPoint p : {FloatPoint{0, 0}, {4000, 0}, {4000, -1500}, {0, -1500}, {0, 0}})
    AppendPoint(outline, p);
  b.Elements.push_back(outline);
  Write(b);
  ASSERT_EQ(RunCli({"gerber", file, "--out", tmp.Path().string(), "--layer", "SM1", "--no-mirror",
                    "--pad-offset", "0.30", "--smd-offset", "0.20"})
                .status,
            kExitOk);
  double classic = 0;
  double fab = 0;  // the package's defaults: 0.30 mm for pads, 0.10 mm for SMD pads
  for (std::size_t i = 0; i < 4; ++i) {
    const bool smd = b.Elements[i].Is(ElementKind::Smd);
    classic += GrownSquareMm(b.Elements[i], smd ? 20 : 30);
    fab += GrownSquareMm(b.Elements[i], smd ? 10 : 30);
  }
  EXPECT_NEAR(Dark(tmp / "Soldermask1.GBR"), classic, classic * 0.01);

  const fs::path zip = tmp / "p.zip";
  const test::RunOutput r = RunCli({"fab", file, "--out", zip.string(), "--name", "p"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  ASSERT_EQ(std::system(("unzip -q -o " + veltrica::test::Quoted(zip) + " p.GTS -d " +
                         veltrica::test::Quoted(tmp.Path()) + " >/dev/null 2>&1")
                            .c_str()),
            0);
  std::string messages;
  EXPECT_NEAR(veltrica::test::GerbvDarkSquareMm(tmp / "p.GTS", 2000, messages), fab, fab * 0.01);
}

// The plane keeps each pad's clearance on every side (a 3.2 x 1.6 mm pad with
// 0.40 mm clearance cuts 4.0 x 2.4 mm, corners rounded) and its edge
// clearance off the board's edge: 0.3 mm on a new board, measured in
// gerbv's picture from the outline frame, which reaches 0.1 mm into it.
TEST_F(CliCopperFilesTest, PlaneKeepsItsClearancesAndItsEdgeClearance) {
  SKIP_WITHOUT_GERBV();
  Board b;
  b.Record.BoardWidth = 2000;
  b.Record.BoardHeight = 1500;
  b.Record.GroundPlane[layer::C1 - 1] = 1;
  ASSERT_EQ(b.Record.PlaneEdgeClearance, 30);
  Element pad = NewPad({1000, -750}, layer::C1, pad_shape::RectangleH, 30, 80);
  pad.Clearance = 40;
  b.Elements = {pad};
  Write(b);
  const fs::path plain = tmp / "plain";
  const fs::path framed = tmp / "framed";
  fs::create_directories(plain);
  fs::create_directories(framed);
  ASSERT_EQ(RunCli({"gerber", file, "--out", plain.string(), "--layer", "C1"}).status, kExitOk);
  ASSERT_EQ(RunCli({"gerber", file, "--out", framed.string(), "--layer", "C1", "--outline"}).status,
            kExitOk);
  const double plane = (2000.0 - 60) * (1500.0 - 60) / kSquareMm;
  const double expected = plane - GrownSquareMm(pad, 40) + GrownSquareMm(pad, 0);
  EXPECT_NEAR(Dark(plain / "Copper1.GBR"), expected, expected * 0.002);

  std::string messages;
  const veltrica::test::GreyPicture picture =
      veltrica::test::GerbvGreyPicture(framed / "Copper1.GBR", 2000, messages);
  ASSERT_GT(picture.height, 0);
  const int row = picture.height / 2;
  int x = 0;
  while (x < picture.width && !picture.Dark(x, row)) ++x;  // gerbv's margin
  while (x < picture.width && picture.Dark(x, row)) ++x;   // the frame
  const int gapStart = x;
  while (x < picture.width && !picture.Dark(x, row)) ++x;  // no copper
  const double gapMm = (x - gapStart) * 25.4 / 2000;
  EXPECT_NEAR(gapMm, 0.3 - 0.1, 0.03);
}

// A font text (of an older file) reaches the copper as the vector text that
// stands for it, and cuts the plane as its box grown by its clearance, as on
// the screen and in the connection test.
TEST_F(CliCopperFilesTest, FontTextsAreInTheCopperAndCutThePlane) {
  SKIP_WITHOUT_GERBV();
  Board b;
  b.Record.BoardWidth = 3000;
  b.Record.BoardHeight = 1500;
  b.Record.PlaneEdgeClearance = 0;
  Element font;
  font.Kind = ElementKind::FontText;
  font.Layer = layer::C1;
  font.Text = "AB";
  font.X = 500;
  font.Y = -400;
  SetFontTextCorner(font, {1500, -900});
  SetFontTextNegativeHeight(font, -400);  // a 2.7 mm text, inside its box
  font.Clearance = 20;
  b.Elements = {font};
  Write(b);
  ASSERT_EQ(RunCli({"gerber", file, "--out", tmp.Path().string(), "--layer", "C1"}).status,
            kExitOk);
  const double strokes = CopperArea(ElementCopper(font)).Value() / kSquareMm;
  ASSERT_GT(strokes, 1.0);
  EXPECT_NEAR(Dark(tmp / "Copper1.GBR"), strokes, strokes * 0.03);

  b.Record.GroundPlane[layer::C1 - 1] = 1;
  Write(b);
  ASSERT_EQ(RunCli({"gerber", file, "--out", tmp.Path().string(), "--layer", "C1"}).status,
            kExitOk);
  const double box = (1000.0 + 40) * (500.0 + 40) / kSquareMm;
  const double expected = 3000.0 * 1500 / kSquareMm - box + strokes;
  EXPECT_NEAR(Dark(tmp / "Copper1.GBR"), expected, expected * 0.003);
}

}  // namespace
}  // namespace veltrica::cli
