/*
 * Compares bounding rectangles with the board's rectangle, to find elements wholly outside and to
 * enlarge the board around them. The board spans x from 0 to its width and y from 0 down to minus
 * its height, so growing left or up means shifting every element, while growing right or down only
 * changes the size.
 */
#include "editor/board_extent.h"

#include <algorithm>
#include <cmath>

#include "geometry/bounding_rect.h"
#include "geometry/transforms.h"

namespace veltrica {

bool OnBoard(const Element& e, const BoardRecord& board) {
  return BoundingRect(e, board).Intersects(BoardRect(board));
}

std::vector<bool> OutsideBoard(const Board& board) {
  std::vector<bool> outside(board.Elements.size());
  for (std::size_t i = 0; i < outside.size(); ++i)
    outside[i] = !OnBoard(board.Elements[i], board.Record);
  return outside;
}

std::size_t CountOutsideBoard(const Board& board) {
  const std::vector<bool> outside = OutsideBoard(board);
  return static_cast<std::size_t>(std::count(outside.begin(), outside.end(), true));
}

namespace {

// `d` rounded up to whole grid steps.
std::int64_t WholeSteps(std::int64_t d, double step) {
  if (d <= 0) return 0;
  // A step below 1, or one that is not a number, leaves the distance unrounded. Otherwise 130 at
  // step 50 gives 3 steps = 150.
  if (!(step >= 1)) return d;
  return static_cast<std::int64_t>(std::ceil(static_cast<double>(d) / step) * step);
}

}  // namespace

bool GrowBoardToHold(Board& board, std::int32_t maxSize) {
  BoardRecord& r = board.Record;
  IntRect all = BoardRect(r);
  for (const Element& e : board.Elements) all = all.United(BoundingRect(e, r));
  // A stray element far away does not fling the rest off the largest board.
  const std::int64_t dx =
      std::min<std::int64_t>(WholeSteps(-static_cast<std::int64_t>(all.left), r.GridStep), maxSize);
  const std::int64_t dy = -std::min<std::int64_t>(WholeSteps(all.upper, r.GridStep), maxSize);
  // The current size is the lower bound, so the board never shrinks; std::clamp needs it to be no
  // larger than `maxSize`.
  const auto fit = [maxSize](std::int64_t v, std::int32_t current) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, current, maxSize));
  };
  // The far edges are measured after the shift: with the leftmost edge at -130, the rightmost at
  // 4000 and a grid of 50, dx is 150 and the width 4150.
  const std::int32_t width = fit(all.right + dx, r.BoardWidth);
  const std::int32_t height = fit(-(all.lower + dy), r.BoardHeight);
  if (dx == 0 && dy == 0 && width == r.BoardWidth && height == r.BoardHeight) return false;
  if (dx != 0 || dy != 0) {
    for (Element& e : board.Elements)
      MoveElement(e, static_cast<double>(dx), static_cast<double>(dy));
    // The origin is kept in 1/1000 units, hence the factor.
    r.OriginX += static_cast<std::int32_t>(dx * 1000);
    r.OriginY += static_cast<std::int32_t>(dy * 1000);
  }
  r.BoardWidth = width;
  r.BoardHeight = height;
  return true;
}

}  // namespace veltrica
