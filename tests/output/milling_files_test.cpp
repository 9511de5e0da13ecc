// The isolation-milling, drilling and outline-milling files: plotter
// coordinates, mirroring, reference marks, every drilling variant and the
// outline, read back by hp2xx; and their G-code, read back by a small reader.
#include "output/milling_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "output/gcode_writer.h"
#include "output/hpgl_writer.h"
#include "support/gcode_reader.h"
#include "support/hp2xx.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

// Feeds one small board, one square contour and varying options to the isolation and outline
// milling writers and compares the text they return with hand-computed positions. Lines and Count
// cut HPGL into whole statements; G-code goes through ReadGCode, which turns it into tool
// positions that are checked as geometry. In the returned list the milling file comes first, with
// an empty name, and the drilling files follow. Board units are 0.01 mm; at the normal scale a
// plotter position is x * 0.4 and (board height + y) * 0.4, so y counts up from the board's lower
// edge.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

// Whole lines are compared, so a position inside a longer statement is not counted.
std::size_t Count(const std::string& text, const std::string& statement) {
  const std::vector<std::string> lines = Lines(text);
  return static_cast<std::size_t>(std::ranges::count(lines, statement));
}

Element Hole(float x, float y, float drillRadius, bool plated = true, std::uint8_t l = layer::C1) {
  Element p = NewPad({x, y}, l, pad_shape::Round, drillRadius, drillRadius + 30);
  p.Plated = plated;
  return p;
}

Element Track(std::vector<FloatPoint> points, std::uint8_t l) {
  Element t = NewTrack(30, l);
  for (const FloatPoint& p : points) AppendPoint(t, p);
  return t;
}

// Extents: left 1000, right 5000, top -1000, bottom -3000 (the outline track).
Board MillingBoard() {
  Board b;
  b.Record.BoardWidth = 6000;
  // Higher than the outline needs, so the shift shows in the numbers: y -3000 becomes (4000 -
  // 3000) * 0.4 = 400, not 0.
  b.Record.BoardHeight = 4000;
  // Three holes have diameter 80 and two have 100. Drilling files hold all five; pilot holes on C1
  // leave out just the last, as it is neither on C1 nor plated.
  b.Elements = {
      Track({{1000, -1000}, {5000, -1000}, {5000, -3000}, {1000, -3000}, {1000, -1000}}, layer::O),
      Hole(2000, -2000, 40),                     // 0.8 mm
      Hole(3000, -2000, 40, false),              // 0.8 mm, not plated
      Hole(4000, -2500, 50),                     // 1.0 mm
      Hole(4500, -1500, 40, true, layer::C2),    // plated: on every copper layer
      Hole(1500, -1500, 50, false, layer::C2)};  // a simple hole of the other side
  return b;
}

// Four corners without a repeat of the first: the writer has to close the contour itself.
std::vector<Contour> Square() {
  return {{{1200, -1200}, {1800, -1200}, {1800, -1800}, {1200, -1800}}};
}

const MillingOutput kHpgl{};
// The outline along the elements' centre lines, without a cutter.
const MillingOutput kCentreLineHpgl = [] {
  MillingOutput o;
  o.outline.cutterDiameter = 0;
  return o;
}();

using test::GMove;
using test::GProgram;
using test::ReadGCode;

TEST(HpglCoordinatesTest, BothScaleFactorsWithTheBoardHeightShift) {
  struct Case {
    double x, y;
    std::int32_t h;
    double f;
    std::int64_t px, py;
  };
  // In the first case x is 1000 * 0.4 = 400 and y is (3000 - 500) * 0.4 = 1000. In the fourth,
  // 1.25 * 0.4 = 0.5 comes out as 0.
  for (const Case& c :
       {Case{1000, -500, 3000, kHpglFactor, 400, 1000},
        Case{1000, -500, 3000, kHpglSpecialFactor, 394, 984},
        Case{0, -3000, 3000, kHpglFactor, 0, 0}, Case{-125, 1.25, 0, kHpglFactor, -50, 0},
        // products far beyond 32 bits stay exact
        Case{2e9, -1e9, 2'000'000'000, kHpglFactor, 800'000'000, 400'000'000}}) {
    EXPECT_EQ(HpglX(c.x, c.f), c.px) << c.x;
    EXPECT_EQ(HpglY(c.y, c.h, c.f), c.py) << c.y;
  }
}

TEST(IsolationFileTest, HeaderMarksAndClosedContours) {
  const Board b = MillingBoard();
  IsolationMillingOptions o;
  o.corners = {true, true, true, true};
  const std::vector<MillingFile> files = IsolationMillingFiles(b, Square(), o, 1, kHpgl);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].name, "");
  const std::vector<std::string> lines = Lines(files[0].text);
  // The extents hold the outline track's width: 985..5015 x -3015..-985; on
  // a board 4000 high x 985 -> 394, 5015 -> 2006, y -3015 -> 394, -985 -> 1206.
  const std::vector<std::string> expected{
      "IN;",         "SP1;",         "PT0.1;",     "PU;",         "PA394,394;",  "PD;",
      "PU;",         "PA2006,394;",  "PD;",        "PU;",         "PA394,1206;", "PD;",
      "PU;",         "PA2006,1206;", "PD;",        "PU;",         "PA480,1120;", "PD;",
      "PA720,1120;", "PA720,880;",   "PA480,880;", "PA480,1120;", "PU;"};
  // The four header lines come first, then the corner marks, then the contour. Its first vertex is
  // 1200 * 0.4 = 480 and 2800 * 0.4 = 1120, and it returns at the end to close the square.
  EXPECT_EQ(lines, expected);
}

