// The milling preview drawn over the board: the isolation contours of every
// pass as thin white closed polylines, the drill order as a yellow line from
// hole to hole, the outline paths in cyan with their tabs in red (drawn
// after the board, past its edge, where the outline's cutter runs).
#pragma once

#include <span>

#include "output/isolation_contours.h"
#include "output/outline_profile.h"
#include "platform/canvas.h"

namespace veltrica {

void PaintContours(Canvas& canvas, std::span<const Contour> contours);
void PaintDrillOrder(Canvas& canvas, std::span<const MillingPoint> holes);
void PaintOutlinePaths(Canvas& canvas, std::span<const OutlinePath> paths);

}  // namespace veltrica
