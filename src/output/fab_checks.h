// The checks a board passes before its fab package is written: an outline
// that exists and closes, copper and holes inside it, copper around every
// plated hole, plating where a two-sided board has pads with copper round a
// hole, and no declared copper layer left empty. Nothing is mended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/area.h"
#include "geometry/point_math.h"
#include "model/board.h"

namespace veltrica {

enum class FabProblemKind {
  NoOutline,         // the outline layer holds no line
  OpenOutline,       // a line of the outline ends without meeting another
  CopperOutside,     // copper of `layer` reaches past the outline
  HoleOutside,       // a hole reaches past the outline
  BareHole,          // a plated pad without copper around its hole
  NonPlatedPads,     // pads with copper round a hole, not plated, on a two-sided board
  EmptyCopperLayer,  // a copper layer the board declares holds nothing
};

// Errors stop the package; warnings stop it only when asked to be strict.
enum class FabSeverity { Error, Warning };

struct FabProblem {
  FabProblemKind kind = FabProblemKind::NoOutline;
  FabSeverity severity = FabSeverity::Error;
  int layer = 0;                 // CopperOutside, EmptyCopperLayer
  std::size_t count = 0;         // elements found; `at` is the first one's
  IntPoint at;                   // in the package's frame: units from the lower-left corner
  std::vector<IntPoint> places;  // NonPlatedPads: every one's centre, in that frame
};

// The closed contours of the outline layer's lines (tracks, zones and arcs),
// in board coordinates; empty when the outline is missing or open.
struct FabOutline {
  std::vector<std::vector<IntPoint>> contours;
  bool closed = false;
  bool present = false;
  IntPoint openEnd;  // board coordinates of an end that meets nothing
};
FabOutline TraceFabOutline(const Board& board);

// Every problem of the board, errors first, in a fixed order.
std::vector<FabProblem> CheckForFab(const Board& board);

bool HasFabErrors(const std::vector<FabProblem>& problems);

}  // namespace veltrica
