// The cutter path around a board outline: the outline layer's centre lines
// joined into closed loops, the board offset outward by the cutter's radius
// (cut-outs inward), and holding tabs spaced along the outer paths.
#pragma once

#include <cstdint>
#include <vector>

#include "model/board.h"
#include "output/milling_job.h"

namespace veltrica {

// How the outline is cut, in units: the cutter, the board's thickness and
// how far below it the cut goes, the depth of each pass, and the tabs that
// hold the board in its sheet (count per outer path, width of the bridge
// left standing, its height above the board's bottom).
struct OutlineCut {
  std::int32_t cutterDiameter = 100;  // 0: along the centre lines
  std::int32_t thickness = 160;
  std::int32_t breakthrough = 10;
  std::int32_t stepDown = 50;
  std::int32_t tabCount = 4;
  std::int32_t tabWidth = 200;
  std::int32_t tabHeight = 50;
  friend bool operator==(const OutlineCut&, const OutlineCut&) = default;
};

// One path of the cutter's centre in world units; tabs[i] tells whether the
// segment from points[i] to points[i + 1] crosses a tab.
struct OutlinePath {
  std::vector<MillingPoint> points;
  std::vector<bool> tabs;
  bool closed = false;
  bool cutout = false;  // inside the board: cut first, no tabs
};

// The centre lines of the outline elements (selected ones only with
// `selectedOnly`): every chain of tracks and arcs whose ends meet within
// 0.02 mm, closed when it comes back to its start.
std::vector<std::vector<MillingPoint>> OutlineChains(const Board& board, bool selectedOnly);

// The cutter paths for the chains: closed chains compensated and tabbed,
// cut-outs first, the board's edge climb-milled (clockwise); open chains
// along their centre lines. A cut-out narrower than the cutter is left out.
std::vector<OutlinePath> OutlinePaths(const std::vector<std::vector<MillingPoint>>& chains,
                                      const OutlineCut& cut);

// The depths of the profile passes the cut asks for.
ProfileDepth OutlineDepth(const OutlineCut& cut);

}  // namespace veltrica
