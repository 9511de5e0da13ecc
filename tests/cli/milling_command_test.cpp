// The isolate and outline commands: the files they write with the dialogs'
// defaults and each option, read back by hp2xx, and their failures.
#include "cli/milling_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "cli/cli_test_files.h"
#include "support/gcode_reader.h"
#include "support/gerbv.h"
#include "support/hp2xx.h"

namespace veltrica::cli {
namespace {

namespace fs = std::filesystem;
using test::RunCli;
using test::TempFolder;
using veltrica::test::Slurp;

// The drill and the fixed 100 are radii in hundredths of a millimetre: drill 40 is the 0.8 mm hole
// that DRIL_80.PLT is named after, and a pad at x = 4000 has its edge at 4100.
Element Pad(float x, float y, float drill, bool plated = true) {
  Element p = NewPad({x, y}, layer::C1, pad_shape::Round, drill, 100);
  p.Plated = plated;
  return p;
}

// Two pads joined by a track, a lone pad, and the board outline.
Project MillingProject() {
  Project p = MakeDefaultProject("Main");
  Board& b = p.Boards[0];
  // Coordinates are in hundredths of a millimetre with y negative below the top edge, so the board
  // is 60 x 40 mm. HPGL has 40 steps per mm, so the expected numbers come from x * 0.4 and (4000 +
  // y) * 0.4.
  b.Record.BoardWidth = 6000;
  b.Record.BoardHeight = 4000;
  Element track = NewTrack(40, layer::C1);
  AppendPoint(track, {1000, -1000});
  AppendPoint(track, {2000, -1000});
  // The last point repeats the first to close the rectangle. The line is 20 wide, so the extents
  // lie 10 outside its points, at 490 to 5510 in x; the expected reference mark and mirrored
  // positions rest on that.
  Element outline = NewTrack(20, layer::O);
  for (const FloatPoint q : {FloatPoint{500, -500}, FloatPoint{5500, -500}, FloatPoint{5500, -3500},
                             FloatPoint{500, -3500}, FloatPoint{500, -500}})
    AppendPoint(outline, q);
  // The track ends on the centres of the first two pads, which makes them one island. The lone pad
  // has another drill, so the drilling tests see two hole sizes.
  b.Elements = {Pad(1000, -1000, 40), Pad(2000, -1000, 40), track, Pad(4000, -3000, 50, false),
                outline};
  return p;
}

// Splits at runs of CR and LF, so either line ending works and blank lines vanish. The result
// holds copies, so a temporary text may be passed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  static const std::regex line("[^\r\n]+");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator();
       ++it)
    out.push_back(it->str());
  return out;
}

// Compares whole lines, not substrings: "PD;" does not match a pen-down statement that carries
// coordinates on the same line.
long Count(const std::string& text, const std::string& statement) {
  const std::vector<std::string> lines = Lines(text);
  return std::count(lines.begin(), lines.end(), statement);
}

// Every test gets its own folder and a freshly written project, so a test may overwrite the board
// file or leave output behind without touching the others.
class CliMillingTest : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteProject(file, MillingProject()); }
  void ExpectHp2xxReads(const fs::path& plt) {
    // Without hp2xx on the machine this check passes silently; the statement and count checks in
    // the tests still hold the output to account.
    if (!veltrica::test::Hp2xxAvailable()) return;
    const veltrica::test::Hp2xxSummary s = veltrica::test::ReadWithHp2xx(plt);
    EXPECT_TRUE(s.clean()) << plt << "\n" << s.log;
    EXPECT_NE(s.pens.find('1'), std::string::npos) << plt;
  }

  // Must stay the first member: the two paths below are initialised from it, and members are
  // initialised in the order of declaration.
  TempFolder tmp;
  const std::string file = (tmp / "board.vel").string();
  const std::string plt = (tmp / "iso.plt").string();
};

