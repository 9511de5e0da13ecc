#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "kicad/board.h"
#include "kicad/board_export.h"
#include "kicad/board_import.h"

namespace veltrica::kicad {
namespace {

std::string DemoText() {
  std::ifstream in(std::filesystem::path(VELTRICA_SOURCE_DIR) / "examples/kicad/demo.kicad_pcb");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The net name of every pad of the exported file, by "REF-PAD".
std::map<std::string, std::string> PadNets(const KicadBoard& b) {
  std::map<std::string, std::string> out;
  for (const PlacedFootprint& f : b.footprints) {
    std::string reference;
    for (const Text& t : f.footprint.texts)
      if (t.kind == Text::Kind::Reference) reference = t.text;
    for (const Pad& p : f.footprint.pads)
      out[reference + "-" + p.number] = b.netNames.at(static_cast<std::size_t>(p.net));
  }
  return out;
}

// The demo board's nets come back from its copper: SIG routed through the
// via to C1, OPEN joined by its rubber band only, GND a single pad.
TEST(BoardExportTest, NetsAreTracedFromTheCopperAndTheRubberBands) {
  const ImportedBoard imported = ImportKicadBoardText(DemoText(), "demo.kicad_pcb");
  const ExportedBoard exported = ExportKicadBoard(imported.board);
  const KicadBoard again = ReadKicadBoard(exported.text);
  const std::map<std::string, std::string> nets = PadNets(again);
  ASSERT_EQ(nets.size(), 5u);
  EXPECT_EQ(nets.at("R1-1"), "R1-1");
  EXPECT_EQ(nets.at("R1-2"), "R1-2");
  EXPECT_EQ(nets.at("C1-1"), "R1-2") << "routed through the via";
  EXPECT_EQ(nets.at("C1-2"), "C1-2");
  EXPECT_EQ(nets.at("TP1-1"), "C1-2") << "joined by the rubber band";
  EXPECT_EQ(exported.counts.footprints, 3u);
  EXPECT_EQ(exported.counts.vias, 1u);
  EXPECT_EQ(again.vias.size(), 1u);
  EXPECT_EQ(again.vias[0].drill, 0.4);
  // The lone In1.Cu track and the zone are nets of their own.
  EXPECT_EQ(exported.counts.nets, 5u);
  EXPECT_EQ(again.zones.size(), 1u);
  EXPECT_FALSE(again.zones[0].filled.empty());
}

// KiCad needs a reference on every footprint; the one made up for a loose
// pad or a group without a text stays in KiCad and does not come back.
TEST(BoardExportTest, MadeUpReferencesDoNotComeBackAsTexts) {
  Board board("loose");
  board.Record.BoardWidth = 3000;
  board.Record.BoardHeight = 2000;
  board.Elements.push_back(NewSmdPad({500, 500}, 100, 150, layer::C1));
  Element a = NewSmdPad({1500, 500}, 100, 150, layer::C1);
  Element b = NewSmdPad({1800, 500}, 100, 150, layer::C1);
  a.Groups = {1};
  b.Groups = {1};
  board.Elements.push_back(a);
  board.Elements.push_back(b);
  const ExportedBoard exported = ExportKicadBoard(board);
  EXPECT_EQ(exported.counts.footprints, 2u);
  const ImportedBoard again = ImportKicadBoardText(exported.text, "loose.kicad_pcb");
  ASSERT_EQ(again.board.Elements.size(), 3u) << "no texts added";
  for (const ImportNoteEntry& n : again.notes) EXPECT_NE(n.kind, ImportNote::HiddenReference);
  std::size_t grouped = 0;
  for (const Element& e : again.board.Elements) grouped += !e.Groups.empty();
  EXPECT_EQ(grouped, 2u) << "the loose pad stays loose, the pair a group";
}

}  // namespace
}  // namespace veltrica::kicad
