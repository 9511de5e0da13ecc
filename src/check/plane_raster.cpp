#include "check/plane_raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "base/parallel_for.h"
#include "geometry/pad_geometry.h"

namespace veltrica {

namespace {

// A row number limited to the raster (element coordinates may lie far off).
int RowAt(double row) {
  return static_cast<int>(std::clamp(row, 0.0, double{PlaneRaster::kSize}));
}

// Union-find over run labels, path halving.
int Find(std::vector<int>& parent, int a) {
  while (parent[a] != a) {
    parent[a] = parent[parent[a]];
    a = parent[a];
  }
  return a;
}

}  // namespace

PlaneRaster::PlaneRaster(const ElementList& elements, const BoardRecord& board,
                         const PlaneShape& shape, const CopperArea& copper,
                         std::span<const Area> cutAreas)
    : bits_(static_cast<std::size_t>(kWords) * kSize, 0) {
  const double extent = std::max(board.BoardWidth, board.BoardHeight);
  scale_ = extent > 0 ? kSize / extent : 1.0;
  Fill(Area::Rectangle(shape.BoardArea()), true);
  // The cut areas not given are worked out on a few threads a block at a
  // time (the larger part of the work), then filled in turn.
  const std::vector<PlaneCut>& cuts = shape.Cuts();
  auto given = [&](std::size_t element) -> const Area* {
    return element < cutAreas.size() && !cutAreas[element].IsEmpty() ? &cutAreas[element] : nullptr;
  };
  constexpr std::size_t kBlock = 4096;
  std::vector<Area> areas;
  for (std::size_t first = 0; first < cuts.size(); first += kBlock) {
    areas.assign(std::min(kBlock, cuts.size() - first), Area{});
    ParallelFor(areas.size(), [&](std::size_t k) {
      const std::size_t e = cuts[first + k].element;
      if (!given(e)) areas[k] = PlaneCutArea(elements[e], board);
    });
    for (std::size_t k = 0; k < areas.size(); ++k) {
      const Area* area = given(cuts[first + k].element);
      Fill(area ? *area : areas[k], false);
    }
  }
  for (const PlaneSpoke& spoke : shape.Spokes()) Fill(SpokeCopper(spoke), true);
  for (const std::size_t i : shape.Copper()) {
    Fill(copper(i), true);
    // Copper thinner than a pixel still holds the pixel of its reference
    // point, where the connection test looks it up.
    int x = 0;
    int y = 0;
    if (PixelOf(ReferencePoint(elements[i]), x, y)) Span(y, x, x + 1, true);
  }
  Label();
}

bool PlaneRaster::PixelOf(FloatPoint world, int& x, int& y) const {
  const double px = std::floor(world.x * scale_);
  const double py = std::floor(-world.y * scale_);
  if (!(px >= 0 && px < kSize && py >= 0 && py < kSize)) return false;
  x = static_cast<int>(px);
  y = static_cast<int>(py);
  return true;
}

bool PlaneRaster::White(int x, int y) const {
  if (x < 0 || y < 0 || x >= kSize || y >= kSize) return false;
  const std::uint64_t word = bits_[static_cast<std::size_t>(y) * kWords + x / 64];
  return ((word >> (x % 64)) & 1u) != 0;
}

void PlaneRaster::Span(int row, int x0, int x1, bool white) {
  x0 = std::max(x0, 0);
  x1 = std::min(x1, kSize);
  if (row < 0 || row >= kSize || x0 >= x1) return;
  std::uint64_t* line = &bits_[static_cast<std::size_t>(row) * kWords];
  for (int w = x0 / 64; w <= (x1 - 1) / 64; ++w) {
    const int from = std::max(x0, w * 64) - w * 64;
    const int to = std::min(x1, w * 64 + 64) - w * 64;  // exclusive, 1..64
    const std::uint64_t high = to == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1;
    const std::uint64_t mask = high & ~((std::uint64_t{1} << from) - 1);
    if (white)
      line[w] |= mask;
    else
      line[w] &= ~mask;
  }
}

// Non-zero winding scan conversion: a pixel is covered when its centre is.
// Every edge hands its crossings to the rows it spans; each row's crossings
// are then sorted once.
void PlaneRaster::Fill(const Area& area, bool white) {
  if (area.IsEmpty()) return;
  crossings_.clear();
  for (const auto& c : area.Contours()) {
    for (std::size_t j = 0; j < c.size(); ++j) {
      const IntPoint a = c[j];
      const IntPoint b = c[(j + 1) % c.size()];
      if (a.y == b.y) continue;
      // Rows whose centre line y = -(row + 0.5) / scale lies in the edge's
      // half-open y range, so a vertex on a centre line counts once.
      const double lo = std::min(a.y, b.y);
      const double hi = std::max(a.y, b.y);
      const int rowFirst = RowAt(std::floor(-hi * scale_ - 0.5) + 1);
      const int rowEnd = RowAt(std::floor(-lo * scale_ - 0.5) + 1);
      const double slope = (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
      const int winding = b.y > a.y ? 1 : -1;
      for (int row = rowFirst; row < rowEnd; ++row) {
        const double y = -(row + 0.5) / scale_;
        if (y < lo || y >= hi) continue;
        crossings_.push_back({row, (a.x + (y - a.y) * slope) * scale_, winding});
      }
    }
  }
  std::ranges::sort(crossings_, [](const Crossing& p, const Crossing& q) {
    return p.row != q.row ? p.row < q.row : p.x < q.x;
  });
  int winding = 0;
  for (std::size_t k = 0; k + 1 < crossings_.size(); ++k) {
    winding += crossings_[k].winding;
    if (crossings_[k + 1].row != crossings_[k].row) {
      winding = 0;
      continue;
    }
    if (winding == 0) continue;
    // Pixels whose centres lie in [x_k, x_k+1).
    const double x0 = std::ceil(crossings_[k].x - 0.5);
    const double x1 = std::ceil(crossings_[k + 1].x - 0.5);
    Span(crossings_[k].row, static_cast<int>(std::clamp(x0, -1.0, double{kSize + 1})),
         static_cast<int>(std::clamp(x1, -1.0, double{kSize + 1})), white);
  }
}

void PlaneRaster::Label() {
  rowStart_.assign(kSize + 1, 0);
  std::vector<int> parent;
  for (int row = 0; row < kSize; ++row) {
    rowStart_[row] = static_cast<std::uint32_t>(runs_.size());
    const std::uint64_t* line = &bits_[static_cast<std::size_t>(row) * kWords];
    int x = 0;
    while (x < kSize) {
      // Skip black pixels a word at a time where possible.
      const std::uint64_t word = line[x / 64] >> (x % 64);
      if (word == 0) {
        x = (x / 64 + 1) * 64;
        continue;
      }
      x += std::countr_zero(word);
      if (x >= kSize) break;
      const int start = x;
      // The run ends at the first black pixel.
      while (x < kSize) {
        const std::uint64_t black = ~line[x / 64] >> (x % 64);
        const int ones = std::min(std::countr_zero(black), 64 - x % 64);
        x += ones;
        if (ones == 0 || x % 64 != 0) break;
      }
      x = std::min(x, kSize);
      const int label = static_cast<int>(parent.size());
      parent.push_back(label);
      runs_.push_back({start, x, label});
    }
  }
  rowStart_[kSize] = static_cast<std::uint32_t>(runs_.size());
  // Runs of neighbouring rows that share a column are one island.
  for (int row = 1; row < kSize; ++row) {
    std::uint32_t a = rowStart_[row - 1];
    std::uint32_t b = rowStart_[row];
    const std::uint32_t aEnd = rowStart_[row];
    const std::uint32_t bEnd = rowStart_[row + 1];
    while (a < aEnd && b < bEnd) {
      const Run& up = runs_[a];
      const Run& down = runs_[b];
      if (up.x0 < down.x1 && down.x0 < up.x1) {
        const int ra = Find(parent, up.label);
        const int rb = Find(parent, down.label);
        if (ra != rb) parent[std::max(ra, rb)] = std::min(ra, rb);
      }
      if (up.x1 < down.x1)
        ++a;
      else
        ++b;
    }
  }
  // Dense island numbers.
  std::vector<int> number(parent.size(), -1);
  islands_ = 0;
  for (Run& run : runs_) {
    const int root = Find(parent, run.label);
    if (number[root] < 0) number[root] = islands_++;
    run.label = number[root];
  }
}

int PlaneRaster::IslandAt(FloatPoint world) const {
  int x = 0;
  int y = 0;
  if (!PixelOf(world, x, y)) return -1;
  const auto begin = runs_.begin() + rowStart_[y];
  const auto end = runs_.begin() + rowStart_[y + 1];
  const auto it = std::upper_bound(begin, end, x, [](int v, const Run& r) { return v < r.x0; });
  if (it == begin) return -1;
  const Run& run = *(it - 1);
  return x < run.x1 ? run.label : -1;
}

}  // namespace veltrica
