// The drill and drills commands: the drill file with the dialog's defaults
// and each option, read back by gerbv with its holes where the pads are, and
// the drill list text.
#include "cli/drill_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cli/cli_test_files.h"
#include "output/excellon.h"
#include "support/gerbv.h"
#include "support/node_gerber.h"

namespace veltrica::cli {
namespace {

using test::RunCli;
using test::TempFolder;

// `radius` is the hole's radius in 1/100 mm, so 40 drills a 0.80 mm hole. The copper radius is 30
// larger, which leaves a 0.30 mm ring on plated and plain pads alike.
Element Hole(float x, float y, float radius, bool plated) {
  Element p = NewPad({x, y}, layer::C2, pad_shape::Round, radius, radius + 30);
  p.Plated = plated;
  return p;
}

// A board of 100 x 80 mm with three plated and two plain holes. The parameter cases rely on these
// counts (5, 3 and 2), so a hole added here changes them too.
Project Holes() {
  Project p = MakeDefaultProject("Main");
  Board& b = p.Boards[0];
  b.Record.BoardWidth = 10000;
  b.Record.BoardHeight = 8000;
  // The holes of radius 40 stand in the order x 1234, 8000, -300, so the sorted default file has
  // to reorder them.
  b.Elements = {Hole(1234, -567, 40, true), Hole(8000, -7000, 40, false),
                Hole(254, -7620, 60, true), Hole(5000, -4000, 50, false),
                // off the board: a negative coordinate
                Hole(-300, -1000, 40, true)};
  return p;
}

class CliDrillTest : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteProject(file, Holes()); }
  // Runs after each test while `tmp` still exists, so the drill files a test leaves there are read
  // as well.
  void TearDown() override { veltrica::test::ExpectGerbvReadsAll(tmp.Path(), {".drl"}); }

  TempFolder tmp;
  // Initialised from `tmp`, which therefore has to be declared first.
  const std::string file = (tmp / "holes.vel").string();
};

TEST_F(CliDrillTest, DefaultFileIsInchWithLeadingZeros) {
  const std::string drl = (tmp / "out.drl").string();
  const test::RunOutput r = RunCli({"drill", file, "--out", drl});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, drl + "\n");
  // Y is counted from the bottom edge: the hole at (1234, -567) lies at 12.34 mm and 80 - 5.67 =
  // 74.33 mm, or 0.4858 and 2.9264 inch, written to thousandths as 00.4860 and 02.9260. Tools go
  // by growing diameter, and a plain hole shares T01 with two plated ones of the same size.
  EXPECT_EQ(
      veltrica::test::Slurp(drl),
      "; Drill file\r\n; Format: 2.4 (00.0000)\r\nM48\r\nINCH,LZ\r\nT01C0.031\r\nT02C0.039\r\n"
      "T03C0.047\r\n%\r\nG05\r\nG90\r\nT01\r\nX-00.1180Y02.7560\r\nX00.4860Y02.9260\r\n"
      "X03.1500Y00.3940\r\nT02\r\nX01.9690Y01.5750\r\nT03\r\nX00.1000Y00.1500\r\nM30\r\n");
}

