// A milling job: the moves of one milling or drilling file in world units,
// already mirrored, independent of the machine language that writes them
// (HPGL plotter statements or G-code).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/int_rect.h"

namespace veltrica {

enum class Mirror { None, Horizontal, Vertical };

// The corners of the element extents that get a reference mark.
struct ReferenceCorners {
  bool bottomLeft = true;  // SB_Nullpunkt_UL
  bool bottomRight = false;
  bool topLeft = false;
  bool topRight = false;
  friend bool operator==(const ReferenceCorners&, const ReferenceCorners&) = default;
};

struct MillingPoint {
  double x = 0;
  double y = 0;
};

enum class MillingMove {
  Mark,     // reference mark: down and up again at the point
  Pilot,    // pilot-hole mark at a hole centre
  Drill,    // a hole drilled through
  Circle,   // a hole milled as a circle of `radius` about the point (a plunge when not positive)
  Path,     // a cut along the points
  Tool,     // change to tool (pen) `tool` for holes of `diameter` units
  Profile,  // a cut through the board along the points in passes, over its tabs
};

// How deep a profile cut goes, in units below the board surface: passes of
// `stepDown` down to `depth`; over a tab the cutter stays at `tabTop`.
struct ProfileDepth {
  std::int32_t depth = 170;
  std::int32_t stepDown = 50;
  std::int32_t tabTop = 110;
};

struct MillingStep {
  MillingMove move = MillingMove::Path;
  std::vector<MillingPoint> points;
  double radius = 0;          // Circle: the cutter centre's radius, units
  int tool = 0;               // Tool
  std::int32_t diameter = 0;  // Tool
  // Profile: whether the segment from points[i] to points[i + 1] crosses a
  // holding tab (empty: none does); a closed path ends at its start.
  std::vector<bool> tabs;
  ProfileDepth profile;
};

// A step of `move` along `points`.
MillingStep MakeStep(MillingMove move, std::vector<MillingPoint> points = {});
// A change to tool (pen) `tool` for holes of `diameter` units.
MillingStep ToolStep(int tool, std::int32_t diameter);

struct MillingJob {
  int firstTool = 1;  // the pen selected at the start
  // The drill the job starts with, in units; 0 for the milling cutter.
  std::int32_t firstDiameter = 0;
  // The element extents and the board height: the frame every point is
  // converted in.
  IntRect extents = IntRect::Empty();
  std::int32_t boardHeight = 0;
  std::vector<MillingStep> steps;
};

// Mirrors points of the extents as the milling dialogs offer it.
class MillingMirror {
 public:
  MillingMirror(Mirror mirror, const IntRect& extents) : mirror_(mirror), extents_(extents) {}
  MillingPoint operator()(double x, double y) const;

 private:
  Mirror mirror_;
  IntRect extents_;
};

// Starts a job with the reference marks of the chosen corners.
MillingJob StartMillingJob(const IntRect& extents, std::int32_t boardHeight,
                           const ReferenceCorners& corners, int firstTool = 1);

}  // namespace veltrica