TEST(IsolationFileTest, MirroringAndTheSpecialFactor) {
  const Board b = MillingBoard();
  struct Case {
    Mirror mirror;
    bool special;
    std::string first;  // the contour's first vertex (1200, -1200)
  };
  // Mirroring keeps the extents in place: x' = left + right - x. The outline track's width cancels
  // out, as 985 + 5015 is also 6000.
  for (const Case& c :
       {Case{Mirror::None, false, "PA480,1120;"},
        // x' = 1000 + 5000 - 1200 = 4800
        Case{Mirror::Horizontal, false, "PA1920,1120;"},
        // y' = -1000 - 3000 + 1200 = -2800 -> 1200 * 0.4
        Case{Mirror::Vertical, false, "PA480,480;"}, Case{Mirror::None, true, "PA472,1102;"}}) {
    IsolationMillingOptions o;
    // Without corner marks the first position after the header, line index 4, is the contour's
    // own.
    o.corners = {false, false, false, false};
    o.mirror = c.mirror;
    MillingOutput out;
    out.specialFactor = c.special;
    const std::vector<std::string> lines =
        Lines(IsolationMillingFiles(b, Square(), o, 1, out)[0].text);
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ(lines[4], c.first) << static_cast<int>(c.mirror);
  }
}

TEST(IsolationFileTest, SingleLineTextsAndPilotHolesOfTheLayer) {
  Board b = MillingBoard();
  Element text = NewText({1000, -1000}, "I", layer::C1, 100, 1, 1, 0, false, false);
  text.Strokes = {Track({{1100, -1100}, {1100, -1300}, {1200, -1300}}, layer::C1),
                  Track({{1300, -1300}}, layer::C1)};  // a single point draws nothing
  b.Elements.push_back(text);
  IsolationMillingOptions o;
  o.corners = {false, false, false, false};
  o.unselectedTexts = TextMilling::SingleLine;
  o.pilotHoles = true;
  const std::string text1 = IsolationMillingFiles(b, {}, o, 1, kHpgl)[0].text;
  const std::vector<std::string> lines = Lines(text1);
  const std::vector<std::string> expected{"IN;", "SP1;",        "PT0.1;",      "PU;", "PA440,1160;",
                                          "PD;", "PA440,1080;", "PA480,1080;", "PU;"};
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9), expected);
  // Pilot holes at the pads of C1 and the plated pad of C2, nearest first
  // from the lower left corner: (2000,-2000), (3000,-2000), (4000,-2500), (4500,-1500).
  const std::vector<std::string> pilots(lines.begin() + 9, lines.end());
  const std::vector<std::string> marks{
      "PA800,800;",  "PD;", "PA800,800;",  "PU;", "PA1200,800;",  "PD;", "PA1200,800;",  "PU;",
      "PA1600,600;", "PD;", "PA1600,600;", "PU;", "PA1800,1000;", "PD;", "PA1800,1000;", "PU;"};
  EXPECT_EQ(pilots, marks);
  // Outline texts are not drawn as lines.
  o.unselectedTexts = TextMilling::Outline;
  o.pilotHoles = false;
  EXPECT_EQ(Lines(IsolationMillingFiles(b, {}, o, 1, kHpgl)[0].text).size(), 4u);
}

