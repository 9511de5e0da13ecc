// The fab command: the package it writes, every Gerber and drill file of it
// read by gerbv (copper covering what the classic export covers, holes where
// the classic drill file has them); the checks refusing or warning, --strict,
// and nothing left behind by a refused or failed package; usage errors.
#include "cli/fab_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/cli_test_files.h"
#include "model/project.h"
#include "output/fab_package.h"
#include "support/fab_board.h"
#include "support/gerbv_picture.h"
#include "support/gerbv_x2.h"
#include "support/node_gerber.h"

namespace veltrica::cli {
namespace {

namespace fs = std::filesystem;
using test::RunCli;
using test::TempFolder;

// `std::system` returns 0 only if the shell found unzip and it succeeded, so a missing program
// gives false.
bool UnzipAvailable() {
  return std::system("unzip -v >/dev/null 2>&1") == 0;
}

// Sorted because `directory_iterator` promises no order, so that tests can compare the result with
// a fixed list.
std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A test first calls `Write` with its board, then `Fab` with the options. The project lies in
// `tmp` while packages mostly go to `out`, so a listing of `out` shows just what the command left.
// `out` is not created here; a test that needs it does so itself.
class CliFabTest : public ::testing::Test {
 protected:
  // Puts the board in place of board 1 of a default project. A second call replaces the file,
  // which lets one test go through several boards.
  void Write(const Board& board) {
    Project p = MakeDefaultProject("Main");
    p.Boards[0] = board;
    test::WriteProject(file, p);
  }
  // Takes the arguments by value because the command and the project file are put in front of
  // them.
  test::RunOutput Fab(std::vector<std::string> args) {
    args.insert(args.begin(), {"fab", file});
    return RunCli(args);
  }
  // Unpacks the package with unzip into `folder`.
  void Unpack(const fs::path& zip, const fs::path& folder) {
    // A fatal failure here ends only this helper; the calling test goes on and fails at what it
    // looks for in the folder.
    ASSERT_EQ(std::system(("unzip -q " + veltrica::test::Quoted(zip) + " -d " +
                           veltrica::test::Quoted(folder) + " >/dev/null 2>&1")
                              .c_str()),
              0);
  }

