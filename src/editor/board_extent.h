// What lies wholly outside the board (what a normal save leaves out of the
// file) and growing the board until it holds every element.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/board.h"

namespace veltrica {

// Whether any part of the element lies on the board.
bool OnBoard(const Element& e, const BoardRecord& board);
// One flag per element of the board: its bounding rectangle misses the board.
std::vector<bool> OutsideBoard(const Board& board);
std::size_t CountOutsideBoard(const Board& board);

// Makes the board large enough for every element, up to `maxSize` units a
// side. Elements left of or above the board move right and down by whole
// grid steps, together with the user origin, so that they keep their places
// relative to each other and to the grid. False when nothing changed.
bool GrowBoardToHold(Board& board, std::int32_t maxSize);

}  // namespace veltrica
