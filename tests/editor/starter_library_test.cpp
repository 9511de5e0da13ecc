// The starter library: the files under macros/ are the ones the library
// code writes, every package asked for is there with its two text lines,
// and each macro passes the design rule check on its own.
#include "editor/starter_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "editor/macro_drop.h"
#include "editor/macro_library.h"
#include "editor/macro_preview.h"
#include "editor/undo_history.h"
#include "geometry/transforms.h"
#include "model/macro_file.h"
#include "platform/file_io.h"
#include "support/complete_drc.h"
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
  CountFiles(ScanMacroFolder(kRoot).tree, files);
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
    for (const Element& x : e) {
      if (x.IsPadOrSmd()) {
        ++pads;
        pins.insert(x.Name);
      }
      // A rule the design rule check has none for: holes are through-plated.
      if (x.Is(ElementKind::Pad)) {
        EXPECT_TRUE(x.Plated) << m.fileName << " pin " << x.Name;
      }
      if (x.Layer == layer::S1) ++silk;
      if (x.Layer == layer::S1 && x.Is(ElementKind::Circle) && CircleFilled(x)) ++marks;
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
        e.begin(), e.end(), [&](const Element& x) { return x.IsPadOrSmd() && x.Name == p.pin; });
    ASSERT_NE(it, e.end()) << p.macro << " " << p.pin;
    FloatPoint c{it->X, it->Y};
    if (it->Is(ElementKind::Smd))
      c = {(it->Points[0].x + it->Points[2].x) / 2, (it->Points[0].y + it->Points[2].y) / 2};
    EXPECT_NEAR(c.x, p.x, 0.01) << p.macro << " " << p.pin;
    EXPECT_NEAR(c.y, p.y, 0.01) << p.macro << " " << p.pin;
  }
}

// The macro as the macro panel drops it, in the middle of a board of its own.
Board BoardWith(const ElementList& macro) {
  Board board;
  board.Record.BoardWidth = 10000;
  board.Record.BoardHeight = 10000;
  UndoRecorder undo(0);
  DropMacro(board, macro, {5000, -5000}, undo);
  return board;
}

TEST(StarterLibraryTest, EveryMacroPassesTheDesignRuleCheckOnItsOwn) {
  for (const StarterMacro& m : StarterLibrary()) {
    MacroPreview preview;
    ASSERT_TRUE(preview.Load(PathOf(kRoot, m), layer::C1, false).loaded) << m.fileName;
    const DrcResult result = test::CompleteDrc(BoardWith(preview.Elements()));
    EXPECT_TRUE(result.entries.empty()) << m.fileName << ":\n" << test::EntryList(result);
  }
  // Dropped so, a macro's faults are found: a second pin 2 on the first
  // (drills too close), a third 0.1 mm beside it (copper too close) and a
  // silkscreen line across pin 1.
  MacroPreview preview;
  ASSERT_TRUE(preview.Load(kRoot / "Through-hole/DIL/DIL-8.vmk", layer::C1, false).loaded);
  ElementList bad = preview.Elements();
  const auto pin2 = std::find_if(bad.begin(), bad.end(),
                                 [](const Element& e) { return e.IsPadOrSmd() && e.Name == "2"; });
  ASSERT_NE(pin2, bad.end());
  const Element twin = *pin2;
  Element near = twin;
  MoveElement(near, 0, 2 * PadOuterRadius(twin) + 10);
  bad.push_back(twin);
  bad.push_back(near);
  Element line = NewTrack(20, layer::S1);
  AppendPoint(line, {bad.front().X - 100, bad.front().Y});
  AppendPoint(line, {bad.front().X + 100, bad.front().Y});
  bad.push_back(line);
  std::vector<DrcFinding> found;
  for (const DrcEntry& e : test::CompleteDrc(BoardWith(bad)).entries) found.push_back(e.finding);
  EXPECT_THAT(found, ::testing::IsSupersetOf({DrcFinding::Distance, DrcFinding::DrillsTooClose,
                                              DrcFinding::SilkOnPad}));
}

}  // namespace
}  // namespace veltrica