TEST(DrillFileNameTest, EveryVariantAndLanguage) {
  struct Case {
    DrillOutput kind;
    std::int32_t d;
    int slot;
    MillingFormat format;
    std::string name;
  };
  // The number in a name is the diameter in 0.01 mm. Slots 0, 1 and 2 are languages; for milled
  // holes slots 1 and 2 share a name, and None gives an empty one.
  for (const Case& c :
       {Case{DrillOutput::OneFile, 0, 0, MillingFormat::Hpgl, "BOHRUNG.PLT"},
        Case{DrillOutput::OneFile, 0, 1, MillingFormat::Hpgl, "DRILLING.PLT"},
        Case{DrillOutput::OneFile, 0, 2, MillingFormat::Hpgl, "PERCAGES.PLT"},
        Case{DrillOutput::EachDiameter, 80, 0, MillingFormat::Hpgl, "BOHR_80.PLT"},
        Case{DrillOutput::EachDiameter, 80, 1, MillingFormat::Hpgl, "DRIL_80.PLT"},
        Case{DrillOutput::EachDiameter, 100, 2, MillingFormat::Hpgl, "PERC_100.PLT"},
        Case{DrillOutput::Milling, 0, 0, MillingFormat::Hpgl, "BOHR_FRS.PLT"},
        Case{DrillOutput::Milling, 0, 1, MillingFormat::Hpgl, "DRIL_MIL.PLT"},
        Case{DrillOutput::Milling, 0, 2, MillingFormat::Hpgl, "DRIL_MIL.PLT"},
        Case{DrillOutput::EachDiameter, 80, 1, MillingFormat::GCode, "DRIL_80.NC"},
        Case{DrillOutput::None, 0, 1, MillingFormat::Hpgl, ""}})
    EXPECT_EQ(DrillFileName(c.kind, c.d, c.slot, c.format), c.name);
}

// Index 0 of the result is the milling file, so drilling files start at 1. The function set is
// optional and runs last, so it can override the chosen kind.
std::vector<MillingFile> DrillFiles(DrillOutput kind,
                                    const std::function<void(IsolationMillingOptions&)>& set = {}) {
  IsolationMillingOptions o;
  o.drills = kind;
  if (set) set(o);
  return IsolationMillingFiles(MillingBoard(), Square(), o, 1, kHpgl);
}

TEST(DrillingFilesTest, OneFileWithAndWithoutPenPerDiameter) {
  std::vector<MillingFile> files = DrillFiles(DrillOutput::OneFile);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[1].name, "DRILLING.PLT");
  // Every hole of every copper layer, both kinds, with the reference mark first.
  EXPECT_EQ(Count(files[1].text, "PD;"), 1u + 5u);
  EXPECT_EQ(Count(files[1].text, "SP1;"), 1u);

  files = DrillFiles(DrillOutput::OneFile, [](auto& o) { o.toolPerDiameter = true; });
  const std::vector<std::string> lines = Lines(files[1].text);
  const auto sp2 = std::ranges::find(lines, "SP2;");
  const auto sp3 = std::ranges::find(lines, "SP3;");
  ASSERT_NE(sp2, lines.end());
  ASSERT_NE(sp3, lines.end());
  // Pen 2 drills the three 0.8 mm holes, pen 3 the two 1.0 mm ones.
  EXPECT_EQ(std::count(sp2, sp3, "PD;"), 3);
  EXPECT_EQ(std::count(sp3, lines.end(), "PD;"), 2);
  // From the last 0.8 mm hole at (4500, -1500) the hole at (4000, -2500) would be nearer; from the
  // corner it is (1500, -1500), which gives 600,1000.
  EXPECT_EQ(*(sp3 + 1), "PA600,1000;");  // each pen starts from the lower left corner again
}

TEST(DrillingFilesTest, EachDiameterHoldsOnlyItsHoles) {
  const std::vector<MillingFile> files = DrillFiles(DrillOutput::EachDiameter);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[1].name, "DRIL_80.PLT");
  EXPECT_EQ(files[2].name, "DRIL_100.PLT");
  // A hole names its position twice, on the way there and again after PD.
  for (const char* hole : {"PA800,800;", "PA1200,800;", "PA1800,1000;"})
    EXPECT_EQ(Count(files[1].text, hole), 2u) << hole;
  // Each file has its own reference mark, the 1 in the sum.
  EXPECT_EQ(Count(files[1].text, "PD;"), 1u + 3u);
  EXPECT_EQ(Count(files[2].text, "PD;"), 1u + 2u);
  EXPECT_EQ(Count(files[2].text, "PA1600,600;"), 2u);
}

