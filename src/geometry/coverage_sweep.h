// The covered area of a set of contours under the non-zero winding rule,
// measured by a sweep without building the merged outlines.
#pragma once

#include <span>
#include <vector>

#include "base/int_rect.h"
#include "geometry/point_math.h"

namespace veltrica {

// Square units of the points inside the closed rectangle `clip` around
// which the contours wind a non-zero number of times. Crossings of edges are
// found exactly in double precision, not rounded to the grid.
double CoveredArea(const std::vector<std::span<const IntPoint>>& contours, const IntRect& clip);

}  // namespace veltrica