// `mm` and `side2` repeat what `options` ask for, because the tests work out the expected
// positions from them. They have to be changed together.
struct DrillCase {
  std::string name;
  std::vector<std::string> options;
  bool mm;
  bool side2;
  // Also tells which pads to expect: 3 means the plated ones, 2 the plain ones, 5 both.
  std::size_t count;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name instead of the raw
// bytes of the struct.
void PrintTo(const DrillCase& c, std::ostream* os) {
  *os << c.name;
}

// Adds only the parameter interface, since `TestWithParam` would bring in `::testing::Test` a
// second time.
class CliDrillGerbvTest : public CliDrillTest, public ::testing::WithParamInterface<DrillCase> {};

TEST_P(CliDrillGerbvTest, GerbvFindsEveryHoleWhereItsPadIs) {
  SKIP_WITHOUT_GERBV();
  const DrillCase& c = GetParam();
  const std::string drl = (tmp / "out.drl").string();
  std::vector<std::string> args = {"drill", file, "--out", drl};
  args.insert(args.end(), c.options.begin(), c.options.end());
  ASSERT_EQ(RunCli(args).status, kExitOk);
  std::string messages;
  const std::vector<veltrica::test::Flash> flashes =
      veltrica::test::GerbvDrillFlashes(drl, messages);
  EXPECT_EQ(messages, "");
  ASSERT_EQ(flashes.size(), c.count);
  const Board board = Holes().Boards[0];
  for (const veltrica::test::Flash& f : flashes) {
    // Every flash lies on a pad (inch files are written in thousandths).
    const double tolerance = c.mm ? 0.0001 : 0.0006;
    bool found = false;
    for (const Element& e : board.Elements) {
      // Side 2 is seen mirrored, so x 1234 becomes 10000 - 1234 = 8766.
      const double x = c.side2 ? board.Record.BoardWidth - e.X : e.X;
      const double y = board.Record.BoardHeight + e.Y;
      // 2540 units of 1/100 mm make an inch. Rounding to thousandths moves a hole by at most
      // 0.0005 inch, just inside the inch tolerance of 0.0006.
      found = found || (std::abs(x / 2540 - f.xInch) < tolerance &&
                        std::abs(y / 2540 - f.yInch) < tolerance);
    }
    EXPECT_TRUE(found) << f.xInch << ", " << f.yInch;
  }
}

// A second reader whose guess for a file without a number format is the
// wrong one (2.4 for millimetres, 3.3 for inch): the holes come out where the
// pads are only when the file says where its decimal point is.
TEST_P(CliDrillGerbvTest, AReaderThatGuessesWrongStillFindsTheHoles) {
  if (!veltrica::test::NodeReaderAvailable())
    GTEST_SKIP() << "gerber-parser is not installed (scripts/setup.sh)";
  const DrillCase& c = GetParam();
  const std::string drl = (tmp / "out.drl").string();
  std::vector<std::string> args = {"drill", file, "--out", drl};
  args.insert(args.end(), c.options.begin(), c.options.end());
  ASSERT_EQ(RunCli(args).status, kExitOk);
  const veltrica::test::NodeRead r = veltrica::test::NodeReads(drl, true);
  EXPECT_EQ(r.problems, "");
  EXPECT_EQ(r.units, c.mm ? "mm" : "in");
  // One shape per tool, one per hole.
  EXPECT_GT(r.shapes, static_cast<int>(c.count));
  // The box of the hole centres, grown by the largest hole's radius at most.
  const Board board = Holes().Boards[0];
  double left = 1e9, right = -1e9, lower = 1e9, upper = -1e9;
  for (const Element& e : board.Elements) {
    // Leaves out the pads the options suppress: plated ones when two holes are expected, plain
    // ones when three are.
    if (e.Plated ? c.count == 2 : c.count == 3) continue;
    const double x = c.side2 ? board.Record.BoardWidth - e.X : e.X;
    const double y = board.Record.BoardHeight + e.Y;
    left = std::min(left, x), right = std::max(right, x);
    lower = std::min(lower, y), upper = std::max(upper, y);
  }
  const double perUnit = c.mm ? 100 : 2540;
  const double slack = 61 / perUnit;  // the largest hole's radius and a rounding
  EXPECT_NEAR(r.box[0], left / perUnit, slack);
  EXPECT_NEAR(r.box[1], lower / perUnit, slack);
  EXPECT_NEAR(r.box[2], right / perUnit, slack);
  EXPECT_NEAR(r.box[3], upper / perUnit, slack);
}

INSTANTIATE_TEST_SUITE_P(
    Options, CliDrillGerbvTest,
    ::testing::Values(
        DrillCase{"Inch", {}, false, false, 5},
        DrillCase{"InchWithoutLeadingZeros", {"--strip-zeros"}, false, false, 5},
        DrillCase{"Millimetres", {"--mm"}, true, false, 5},
        DrillCase{"MillimetresWithoutLeadingZeros", {"--mm", "--strip-zeros"}, true, false, 5},
        DrillCase{"Side2Unsorted", {"--side2", "--no-sort"}, false, true, 5},
        DrillCase{"PlatedOnly", {"--no-simple", "--mm"}, true, false, 3},
        DrillCase{"SimpleOnly", {"--no-plated"}, false, false, 2}),
    [](const auto& info) { return info.param.name; });

TEST_F(CliDrillTest, DefaultNameFollowsTheProjectInTheCurrentFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  // The current folder belongs to the whole process, so it is put back before anything is checked.
  std::filesystem::current_path(tmp.Path());
  const test::RunOutput r = RunCli({"drill", file, "--board", "1"});
  std::filesystem::current_path(before);
  EXPECT_EQ(r.status, kExitOk) << r.err;
  EXPECT_TRUE(std::filesystem::exists(tmp / "holes.drl"));
}

TEST_F(CliDrillTest, ErrorsAreReported) {
  EXPECT_EQ(RunCli({"drill", file, "--inch"}).status, kExitUsage);
  EXPECT_EQ(RunCli({"drills", file, "--mm"}).status, kExitUsage);
  EXPECT_EQ(RunCli({"drill", file, "--board", "3"}).status, kExitUsage);
  // The parent folders do not exist, which is a write error and not a usage error.
  const test::RunOutput r =
      RunCli({"drill", file, "--out", (tmp / "no" / "such" / "x.drl").string()});
  EXPECT_EQ(r.status, kExitIo);
  EXPECT_NE(r.err.find("can not be written"), std::string::npos) << r.err;
}

TEST_F(CliDrillTest, DrillListCountsHoles) {
  const test::RunOutput r = RunCli({"drills", file});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // Plated and plain holes are counted together by diameter: the three of 0.80 mm are two plated
  // and one plain, and the one off the board counts too.
  EXPECT_EQ(r.out,
            "   3 x  0.80 mm\n   1 x  1.00 mm\n   1 x  1.20 mm\n----------------\n"
            "   5 drilings\n");
}

}  // namespace
}  // namespace veltrica::cli