TEST(DrillingFilesTest, MilledHolesAreCirclesOrPlunges) {
  std::vector<MillingFile> files = DrillFiles(DrillOutput::Milling, [](auto& o) {
    o.holeMillingWidth = 80;
    o.secondTool = true;
  });
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[1].name, "DRIL_MIL.PLT");
  const std::vector<std::string> lines = Lines(files[1].text);
  EXPECT_EQ(lines[1], "SP2;");
  // A 1.0 mm hole milled 0.8 mm wide: a circle of 0.1 mm, 4 plotter units; a
  // 0.8 mm hole leaves nothing for a circle and is plunged.
  EXPECT_EQ(Count(files[1].text, "CI4;"), 2u);
  const auto hole = std::ranges::find(lines, "PA800,800;");
  ASSERT_NE(hole, lines.end());
  EXPECT_EQ(std::vector<std::string>(hole, hole + 4),
            (std::vector<std::string>{"PA800,800;", "PD;", "PA800,800;", "PU;"}));

  // A cutter as wide as the largest hole leaves no circle for either diameter: 50 - 50 = 0.
  // Without secondTool it is pen 1.
  files = DrillFiles(DrillOutput::Milling, [](auto& o) { o.holeMillingWidth = 100; });
  EXPECT_EQ(Lines(files[1].text)[1], "SP1;");
  EXPECT_EQ(files[1].text.find("CI"), std::string::npos);
}

TEST(OutlineFileTest, TracksAndFullCircles) {
  Board b = MillingBoard();
  Element ring = NewCircle({3000, -2000}, 1050, 950, layer::O, pad_shape::Round);
  ring.Selected = 1;
  b.Elements.push_back(ring);
  OutlineMillingOptions o;
  o.corners = {false, false, false, false};
  const std::string all = OutlineMillingFile(b, o, kCentreLineHpgl);
  // The track: 5 points; the circle of rm 1000: 1000 / 100 + 31 points.
  EXPECT_EQ(Count(all, "PD;"), 2u);
  const std::vector<std::string> lines = Lines(all);
  EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& l) { return l.starts_with("PA"); }),
            5 + 41);
  EXPECT_EQ(lines[4], "PA400,1200;");
  const auto circle = std::ranges::find(lines, "PA1600,800;");  // (4000, -2000)
  ASSERT_NE(circle, lines.end());
  EXPECT_EQ(*(circle + 1), "PD;");
  EXPECT_EQ(lines[lines.size() - 2], "PA1600,800;");

  o.selectedOnly = true;
  EXPECT_EQ(Count(OutlineMillingFile(b, o, kCentreLineHpgl), "PD;"), 1u);
  EXPECT_TRUE(HasOutlineElements(b, true));
  b.Elements.back().Selected = 0;
  EXPECT_FALSE(HasOutlineElements(b, true));
  EXPECT_TRUE(HasOutlineElements(b, false));
}

TEST(OutlineFileTest, ArcRunsCounterClockwiseFromStartToStop) {
  Board b;
  b.Record.BoardHeight = 4000;
  Element arc = NewCircle({2000, -2000}, 1050, 950, layer::O, pad_shape::Round);
  SetCircleStartAngle(arc, 270);  // from the bottom over the right to the top
  SetCircleStopAngle(arc, 90);
  b.Elements = {arc};
  OutlineMillingOptions o;
  o.corners = {false, false, false, false};
  const std::vector<std::string> lines = Lines(OutlineMillingFile(b, o, kCentreLineHpgl));
  ASSERT_EQ(lines.size(), 4u + 41u + 2u);
  EXPECT_EQ(lines[4], "PA800,400;");  // (2000, -3000)
  EXPECT_EQ(lines[5], "PD;");
  EXPECT_EQ(lines[4 + 1 + 20], "PA1200,800;");        // (3000, -2000) half way
  EXPECT_EQ(lines[lines.size() - 2], "PA800,1200;");  // (2000, -1000)
}

