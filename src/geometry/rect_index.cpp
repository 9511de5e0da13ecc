/*
 * Sorts rectangles into a uniform grid so that a query tests only the items in the cells it
 * touches. The constructor sizes the cells, counts the entries of each and packs the item numbers
 * into one array, cell after cell. Query writes to stamps and a result list held in the object, so
 * queries on one object must not overlap.
 */
#include "geometry/rect_index.h"

#include <algorithm>
#include <cmath>

namespace veltrica {

RectIndex::RectIndex(std::span<const IntRect> rects) : rects_(rects.begin(), rects.end()) {
  seen_.assign(rects_.size(), 0);
  IntRect all = IntRect::Empty();
  double extent = 0;
  std::size_t count = 0;
  for (const IntRect& r : rects_) {
    if (r.empty) continue;
    all = all.United(r);
    // In double: a rectangle may span more than the int range.
    extent += (static_cast<double>(r.right) - r.left) + (static_cast<double>(r.upper) - r.lower);
    ++count;
  }
  // The offsets stay empty here, which Query takes as nothing to find.
  if (count == 0) return;
  // Cells about the size of a typical item keep both the cells per item and
  // the items per cell small; at most ~4 cells per item in total.
  const double width = static_cast<double>(all.right) - all.left + 1;
  const double height = static_cast<double>(all.upper) - all.lower + 1;
  // The extent adds width and height, so this is the mean side: 10 x 30 and 20 x 20 give 80 / 4 =
  // 20.
  double cell = std::max(1.0, extent / (2.0 * static_cast<double>(count)));
  cell = std::max(cell, std::sqrt(width * height / (4.0 * static_cast<double>(count))));
  // Items spread along a line would otherwise ask for a huge, empty grid.
  const double cellLimit = 4.0 * static_cast<double>(count) + 16;
  while ((width / cell + 1) * (height / cell + 1) > cellLimit) cell *= 2;
  cell_ = static_cast<std::int64_t>(std::ceil(cell));
  left_ = all.left;
  lower_ = all.lower;
  columns_ = static_cast<std::int64_t>(width) / cell_ + 1;
  rows_ = static_cast<std::int64_t>(height) / cell_ + 1;
  const auto cells = static_cast<std::size_t>(columns_ * rows_);
  std::vector<std::uint32_t> counts(cells + 1, 0);
  auto each_cell = [&](const IntRect& r, auto&& f) {
    for (std::int64_t y = CellY(r.lower); y <= CellY(r.upper); ++y)
      for (std::int64_t x = CellX(r.left); x <= CellX(r.right); ++x)
        f(static_cast<std::size_t>(y * columns_ + x));
  };
  for (const IntRect& r : rects_)
    if (!r.empty) each_cell(r, [&](std::size_t c) { ++counts[c + 1]; });
  // Running totals turn counts into start offsets: 2, 0 and 3 entries become 0, 2, 2, 5.
  for (std::size_t c = 0; c < cells; ++c) counts[c + 1] += counts[c];
  // Copied before the fill below, which advances counts as write positions.
  cellStart_ = counts;
  items_.resize(counts[cells]);
  for (std::size_t i = 0; i < rects_.size(); ++i)
    if (!rects_[i].empty)
      each_cell(rects_[i],
                [&](std::size_t c) { items_[counts[c]++] = static_cast<std::uint32_t>(i); });
}

std::int64_t RectIndex::CellX(std::int64_t x) const {
  // Positions outside the grid fall into a border cell; the Intersects test in Query drops items
  // that do not match.
  return std::clamp<std::int64_t>((x - left_) / cell_, 0, columns_ - 1);
}

std::int64_t RectIndex::CellY(std::int64_t y) const {
  return std::clamp<std::int64_t>((y - lower_) / cell_, 0, rows_ - 1);
}

const std::vector<std::size_t>& RectIndex::Query(const IntRect& r) {
  result_.clear();
  if (r.empty || cellStart_.empty()) return result_;
  // A new stamp makes all earlier marks stale without clearing them. When the counter wraps to 0
  // the marks are reset, or old ones could match again.
  if (++stamp_ == 0) {
    std::ranges::fill(seen_, 0);
    stamp_ = 1;
  }
  for (std::int64_t y = CellY(r.lower); y <= CellY(r.upper); ++y)
    for (std::int64_t x = CellX(r.left); x <= CellX(r.right); ++x) {
      const auto c = static_cast<std::size_t>(y * columns_ + x);
      for (std::uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
        const std::uint32_t i = items_[k];
        // An item is listed in each cell it covers but must be reported once.
        if (seen_[i] == stamp_) continue;
        seen_[i] = stamp_;
        if (rects_[i].Intersects(r)) result_.push_back(i);
      }
    }
  // Items were gathered cell by cell, so index order has to be restored.
  std::ranges::sort(result_);
  return result_;
}

}  // namespace veltrica
