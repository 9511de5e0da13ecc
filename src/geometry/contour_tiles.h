// A grid of tiles over a large set of contours, each tile listing the
// contours whose bounding boxes reach into it, so that big unions can be
// worked on tile by tile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/int_rect.h"
#include "geometry/point_math.h"

namespace veltrica {

struct ContourRef {
  std::span<const IntPoint> points;
  IntRect box;
};

// A contour winds zero times around every point outside its bounding box, so
// inside a tile the contours not listed for it change nothing.
class ContourTiles {
 public:
  // Tiles of about `verticesPerTile` vertices, laid out to suit the overall
  // box of the contours; every contour has at least one point.
  ContourTiles(std::vector<ContourRef> contours, std::size_t verticesPerTile);

  std::size_t TileCount() const { return buckets_.size(); }
  // Closed rectangles covering the overall box; neighbours share an edge.
  // Only tiles with contours are meaningful (a grid rounded up may reach
  // past the box).
  IntRect TileRect(std::size_t tile) const;
  std::span<const std::uint32_t> TileContours(std::size_t tile) const { return buckets_[tile]; }
  const ContourRef& Contour(std::uint32_t i) const { return contours_[i]; }

 private:
  std::vector<ContourRef> contours_;
  IntRect all_ = IntRect::Empty();
  std::int64_t columns_ = 1;
  std::int64_t tileWidth_ = 1;
  std::int64_t tileHeight_ = 1;
  std::vector<std::vector<std::uint32_t>> buckets_;
};

// The bounding box of a non-empty run of points.
IntRect PointsBox(std::span<const IntPoint> points);

}  // namespace veltrica