TEST_F(CliMillingTest, IsolateWritesOneContourPerIsland) {
  const test::RunOutput r = RunCli({"isolate", file, "--layer", "C1", "--out", plt});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, plt + "\n");
  const std::string text = Slurp(plt);
  const std::vector<std::string> lines = Lines(text);
  // Stops the test on a short file, since the range below takes the first four lines unchecked.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            (std::vector<std::string>{"IN;", "SP1;", "PT0.1;", "PU;"}));
  // The bottom/left reference mark, then the two islands.
  EXPECT_EQ(Count(text, "PD;"), 1 + 2);
  ExpectHp2xxReads(plt);
}

// Runs isolate with extra options and compares the smallest and largest x among the PA statements.
// Each run writes the same file, so the extents are taken before the next run.
TEST_F(CliMillingTest, WidthAndMirrorMoveTheContours) {
  // The lone pad's outline reaches x = 4000 + 100 (+ 10 with a 0.2 mm cutter).
  auto extentX = [&](const std::vector<std::string>& extra) {
    // The layer name is given in lower case here, in upper case elsewhere; both must be accepted.
    std::vector<std::string> args{"isolate", file, "--layer", "c1", "--out", plt};
    args.insert(args.end(), extra.begin(), extra.end());
    const test::RunOutput r = RunCli(args);
    EXPECT_EQ(r.status, kExitOk) << r.err;
    long best = -1;
    long least = 1 << 30;
    static const std::regex pa(R"(PA(-?\d+),(-?\d+);)");
    // Kept in a named variable because the regex iterators point into it; a temporary would be
    // gone before the loop reads it.
    const std::string text = Slurp(plt);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pa); it != std::sregex_iterator();
         ++it) {
      best = std::max(best, std::stol((*it)[1]));
      least = std::min(least, std::stol((*it)[1]));
    }
    return std::pair{least, best};
  };
  const auto plain = extentX({});
  // Without --width the contour runs on the copper's edge: 4100 * 0.4 = 1640.
  EXPECT_EQ(plain.second, 1640);
  const auto wide = extentX({"--width", "0.2"});
  EXPECT_EQ(wide.second - plain.second, 4);  // 0.1 mm at 40 per mm
  // Mirrored about the extents 490..5510: the left edge 900 of the pad at
  // 1000 comes to 5100.
  const auto mirrored = extentX({"--mirror", "x"});
  EXPECT_EQ(mirrored.first, plain.first);  // the reference mark at the left edge stays
  // 5100 * 0.4 = 2040.
  EXPECT_EQ(mirrored.second, 2040);
}

