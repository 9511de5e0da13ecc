/*
 * Converts rectangles between world coordinates and the frame shown to the user, which starts at
 * the board's zero point and has y running down, and formats fixed-point numbers. Both directions
 * scale the origin through the same helpers, so a box converted there and back keeps its edges
 * unless clamping cuts them.
 */
#include "cli/displayed_box.h"

#include <algorithm>

#include "base/rounding.h"

namespace veltrica::cli {

namespace {

std::int64_t OriginX(const BoardRecord& board) {
  return Round(board.OriginX / 1000.0);
}
std::int64_t OriginY(const BoardRecord& board) {
  return Round(board.OriginY / 1000.0);
}

std::int32_t Clamped(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

std::string Fixed(std::int64_t v, int places) {
  std::int64_t scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  // Negated as unsigned, because negating the smallest int64 would overflow.
  const std::uint64_t magnitude =
      v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  std::string frac = std::to_string(magnitude % static_cast<std::uint64_t>(scale));
  // Pads the fraction to full width: for v = -5 and places = 2, "5" becomes "05" and the result is
  // "-0.05". Needs places from 1 to 18.
  frac.insert(0, static_cast<std::size_t>(places) - frac.size(), '0');
  return (v < 0 ? "-" : "") + std::to_string(magnitude / static_cast<std::uint64_t>(scale)) + "." +
         frac;
}

std::array<std::int64_t, 4> DisplayedBox(const IntRect& box, const BoardRecord& board) {
  const std::int64_t ox = OriginX(board);
  const std::int64_t oy = OriginY(board);
  // Subtracting from oy flips y, so the upper edge comes first: with oy = 8000, an upper edge at
  // 3000 becomes 5000.
  return {box.left - ox, oy - box.upper, box.right - ox, oy - box.lower};
}

std::array<double, 4> DisplayedBoxMm(const IntRect& box, const BoardRecord& board) {
  std::array<double, 4> mm{};
  std::ranges::transform(DisplayedBox(box, board), mm.begin(),
                         [](std::int64_t v) { return static_cast<double>(v) / 100; });
  return mm;
}

IntRect WorldBox(const std::array<std::int64_t, 4>& displayed, const BoardRecord& board) {
  const std::int64_t ox = OriginX(board);
  const std::int64_t oy = OriginY(board);
  // The sums are formed in 64 bits and clamped, so a far-off window ends at the 32-bit limits
  // instead of wrapping.
  return IntRect::Normalised(Clamped(displayed[0] + ox), Clamped(oy - displayed[1]),
                             Clamped(displayed[2] + ox), Clamped(oy - displayed[3]));
}

}  // namespace veltrica::cli
