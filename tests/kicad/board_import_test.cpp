#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "kicad/board_export.h"
#include "kicad/board_import.h"
#include "kicad/sexpr.h"
#include "model/element_fields.h"

namespace veltrica::kicad {
namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::filesystem::path kDemo =
    std::filesystem::path(VELTRICA_SOURCE_DIR) / "examples/kicad/demo.kicad_pcb";

// A board file around `items`, with the two outer copper layers, the
// silkscreens and the outline.
std::string Board(const std::string& items) {
  return "(kicad_pcb (version 20211014)\n"
         "  (layers (0 \"F.Cu\" signal) (31 \"B.Cu\" signal) (36 \"B.SilkS\" user)\n"
         "    (37 \"F.SilkS\" user) (44 \"Edge.Cuts\" user))\n"
         "  (net 0 \"\") (net 1 \"A\") (net 2 \"B\")\n" +
         items + ")\n";
}

// The pads of a footprint, by the reference its group carries.
std::vector<const Element*> PadsOf(const ImportedBoard& b, const std::string& reference) {
  std::int32_t group = 0;
  for (const Element& e : b.board.Elements)
    if (e.Is(ElementKind::Text) && e.Text == reference && !e.Groups.empty()) group = e.Groups[0];
  std::vector<const Element*> out;
  for (const Element& e : b.board.Elements)
    if (e.IsPadOrSmd() && group != 0 && !e.Groups.empty() && e.Groups[0] == group)
      out.push_back(&e);
  std::sort(out.begin(), out.end(),
            [](const Element* a, const Element* b) { return a->Name < b->Name; });
  return out;
}

const ImportNoteEntry* NoteOf(const ImportedBoard& b, ImportNote kind) {
  for (const ImportNoteEntry& n : b.notes)
    if (n.kind == kind) return &n;
  return nullptr;
}

std::size_t CountOn(const ImportedBoard& b, ElementKind kind, std::uint8_t l) {
  return static_cast<std::size_t>(
      std::count_if(b.board.Elements.begin(), b.board.Elements.end(),
                    [&](const Element& e) { return e.Is(kind) && e.Layer == l; }));
}

// demo.kicad_pcb, worked out by hand: units of 0.01 mm, y up on screen.
TEST(BoardImportTest, TheDemoBoardArrivesWithEveryItemKind) {
  const ImportedBoard b = ImportKicadBoardText(ReadText(kDemo), kDemo.string());
  EXPECT_EQ(b.board.Name.Text(), "demo");
  // The outline rectangle with its 0.1 mm line: 40.1 x 30.1 mm.
  EXPECT_EQ(b.board.Record.BoardWidth, 4010);
  EXPECT_EQ(b.board.Record.BoardHeight, 3010);
  EXPECT_EQ(b.board.Record.InnerLayers, 1);
  EXPECT_EQ(b.counts.footprints, 3u);
  EXPECT_EQ(b.counts.pads, 5u);
  EXPECT_EQ(b.counts.vias, 1u);
  EXPECT_EQ(b.counts.zones, 1u);

  // R1, turned by 90 degrees: pad 2 lies 7.62 mm above pad 1.
  const std::vector<const Element*> r1 = PadsOf(b, "R1");
  ASSERT_EQ(r1.size(), 2u);
  EXPECT_TRUE(r1[0]->Is(ElementKind::Pad));
  EXPECT_NEAR(r1[1]->X - r1[0]->X, 0, 0.01);
  EXPECT_NEAR(r1[1]->Y - r1[0]->Y, 762, 0.01);
  EXPECT_FLOAT_EQ(PadDrillRadius(*r1[0]), 40);
  EXPECT_FLOAT_EQ(PadOuterRadius(*r1[0]), 80);

  // C1 on the bottom, turned by 180 degrees: SMD pads on C2, pad 1 right of
  // pad 2, and its reference on the bottom silkscreen.
  const std::vector<const Element*> c1 = PadsOf(b, "C1");
  ASSERT_EQ(c1.size(), 2u);
  for (const Element* p : c1) {
    EXPECT_TRUE(p->Is(ElementKind::Smd));
    EXPECT_EQ(p->Layer, layer::C2);
  }
  EXPECT_NEAR(c1[0]->X - c1[1]->X, 200, 0.01);
  const auto c1Text = std::find_if(b.board.Elements.begin(), b.board.Elements.end(),
                                   [](const Element& e) { return e.Text == "C1"; });
  ASSERT_NE(c1Text, b.board.Elements.end());
  EXPECT_EQ(c1Text->Layer, layer::S2);

  // The via: a plated round pad of 0.8 mm with a 0.4 mm hole, in no group.
  const auto via =
      std::find_if(b.board.Elements.begin(), b.board.Elements.end(),
                   [](const Element& e) { return e.IsPadOrSmd() && e.Groups.empty(); });
  ASSERT_NE(via, b.board.Elements.end());
  EXPECT_EQ(via->Plated, 1);
  EXPECT_FLOAT_EQ(PadOuterRadius(*via), 40);
  EXPECT_FLOAT_EQ(PadDrillRadius(*via), 20);

  // The zone from its filled polygon (12 mm square), not its outline.
  const auto zone = std::find_if(b.board.Elements.begin(), b.board.Elements.end(),
                                 [](const Element& e) { return e.Is(ElementKind::Zone); });
  ASSERT_NE(zone, b.board.Elements.end());
  EXPECT_EQ(zone->Layer, layer::C2);
  ASSERT_EQ(zone->Points.size(), 4u);
  EXPECT_NEAR(zone->Points[1].x - zone->Points[0].x, 1200, 0.01);

  EXPECT_EQ(CountOn(b, ElementKind::Track, layer::I1), 1u);
  EXPECT_EQ(CountOn(b, ElementKind::Track, layer::I2), 0u);
  EXPECT_GE(CountOn(b, ElementKind::Track, layer::O), 1u);

  // SIG is routed through the via; OPEN (C1 pad 2 to TP1) has no copper and
  // gets the one rubber band.
  EXPECT_EQ(b.counts.connections, 1u);
  const Element* tp1 = PadsOf(b, "TP1").at(0);
  ASSERT_EQ(c1[1]->Connections.size(), 1u);
  EXPECT_EQ(&b.board.Elements[static_cast<std::size_t>(c1[1]->Connections[0])], tp1);

  ASSERT_NE(NoteOf(b, ImportNote::OvalDrill), nullptr);
  EXPECT_EQ(NoteOf(b, ImportNote::OvalDrill)->firstLine, 33);
  ASSERT_NE(NoteOf(b, ImportNote::InnerLayerLeftOut), nullptr);
  EXPECT_EQ(NoteOf(b, ImportNote::InnerLayerLeftOut)->subject, "In3.Cu");
  EXPECT_EQ(NoteOf(b, ImportNote::InnerLayerLeftOut)->count, 1);
  ASSERT_NE(NoteOf(b, ImportNote::SkippedItem), nullptr);
  EXPECT_EQ(NoteOf(b, ImportNote::SkippedItem)->subject, "dimension");
  ASSERT_NE(NoteOf(b, ImportNote::LayerLeftOut), nullptr);
  EXPECT_EQ(NoteOf(b, ImportNote::LayerLeftOut)->subject, "F.Fab");
}

TEST(BoardImportTest, PadsOfANetThatCopperJoinsGetNoRubberBand) {
  // Three pads of net A: two joined by a track, the third alone; two of
  // net B far apart. One band joins the lone A pad to the nearer of its
  // joined pair, one joins B.
  const ImportedBoard b = ImportKicadBoardText(
      Board("(footprint \"X\" (layer \"F.Cu\") (at 10 10)\n"
            "  (fp_text reference \"U1\" (at 0 -3) (layer \"F.SilkS\") (effects (font (size 1 "
            "1))))\n"
            "  (pad \"1\" smd rect (at 0 0) (size 1 1) (layers \"F.Cu\") (net 1 \"A\"))\n"
            "  (pad \"2\" smd rect (at 5 0) (size 1 1) (layers \"F.Cu\") (net 1 \"A\"))\n"
            "  (pad \"3\" smd rect (at 30 0) (size 1 1) (layers \"F.Cu\") (net 1 \"A\"))\n"
            "  (pad \"4\" smd rect (at 0 10) (size 1 1) (layers \"F.Cu\") (net 2 \"B\"))\n"
            "  (pad \"5\" smd rect (at 30 10) (size 1 1) (layers \"F.Cu\") (net 2 \"B\")))\n"
            "(segment (start 10 10) (end 15 10) (width 0.3) (layer \"F.Cu\") (net 1))\n"),
      "nets.kicad_pcb");
  EXPECT_EQ(b.counts.connections, 2u);
  const std::vector<const Element*> pads = PadsOf(b, "U1");
  ASSERT_EQ(pads.size(), 5u);
  // Pad 3 is joined to pad 2, the nearer of the routed pair.
  const auto joined = [&](const Element* a, const Element* c) {
    const auto index = [&](const Element* e) { return e - b.board.Elements.data(); };
    return std::count(a->Connections.begin(), a->Connections.end(), index(c)) +
               std::count(c->Connections.begin(), c->Connections.end(), index(a)) >
           0;
  };
  EXPECT_TRUE(joined(pads[1], pads[2]));
  EXPECT_FALSE(joined(pads[0], pads[2]));
  EXPECT_TRUE(joined(pads[3], pads[4]));
}

TEST(BoardImportTest, AZoneNeverFilledArrivesAsItsOutlineWithANote) {
  const ImportedBoard b = ImportKicadBoardText(
      Board("(zone (net 1) (layer \"F.Cu\")\n"
            "  (polygon (pts (xy 0 0) (xy 10 0) (xy 10 10) (xy 0 10))))\n"
            "(zone (net 0) (layers \"F.Cu\" \"B.Cu\") (keepout (copperpour not_allowed))\n"
            "  (polygon (pts (xy 20 0) (xy 30 0) (xy 30 10))))\n"),
      "zones.kicad_pcb");
  EXPECT_EQ(CountOn(b, ElementKind::Zone, layer::C1), 2u);
  EXPECT_EQ(CountOn(b, ElementKind::Zone, layer::C2), 1u);
  const auto cutouts = std::count_if(b.board.Elements.begin(), b.board.Elements.end(),
                                     [](const Element& e) { return e.Cutout != 0; });
  EXPECT_EQ(cutouts, 2);
  ASSERT_NE(NoteOf(b, ImportNote::UnfilledZone), nullptr);
  EXPECT_EQ(NoteOf(b, ImportNote::UnfilledZone)->firstLine, 5);
  ASSERT_NE(NoteOf(b, ImportNote::NoOutline), nullptr);
}

TEST(BoardImportTest, EdgeCutsShapesAllBecomeOutline) {
  const ImportedBoard b = ImportKicadBoardText(
      Board("(gr_line (start 0 0) (end 50 0) (layer \"Edge.Cuts\") (width 0.1))\n"
            "(gr_arc (start 50 0) (mid 60 10) (end 50 20) (layer \"Edge.Cuts\") (width 0.1))\n"
            "(gr_circle (center 20 10) (end 22 10) (layer \"Edge.Cuts\") (width 0.1))\n"
            "(gr_poly (pts (xy 0 20) (xy 50 20) (xy 0 0)) (layer \"Edge.Cuts\") (width 0.1) "
            "(fill solid))\n"),
      "edge.kicad_pcb");
  for (const Element& e : b.board.Elements) {
    EXPECT_EQ(e.Layer, layer::O);
    EXPECT_EQ(e.Filled, 0) << "the outline is never an area";
  }
  EXPECT_GE(b.board.Elements.size(), 4u);
  // From x = 0 to the arc's far point at 60 mm, with the 0.1 mm line.
  EXPECT_EQ(b.board.Record.BoardWidth, 6010);
  EXPECT_EQ(NoteOf(b, ImportNote::NoOutline), nullptr);
}

// Items up to a hundred metres apart, as a damaged file may hold: the board's
// size and the origin at the outline's corner stay within what the board
// record counts instead of wrapping round, and the export reads back; items
// spread wider are refused, since no coordinate of the export could hold them.
TEST(BoardImportTest, ItemsFarApartGiveTheLargestBoardNotAWrappedOne) {
  auto far = [](const std::string& at) {
    return Board(
        "(gr_line (start 0 0) (end 50 0) (layer \"Edge.Cuts\") (width 0.1))\n"
        "(gr_line (start 0 20) (end 50 20) (layer \"Edge.Cuts\") (width 0.1))\n"
        "(gr_line (start " +
        at +
        ") (end -98990 -99000) (layer \"F.SilkS\") "
        "(width 0.1))\n");
  };
  const ImportedBoard b = ImportKicadBoardText(far("-99000 -99000"), "far.kicad_pcb");
  EXPECT_EQ(b.board.Record.BoardWidth, 9'905'010);
  EXPECT_EQ(b.board.Record.BoardHeight, 9'902'010);
  // 99 m in thousandths of a unit: as far as the record reaches.
  EXPECT_EQ(b.board.Record.OriginX, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(b.board.Record.OriginY, std::numeric_limits<std::int32_t>::min());
  EXPECT_NO_THROW(ReadKicadBoard(ExportKicadBoard(b.board).text));

  EXPECT_THROW(ImportKicadBoardText(far("99000 99000"), "wide.kicad_pcb"), BoardFileError);
}

TEST(BoardImportTest, MalformedFilesNameTheFileTheLineAndTheReason) {
  struct Case {
    const char* text;
    const char* wanted;  // in the message, after "bad.kicad_pcb: line N"
  };
  const Case cases[] = {
      {"(kicad_pcb\n (segment (start 0 0) (end 1 1) (width 0.2)\n", "line 2"},
      {"(kicad_sch (version 1))\n", "not a KiCad board"},
      {"(kicad_pcb\n\n (segment (start 0 0) (end 1 1) (layer \"F.Cu\")))\n", "line 3"},
      {"(kicad_pcb\n (net -1 \"x\"))\n", "no net number"},
      {"(kicad_pcb\n (segment (start 1e9 0) (end 1 1) (width 1)))\n", "line 2"},
      {"(kicad_pcb\n (via (size 1) (drill 0.5)))\n", "lacks (at"},
      {"(kicad_pcb\n (zone (net 1)\n  (polygon (xy 0 0))))\n", "line 3"},
      {"(kicad_pcb\n (footprint \"X\" (pad \"1\" smd rect (at 0 0) (size a 1))))\n", "line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ImportKicadBoardText(c.text, "dir/bad.kicad_pcb");
      ADD_FAILURE() << "no error";
    } catch (const BoardFileError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("dir/bad.kicad_pcb: line ", 0), 0u) << what;
      EXPECT_NE(what.find(c.wanted), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace veltrica::kicad