// Every file the isolation and outline commands write, as hp2xx reads it.
TEST(MillingFilesHp2xxTest, EveryFileReadsCleanlyWithItsCoordinates) {
  SKIP_WITHOUT_HP2XX();
  test::TempFolder tmp;
  std::vector<MillingFile> files;
  for (const DrillOutput kind :
       {DrillOutput::OneFile, DrillOutput::EachDiameter, DrillOutput::Milling}) {
    for (MillingFile& f : DrillFiles(kind, [](auto& o) {
           o.toolPerDiameter = true;
           o.pilotHoles = true;
           o.corners = {true, true, true, true};
         }))
      files.push_back(std::move(f));
  }
  files.push_back({"OUTLINE.PLT", OutlineMillingFile(MillingBoard(), {}, kCentreLineHpgl)});
  int i = 0;
  for (const MillingFile& f : files) {
    const std::filesystem::path path =
        tmp / (std::to_string(i++) + (f.name.empty() ? "main.plt" : f.name));
    std::ofstream(path, std::ios::binary) << f.text;
    const test::Hp2xxSummary s = test::ReadWithHp2xx(path);
    EXPECT_TRUE(s.clean()) << path << "\n" << s.log;
    EXPECT_NE(s.pens.find_first_of("123456789"), std::string::npos) << path << ": no pen drew";
    // The extents 1000..5000 x -3000..-1000 on a board 4000 high.
    EXPECT_GE(s.minX, 400 - 10) << path;
    EXPECT_LE(s.maxX, 2000 + 10) << path;
    EXPECT_GE(s.minY, 400 - 10) << path;
    EXPECT_LE(s.maxY, 1200 + 10) << path;
    EXPECT_LT(s.minX, s.maxX) << path;
  }
}

TEST(GCodeFileTest, CutsStayOnTheBoardAtTheSetDepthAndFeed) {
  MillingOutput out;
  out.format = MillingFormat::GCode;
  out.gcode.safeHeight = 150;
  out.gcode.cutDepth = 12;
  out.gcode.drillDepth = 170;
  out.gcode.feedRate = 250;
  out.gcode.plungeRate = 50;
  IsolationMillingOptions o;
  o.drills = DrillOutput::Milling;
  o.holeMillingWidth = 40;
  o.pilotHoles = true;
  const Board b = MillingBoard();
  std::vector<MillingFile> files = IsolationMillingFiles(b, Square(), o, 1, out);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[1].name, "DRIL_MIL.NC");
  for (const MillingFile& f : files) {
    const GProgram p = ReadGCode(f.text);
    test::ExpectRunsAsIs(p, 1.5, 250, 50, f.name);
    std::size_t cuts = 0;
    for (const GMove& m : p.moves) {
      // Board 60 x 40 mm, y up from its lower edge.
      EXPECT_GE(m.x, 0) << f.name;
      EXPECT_LE(m.x, 60) << f.name;
      EXPECT_GE(m.y, 0) << f.name;
      EXPECT_LE(m.y, 40) << f.name;
      if (m.g == 1 && m.z < 0) {
        EXPECT_TRUE(m.z == -0.12 || m.z == -1.7) << m.z;
      }
      cuts += m.g == 1 && m.xy;
    }
    if (f.name.empty()) {
      // The contour closed back to its start: 4 cuts at the milling depth.
      EXPECT_EQ(cuts, 4u);
    }
  }
  // The milled 1.0 mm holes run on a circle of 0.3 mm about their centres
  // at the drilling depth; the 0.8 mm ones too, 0.2 mm.
  const GProgram holes = ReadGCode(files[1].text);
  std::size_t onCircle = 0;
  for (const GMove& m : holes.moves) {
    if (m.g != 1 || !m.xy) continue;
    EXPECT_DOUBLE_EQ(m.z, -1.7);
    const double r = std::min({std::hypot(m.x - 40, m.y - 15), std::hypot(m.x - 20, m.y - 20),
                               std::hypot(m.x - 30, m.y - 20), std::hypot(m.x - 45, m.y - 25),
                               std::hypot(m.x - 15, m.y - 25)});
    EXPECT_TRUE(std::abs(r - 0.3) <= 0.011 || std::abs(r - 0.2) <= 0.011) << r;
    ++onCircle;
  }
  EXPECT_GT(onCircle, 5u * 8u);
}

