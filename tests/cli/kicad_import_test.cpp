// macro import-kicad: libraries and single footprint files converted into
// a folder per library, the summary, the warnings, failures and usage.
#include "cli/kicad_import.h"

#include <gtest/gtest.h>

#include <fstream>

#include "cli/cli.h"
#include "cli/cli_test_files.h"
#include "editor/macro_drop.h"
#include "editor/undo_history.h"
#include "kicad/footprint_library.h"
#include "model/macro_file.h"
#include "output/fab_package.h"
#include "support/gerbv_picture.h"

namespace veltrica::cli {
namespace {

namespace fs = std::filesystem;
using test::RunCli;
using test::RunOutput;
using test::TempFolder;

const fs::path kFixtures = fs::path(VELTRICA_SOURCE_DIR) / "tests/kicad/fixtures";

TEST(KicadImportTest, LibraryFoldersAndFilesBecomeMacrosPerLibrary) {
  TempFolder dir;
  fs::create_directories(dir / "Mine.pretty");
  fs::copy_file(kFixtures / "pads.kicad_mod", dir / "Mine.pretty" / "Pad_Forms.kicad_mod");
  fs::copy_file(kFixtures / "graphics.kicad_mod", dir / "Mine.pretty" / "Drawings.kicad_mod");
  const RunOutput r =
      RunCli({"macro", "import-kicad", (dir / "Mine.pretty").string(),
              (kFixtures / "kicad5.kicad_mod").string(), "--out", (dir / "out").string()});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("3 footprints into " + (dir / "out").string() +
                       ": 3 converted, 2 with warnings, 0 failed\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("warnings: oval drill 1, edge cuts drawing 1\n"), std::string::npos)
      << r.out;
  // Without --verbose the warnings themselves are not listed.
  EXPECT_EQ(r.out.find("pad 6"), std::string::npos);
  const MacroFileContent pads =
      ReadMacroFile(test::ReadBytes(dir / "out" / "Mine" / "Pad_Forms.vmk"));
  EXPECT_EQ(pads.Text1, "Pad_Forms");
  EXPECT_EQ(pads.Elements.size(), 16u);
  // A single file goes into the folder named after its own folder.
  EXPECT_TRUE(fs::exists(dir / "out" / "fixtures" / "kicad5.vmk"));

  const RunOutput verbose = RunCli({"macro", "import-kicad", (dir / "Mine.pretty").string(),
                                    "--out", (dir / "out").string(), "--verbose"});
  EXPECT_EQ(verbose.status, kExitOk);
  EXPECT_NE(verbose.out.find("Mine/Pad_Forms.kicad_mod: line 10: pad 6: oval hole 0.6 x 1.2 mm "
                             "drilled round, 0.6 mm\n"),
            std::string::npos)
      << verbose.out;
  EXPECT_NE(verbose.out.find("Mine/Drawings.kicad_mod: line 18: drawing on Edge.Cuts left out"),
            std::string::npos)
      << verbose.out;
}

TEST(KicadImportTest, AFailedFootprintIsNamedAndGivesExitOne) {
  TempFolder dir;
  fs::create_directories(dir / "Lib.pretty");
  std::ofstream(dir / "Lib.pretty" / "Bad.kicad_mod") << "(footprint x\n (pad 1 smd rect (at 0)))";
  fs::copy_file(kFixtures / "kicad8.kicad_mod", dir / "Lib.pretty" / "Good.kicad_mod");
  const RunOutput r =
      RunCli({"macro", "import-kicad", (dir / "Lib.pretty").string(),
              (dir / "missing.kicad_mod").string(), "--out", (dir / "out").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(": 1 converted, 0 with warnings, 2 failed\n"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("Lib/Bad.kicad_mod: line 2: (at) lacks y"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("missing.kicad_mod: no such file or folder"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(dir / "out" / "Lib" / "Good.vmk"));
  EXPECT_FALSE(fs::exists(dir / "out" / "Lib" / "Bad.vmk"));
}

// A KiCad footprint dropped on a board reaches the fab package with KiCad's
// copper: gerbv's picture of the top copper covers the three rounded pads of
// the SOT-23, 1.325 x 0.6 mm with corners of 0.15 mm, and the silkscreen
// its two lines and reference.
TEST(KicadImportTest, APlacedFootprintReachesTheFabPackageAsKicadDrawsIt) {
  TempFolder dir;
  const kicad::LoadedFootprint sot = kicad::LoadFootprintFile(
      fs::path(VELTRICA_SOURCE_DIR) / "examples/kicad/Demo.pretty/Demo_SOT-23.kicad_mod");
  Board board;
  UndoRecorder undo;
  DropMacro(board, sot.converted.elements, {4000, -4000}, undo);
  const double pi = 3.14159265358979;
  const double pads = 3 * (1.325 * 0.6 - (4 - pi) * 0.15 * 0.15);
  const double lines = 2 * (1.4 * 0.12 + pi * 0.06 * 0.06);
  bool copper = false, silk = false;
  for (const FabFile& f : FabPackageFiles(board, "k")) {
    if (f.name != "k.GTL" && f.name != "k.GTO") continue;
    std::ofstream(dir / f.name, std::ios::binary) << f.data;
    std::string messages;
    // gerbv names the X2 attributes it does not know; the picture is whole.
    const double area = veltrica::test::GerbvDarkSquareMm(dir / f.name, 2000, messages);
    if (f.name == "k.GTL") {
      copper = true;
      EXPECT_NEAR(area, pads, pads * 0.02);
    } else {
      silk = true;
      EXPECT_GT(area, lines * 1.5);  // the lines and REF**
    }
  }
  EXPECT_TRUE(copper && silk);
}

TEST(KicadImportTest, UsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"macro", "import-kicad", "--out", "x"},
      {"macro", "import-kicad", "a.kicad_mod"},
      {"macro", "import-kicad", "a.kicad_mod", "--out"},
      {"macro", "show", "a.vmk", "--out", "x"},
      {"macro", "starter", "x", "--verbose"},
  };
  for (const auto& args : cases) {
    const RunOutput r = RunCli(args);
    EXPECT_EQ(r.status, kExitUsage) << args.back();
    EXPECT_FALSE(r.err.empty());
  }
}

}  // namespace
}  // namespace veltrica::cli
