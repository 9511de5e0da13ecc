// The greedy nearest-neighbour tour through a set of points (the drilling
// order), found in a k-d tree so it stays near n log n.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "model/element.h"

namespace veltrica {

// Indices of `points` in visiting order: from `start` always to the nearest
// point not yet visited; of equally near points the one with the lowest index
// wins. `examined`, when given, receives the number of tree nodes searched.
std::vector<std::size_t> NearestNeighbourOrder(std::span<const FloatPoint> points, FloatPoint start,
                                               std::size_t* examined = nullptr);

}  // namespace veltrica