TEST(GCodeFileTest, DrillingIsPlungesAndMillimetresAreExact) {
  MillingOutput out;
  out.format = MillingFormat::GCode;
  IsolationMillingOptions o;
  o.drills = DrillOutput::EachDiameter;
  const std::vector<MillingFile> files = IsolationMillingFiles(MillingBoard(), {}, o, 1, out);
  ASSERT_EQ(files.size(), 3u);
  const GProgram p = ReadGCode(files[1].text);
  test::ExpectRunsAsIs(p, 2, 200, 60, files[1].name);
  // The file names its drill for the operator.
  EXPECT_EQ(p.comments, (std::vector<std::string>{"tool 1: drill 0.80 mm"}));
  std::vector<std::pair<double, double>> plunges;
  for (const GMove& m : p.moves) {
    EXPECT_FALSE(m.g == 1 && m.xy) << "a drilling file cuts sideways";
    if (m.g == 1 && m.z == -out.gcode.drillDepth / 100.0) plunges.emplace_back(m.x, m.y);
  }
  EXPECT_EQ(plunges, (std::vector<std::pair<double, double>>{{20, 20}, {30, 20}, {45, 25}}));
  for (const auto& [units, text] : std::map<std::int64_t, std::string>{
           {0, "0.00"}, {5, "0.05"}, {-10, "-0.10"}, {123456, "1234.56"}, {-3, "-0.03"}})
    EXPECT_EQ(GCodeMillimetres(units), text);
}

// All holes in one file: the drills in ascending order, each announced by a
// stop with the spindle off (M0 and a comment, or T n M6 for a changer),
// the spindle back up to speed before the next hole.
TEST(GCodeFileTest, OneDrillingFileStopsForEveryDrill) {
  for (const bool changer : {false, true}) {
    SCOPED_TRACE(changer ? "T n M6" : "M0");
    MillingOutput out;
    out.format = MillingFormat::GCode;
    out.gcode.toolChanger = changer;
    IsolationMillingOptions o;
    o.drills = DrillOutput::OneFile;
    const std::vector<MillingFile> files = IsolationMillingFiles(MillingBoard(), {}, o, 1, out);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].name, "DRILLING.NC");
    const GProgram p = ReadGCode(files[1].text);
    test::ExpectRunsAsIs(p, 2, 200, 60, "DRILLING.NC");
    EXPECT_EQ(p.comments,
              (std::vector<std::string>{"tool 1: drill 0.80 mm", "tool 2: drill 1.00 mm"}));
    std::vector<std::string> expected{"G21", "G90", "G94"};
    if (changer) expected.insert(expected.end(), {"T1", "M6"});
    expected.insert(expected.end(), {"M3 S10000", "G4 P3", "M5"});
    if (changer)
      expected.insert(expected.end(), {"T2", "M6"});
    else
      expected.push_back("M0");
    expected.insert(expected.end(), {"M3 S10000", "G4 P3", "M5", "M30"});
    EXPECT_EQ(p.codes, expected);
    // Holes of one drill, then the other: 0.8 mm at (20, 20), (30, 20), (45, 25).
    std::vector<int> toolOfHole;
    int tool = 1;
    bool changed = false;
    for (const GMove& m : p.moves) {
      if (m.z >= 20) changed = true;  // up at the tool change height
      if (m.g == 1 && m.z < 0) {
        if (changed) ++tool, changed = false;
        toolOfHole.push_back(tool);
      }
    }
    EXPECT_EQ(toolOfHole, (std::vector<int>{1, 1, 1, 2, 2}));
  }
}

TEST(GCodeFileTest, ReferenceMarksOnlyWhenAskedFor) {
  MillingOutput out;
  out.format = MillingFormat::GCode;
  IsolationMillingOptions o;
  o.corners = {true, true, true, true};
  auto plunges = [&] {
    std::size_t n = 0;
    for (const GMove& m :
         ReadGCode(IsolationMillingFiles(MillingBoard(), {}, o, 1, out)[0].text).moves)
      n += m.g == 1 && m.z < 0;
    return n;
  };
  EXPECT_EQ(plunges(), 0u);
  out.gcode.referenceMarks = true;
  EXPECT_EQ(plunges(), 4u);
}

// The distance from p to the rectangle's edge; negative inside.
double RectangleDistance(double x, double y, double left, double lower, double right,
                         double upper) {
  const double dx = std::max(left - x, x - right);
  const double dy = std::max(lower - y, y - upper);
  if (dx <= 0 && dy <= 0) return std::max(dx, dy);
  return std::hypot(std::max(dx, 0.0), std::max(dy, 0.0));
}

// The outline of MillingBoard (x 10..50 mm, y 10..30 mm from the board's
// lower edge) with a cut-out of 10 x 6 mm inside, cut by a 1 mm cutter.
Board OutlineBoard() {
  Board b = MillingBoard();
  b.Elements.push_back(
      Track({{2000, -2500}, {3000, -2500}, {3000, -1900}, {2000, -1900}, {2000, -2500}}, layer::O));
  return b;
}

