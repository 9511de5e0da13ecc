// The starter library: the files under macros/ are the ones the library
// code writes, every package asked for is there with its two text lines,
// and each macro passes the design rules on its own.
#include "editor/starter_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "editor/macro_library.h"
#include "editor/macro_preview.h"
#include "geometry/element_area.h"
#include "model/macro_file.h"
#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

const std::filesystem::path kRoot = std::filesystem::path(VELTRICA_SOURCE_DIR) / "macros";

std::filesystem::path PathOf(const std::filesystem::path& root, const StarterMacro& m) {
  std::filesystem::path p = root;
  for (const std::string& f : m.folders) p /= f;
  return p / m.fileName;
}

void CountFiles(const std::vector<MacroNode>& nodes, int& count) {
  for (const MacroNode& n : nodes) {
    if (n.folder)
      CountFiles(n.children, count);
    else
      ++count;
  }
}

TEST(StarterLibraryTest, ShippedFilesAreTheGeneratedOnes) {
  const std::vector<StarterMacro> library = StarterLibrary();
  int files = 0;
  CountFiles(ScanMacroFolder(kRoot), files);
  EXPECT_EQ(files, static_cast<int>(library.size())) << "macros/ holds other or missing files";
  for (const StarterMacro& m : library) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(PathOf(kRoot, m));
    ASSERT_TRUE(bytes) << m.fileName;
    EXPECT_EQ(*bytes, StarterMacroFile(m))
        << m.fileName << " is stale: run veltrica-cli macro starter macros";
  }
  // Writing twice gives the same files.
  test::TempFolder dir;
  ASSERT_EQ(WriteStarterLibrary(dir.Path()), "");
  ASSERT_EQ(WriteStarterLibrary(dir.Path()), "");
  for (const StarterMacro& m : library)
    EXPECT_EQ(*ReadFileBytes(PathOf(dir.Path(), m)), StarterMacroFile(m)) << m.fileName;
}

TEST(StarterLibraryTest, EveryPackageIsThereWithItsTextsAndMarks) {
  std::set<std::string> names;
  for (const StarterMacro& m : StarterLibrary()) {
    MacroPreview preview;
    ASSERT_TRUE(preview.Load(PathOf(kRoot, m), layer::C1, false).loaded) << m.fileName;
    EXPECT_EQ(preview.Text1(), m.name);
    EXPECT_FALSE(preview.Text2().empty()) << m.fileName;
    const ElementList& e = preview.Elements();
    ASSERT_FALSE(e.empty());
    // Pin 1 comes first and is the reference point; the pins are 1..n.
    EXPECT_TRUE(e.front().IsPadOrSmd()) << m.fileName;
    EXPECT_EQ(e.front().Name, "1") << m.fileName;
    std::set<std::string> pins;
    int pads = 0, silk = 0, marks = 0;
    for (const TObjekt& x : e) {
      if (x.IsPadOrSmd()) {
        ++pads;
        pins.insert(x.Name);
      }
      if (x.Layer == layer::S1) ++silk;
      if (x.Layer == layer::S1 && x.Is(ElementKind::Circle) && x.Filled) ++marks;
    }
    for (int pin = 1; pin <= pads; ++pin)
      EXPECT_TRUE(pins.count(std::to_string(pin))) << m.fileName << " pin " << pin;
    EXPECT_EQ(pins.size(), static_cast<std::size_t>(pads)) << m.fileName;
    EXPECT_GE(silk, 2) << m.fileName;  // an outline and the pin-1 mark
    EXPECT_EQ(marks, 1) << m.fileName;
    EXPECT_EQ(m.folders.size(), 2u);
    names.insert(m.name);
  }
  std::vector<std::string> wanted = {
      "TO-92",   "TO-220",  "R-axial-7.62",  "R-axial-10.16", "R-axial-12.7", "LED-3mm",
      "LED-5mm", "0402",    "0603",          "0805",          "1206",         "SOT-23",
      "SOIC-8",  "SOIC-14", "SOIC-16",       "TSSOP-8",       "QFP-32",       "QFP-44",
      "DIL-8",   "DIL-40",  "C-radial-2.5x5"};
  for (int pins = 1; pins <= 20; ++pins)
    wanted.push_back((pins < 10 ? "SIL-0" : "SIL-") + std::to_string(pins));
  for (const std::string& w : wanted) EXPECT_TRUE(names.count(w)) << w;
}

