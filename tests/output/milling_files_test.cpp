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
#include "support/hp2xx.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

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
  b.Record.BoardHeight = 4000;
  b.Elements = {
      Track({{1000, -1000}, {5000, -1000}, {5000, -3000}, {1000, -3000}, {1000, -1000}}, layer::O),
      Hole(2000, -2000, 40),                     // 0.8 mm
      Hole(3000, -2000, 40, false),              // 0.8 mm, not plated
      Hole(4000, -2500, 50),                     // 1.0 mm
      Hole(4500, -1500, 40, true, layer::C2),    // plated: on every copper layer
      Hole(1500, -1500, 50, false, layer::C2)};  // a simple hole of the other side
  return b;
}

std::vector<Contour> Square() {
  return {{{1200, -1200}, {1800, -1200}, {1800, -1800}, {1200, -1800}}};
}

const MillingOutput kHpgl{};

TEST(HpglCoordinatesTest, BothScaleFactorsWithTheBoardHeightShift) {
  struct Case {
    double x, y;
    std::int32_t h;
    double f;
    std::int64_t px, py;
  };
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
  EXPECT_EQ(lines, expected);
}

TEST(IsolationFileTest, MirroringAndTheSpecialFactor) {
  const Board b = MillingBoard();
  struct Case {
    Mirror mirror;
    bool special;
    std::string first;  // the contour's first vertex (1200, -1200)
  };
  for (const Case& c :
       {Case{Mirror::None, false, "PA480,1120;"},
        // x' = 1000 + 5000 - 1200 = 4800
        Case{Mirror::Horizontal, false, "PA1920,1120;"},
        // y' = -1000 - 3000 + 1200 = -2800 -> 1200 * 0.4
        Case{Mirror::Vertical, false, "PA480,480;"}, Case{Mirror::None, true, "PA472,1102;"}}) {
    IsolationMillingOptions o;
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
  EXPECT_EQ(*(sp3 + 1), "PA600,1000;");  // each pen starts from the lower left corner again
}

TEST(DrillingFilesTest, EachDiameterHoldsOnlyItsHoles) {
  const std::vector<MillingFile> files = DrillFiles(DrillOutput::EachDiameter);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[1].name, "DRIL_80.PLT");
  EXPECT_EQ(files[2].name, "DRIL_100.PLT");
  for (const char* hole : {"PA800,800;", "PA1200,800;", "PA1800,1000;"})
    EXPECT_EQ(Count(files[1].text, hole), 2u) << hole;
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
  const std::string all = OutlineMillingFile(b, o, kHpgl);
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
  EXPECT_EQ(Count(OutlineMillingFile(b, o, kHpgl), "PD;"), 1u);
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
  const std::vector<std::string> lines = Lines(OutlineMillingFile(b, o, kHpgl));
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
  files.push_back({"OUTLINE.PLT", OutlineMillingFile(MillingBoard(), {}, kHpgl)});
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

// A G-code reader for the words the writer uses: the tool position after
// every line and what moved it.
struct GMove {
  int g = -1;  // 0 travel, 1 cut
  double x = 0, y = 0, z = 0;
  double f = 0;
  bool xy = false;  // the line moved along the board
};

struct GProgram {
  bool millimetres = false;
  bool absolute = false;
  bool ended = false;
  std::vector<GMove> moves;
};

GProgram ReadGCode(const std::string& text) {
  GProgram p;
  GMove at;
  at.z = 1e9;  // unknown until the first Z
  for (std::string line : Lines(text)) {
    line = std::regex_replace(line, std::regex(R"(\([^)]*\))"), "");
    std::istringstream words(line);
    GMove m = at;
    m.xy = false;
    bool moved = false;
    for (std::string w; words >> w;) {
      const char letter = w[0];
      const double v = std::stod(w.substr(1));
      switch (letter) {
        case 'G':
          if (v == 21)
            p.millimetres = true;
          else if (v == 90)
            p.absolute = true;
          else if (v == 0 || v == 1)
            m.g = static_cast<int>(v), moved = true;
          break;
        case 'X':
          m.x = v, m.xy = true;
          break;
        case 'Y':
          m.y = v, m.xy = true;
          break;
        case 'Z':
          m.z = v;
          break;
        case 'F':
          m.f = v;
          break;
        case 'M':
          if (v == 2) p.ended = true;
          break;
        default:
          ADD_FAILURE() << "unexpected word " << w;
      }
    }
    if (moved) {
      p.moves.push_back(m);
      at = m;
    }
  }
  return p;
}

TEST(GCodeFileTest, CutsStayOnTheBoardAtTheSetDepthAndFeed) {
  MillingOutput out;
  out.format = MillingFormat::GCode;
  out.gcode = {150, 12, 170, 250, 50};
  IsolationMillingOptions o;
  o.drills = DrillOutput::Milling;
  o.holeMillingWidth = 40;
  o.pilotHoles = true;
  const Board b = MillingBoard();
  std::vector<MillingFile> files = IsolationMillingFiles(b, Square(), o, 1, out);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[1].name, "DRIL_MIL.NC");
  files.push_back({"outline", OutlineMillingFile(b, {}, out)});
  for (const MillingFile& f : files) {
    const GProgram p = ReadGCode(f.text);
    EXPECT_TRUE(p.millimetres && p.absolute && p.ended) << f.name;
    ASSERT_FALSE(p.moves.empty());
    std::size_t cuts = 0;
    for (const GMove& m : p.moves) {
      // Board 60 x 40 mm, y up from its lower edge.
      EXPECT_GE(m.x, 0) << f.name;
      EXPECT_LE(m.x, 60) << f.name;
      EXPECT_GE(m.y, 0) << f.name;
      EXPECT_LE(m.y, 40) << f.name;
      if (m.g == 0) {
        EXPECT_DOUBLE_EQ(m.z, 1.5) << f.name << ": travel below the safe height";
        continue;
      }
      EXPECT_TRUE(m.z == -0.12 || m.z == -1.7) << m.z;
      EXPECT_DOUBLE_EQ(m.f, m.xy ? 250 : 50) << f.name;
      cuts += m.xy;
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

}  // namespace
}  // namespace veltrica
