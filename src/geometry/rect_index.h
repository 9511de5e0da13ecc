// RectIndex: a uniform grid over the bounding rectangles of a list of items,
// answering "which items may overlap this rectangle" in list order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/int_rect.h"

namespace veltrica {

class RectIndex {
 public:
  RectIndex() = default;
  // Empty rectangles are never found.
  explicit RectIndex(std::span<const IntRect> rects);

  // The items whose rectangle intersects `r` (IntRect::Intersects), in
  // ascending index order. The result is reused by the next query.
  const std::vector<std::size_t>& Query(const IntRect& r);

  std::size_t Size() const { return rects_.size(); }
  const IntRect& Rect(std::size_t i) const { return rects_[i]; }

 private:
  std::int64_t CellX(std::int64_t x) const;
  std::int64_t CellY(std::int64_t y) const;

  std::vector<IntRect> rects_;
  std::int64_t left_ = 0;
  std::int64_t lower_ = 0;
  std::int64_t cell_ = 1;
  std::int64_t columns_ = 0;
  std::int64_t rows_ = 0;
  std::vector<std::uint32_t> cellStart_;  // columns_ * rows_ + 1 offsets into items_
  std::vector<std::uint32_t> items_;
  std::vector<std::uint32_t> seen_;  // query stamp per item
  std::uint32_t stamp_ = 0;
  std::vector<std::size_t> result_;
};

}  // namespace veltrica