TEST(GCodeOutlineTest, CompensatedInPassesThroughTheBoardOverHoldingTabs) {
  MillingOutput out;
  out.format = MillingFormat::GCode;
  OutlineMillingOptions o;
  o.corners = {false, false, false, false};
  const GProgram p = ReadGCode(OutlineMillingFile(OutlineBoard(), o, out));
  test::ExpectRunsAsIs(p, 2, 200, 60, "outline");
  // Passes of 0.5 mm to 1.6 + 0.1 mm; the tabs stand 0.5 mm high.
  std::vector<double> depths;
  for (const GMove& m : p.moves)
    if (m.g == 1 && m.xy && std::ranges::find(depths, m.z) == depths.end()) depths.push_back(m.z);
  std::ranges::sort(depths);
  EXPECT_EQ(depths, (std::vector<double>{-1.7, -1.5, -1.1, -1.0, -0.5}));
  struct Run {
    double z;
    double length = 0;
    bool outside = false;
  };
  std::vector<Run> runs;  // cuts at one depth, in order
  double x = 0, y = 0;
  bool cutoutFirst = true, inCutout = true;
  for (const GMove& m : p.moves) {
    if (m.g == 1 && m.xy) {
      // Every cut keeps the cutter's radius off the edge it follows.
      const double board = RectangleDistance(m.x, m.y, 10, 10, 50, 30);
      const double cutout = RectangleDistance(m.x, m.y, 20, 15, 30, 21);
      const bool outside = board > 0;
      EXPECT_NEAR(outside ? board : -cutout, 0.5, 0.011) << m.x << ", " << m.y;
      if (outside) inCutout = false;
      if (!outside && !inCutout) cutoutFirst = false;
      if (runs.empty() || runs.back().z != m.z) runs.push_back({m.z});
      runs.back().length += std::hypot(m.x - x, m.y - y);
      runs.back().outside = outside;
    }
    x = m.x, y = m.y;
  }
  EXPECT_TRUE(cutoutFirst) << "the cut-out is cut while the board is held";
  // Four tabs in each of the two passes below their top, each 2 mm of bridge
  // plus the cutter's 1 mm; none in the cut-out.
  std::size_t tabs = 0;
  for (const Run& r : runs) {
    if (r.z != -1.1) continue;
    EXPECT_TRUE(r.outside);
    EXPECT_NEAR(r.length, 3.0, 0.02);
    ++tabs;
  }
  EXPECT_EQ(tabs, 8u);
}

TEST(GCodeOutlineTest, OpenOutlineRunsBackAndForthWithoutTabs) {
  Board b;
  b.Record.BoardHeight = 4000;
  b.Elements = {Track({{1000, -1000}, {3000, -1000}}, layer::O)};
  MillingOutput out;
  out.format = MillingFormat::GCode;
  out.outline.stepDown = 100;
  OutlineMillingOptions o;
  o.corners = {false, false, false, false};
  const GProgram p = ReadGCode(OutlineMillingFile(b, o, out));
  test::ExpectRunsAsIs(p, 2, 200, 60, "open outline");
  std::vector<std::pair<double, double>> cuts;  // x, z
  for (const GMove& m : p.moves)
    if (m.g == 1 && m.xy) cuts.emplace_back(m.x, m.z);
  EXPECT_EQ(cuts, (std::vector<std::pair<double, double>>{{30, -1}, {10, -1.7}}));
}

TEST(HpglOutlineTest, CompensatedWithThePenLiftedOverTheTabs) {
  OutlineMillingOptions o;
  o.corners = {false, false, false, false};
  const std::string text = OutlineMillingFile(OutlineBoard(), o, kHpgl);
  // The cut-out in one run, the board's edge in four between its tabs.
  EXPECT_EQ(Count(text, "PD;"), 1u + 4u);
  for (const std::string& l : Lines(text)) {
    std::smatch m;
    if (!std::regex_match(l, m, std::regex(R"(PA(-?\d+),(-?\d+);)"))) continue;
    // Plotter units of 1/40 mm on a board 40 mm high.
    const double x = std::stod(m[1]) / 40, y = std::stod(m[2]) / 40;
    const double board = RectangleDistance(x, y, 10, 10, 50, 30);
    EXPECT_NEAR(board > 0 ? board : -RectangleDistance(x, y, 20, 15, 30, 21), 0.5, 0.03)
        << x << ", " << y;
  }
  SKIP_WITHOUT_HP2XX();
  test::TempFolder tmp;
  const std::filesystem::path path = tmp / "outline.plt";
  std::ofstream(path, std::ios::binary) << text;
  const test::Hp2xxSummary s = test::ReadWithHp2xx(path);
  EXPECT_TRUE(s.clean()) << s.log;
  EXPECT_NEAR(s.minX, 9.5 * 40, 1);
  EXPECT_NEAR(s.maxX, 50.5 * 40, 1);
  EXPECT_NEAR(s.minY, 9.5 * 40, 1);
  EXPECT_NEAR(s.maxY, 30.5 * 40, 1);
}

