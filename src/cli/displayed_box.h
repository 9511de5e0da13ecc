// Board rectangles as the commands print them: millimetres from the board's
// zero point with y running down, and fixed-point number text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/int_rect.h"
#include "model/board.h"

namespace veltrica::cli {

// Fixed-point text of v / 10^places.
std::string Fixed(std::int64_t v, int places);

// The box in hundredths of a millimetre, relative to the zero point with y
// running down: x0, y0, x1, y1.
std::array<std::int64_t, 4> DisplayedBox(const IntRect& box, const BoardRecord& board);

// The same box in millimetres.
std::array<double, 4> DisplayedBoxMm(const IntRect& box, const BoardRecord& board);

// The world rectangle of a box given in that frame, in hundredths of a mm.
IntRect WorldBox(const std::array<std::int64_t, 4>& displayed, const BoardRecord& board);

}  // namespace veltrica::cli
