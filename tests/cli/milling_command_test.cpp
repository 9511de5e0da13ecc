// The isolate and outline commands: the files they write with the dialogs'
// defaults and each option, read back by hp2xx, and their failures.
#include "cli/milling_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "cli/cli_test_files.h"
#include "support/gerbv.h"
#include "support/hp2xx.h"

namespace veltrica::cli {
namespace {

namespace fs = std::filesystem;
using test::RunCli;
using test::TempFolder;
using veltrica::test::Slurp;

Element Pad(float x, float y, float drill, bool plated = true) {
  Element p = NewPad({x, y}, layer::C1, pad_shape::Round, drill, 100);
  p.Plated = plated;
  return p;
}

// Two pads joined by a track, a lone pad, and the board outline.
Project MillingProject() {
  Project p = MakeDefaultProject("Main");
  Board& b = p.Boards[0];
  b.Record.BoardWidth = 6000;
  b.Record.BoardHeight = 4000;
  Element track = NewTrack(40, layer::C1);
  AppendPoint(track, {1000, -1000});
  AppendPoint(track, {2000, -1000});
  Element outline = NewTrack(20, layer::O);
  for (const FloatPoint q : {FloatPoint{500, -500}, FloatPoint{5500, -500}, FloatPoint{5500, -3500},
                             FloatPoint{500, -3500}, FloatPoint{500, -500}})
    AppendPoint(outline, q);
  b.Elements = {Pad(1000, -1000, 40), Pad(2000, -1000, 40), track, Pad(4000, -3000, 50, false),
                outline};
  return p;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  static const std::regex line("[^\r\n]+");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator();
       ++it)
    out.push_back(it->str());
  return out;
}

long Count(const std::string& text, const std::string& statement) {
  const std::vector<std::string> lines = Lines(text);
  return std::count(lines.begin(), lines.end(), statement);
}

class CliMillingTest : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteProject(file, MillingProject()); }
  void ExpectHp2xxReads(const fs::path& plt) {
    if (!veltrica::test::Hp2xxAvailable()) return;
    const veltrica::test::Hp2xxSummary s = veltrica::test::ReadWithHp2xx(plt);
    EXPECT_TRUE(s.clean()) << plt << "\n" << s.log;
    EXPECT_NE(s.pens.find('1'), std::string::npos) << plt;
  }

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
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            (std::vector<std::string>{"IN;", "SP1;", "PT0.1;", "PU;"}));
  // The bottom/left reference mark, then the two islands.
  EXPECT_EQ(Count(text, "PD;"), 1 + 2);
  ExpectHp2xxReads(plt);
}

TEST_F(CliMillingTest, WidthAndMirrorMoveTheContours) {
  // The lone pad's outline reaches x = 4000 + 100 (+ 10 with a 0.2 mm cutter).
  auto extentX = [&](const std::vector<std::string>& extra) {
    std::vector<std::string> args{"isolate", file, "--layer", "c1", "--out", plt};
    args.insert(args.end(), extra.begin(), extra.end());
    const test::RunOutput r = RunCli(args);
    EXPECT_EQ(r.status, kExitOk) << r.err;
    long best = -1;
    long least = 1 << 30;
    static const std::regex pa(R"(PA(-?\d+),(-?\d+);)");
    const std::string text = Slurp(plt);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pa); it != std::sregex_iterator();
         ++it) {
      best = std::max(best, std::stol((*it)[1]));
      least = std::min(least, std::stol((*it)[1]));
    }
    return std::pair{least, best};
  };
  const auto plain = extentX({});
  EXPECT_EQ(plain.second, 1640);
  const auto wide = extentX({"--width", "0.2"});
  EXPECT_EQ(wide.second - plain.second, 4);  // 0.1 mm at 40 per mm
  // Mirrored about the extents 490..5510: the left edge 900 of the pad at
  // 1000 comes to 5100.
  const auto mirrored = extentX({"--mirror", "x"});
  EXPECT_EQ(mirrored.first, plain.first);  // the reference mark at the left edge stays
  EXPECT_EQ(mirrored.second, 2040);
}

TEST_F(CliMillingTest, DrillingFilesNextToTheIsolationFile) {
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
    const fs::path folder = tmp / c.drill;
    fs::create_directories(folder);
    const fs::path main = folder / "iso.plt";
    const test::RunOutput r =
        RunCli({"isolate", file, "--layer", "C1", "--out", main.string(), "--drill", c.drill});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    std::string listed = main.string() + "\n";
    for (const std::string& f : c.files) listed += (folder / f).string() + "\n";
    EXPECT_EQ(r.out, listed);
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
  const std::vector<std::string> lines = Lines(Slurp(nc));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "G21");
  EXPECT_EQ(lines[1], "G90");
  EXPECT_EQ(lines.back(), "M2");
  r = RunCli({"outline", file, "--out", nc, "--gcode"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // Four cuts along the outline, at x 5 to 55 mm and y 5 to 35 mm.
  const std::string text = Slurp(nc);
  EXPECT_NE(text.find("G1 X55.00 Y35.00 F"), std::string::npos) << text;
  EXPECT_NE(text.find("G1 X5.00 Y5.00 F"), std::string::npos) << text;
}

TEST_F(CliMillingTest, OutlineFollowsTheOutlineLayer) {
  const test::RunOutput r = RunCli({"outline", file, "--out", plt});
  ASSERT_EQ(r.status, kExitOk) << r.err;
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
  p.Boards[0].Record.GroundPlane[layer::C1 - 1] = 1;
  for (Element& e : p.Boards[0].Elements) e.Clearance = 40;
  test::WriteProject(file, p);
  const test::RunOutput r = RunCli({"isolate", file, "--layer", "C1", "--out", plt});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_NE(r.err.find("The automatic ground plane on the selected layer will be ignored."),
            std::string::npos);
}

}  // namespace
}  // namespace veltrica::cli
