// Rubber bands for a board that arrives with its nets: the pads of one net
// that no copper of that net joins yet are connected, nearest first, so
// that one rubber band stands for each gap still to route.
#pragma once

#include <cstddef>
#include <span>

#include "model/board.h"

namespace veltrica::kicad {

// `nets` gives each element's net (0: none). Copper of the same net joins
// where it touches (only copper of the same net: an unfilled zone over
// foreign pads joins none of them); the pieces of a net are then linked by
// the shortest rubber bands between their pads (a spanning tree). Returns
// the number of rubber bands added.
std::size_t ConnectUnjoinedPads(ElementList& elements, const BoardRecord& record,
                                std::span<const int> nets);

}  // namespace veltrica::kicad
