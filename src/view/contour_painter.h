// The isolation contours drawn over the board: thin white closed polylines.
#pragma once

#include <span>

#include "output/isolation_contours.h"
#include "platform/canvas.h"

namespace veltrica {

void PaintContours(Canvas& canvas, std::span<const Contour> contours);

}  // namespace veltrica
