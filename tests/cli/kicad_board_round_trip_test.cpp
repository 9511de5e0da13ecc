// KiCad boards imported, exported and imported again keep their copper:
// the area of every copper layer within 0.5 %, the same pads and holes; and
// veltrica-cli convert and kicad report and fail as their page says.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "cli/area_command.h"
#include "cli/cli.h"
#include "cli/convert_command.h"
#include "editor/kicad_board_files.h"
#include "model/element_fields.h"
#include "support/temp_folder.h"

namespace veltrica::cli {
namespace {

namespace fs = std::filesystem;

// Built from the source folder set at compile time, so the test finds the board whatever folder it
// runs in.
const fs::path kDemo = fs::path(VELTRICA_SOURCE_DIR) / "examples/kicad/demo.kicad_pcb";

// A KiCad 5 board: a small zone with a hole, stroked with its minimum
// thickness (small, so that a pen grown on every trip shows); a custom pad, a rounded rectangle, an
// oval and a turned pad.
constexpr const char* kStrokedZones = R"((kicad_pcb (version 20171130)
  (layers (0 F.Cu signal) (31 B.Cu signal) (37 F.SilkS user) (44 Edge.Cuts user))
  (net 0 "") (net 1 GND)
  (module X (layer F.Cu) (at 20 20 30)
    (fp_text reference U1 (at 0 -4) (layer F.SilkS) (effects (font (size 1 1))))
    (pad 1 smd roundrect (at 0 0 30) (size 2 1) (roundrect_rratio 0.25) (layers F.Cu) (net 1 GND))
    (pad 2 thru_hole oval (at 4 0 30) (size 1.6 2.4) (drill 0.8) (layers *.Cu) (net 1 GND))
    (pad 3 smd custom (at 8 0 30) (size 1 1) (layers F.Cu)
      (primitives (gr_poly (pts (xy 0 0) (xy 3 0) (xy 3 2)) (width 0.2)))))
  (zone (net 1) (net_name GND) (layer B.Cu) (min_thickness 0.254)
    (polygon (pts (xy 0 0) (xy 40 0) (xy 40 40) (xy 0 40)))
    (filled_polygon (pts (xy 1 1) (xy 5 1) (xy 5 5) (xy 3 5) (xy 3 2.5) (xy 2 2.5)
      (xy 2 3.5) (xy 3 3.5) (xy 3 5) (xy 1 5))))
  (gr_line (start 0 0) (end 40 0) (layer Edge.Cuts) (width 0.1))
  (gr_line (start 40 0) (end 40 40) (layer Edge.Cuts) (width 0.1))
  (gr_line (start 40 40) (end 0 40) (layer Edge.Cuts) (width 0.1))
  (gr_line (start 0 40) (end 0 0) (layer Edge.Cuts) (width 0.1))
))";

// What has to survive a round trip. The areas are in square board units, in the order C1, C2, I1,
// I2, which is also what the index in a failure message means.
struct CopperSummary {
  double area[4] = {};
  std::size_t pads = 0;
  std::size_t smds = 0;
  std::vector<float> holes;  // drill radii, sorted
};

// Each pad adds one drill radius, so a changed drill shows even when the number of pads is the
// same. Sorting makes the comparison independent of the order in which elements come back from a
// file.
CopperSummary Summarise(const Board& board) {
  CopperSummary s;
  const int layers[] = {layer::C1, layer::C2, layer::I1, layer::I2};
  for (int k = 0; k < 4; ++k) s.area[k] = MeasureLayer(board, layers[k]).squareUnits;
  for (const Element& e : board.Elements) {
    if (e.Is(ElementKind::Pad)) {
      ++s.pads;
      s.holes.push_back(PadDrillRadius(e));
    }
    if (e.Is(ElementKind::Smd)) ++s.smds;
  }
  std::sort(s.holes.begin(), s.holes.end());
  return s;
}

TEST(KicadBoardRoundTripTest, ImportExportImportKeepsTheCopperPadsAndHoles) {
  test::TempFolder folder;
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // imported.
  std::ofstream(folder / "stroked.kicad_pcb") << kStrokedZones;
  for (const fs::path& source : {kDemo, folder / "stroked.kicad_pcb"}) {
    SCOPED_TRACE(source.string());
    const KicadBoardImport first = ImportKicadBoardFile(source);
    // A failed import must end the test here, because the lines below read through imported.
    ASSERT_TRUE(first.Ok()) << first.failure.detail;
    const fs::path exported = folder / "out.kicad_pcb";
    ASSERT_TRUE(ExportKicadBoardFile(first.imported->board, exported).ok);
    const KicadBoardImport second = ImportKicadBoardFile(exported);
    ASSERT_TRUE(second.Ok()) << second.failure.detail;
    // The baseline is the first import, not the KiCad source: the test measures what export and
    // the second import change.
    const CopperSummary a = Summarise(first.imported->board);
    const CopperSummary b = Summarise(second.imported->board);
    // The stroked fill is 4 x 4 mm less a 1 x 1 mm hole, 15 mm2 with 20 mm of edges. Applying its
    // 0.254 mm pen once more would add about 2.5 mm2, far above the tolerance. A layer without
    // copper gets a tolerance of zero and must stay empty.
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(b.area[k], a.area[k], 0.005 * a.area[k]) << "copper layer " << k;
    EXPECT_EQ(b.pads, a.pads);
    EXPECT_EQ(b.smds, a.smds);
    // Compares floats for equality, so drill radii get no tolerance, unlike the areas.
    EXPECT_EQ(b.holes, a.holes);
    EXPECT_EQ(second.imported->counts.footprints, first.imported->counts.footprints);
  }
}

TEST(KicadBoardRoundTripTest, ConvertReportsAndRefusesADamagedBoard) {
  test::TempFolder folder;
  std::ostringstream report;
  std::ostringstream err;
  EXPECT_EQ(RunConvert(kDemo, folder / "demo.vel", report, err), kExitOk) << err.str();
  EXPECT_TRUE(fs::exists(folder / "demo.vel"));
  EXPECT_NE(report.str().find("demo.kicad_pcb:"), std::string::npos) << report.str();

  // The parentheses balance, so the refusal is about what the via holds, not about a file cut
  // short. The line break puts the via on the second line, the one the error must name.
  std::ofstream(folder / "bad.kicad_pcb") << "(kicad_pcb\n (via (size 1) (drill 0.5)))\n";
  // New streams, so that text from the successful run cannot satisfy the checks below.
  std::ostringstream report2;
  std::ostringstream err2;
  EXPECT_EQ(RunConvert(folder / "bad.kicad_pcb", folder / "bad.vel", report2, err2), kExitIo);
  // A refused board must leave no project file behind.
  EXPECT_FALSE(fs::exists(folder / "bad.vel"));
  EXPECT_NE(err2.str().find("bad.kicad_pcb"), std::string::npos) << err2.str();
  EXPECT_NE(err2.str().find("line 2"), std::string::npos) << err2.str();
}

}  // namespace
}  // namespace veltrica::cli