  TempFolder tmp;
  const std::string file = (tmp / "board.vel").string();
  // Built from `tmp`, like `file`, so both have to stay below it.
  const fs::path out = tmp / "out";
};

TEST_F(CliFabTest, WritesThePackageNamedAfterTheFile) {
  Write(veltrica::test::FabBoard());
  fs::create_directory(out);
  const std::string zip = (out / "pkg.zip").string();
  const test::RunOutput r = Fab({"--out", zip});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.err, "");
  // The files of the package are listed in package order, with the path of the zip last. Without
  // `--name` they take the stem of board.vel.
  EXPECT_EQ(r.out,
            "board.GTO\nboard.GTL\nboard.GBL\nboard.GBO\nboard.GTS\nboard.GBS\nboard.GKO\n"
            "board-PTH.drl\nboard-NPTH.drl\nboard-README.md\n" +
                zip + "\n");
  // The listed files exist only inside the zip; none is left beside it.
  EXPECT_EQ(FolderNames(out), std::vector<std::string>{"pkg.zip"});
  // Writes over the package just made, and shows that a name with a space is accepted.
  ASSERT_EQ(Fab({"--out", zip, "--name", "Rev B"}).status, kExitOk);
  // Everything up to here is checked without unzip; only the look inside needs it.
  if (!UnzipAvailable()) GTEST_SKIP() << "unzip is not installed";
  Unpack(zip, tmp / "x");
  EXPECT_TRUE(fs::exists(tmp / "x" / "Rev B.GTL"));
  EXPECT_TRUE(fs::exists(tmp / "x" / "Rev B-README.md"));
}

// What gerbv makes of the package: no complaint about any file, the dark area
// of each copper layer (with its ground plane), silkscreen and mask that of
// the classic export of the same layer, and the holes of both drill files
// those of the classic drill file.
TEST_F(CliFabTest, GerbvReadsThePackageLikeTheClassicFiles) {
  SKIP_WITHOUT_GERBV();
  if (!UnzipAvailable()) GTEST_SKIP() << "unzip is not installed";
  Write(veltrica::test::FabBoard(true));
  const fs::path zip = tmp / "pkg.zip";
  ASSERT_EQ(Fab({"--out", zip.string(), "--name", "p"}).status, kExitOk);
  const fs::path pkg = tmp / "pkg";
  Unpack(zip, pkg);
  for (const std::string& name : FolderNames(pkg)) {
    // The list is Markdown, which is nothing for gerbv to read.
    if (name.ends_with(".md")) continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(veltrica::test::GerbvX2Messages(pkg / name), "");
  }
  const fs::path classic = tmp / "classic";
  fs::create_directory(classic);
  // Asks only for the layers compared below. p.GBO and p.GKO have no counterpart there, so for
  // them this test checks only the messages.
  ASSERT_EQ(RunCli({"gerber", file, "--out", classic.string(), "--no-mirror", "--layer", "C1",
                    "--layer", "C2", "--layer", "I1", "--layer", "I2", "--layer", "S1", "--layer",
                    "SM1", "--layer", "SM2"})
                .status,
            kExitOk);
  for (const auto& [ours, theirs] :
       std::vector<std::pair<std::string, std::string>>{{"p.GTL", "Copper1.GBR"},
                                                        {"p.GBL", "Copper2.GBR"},
                                                        {"p.G1", "Внутр1.GBR"},
                                                        {"p.G2", "Внутр2.GBR"},
                                                        {"p.GTO", "Silkscreen1.GBR"},
                                                        {"p.GTS", "Soldermask1.GBR"},
                                                        {"p.GBS", "Soldermask2.GBR"}}) {
    SCOPED_TRACE(ours);
    std::string messages;
    // A grown mask opening is one flash in X2 and a region with a stroked
    // border in the classic file: gerbv's edges of the two agree to 0.5 %
    // only from 2000 dpi on.
    const int dpi = ours.ends_with("S") ? 2000 : 1000;
    const double x2 = veltrica::test::GerbvDarkSquareMm(pkg / ours, dpi, messages);
    const double expected = veltrica::test::GerbvDarkSquareMm(classic / theirs, dpi, messages);
    EXPECT_EQ(messages, "");
    // Two empty pictures would agree as well, so the classic one must show something.
    EXPECT_GT(expected, 0);
    // The tolerance is relative: an area of 2000 square mm may differ by 10.
    EXPECT_NEAR(x2, expected, expected * 0.005);
  }
  const fs::path drl = tmp / "classic.drl";
  // In millimetres because the inch file is rounded to thousandths: 0.4858 inch would come back as
  // 0.4860 and miss a comparison in steps of 0.0001 inch.
  ASSERT_EQ(RunCli({"drill", file, "--out", drl.string(), "--mm"}).status, kExitOk);
  std::string messages;
  // Turns flashes into sorted whole numbers of 0.0001 inch, so that lists from different files
  // compare exactly whatever their tool order. The argument is evaluated before the body runs, so
  // `messages` already holds what that read reported.
  const auto sorted = [&](std::vector<veltrica::test::Flash> flashes) {
    EXPECT_EQ(messages, "");
    std::vector<std::pair<long, long>> at;
    for (const veltrica::test::Flash& f : flashes)
      at.push_back({std::lround(f.xInch * 1e4), std::lround(f.yInch * 1e4)});
    std::sort(at.begin(), at.end());
    return at;
  };
  std::vector<std::pair<long, long>> both =
      sorted(veltrica::test::GerbvDrillFlashes(pkg / "p-PTH.drl", messages));
  const std::vector<std::pair<long, long>> plain =
      sorted(veltrica::test::GerbvDrillFlashes(pkg / "p-NPTH.drl", messages));
  EXPECT_EQ(both.size(), 5u);
  EXPECT_EQ(plain.size(), 2u);
  // Joined as lists and not as sets: a hole drilled in both files would appear twice and break the
  // comparison with the classic file.
  both.insert(both.end(), plain.begin(), plain.end());
  std::sort(both.begin(), both.end());
  EXPECT_EQ(both, sorted(veltrica::test::GerbvDrillFlashes(drl, messages)));
}

struct CheckCase {
  std::string name;
  // A plain function pointer, so the lambdas of the cases can not capture anything.
  void (*change)(Board&);
  std::vector<std::string> options;
  int status;
  std::vector<std::string> messages;  // each on stderr
};

TEST_F(CliFabTest, ChecksRefuseOrWarnAndARefusalLeavesNothing) {
  const std::vector<CheckCase> cases = {
      {"no outline",
       [](Board& b) {
         std::erase_if(b.Elements, [](const Element& e) { return e.Layer == layer::O; });
       },
       {},
       kExitChecks,
       {"veltrica-cli: fab: Error: The board has no outline: the outline layer holds no line.\n",
        "veltrica-cli: fab: No fab package is written.\n"}},
      {"open outline",
       [](Board& b) { b.Elements[0].Points.pop_back(); },
       {},
       kExitChecks,
       {"Error: The board outline does not close: a line ends at X 0.00 mm, Y 0.00 mm.\n"}},
      {"copper outside, strict",
       [](Board& b) {
         // Centred on the right edge of the 100 mm wide board, so part of the pad lies outside.
         // The message counts Y from the bottom edge: 80 - 40 = 40 mm.
         b.Elements.push_back(NewSmdPad({10000, -4000}, 100, 100, layer::C2));
       },
       {"--strict"},
       kExitChecks,
       {"Warning: 1 elements of copper layer C2 reach outside the board outline, the first at X "
        "100.00 mm, Y 40.00 mm.\n",
        "No fab package is written.\n"}},
      {"bare plated hole, not strict",
       [](Board& b) {
         // Hole and copper radius are both 30, which leaves no ring. At y -500 the message gives
         // 80 - 5 = 75 mm.
         Element bare = NewPad({500, -500}, layer::C1, pad_shape::Round, 30, 30);
         bare.Plated = 1;
         b.Elements.push_back(bare);
       },
       {},
       kExitOk,
       {"Warning: 1 plated pads have no copper around their holes, the first at X 5.00 mm, Y "
        "75.00 mm.\n"}},
      // Pads made with the Pad tool: copper on one layer, no plating.
      {"pads with copper round unplated holes, strict",
       [](Board& b) {
         // One pad on each copper side; both are expected in a single warning that lists their
         // positions.
         b.Elements.push_back(NewPad({2500, -2500}, layer::C1, pad_shape::Round, 30, 60));
         b.Elements.push_back(NewPad({2750, -2500}, layer::C2, pad_shape::Square, 30, 60));
       },
       {"--strict"},
       kExitChecks,
       {"Warning: Drilled as non-plated: 2 pads with copper around their holes on a board with "
        "copper on both sides, at X 25.00 Y 55.00 mm; X 27.50 Y 55.00 mm.\n",
        "No fab package is written.\n"}},
      {"pads with copper round unplated holes, not strict",
       [](Board& b) {
         // The same kind of pad without `--strict`: the warning is still printed, but the package
         // is written.
         b.Elements.push_back(NewPad({2500, -2500}, layer::C1, pad_shape::Round, 30, 60));
       },
       {},
       kExitOk,
       {"Warning: Drilled as non-plated: 1 pads with copper around their holes on a board with "
        "copper on both sides, at X 25.00 Y 55.00 mm.\n"}},
      {"empty inner layer",
       [](Board& b) {
         // The one setting brings in both I1 and I2, hence two warnings.
         b.Record.InnerLayers = 1;
         for (Element& e : b.Elements) e.Plated = 0;  // plated pads would reach the inner layers
       },
       {"--strict"},
       kExitChecks,
       {"Warning: Copper layer I1 of the multilayer board holds nothing.\n",
        "Warning: Copper layer I2 of the multilayer board holds nothing.\n"}},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes a fresh board, so no change carries over to the next.
    Board b = veltrica::test::FabBoard();
    c.change(b);
    Write(b);
    // Clears the package of an earlier case, which would otherwise look like one left by a
    // refusal.
    fs::remove_all(out);
    fs::create_directory(out);
    std::vector<std::string> args = {"--out", (out / "p.zip").string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const test::RunOutput r = Fab(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    // Looks for each message anywhere in the error text, so a case may leave out the
    // "veltrica-cli: fab: " prefix and other lines may stand around it.
    for (const std::string& m : c.messages) EXPECT_NE(r.err.find(m), std::string::npos) << r.err;
    // The whole listing is compared: a written package stands alone, and a refusal leaves neither
    // a zip nor a partial file.
    EXPECT_EQ(FolderNames(out),
              c.status == kExitOk ? std::vector<std::string>{"p.zip"} : std::vector<std::string>{});
  }
}

TEST_F(CliFabTest, AFailedWriteLeavesNothingAndSaysWhy) {
  Write(veltrica::test::FabBoard());
  fs::create_directory(out);
  // The board passes the checks, so the missing folder is what fails and the status is `kExitIo`,
  // not `kExitChecks`.
  const test::RunOutput r = Fab({"--out", (out / "missing" / "p.zip").string()});
  EXPECT_EQ(r.status, kExitIo);
  EXPECT_NE(r.err.find("veltrica-cli: fab: The file \""), std::string::npos) << r.err;
  // The missing folder is not created on the way either.
  EXPECT_TRUE(FolderNames(out).empty());
  // An existing package stays as it was when its replacement is refused.
  const fs::path zip = out / "p.zip";
  ASSERT_EQ(Fab({"--out", zip.string()}).status, kExitOk);
  const std::vector<std::uint8_t> before = test::ReadBytes(zip);
  Board open = veltrica::test::FabBoard();
  // Dropping the last point opens the outline, an error that refuses the package even without
  // `--strict`.
  open.Elements[0].Points.pop_back();
  Write(open);
  EXPECT_EQ(Fab({"--out", zip.string()}).status, kExitChecks);
  // Compares the bytes, since a file that merely still exists could have been cut short or
  // rewritten.
  EXPECT_EQ(test::ReadBytes(zip), before);
}

TEST_F(CliFabTest, UsageErrors) {
  Write(veltrica::test::FabBoard());
  for (const auto& [args, reason] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{}, "needs --out PACKAGE.zip"},
           {{"--out"}, "--out needs a file name"},
           {{"--out", "p.zip", "--name", "../up"}, "--name needs a UTF-8 file name"},
           {{"--out", "p.zip", "--name", ""}, "--name needs a UTF-8 file name"},
           // Names the zip flags as UTF-8 but are not, and names Windows cannot unpack.
           {{"--out", "p.zip", "--name", "\xe9t\xe9"}, "--name needs a UTF-8 file name"},
           {{"--out", "p.zip", "--name", "CON"}, "--name needs a UTF-8 file name"},
           {{"--out", "p.zip", "--name", "nul"}, "--name needs a UTF-8 file name"},
           {{"--out", "p.zip", "--name", "trail. "}, "--name needs a UTF-8 file name"},
           {{"--out", "p.zip", "--board", "x"}, "--board needs a board number"},
           {{"--out", "p.zip", "--mirror"}, "unknown option \"--mirror\""},
           {{"--out", "p.zip", "second.vel"}, "needs exactly one FILE"}}) {
    const test::RunOutput r = Fab(args);
    EXPECT_EQ(r.status, kExitUsage) << reason;
    // `rfind` with position 0 can match only at the start, so the reason must come first in the
    // error output; usage text may follow.
    EXPECT_EQ(r.err.rfind("veltrica-cli: fab: " + reason, 0), 0u) << r.err;
  }
  // A well-formed number, but the project has only one board. This too is a usage error and writes
  // nothing.
  EXPECT_EQ(Fab({"--out", (tmp / "p.zip").string(), "--board", "2"}).status, kExitUsage);
  EXPECT_FALSE(fs::exists(tmp / "p.zip"));
}

// Viewers and fab upload pages take a file for a layer by its name: every
// file is taken for what it is, and the list for no layer at all (a list
// taken for a drill file made readers drop the outline).
TEST_F(CliFabTest, LayerIdentificationTakesEveryFileForWhatItIs) {
  // The reader can be installed without this package, so its folder is looked for separately.
  if (!veltrica::test::NodeReaderAvailable() ||
      !fs::exists(veltrica::test::NodeReaderFolder() / "node_modules" / "@tracespace" /
                  "identify-layers"))
    GTEST_SKIP() << "@tracespace/identify-layers is not installed (scripts/setup.sh)";
  std::string names;
  // Only the names are passed on; the files are never written, because the identification goes by
  // name. Quoting keeps the space in "Rev B" from splitting a name in two.
  for (const FabFile& f : FabPackageFiles(veltrica::test::FabBoard(true), "Rev B"))
    names += " " + veltrica::test::Quoted(f.name);
  ASSERT_EQ(std::system(
                ("node " +
                 veltrica::test::Quoted(veltrica::test::NodeReaderFolder() / "identify_layers.js") +
                 names + " > " + veltrica::test::Quoted(tmp / "layers.txt"))
                    .c_str()),
            0);
  // One line per name in package order: the name, a tab, then type and side. "null null" means the
  // list is taken for no layer.
  EXPECT_EQ(veltrica::test::Slurp(tmp / "layers.txt"),
            "Rev B.GTO\tsilkscreen top\n"
            "Rev B.GTL\tcopper top\n"
            "Rev B.G1\tcopper inner\n"
            "Rev B.G2\tcopper inner\n"
            "Rev B.GBL\tcopper bottom\n"
            "Rev B.GBO\tsilkscreen bottom\n"
            "Rev B.GTS\tsoldermask top\n"
            "Rev B.GBS\tsoldermask bottom\n"
            "Rev B.GKO\toutline all\n"
            "Rev B-PTH.drl\tdrill all\n"
            "Rev B-NPTH.drl\tdrill all\n"
            "Rev B-README.md\tnull null\n");
}

// The second reader: no complaint, and every file plotted in millimetres
// within the board, the profile exactly around it.
TEST_F(CliFabTest, SecondReaderReadsThePackage) {
  SKIP_WITHOUT_NODE_READER();
  if (!UnzipAvailable()) GTEST_SKIP() << "unzip is not installed";
  Write(veltrica::test::FabBoard(true));
  const fs::path zip = tmp / "pkg.zip";
  ASSERT_EQ(Fab({"--out", zip.string(), "--name", "p"}).status, kExitOk);
  const fs::path pkg = tmp / "pkg";
  Unpack(zip, pkg);
  std::size_t read = 0;
  for (const std::string& name : FolderNames(pkg)) {
    if (name.ends_with(".md")) continue;
    SCOPED_TRACE(name);
    const veltrica::test::NodeRead r = veltrica::test::NodeReads(pkg / name);
    ++read;
    EXPECT_EQ(r.problems, "");
    EXPECT_GT(r.shapes, 0);
    EXPECT_EQ(r.units, "mm");
    // The board spans 0 to 100 mm in x and 0 to 80 mm in y; 0.2 mm is allowed beyond each edge. A
    // file plotted in the wrong scale or with a shifted zero point would leave this box.
    EXPECT_GE(r.box[0], -0.2);
    EXPECT_GE(r.box[1], -0.2);
    EXPECT_LE(r.box[2], 100.2);
    EXPECT_LE(r.box[3], 80.2);
    // Only the profile has to fill the board exactly; other layers may cover less of it.
    if (name != "p.GKO") continue;
    // The profile's box reaches 0.1 mm past the board on every side.
    const std::array<double, 4> around{-0.1, -0.1, 100.1, 80.1};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(r.box[i], around[i], 1e-6);
  }
  // Nine Gerber files, inner layers included, and two drill files. Without the count, an empty
  // folder would pass the loop unnoticed.
  EXPECT_EQ(read, 11u);
}

}  // namespace
}  // namespace veltrica::cli
