// The design rule check of one board: the rules with their defaults, the
// entries it finds (marker rectangle, hatched segment outlines, layer) and the
// run over a check area with progress and abort. Texts are the caller's: an
// entry names its finding, the check code follows from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/int_rect.h"
#include "geometry/point_math.h"
#include "model/board.h"

namespace veltrica {

// Values in internal units (0.01 mm).
struct DrcRules {
  bool copper = true;
  std::int32_t copperDistance = 15;
  bool drillSpacing = true;
  std::int32_t drillDistance = 50;
  bool drillMin = true;
  std::int32_t drillMinimum = 30;
  bool drillMax = true;
  std::int32_t drillMaximum = 800;
  bool trackMin = true;
  std::int32_t trackMinimum = 20;
  bool ringMin = true;
  std::int32_t ringMinimum = 20;
  bool silkMin = true;
  std::int32_t silkMinimum = 15;
  bool silkOnPad = true;
  bool holeOnSmd = true;
  bool padWithoutMask = true;
  bool maskOffPads = true;

  friend bool operator==(const DrcRules&, const DrcRules&) = default;
};

// What an entry reports, in the order of the list of texts.
enum class DrcFinding : std::uint8_t {
  DrillsTooClose,
  DrillTooSmall,
  DrillTooBig,
  AnnularRing,
  TrackTooThin,
  SilkTooThin,
  Distance,
  GroundPlaneDistance,
  SilkOnPad,
  DrillOnSmd,
  PadWithoutMask,
  MaskOffPads,
};

// The check code of a finding: 0 copper or ground-plane distance, 1 drill
// spacing, 2 drill too small, 3 too big, 4 track too thin, 5 annular ring,
// 6 silkscreen on pad, 7 drilling on SMD pad, 8 solder mask, 10 silkscreen
// too thin.
int DrcCode(DrcFinding f);

using SegmentOutline = std::array<IntPoint, 18>;

struct DrcEntry {
  DrcFinding finding = DrcFinding::Distance;
  IntRect marker;                        // board coordinates
  std::vector<SegmentOutline> polygons;  // tracks: one outline per segment
  int layer = 0;
  bool shown = false;  // the marker is drawn at present
  // Copper distance: the two elements (list order), closer than the rule by `gap` units.
  std::size_t first = 0;
  std::size_t second = 0;
  double gap = 0;
};

struct DrcResult {
  std::vector<DrcEntry> entries;
  bool aborted = false;
};

// Called once per element of every check with the steps done and the total;
// returning false aborts the run (the entries found so far are kept).
using DrcProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Runs every enabled check in order over the board; only entries whose
// marker meets `area` are kept. The board is not changed: grown shapes are
// copies, and thermal spokes count whichever layer is active.
DrcResult RunDesignRuleCheck(const Board& board, const DrcRules& rules, const IntRect& area,
                             const DrcProgress& progress = {});

// The rectangle enlarged symmetrically to at least `minimum` in x and in y.
IntRect WidenedTo(const IntRect& r, std::int32_t minimum);

}  // namespace veltrica
