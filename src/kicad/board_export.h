// A board of this program as a KiCad 6 board file (.kicad_pcb): the copper
// layers, the outline on Edge.Cuts, tracks as segments and arcs, pads
// grouped into footprints (a group with pads is one footprint, a loose pad
// one of its own, a loose unnamed round through-plated pad a via), zones as
// filled zones, silkscreen drawings and texts; every piece of connected
// copper, with the pieces its rubber bands join, is one net.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/board.h"

namespace veltrica::kicad {

// What the file cannot say as the board here says it.
enum class ExportNote : std::uint8_t {
  GroundPlaneLeftOut,  // the automatic ground plane of a layer (KiCad pours its own zones)
  CutoutLeftOut,       // a cutout track or circle (cutout zones become rule areas)
  FontTextLeftOut,     // a text in the system font of older files
  PadOffCopper,        // a pad on a silkscreen or the outline: its hole only
};
inline constexpr int kExportNoteCount = 4;

struct ExportNoteEntry {
  ExportNote kind;
  int layer = 0;  // the element layer, for the ground plane
  int count = 0;
};

struct ExportCounts {
  std::size_t footprints = 0;
  std::size_t pads = 0;    // footprint pads
  std::size_t tracks = 0;  // segments and arcs
  std::size_t vias = 0;
  std::size_t zones = 0;  // copper zones and rule areas
  std::size_t nets = 0;   // without KiCad's unnamed net 0
};

struct ExportedBoard {
  std::string text;
  ExportCounts counts;
  std::vector<ExportNoteEntry> notes;
};

// Where the board's corner (0, 0) lands in KiCad's drawing, millimetres.
inline constexpr double kExportOffsetMm = 30;

ExportedBoard ExportKicadBoard(const Board& board);

}  // namespace veltrica::kicad
