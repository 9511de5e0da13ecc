// Integer rectangles in the y-up world frame (units) or in pixels.
#pragma once

#include <algorithm>
#include <cstdint>

namespace veltrica {

// Normalised: left <= right and lower <= upper. `empty` marks the rectangle
// of something that covers nothing (a text without strokes).
struct IntRect {
  std::int32_t left = 0;
  std::int32_t lower = 0;
  std::int32_t right = 0;
  std::int32_t upper = 0;
  bool empty = false;

  static IntRect Empty() { return {0, 0, 0, 0, true}; }
  static IntRect Normalised(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), false};
  }

  IntRect Grown(std::int64_t d) const {
    if (empty) return *this;
    auto clamp = [](std::int64_t v) {
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    return Normalised(clamp(left - d), clamp(lower - d), clamp(right + d), clamp(upper + d));
  }

  IntRect United(const IntRect& o) const {
    if (empty) return o;
    if (o.empty) return *this;
    return {std::min(left, o.left), std::min(lower, o.lower), std::max(right, o.right),
            std::max(upper, o.upper), false};
  }

  // Overlap with a common area; rectangles that only touch do not intersect.
  bool Intersects(const IntRect& o) const {
    return !empty && !o.empty && left < o.right && o.left < right && lower < o.upper &&
           o.lower < upper;
  }

  friend bool operator==(const IntRect&, const IntRect&) = default;
};

}  // namespace veltrica
