// A KiCad board as its file (.kicad_pcb, KiCad 5 to 8) describes it: its
// layers and nets, the tracks, vias, zones, drawings and texts on it, and
// the footprints placed on it, all in KiCad's frame (millimetres, y down);
// and the reader that builds it from the S-expression text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kicad/footprint.h"

namespace veltrica::kicad {

// A segment, or an arc through `mid` when `arc` is set.
struct BoardTrack {
  Vec start;
  Vec mid;
  Vec end;
  bool arc = false;
  double width = 0;
  std::string layer;
  int net = 0;
  int line = 0;
};

struct BoardVia {
  Vec at;
  double size = 0;
  double drill = 0;
  // The two copper layers it joins; through vias join F.Cu and B.Cu.
  std::vector<std::string> layers;
  bool blindOrMicro = false;
  int net = 0;
  int line = 0;
};

struct FilledPolygon {
  std::string layer;  // empty in KiCad 5 files: the zone's layer
  std::vector<Vec> points;
};

struct BoardZone {
  int net = 0;
  std::vector<std::string> layers;
  std::vector<Vec> outline;
  std::vector<FilledPolygon> filled;
  // KiCad 5 stroked the filled polygons with the minimum thickness; from
  // KiCad 6 on the polygons are the copper itself.
  double strokeWidth = 0;
  bool ruleArea = false;        // a keep-out (rule area), not copper
  bool keepsOutCopper = false;  // a rule area that forbids copper pours
  int line = 0;
};

struct PlacedFootprint {
  Footprint footprint;  // pads, drawings and texts relative to `at`
  Vec at;
  double angle = 0;  // counter-clockwise on screen, degrees
  int line = 0;
};

// An item of the board this reader does not take in, by its first line:
// dimensions, targets, images, Bézier curves, text boxes, ...
struct SkippedItem {
  std::string kind;  // the item's head: "dimension", "target", ...
  int line = 0;
};

struct KicadBoard {
  int version = 0;  // (version ...), as in the file
  // The board's layers by canonical name ("F.Cu", "In1.Cu", "Edge.Cuts").
  std::vector<std::string> layers;
  std::vector<std::string> copperLayers;  // F.Cu first, B.Cu last
  // Net names by number; entry 0 is the unnamed net.
  std::vector<std::string> netNames;
  std::vector<Graphic> graphics;  // gr_line, gr_arc, gr_circle, gr_rect, gr_poly
  std::vector<Text> texts;        // gr_text
  std::vector<BoardTrack> tracks;
  std::vector<BoardVia> vias;
  std::vector<BoardZone> zones;
  std::vector<PlacedFootprint> footprints;
  std::vector<SkippedItem> skipped;
};

// The footprint name the export gives a footprint that has no text of its
// own (a loose pad, a group without a silkscreen text): its reference is
// made up for KiCad, hidden, and not brought back by the import.
inline constexpr std::string_view kUnnamedFootprint = "Veltrica:Unnamed";

// Reads a board file's text. Throws SExprError (line and reason) for a file
// that is not a board or whose items lack a required part.
KicadBoard ReadKicadBoard(std::string_view text);

}  // namespace veltrica::kicad
