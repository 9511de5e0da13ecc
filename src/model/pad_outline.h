// The outline key points of the nine pad shapes.
#pragma once

#include <cstdint>
#include <vector>

#include "model/element.h"

namespace veltrica {

// Vertices of a pad of outer radius r grown by e >= 0, unrotated, about c:
// 2 points for round and oblong shapes, 4 for squares and rectangles, 8 for
// octagons, none for an unknown shape.
std::vector<FloatPoint> PadOutline(FloatPoint c, int shape, double r, double e);

}  // namespace veltrica
