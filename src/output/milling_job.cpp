/*
 * Builds the plain data of a milling job: StartMillingJob sets the frame and the reference marks,
 * and callers append steps from MakeStep and ToolStep in running order.
 */
#include "output/milling_job.h"

namespace veltrica {

// Reflects about the middle of the extents, which map onto themselves: with left 100 and right
// 900, x 250 becomes 750.
MillingPoint MillingMirror::operator()(double x, double y) const {
  // The sums of two 32-bit coordinates are formed in doubles, exact to 2^53.
  switch (mirror_) {
    case Mirror::Horizontal:
      return {static_cast<double>(extents_.left) + extents_.right - x, y};
    case Mirror::Vertical:
      return {x, static_cast<double>(extents_.lower) + extents_.upper - y};
    case Mirror::None:
      break;
  }
  return {x, y};
}

MillingStep MakeStep(MillingMove move, std::vector<MillingPoint> points) {
  MillingStep s;
  s.move = move;
  s.points = std::move(points);
  return s;
}

MillingStep ToolStep(int tool, std::int32_t diameter) {
  MillingStep s = MakeStep(MillingMove::Tool);
  s.tool = tool;
  s.diameter = diameter;
  return s;
}

MillingJob StartMillingJob(const IntRect& extents, std::int32_t boardHeight,
                           const ReferenceCorners& corners, int firstTool) {
  MillingJob job;
  job.firstTool = firstTool;
  job.extents = extents;
  job.boardHeight = boardHeight;
  // Empty extents have no corners to mark.
  if (extents.empty) return job;
  const double l = extents.left, r = extents.right, b = extents.lower, t = extents.upper;
  auto mark = [&](bool on, double x, double y) {
    if (on) job.steps.push_back(MakeStep(MillingMove::Mark, {{x, y}}));
  };
  // Marks need no mirroring, as it only swaps corners; bottomLeft means that corner of the
  // finished, mirrored picture.
  mark(corners.bottomLeft, l, b);
  mark(corners.bottomRight, r, b);
  mark(corners.topLeft, l, t);
  mark(corners.topRight, r, t);
  return job;
}

}  // namespace veltrica