// Height probing against a simulated warped board: the probe touches the
// surface z = f(x, y) at every grid point, and every cut then runs its depth
// below that surface (a tilted plane, which the bilinear grid follows exactly).
TEST(GCodeProbingTest, TheGridCoversTheCutsAndCorrectsEveryDepth) {
  const auto surface = [](double x, double y) { return 0.004 * x - 0.003 * y + 0.05; };
  MillingOutput out;
  out.format = MillingFormat::GCode;
  out.gcode.probeSpacing = 1000;  // 10 mm
  out.gcode.probeFeed = 40;
  IsolationMillingOptions o;
  o.drills = DrillOutput::Milling;
  const std::vector<MillingFile> files = IsolationMillingFiles(MillingBoard(), Square(), o, 1, out);
  for (const MillingFile& f : files) {
    SCOPED_TRACE(f.name);
    std::map<std::string, double> heights;
    double x = 0, y = 0, probe = 0;
    std::vector<std::pair<double, double>> probed;
    double left = 1e9, right = -1e9, lower = 1e9, upper = -1e9;
    bool spindle = false;
    std::size_t corrected = 0;
    for (const std::string& line : Lines(f.text)) {
      std::smatch m;
      if (std::regex_search(line, m, std::regex(R"(X(-?[\d.]+) Y(-?[\d.]+))")))
        x = std::stod(m[1]), y = std::stod(m[2]);
      if (line.starts_with("M3")) spindle = true;
      if (line.starts_with("G38.2")) {
        EXPECT_FALSE(spindle) << "probing with the spindle on";
        EXPECT_NE(line.find(" F40"), std::string::npos) << line;
        probe = surface(x, y);
        probed.emplace_back(x, y);
      }
      if (std::regex_match(line, m, std::regex(R"((#<_h\d+_\d+>) = #5063)"))) heights[m[1]] = probe;
      if (!std::regex_search(line, m,
                             std::regex(R"(Z\[(-?[\d.]+)((?:\+[\d.]+\*#<_h\d+_\d+>)*)\])")))
        continue;
      ASSERT_TRUE(line.starts_with("G1")) << line;
      double z = std::stod(m[1]);
      const std::string terms = m[2];
      const std::regex term(R"(\+([\d.]+)\*(#<_h\d+_\d+>))");
      double weights = 0;
      for (auto it = std::sregex_iterator(terms.begin(), terms.end(), term);
           it != std::sregex_iterator(); ++it) {
        ASSERT_TRUE(heights.contains((*it)[2])) << "not probed: " << (*it)[2];
        z += std::stod((*it)[1]) * heights[(*it)[2]];
        weights += std::stod((*it)[1]);
      }
      EXPECT_NEAR(weights, 1, 1e-3) << line;
      const double nominal = std::stod(m[1]);
      EXPECT_NEAR(z - surface(x, y), nominal, 0.001) << line;
      left = std::min(left, x), right = std::max(right, x);
      lower = std::min(lower, y), upper = std::max(upper, y);
      ++corrected;
    }
    EXPECT_GT(corrected, 0u);
    // The grid holds every cut, at most 10 mm between its points.
    ASSERT_FALSE(probed.empty());
    double pl = 1e9, pr = -1e9, pb = 1e9, pt = -1e9;
    for (const auto& [px, py] : probed)
      pl = std::min(pl, px), pr = std::max(pr, px), pb = std::min(pb, py), pt = std::max(pt, py);
    EXPECT_LE(pl, left + 0.01);
    EXPECT_GE(pr, right - 0.01);
    EXPECT_LE(pb, lower + 0.01);
    EXPECT_GE(pt, upper - 0.01);
    const double cells = std::max(1.0, std::ceil(std::max(pr - pl, pt - pb) / 10));
    EXPECT_LE(probed.size(), static_cast<std::size_t>((cells + 1) * (cells + 1)));
  }
}

}  // namespace
}  // namespace veltrica
