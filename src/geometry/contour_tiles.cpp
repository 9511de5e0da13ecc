/*
 * Sorts contours into a grid of equal tiles by their bounding boxes. The constructor sizes the
 * grid from the total vertex count and fills the buckets row by row; TileRect turns a bucket index
 * back into its rectangle using the same column count and tile sizes.
 */
#include "geometry/contour_tiles.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace veltrica {

IntRect PointsBox(std::span<const IntPoint> points) {
  // Reads the first point unconditionally, so the run must not be empty.
  IntRect r{points[0].x, points[0].y, points[0].x, points[0].y, false};
  for (const IntPoint& p : points) {
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.lower = std::min(r.lower, p.y);
    r.upper = std::max(r.upper, p.y);
  }
  return r;
}

ContourTiles::ContourTiles(std::vector<ContourRef> contours, std::size_t verticesPerTile)
    : contours_(std::move(contours)) {
  std::size_t vertices = 0;
  for (const ContourRef& c : contours_) {
    all_ = all_.United(c.box);
    vertices += c.points.size();
  }
  // No contours leave no buckets, so TileCount is 0 and no tile may be asked for.
  if (contours_.empty()) return;
  // The box is closed, so one point still has width 1 and no division by zero follows; 64 bits
  // hold differences beyond the 32-bit range.
  const std::int64_t width = std::int64_t{all_.right} - all_.left + 1;
  const std::int64_t height = std::int64_t{all_.upper} - all_.lower + 1;
  const double tiles = std::max(
      1.0, std::ceil(static_cast<double>(vertices) / std::max<std::size_t>(verticesPerTile, 1)));
  // Square tiles as far as the overall box allows.
  const double columns = std::clamp(
      std::round(std::sqrt(tiles * static_cast<double>(width) / static_cast<double>(height))), 1.0,
      tiles);
  // For example, 1000 vertices at 100 per tile in a 400 by 100 box want 10 tiles: sqrt(40) rounds
  // to 6 columns, which need 2 rows, making 12 tiles of 67 by 50.
  columns_ = static_cast<std::int64_t>(columns);
  const auto rows = static_cast<std::int64_t>(std::ceil(tiles / columns));
  tileWidth_ = (width + columns_ - 1) / columns_;
  tileHeight_ = (height + rows - 1) / rows;

  buckets_.resize(static_cast<std::size_t>(columns_ * rows));
  for (std::size_t i = 0; i < contours_.size(); ++i) {
    const IntRect& b = contours_[i].box;
    // A contour is listed in each tile its box reaches, but one starting exactly on a shared edge
    // goes only to the higher tile.
    const std::int64_t c0 = (std::int64_t{b.left} - all_.left) / tileWidth_;
    const std::int64_t c1 =
        std::min(columns_ - 1, (std::int64_t{b.right} - all_.left) / tileWidth_);
    const std::int64_t r0 = (std::int64_t{b.lower} - all_.lower) / tileHeight_;
    const std::int64_t r1 = std::min(rows - 1, (std::int64_t{b.upper} - all_.lower) / tileHeight_);
    for (std::int64_t r = r0; r <= r1; ++r)
      for (std::int64_t c = c0; c <= c1; ++c)
        buckets_[static_cast<std::size_t>(r * columns_ + c)].push_back(
            static_cast<std::uint32_t>(i));
  }
}

IntRect ContourTiles::TileRect(std::size_t tile) const {
  const auto t = static_cast<std::int64_t>(tile);
  const std::int64_t x0 = all_.left + (t % columns_) * tileWidth_;
  const std::int64_t y0 = all_.lower + (t / columns_) * tileHeight_;
  // The last column and row end at the box, as rounded-up tile sizes may overshoot it.
  const std::int64_t x1 = std::min<std::int64_t>(x0 + tileWidth_, all_.right);
  const std::int64_t y1 = std::min<std::int64_t>(y0 + tileHeight_, all_.upper);
  return {static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
          static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1), false};
}

}  // namespace veltrica
