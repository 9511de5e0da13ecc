// The drc and autoroute commands: violations as lines and as JSON, the exit
// status, rule options and the settings file, the window, and routing every
// rubber band of a saved project.
#include "cli/drc_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "check/test_boards.h"
#include "cli/cli_test_files.h"

namespace veltrica::cli {
namespace {

using test::RunCli;
using test::TempFolder;
using veltrica::test::Add;
using veltrica::test::Track;

// Board 1 (zero point at the top-left corner): two tracks of different nets
// 0.10 mm apart on C1, both 0.20 mm wide.
Project CloseTracks() {
  Project p = MakeDefaultProject("Main");
  Board& b = p.Boards[0];
  b.Record.BoardWidth = 2000;
  b.Record.BoardHeight = 2000;
  Add(b, Track(layer::C1, 20, 40, {{100, -500}, {900, -500}}));
  Add(b, Track(layer::C1, 20, 40, {{100, -470}, {900, -470}}));
  return p;
}

// Points XDG_CONFIG_HOME at a folder for the test and restores it after.
class ConfigHome {
 public:
  explicit ConfigHome(const std::filesystem::path& folder) {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  }
  ~ConfigHome() {
    if (old_)
      setenv("XDG_CONFIG_HOME", old_->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
  }
  ConfigHome(const ConfigHome&) = delete;
  ConfigHome& operator=(const ConfigHome&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST(DrcCommand, ViolationsAsLinesAndJsonWithExitStatus) {
  TempFolder dir;
  const ConfigHome home(dir.Path());  // no settings file: the defaults
  const auto file = (dir / "close.vel").string();
  test::WriteProject(file, CloseTracks());

  const auto text = RunCli({"drc", file});
  EXPECT_EQ(text.status, kExitViolations) << text.err;
  // The two tracks come too close along the whole of their centre lines,
  // from 1 to 9 mm; in y the marker is widened to twice the clearance
  // (0.30 mm) about the gap.
  EXPECT_EQ(text.out, "Distance, layer C1, 1.00 4.70 9.00 5.00 mm\n");

  const auto json = RunCli({"drc", "--json", file});
  EXPECT_EQ(json.status, kExitViolations);
  EXPECT_EQ(json.out,
            "[{\"code\":0,\"text\":\"Distance\",\"layer\":\"C1\","
            "\"rect_mm\":[1,4.7,9,5]}]\n");

  // The same board passes with the rule off or loosened, and outside the window.
  for (const std::vector<std::string>& options : {std::vector<std::string>{"--no-copper"},
                                                  {"--copper", "0.10"},
                                                  {"--copper=0.05"},
                                                  {"--window", "10,10,20,20"}}) {
    std::vector<std::string> args{"drc"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(file);
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, kExitOk) << options.front() << r.err;
    EXPECT_EQ(r.out, "") << options.front();
  }
  // A window around the gap keeps the entry.
  EXPECT_EQ(RunCli({"drc", "--window", "4,4.5,5,5.5", file}).status, kExitViolations);
}

TEST(DrcCommand, RulesStartAsTheSettingsFileHasThem) {
  TempFolder dir;
  const ConfigHome home(dir.Path());
  std::filesystem::create_directories(dir / "veltrica");
  const auto file = (dir / "close.vel").string();
  test::WriteProject(file, CloseTracks());
  {
    std::ofstream ini(dir / "veltrica" / "VELTRI50.INI");
    ini << "[DRC]\nWKupfer=5\nTrackMin=1\nWTrackMin=25\n";
  }
  // Copper passes at 0.05 mm; both tracks are thinner than 0.25 mm. Their
  // markers are the bounding rectangles, which hold the 0.40 mm clearance.
  const auto r = RunCli({"drc", file});
  EXPECT_EQ(r.status, kExitViolations);
  EXPECT_EQ(r.out,
            "Track too thin, layer C1, 0.50 4.50 9.50 5.50 mm\n"
            "Track too thin, layer C1, 0.50 4.20 9.50 5.20 mm\n");
  // An option given still wins over the file.
  EXPECT_EQ(RunCli({"drc", "--no-track-min", file}).status, kExitOk);
}

// The shipped demo board, checked as a user checks it, with the default rules.
TEST(DrcCommand, ShippedDemoBoardPasses) {
  TempFolder dir;
  const ConfigHome home(dir.Path());
  const std::string demo =
      (std::filesystem::path(VELTRICA_SOURCE_DIR) / "examples" / "demo.vel").string();
  const auto r = RunCli({"drc", demo});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(RunCli({"drc", "--json", demo}).out, "[]\n");
}

TEST(DrcCommand, UsageErrors) {
  TempFolder dir;
  const auto file = (dir / "close.vel").string();
  test::WriteProject(file, CloseTracks());
  for (const std::vector<std::string>& args : {
           std::vector<std::string>{"drc"},
           {"drc", "--copper", "abc", file},
           {"drc", "--copper", "100", file},
           {"drc", "--copper"},
           {"drc", "--window", "1,2,3", file},
           {"drc", "--window", "1,2,3,4,5", file},
           {"drc", "--no-bogus", file},
           {"drc", "--silk-on-pads=1", file},
           {"drc", "--board", "2", file},
       }) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, kExitUsage) << args.back();
    EXPECT_NE(r.err.find("drc"), std::string::npos) << r.err;
  }
  EXPECT_EQ(RunCli({"drc", (dir / "missing.vel").string()}).status, kExitIo);
}

TEST(AutorouteCommand, RoutesEveryBandAndSaves) {
  TempFolder dir;
  Project p = MakeDefaultProject("Main");
  Board& b = p.Boards[0];
  b.Record.BoardWidth = 6000;
  b.Record.BoardHeight = 6000;
  b.Record.ActiveLayer = layer::C1;
  // Two bands that can be routed, and one to a pad boxed in by a ring.
  const std::size_t a1 = Add(b, NewSmdPad({1000, -1000}, 60, 40, layer::C1));
  const std::size_t a2 = Add(b, NewSmdPad({3000, -1000}, 60, 40, layer::C1));
  const std::size_t b1 = Add(b, NewSmdPad({1000, -3000}, 60, 40, layer::C1));
  const std::size_t b2 = Add(b, NewSmdPad({3000, -3000}, 60, 40, layer::C1));
  const std::size_t boxed = Add(b, NewSmdPad({4500, -4500}, 60, 40, layer::C1));
  Element ring = NewCircle({4500, -4500}, 300, 200, layer::C1, 1);
  Add(b, ring);
  for (const auto& [x, y] : {std::pair{a1, a2}, {b1, b2}, {a2, boxed}}) {
    b.Elements[x].Connections.push_back(static_cast<std::int32_t>(y));
    b.Elements[y].Connections.push_back(static_cast<std::int32_t>(x));
  }
  const auto in = (dir / "in.vel").string();
  const auto out = (dir / "out.vel").string();
  test::WriteProject(in, p);

  const auto r = RunCli({"autoroute", in, out, "--width", "0.3", "--clearance", "0.2"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, "Routed: 2, failed: 1\n");
  const ProjectFileContent saved = ReadProjectFile(test::ReadBytes(out));
  const ElementList& e = saved.Boards[0].Elements;
  int tracks = 0;
  for (const Element& t : e) {
    if (!t.Is(ElementKind::Track)) continue;
    ++tracks;
    EXPECT_TRUE(t.Routed);
    EXPECT_EQ(LineWidth(t), 30);
    EXPECT_EQ(t.Layer, layer::C1);
  }
  EXPECT_EQ(tracks, 2);
  EXPECT_TRUE(e[a1].Connections.empty());
  EXPECT_TRUE(e[b1].Connections.empty());
  EXPECT_EQ(e[boxed].Connections, std::vector<std::int32_t>{static_cast<std::int32_t>(a2)});

  EXPECT_EQ(RunCli({"autoroute", in}).status, kExitUsage);
  EXPECT_EQ(RunCli({"autoroute", in, out, "--width", "0"}).status, kExitUsage);
  EXPECT_EQ(RunCli({"autoroute", in, out, "--clearance", "10"}).status, kExitUsage);
}

}  // namespace
}  // namespace veltrica::cli
