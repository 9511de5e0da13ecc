#include "geometry/nearest_neighbour_order.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace veltrica {

namespace {

// Points bucketed by square cells of about two points each, so a search
// looks at the rings of cells around the current point until no unvisited
// point can be nearer than the best one found.
class BucketGrid {
 public:
  explicit BucketGrid(std::span<const FloatPoint> points) {
    double x1 = points[0].x, y1 = points[0].y;
    x0_ = x1;
    y0_ = y1;
    for (const FloatPoint& p : points) {
      x0_ = std::min(x0_, static_cast<double>(p.x));
      y0_ = std::min(y0_, static_cast<double>(p.y));
      x1 = std::max(x1, static_cast<double>(p.x));
      y1 = std::max(y1, static_cast<double>(p.y));
    }
    const double w = x1 - x0_, h = y1 - y0_;
    const double cells = std::max<double>(1, static_cast<double>(points.size()) / 2);
    cell_ = std::sqrt(std::max(w * h, 1.0) / cells);
    cell_ = std::max({cell_, w / cells, h / cells, 1e-3});
    columns_ = std::max<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(w / cell_) + 1);
    rows_ = std::max<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(h / cell_) + 1);
    buckets_.resize(static_cast<std::size_t>(columns_ * rows_));
    for (std::size_t i = 0; i < points.size(); ++i)
      Bucket(Column(points[i].x), Row(points[i].y)).push_back(i);
  }

  std::ptrdiff_t Column(double x) const {
    return std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(std::floor((x - x0_) / cell_)), 0,
                                      columns_ - 1);
  }
  std::ptrdiff_t Row(double y) const {
    return std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(std::floor((y - y0_) / cell_)), 0,
                                      rows_ - 1);
  }
  std::vector<std::size_t>& Bucket(std::ptrdiff_t c, std::ptrdiff_t r) {
    return buckets_[static_cast<std::size_t>(r * columns_ + c)];
  }
  std::ptrdiff_t Columns() const { return columns_; }
  std::ptrdiff_t Rows() const { return rows_; }
  // Left edge of column c, bottom edge of row r.
  double Left(std::ptrdiff_t c) const { return x0_ + static_cast<double>(c) * cell_; }
  double Bottom(std::ptrdiff_t r) const { return y0_ + static_cast<double>(r) * cell_; }
  double Cell() const { return cell_; }

 private:
  double x0_ = 0, y0_ = 0, cell_ = 1;
  std::ptrdiff_t columns_ = 1, rows_ = 1;
  std::vector<std::vector<std::size_t>> buckets_;
};

}  // namespace

std::vector<std::size_t> NearestNeighbourOrder(std::span<const FloatPoint> points, FloatPoint start,
                                               std::size_t* examined) {
  std::vector<std::size_t> order;
  std::size_t count = 0;
  if (!points.empty()) {
    BucketGrid grid(points);
    order.reserve(points.size());
    double px = start.x, py = start.y;
    // Guards the ring bound against the rounding of the bucket assignment.
    const double slack = grid.Cell() * 1e-6;
    while (order.size() < points.size()) {
      const std::ptrdiff_t cc = grid.Column(px), cr = grid.Row(py);
      double bestDistance = std::numeric_limits<double>::infinity();
      std::size_t best = points.size();
      std::ptrdiff_t bestColumn = 0, bestRow = 0, bestSlot = 0;
      for (std::ptrdiff_t ring = 0;; ++ring) {
        const std::ptrdiff_t c0 = cc - ring, c1 = cc + ring, r0 = cr - ring, r1 = cr + ring;
        const auto search = [&](std::ptrdiff_t c, std::ptrdiff_t r) {
          if (c < 0 || r < 0 || c >= grid.Columns() || r >= grid.Rows()) return;
          const std::vector<std::size_t>& bucket = grid.Bucket(c, r);
          for (std::size_t k = 0; k < bucket.size(); ++k) {
            const std::size_t i = bucket[k];
            ++count;
            const double dx = points[i].x - px;
            const double dy = points[i].y - py;
            const double distance = dx * dx + dy * dy;
            if (distance < bestDistance || (distance == bestDistance && i < best)) {
              bestDistance = distance;
              best = i;
              bestColumn = c;
              bestRow = r;
              bestSlot = static_cast<std::ptrdiff_t>(k);
            }
          }
        };
        // The ring of cells at this distance from the current one.
        for (std::ptrdiff_t c = std::max<std::ptrdiff_t>(c0, 0);
             c <= std::min(c1, grid.Columns() - 1); ++c) {
          search(c, r0);
          if (r1 != r0) search(c, r1);
        }
        for (std::ptrdiff_t r = std::max<std::ptrdiff_t>(r0 + 1, 0);
             r <= std::min(r1 - 1, grid.Rows() - 1); ++r) {
          search(c0, r);
          if (c1 != c0) search(c1, r);
        }
        // Every cell not yet searched lies beyond one side of the searched
        // square; the nearest such side bounds the distance of what is left.
        double bound = std::numeric_limits<double>::infinity();
        if (c0 > 0) bound = std::min(bound, px - grid.Left(c0));
        if (c1 < grid.Columns() - 1) bound = std::min(bound, grid.Left(c1 + 1) - px);
        if (r0 > 0) bound = std::min(bound, py - grid.Bottom(r0));
        if (r1 < grid.Rows() - 1) bound = std::min(bound, grid.Bottom(r1 + 1) - py);
        if (std::isinf(bound)) break;  // the whole grid is searched
        bound -= slack;
        if (best != points.size() && bound > 0 && bound * bound > bestDistance) break;
      }
      std::vector<std::size_t>& bucket = grid.Bucket(bestColumn, bestRow);
      bucket[static_cast<std::size_t>(bestSlot)] = bucket.back();
      bucket.pop_back();
      order.push_back(best);
      px = points[best].x;
      py = points[best].y;
    }
  }
  if (examined) *examined = count;
  return order;
}

}  // namespace veltrica