TEST(StarterLibraryTest, PadsSitWhereThePackagesPutThem) {
  std::map<std::string, const StarterMacro*> byName;
  const std::vector<StarterMacro> library = StarterLibrary();
  for (const StarterMacro& m : library) byName[m.name] = &m;
  struct Pin {
    const char* macro;
    const char* pin;
    float x, y;
  };
  // Anticlockwise from pin 1 seen from the component side.
  const Pin pins[] = {
      {"DIL-8", "4", 762, 0},       {"DIL-8", "5", 762, 762},    {"DIL-8", "8", 0, 762},
      {"DIL-40", "21", 4826, 1524}, {"SIL-05", "5", 1016, 0},    {"R-axial-10.16", "2", 1016, 0},
      {"SOIC-8", "5", 381, 540},    {"QFP-32", "1", -280, -425}, {"QFP-32", "9", 425, -280},
      {"QFP-32", "17", 280, 425},   {"QFP-32", "25", -425, 280}, {"0805", "2", 190, 0}};
  for (const Pin& p : pins) {
    ASSERT_TRUE(byName.count(p.macro)) << p.macro;
    const ElementList& e = byName[p.macro]->elements;
    const auto it = std::find_if(
        e.begin(), e.end(), [&](const TObjekt& x) { return x.IsPadOrSmd() && x.Name == p.pin; });
    ASSERT_NE(it, e.end()) << p.macro << " " << p.pin;
    FloatPoint c{it->X, it->Y};
    if (it->Is(ElementKind::Smd))
      c = {(it->Points[0].x + it->Points[2].x) / 2, (it->Points[0].y + it->Points[2].y) / 2};
    EXPECT_NEAR(c.x, p.x, 0.01) << p.macro << " " << p.pin;
    EXPECT_NEAR(c.y, p.y, 0.01) << p.macro << " " << p.pin;
  }
}

// The default design rules, in units: copper distance, drill spacing, the
// smallest and largest drill, annular ring and silkscreen width.
constexpr int kCopper = 15, kDrillSpacing = 50, kDrillMin = 30, kDrillMax = 800, kRing = 20,
              kSilk = 15;

std::vector<std::string> RuleViolations(const ElementList& e) {
  TBoardRecord board;
  std::vector<std::string> found;
  auto say = [&](std::size_t i, const std::string& what) {
    found.push_back("element " + std::to_string(i) + ": " + what);
  };
  for (std::size_t i = 0; i < e.size(); ++i) {
    const TObjekt& a = e[i];
    if (a.Is(ElementKind::Pad)) {
      const double drill = 2 * a.SizeB;
      if (drill < kDrillMin || drill > kDrillMax) say(i, "drill size");
      if (std::lround(a.SizeA - a.SizeB) < kRing) say(i, "annular ring");
      if (!a.Plated) say(i, "not through-plated");
    }
    if (a.IsPadOrSmd() && !a.MaskOpen) say(i, "no solder mask opening");
    if (a.Layer == layer::S1 || a.Layer == layer::S2) {
      const double width =
          a.Is(ElementKind::Circle) ? (a.Filled ? a.SizeA * 2 : a.SizeA - a.SizeB) : a.Width;
      if (width < kSilk) say(i, "silkscreen too thin");
    }
    for (std::size_t j = i + 1; j < e.size(); ++j) {
      const TObjekt& b = e[j];
      if (a.IsPadOrSmd() && b.IsPadOrSmd()) {
        if (GrownElementArea(a, kCopper, board, std::nullopt, Spokes::Excluded)
                .Touches(ElementArea(b, board, std::nullopt, Spokes::Excluded)))
          say(i, "copper too close to element " + std::to_string(j));
        if (a.Is(ElementKind::Pad) && b.Is(ElementKind::Pad) &&
            std::hypot(a.X - b.X, a.Y - b.Y) - a.SizeB - b.SizeB < kDrillSpacing)
          say(i, "drill too close to element " + std::to_string(j));
      }
      const TObjekt* pad = a.IsPadOrSmd() ? &a : b.IsPadOrSmd() ? &b : nullptr;
      const TObjekt* silk = a.Layer == layer::S1 ? &a : b.Layer == layer::S1 ? &b : nullptr;
      if (pad && silk &&
          ElementArea(*pad, board, std::nullopt, Spokes::Excluded)
              .Touches(ElementArea(*silk, board)))
        say(i, "silkscreen on pad " + std::to_string(j));
    }
  }
  return found;
}

TEST(StarterLibraryTest, EveryMacroPassesTheDesignRulesOnItsOwn) {
  for (const StarterMacro& m : StarterLibrary()) {
    const std::vector<std::string> found = RuleViolations(m.elements);
    EXPECT_TRUE(found.empty()) << m.fileName << ": " << found.size() << " violations, first "
                               << (found.empty() ? "" : found.front());
  }
  // The check itself finds faults: overlapping pads and silkscreen on a pad.
  ElementList bad = StarterLibrary().front().elements;
  bad.push_back(bad.front());
  TObjekt line = NewTrack(20, layer::S1);
  AppendPoint(line, {-100, 0});
  AppendPoint(line, {100, 0});
  bad.push_back(line);
  const std::vector<std::string> found = RuleViolations(bad);
  EXPECT_GE(found.size(), 3u);
}

}  // namespace
}  // namespace veltrica