TEST_F(CliMillingTest, DrillingFilesNextToTheIsolationFile) {
  // Expected files in the order the command lists them. With "each" there is one file per hole
  // size, named by the diameter in hundredths of a millimetre; the two pads of drill 40 share
  // DRIL_80.
  const struct {
    const char* drill;
    std::vector<std::string> files;
  } cases[] = {
      {"none", {}},
      {"one", {"DRILLING.PLT"}},
      {"each", {"DRIL_80.PLT", "DRIL_100.PLT"}},
      {"mill", {"DRIL_MIL.PLT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drill);
    // A folder per case, so that drilling files from an earlier case are not counted.
    const fs::path folder = tmp / c.drill;
    fs::create_directories(folder);
    const fs::path main = folder / "iso.plt";
    const test::RunOutput r =
        RunCli({"isolate", file, "--layer", "C1", "--out", main.string(), "--drill", c.drill});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    std::string listed = main.string() + "\n";
    for (const std::string& f : c.files) listed += (folder / f).string() + "\n";
    EXPECT_EQ(r.out, listed);
    // Counts the plot files really present, so a drilling file that was written but not listed
    // fails too. The isolation file ends in lower-case .plt, the drilling files in .PLT.
    std::size_t written = 0;
    for (const auto& entry : fs::directory_iterator(folder))
      written += entry.path().extension() == ".plt" || entry.path().extension() == ".PLT";
    EXPECT_EQ(written, 1 + c.files.size());
    for (const std::string& f : c.files) ExpectHp2xxReads(folder / f);
  }
}

TEST_F(CliMillingTest, GCodeInsteadOfHpgl) {
  const std::string nc = (tmp / "iso.nc").string();
  test::RunOutput r =
      RunCli({"isolate", file, "--layer", "C1", "--out", nc, "--gcode", "--drill", "one"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, nc + "\n" + (tmp / "DRILLING.NC").string() + "\n");
  // The three numbers are the safe height, the feed and the plunge feed, here at their defaults;
  // MachineOptionsReachTheGCode sets the same three to 3, 300 and 100.
  veltrica::test::ExpectRunsAsIs(veltrica::test::ReadGCode(Slurp(nc)), 2, 200, 60, "iso.nc");
  const veltrica::test::GProgram drills = veltrica::test::ReadGCode(Slurp(tmp / "DRILLING.NC"));
  veltrica::test::ExpectRunsAsIs(drills, 2, 200, 60, "DRILLING.NC");
  // The 0.8 mm and 1.0 mm holes with a stop between them.
  EXPECT_EQ(drills.comments,
            (std::vector<std::string>{"tool 1: drill 0.80 mm", "tool 2: drill 1.00 mm"}));
  EXPECT_NE(veltrica::test::CodeIndex(drills, "M0"), std::string::npos);
  r = RunCli({"outline", file, "--out", nc, "--gcode"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // The board's edge at x 5 to 55 mm and y 5 to 35 mm, the 1 mm cutter's
  // centre half a millimetre outside.
  const veltrica::test::GProgram outline = veltrica::test::ReadGCode(Slurp(nc));
  veltrica::test::ExpectRunsAsIs(outline, 2, 200, 60, "outline");
  double left = 1e9, right = -1e9, lower = 1e9, upper = -1e9, deepest = 0;
  for (const veltrica::test::GMove& m : outline.moves) {
    // Looks at cutting moves in the plane alone; rapid moves and plain plunges would distort the
    // extents.
    if (m.g != 1 || !m.xy) continue;
    left = std::min(left, m.x), right = std::max(right, m.x);
    lower = std::min(lower, m.y), upper = std::max(upper, m.y);
    deepest = std::min(deepest, m.z);
  }
  EXPECT_NEAR(left, 4.5, 0.005);
  EXPECT_NEAR(right, 55.5, 0.005);
  EXPECT_NEAR(lower, 4.5, 0.005);
  EXPECT_NEAR(upper, 35.5, 0.005);
  EXPECT_DOUBLE_EQ(deepest, -1.7);
}

// Two tracks 0.3 mm apart cannot be parted by a 0.4 mm cutter: the place is
// named and left uncut. Passes multiply the contours.
TEST_F(CliMillingTest, NarrowGapsAreListedAndPassesMultiplyTheContours) {
  Project p = MillingProject();
  // The centres are 80 apart and each track is 50 wide, which leaves a gap of 30, or 0.3 mm.
  for (const float y : {-2000.0f, -2080.0f}) {
    Element t = NewTrack(50, layer::C1);
    AppendPoint(t, {1000, y});
    AppendPoint(t, {3000, y});
    p.Boards[0].Elements.push_back(t);
  }
  test::WriteProject(file, p);
  test::RunOutput r = RunCli({"isolate", file, "--layer", "C1", "--out", plt, "--width", "0.4"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_NE(r.err.find("Not isolated: narrower than the cutter"), std::string::npos) << r.err;
  // The gap's middle is at y = -2040, reported as 20.40 mm. The tracks run from x = 10 to 30 mm,
  // and any place from 10.00 to 29.99 is accepted.
  EXPECT_TRUE(std::regex_search(r.err, std::regex(R"(\n  (1\d|2\d)\.\d\d, 20\.40\n)"))) << r.err;
  // Each contour is one pen-down run; the reference mark one more.
  const long onePass = Count(Slurp(plt), "PD;") - 1;
  r = RunCli({"isolate", file, "--layer", "C1", "--out", plt, "--width", "0.4", "--passes", "2",
              "--overlap", "25"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(Count(Slurp(plt), "PD;") - 1, 2 * onePass);
  r = RunCli({"isolate", file, "--layer", "C1", "--out", plt, "--passes", "11"});
  EXPECT_EQ(r.status, kExitUsage);
}

TEST_F(CliMillingTest, MachineOptionsReachTheGCode) {
  const std::string nc = (tmp / "out.nc").string();
  test::RunOutput r =
      RunCli({"outline",       file,          "--out",       nc,        "--gcode",
              "--cutter",      "2",           "--thickness", "1",       "--breakthrough",
              "0.2",           "--step-down", "0.6",         "--tabs",  "0",
              "--safe-height", "3",           "--feed",      "300",     "--plunge-feed",
              "100",           "--spindle",   "18000",       "--dwell", "5"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // The 2 mm cutter's centre runs 1 mm outside the edge at 5 mm, so the smallest x is 4. Thickness
  // 1 plus breakthrough 0.2 gives a depth of 1.2, reached in steps of 0.6: first -0.6, then -1.2.
  const veltrica::test::GProgram p = veltrica::test::ReadGCode(Slurp(nc));
  veltrica::test::ExpectRunsAsIs(p, 3, 300, 100, "outline");
  EXPECT_EQ(p.codes[veltrica::test::CodeIndex(p, "M3")], "M3 S18000");
  EXPECT_EQ(p.codes[veltrica::test::CodeIndex(p, "G4")], "G4 P5");
  std::vector<double> depths;
  double left = 1e9;
  for (const veltrica::test::GMove& m : p.moves) {
    if (m.g != 1 || !m.xy) continue;
    // Keeps each depth once, in order of first appearance, so the comparison below also proves
    // that the shallow pass comes first.
    if (std::find(depths.begin(), depths.end(), m.z) == depths.end()) depths.push_back(m.z);
    left = std::min(left, m.x);
  }
  EXPECT_EQ(depths, (std::vector<double>{-0.6, -1.2}));
  EXPECT_NEAR(left, 4, 0.005);

  r = RunCli({"isolate", file, "--layer", "C1", "--out", nc, "--gcode", "--drill", "each",
              "--tool-change", "m6", "--marks", "--cut-depth", "0.05", "--drill-depth", "2"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const veltrica::test::GProgram iso = veltrica::test::ReadGCode(Slurp(nc));
  EXPECT_NE(veltrica::test::CodeIndex(iso, "M6"), std::string::npos);
  // The reference mark is cut at the isolation depth.
  bool mark = false;
  for (const veltrica::test::GMove& m : iso.moves) {
    if (m.g == 1 && m.z < 0) {
      EXPECT_DOUBLE_EQ(m.z, -0.05);
    }
    mark = mark || (m.g == 1 && m.z < 0 && !m.xy);
  }
  EXPECT_TRUE(mark);
  const veltrica::test::GProgram drill = veltrica::test::ReadGCode(Slurp(tmp / "DRIL_80.NC"));
  // Compared by position after the three leading codes: T1 has to come directly before M6, as the
  // tool is selected before it is changed.
  EXPECT_EQ(std::vector<std::string>(drill.codes.begin() + 3, drill.codes.begin() + 5),
            (std::vector<std::string>{"T1", "M6"}));
  // Holes at the drilling depth, the mark at the isolation depth.
  std::vector<double> plunges;
  for (const veltrica::test::GMove& m : drill.moves)
    if (m.g == 1 && std::find(plunges.begin(), plunges.end(), m.z) == plunges.end())
      plunges.push_back(m.z);
  // The order counts as well: the mark's -0.05 comes before the first hole at -2.
  EXPECT_EQ(plunges, (std::vector<double>{-0.05, -2}));

  const test::RunOutput bad = RunCli({"outline", file, "--out", nc, "--tool-change", "m9"});
  EXPECT_EQ(bad.status, kExitUsage);
  EXPECT_NE(bad.err.find("--tool-change needs m0 or m6"), std::string::npos) << bad.err;
}

TEST_F(CliMillingTest, OutlineWithoutCutterFollowsTheOutlineLayer) {
  const test::RunOutput r = RunCli({"outline", file, "--out", plt, "--cutter", "0"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // The first four lines are the same kind of header as in the isolation file and are skipped. The
  // mark is a pen-down and pen-up on one spot, and the outline ends with its first point again
  // because the drawn track is closed.
  const std::vector<std::string> lines = Lines(Slurp(plt));
  // (500, -500) on a board 4000 high -> (200, 1400); the mark at the
  // extents' corner (490, -3510) -> (196, 196).
  EXPECT_EQ(
      std::vector<std::string>(lines.begin() + 4, lines.end()),
      (std::vector<std::string>{"PA196,196;", "PD;", "PU;", "PA200,1400;", "PD;", "PA2200,1400;",
                                "PA2200,200;", "PA200,200;", "PA200,1400;", "PU;"}));
  ExpectHp2xxReads(plt);
}

TEST_F(CliMillingTest, Failures) {
  // A default project without added elements, for the cases where the arguments are right but
  // there is nothing to mill.
  Project empty = MakeDefaultProject("Main");
  const std::string bare = (tmp / "bare.vel").string();
  test::WriteProject(bare, empty);
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"isolate", file, "--out", plt}, kExitUsage, "--layer is required"},
      {{"isolate", file, "--layer", "S1", "--out", plt}, kExitUsage, "--layer needs one of"},
      {{"isolate", file, "--layer", "C1"}, kExitUsage, "--out is required"},
      {{"isolate", file, "--layer", "C1", "--out", plt, "--width", "5"},
       kExitUsage,
       "--width needs millimetres"},
      {{"isolate", file, "--layer", "C1", "--out", plt, "--mirror", "z"},
       kExitUsage,
       "--mirror needs x or y"},
      {{"isolate", file, "--layer", "C1", "--out", plt, "--drill", "all"},
       kExitUsage,
       "--drill needs none"},
      {{"outline", file, "--out", plt, "--layer", "C1"}, kExitUsage, "unknown option"},
      {{"isolate", bare, "--layer", "C2", "--out", plt},
       kExitNothing,
       "There are no milling-elements on the selected layer."},
      {{"outline", bare, "--out", plt}, kExitNothing, "No elements for the PCB outline available."},
      {{"isolate", file, "--layer", "C1", "--out", (tmp / "no" / "such.plt").string()},
       kExitIo,
       "can not be written"},
      {{"isolate", (tmp / "missing.vel").string(), "--layer", "C1", "--out", plt}, kExitIo, ""},
  };
  // Whatever the cause, a failure must leave standard output empty and no file at the output path;
  // no case succeeds, so a file found there comes from the failing run.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const test::RunOutput r = RunCli(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(plt));
  }
}

TEST_F(CliMillingTest, GroundPlaneIsReportedAndLeftOut) {
  Project p = MillingProject();
  // The array is indexed by the layer number less one.
  p.Boards[0].Record.GroundPlane[layer::C1 - 1] = 1;
  for (Element& e : p.Boards[0].Elements) e.Clearance = 40;
  test::WriteProject(file, p);
  // The ignored ground plane is only a note on the error stream: the exit status stays kExitOk.
  const test::RunOutput r = RunCli({"isolate", file, "--layer", "C1", "--out", plt});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_NE(r.err.find("The automatic ground plane on the selected layer will be ignored."),
            std::string::npos);
}

}  // namespace
}  // namespace veltrica::cli
