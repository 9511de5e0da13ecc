/*
 * Turns shapes given in continuous device coordinates into horizontal runs of pixels and combines
 * those with a 32-bit buffer. Filled shapes and wide strokes are cut at the centre line of each
 * pixel row, and PixelEdge turns the crossings into half-open column ranges; thin lines step pixel
 * by pixel instead. Both ways end in Span, the one place that writes pixels, which applies the
 * clip and the pen mode. SetTarget has to come first, since it also resets the clip, and the paint
 * set last applies to the shapes that follow. The scratch vectors are members that keep their
 * capacity between shapes, so one object cannot draw from two threads at once.
 */
#include "platform/span_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace veltrica {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
// Casting a double that does not fit to int is undefined, so coordinates are clamped to 2^30
// either way first; infinities end up there too.
constexpr double kFar = 1 << 30;

// The first pixel whose centre is at or right of (below) v.
int PixelEdge(double v) {
  // A centre exactly on v counts as right of it: 2.5 gives pixel 2, 2.6 gives pixel 3. Used for
  // both ends of a half-open range, this lets two shapes that meet at 2.5 split the pixels without
  // gap or overlap.
  if (!(v == v)) return 0;  // NaN
  return static_cast<int>(std::clamp(std::ceil(v - 0.5), -kFar, kFar));
}

// v rounded down and kept far inside int (NaN gives 0).
int FloorPixel(double v) {
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(std::floor(v), -kFar, kFar));
}

void InsertionSortByX(std::span<double> values) {
  for (std::size_t i = 1; i < values.size(); ++i) {
    const double v = values[i];
    std::size_t j = i;
    for (; j > 0 && values[j - 1] > v; --j) values[j] = values[j - 1];
    values[j] = v;
  }
}

}  // namespace

// The clip is reset because the old one was limited to the previous target and could reach outside
// a smaller buffer.
void SpanRaster::SetTarget(const PixelTarget& target) {
  target_ = target;
  ClearClip();
}

void SpanRaster::SetClip(int left, int top, int right, int bottom) {
  clipLeft_ = std::clamp(left, 0, target_.width);
  // Right and bottom are clamped against the left and top just stored, so a reversed rectangle
  // becomes empty: on a target 100 wide, left 80 and right 20 give the range [80, 80).
  clipTop_ = std::clamp(top, 0, target_.height);
  clipRight_ = std::clamp(right, clipLeft_, target_.width);
  clipBottom_ = std::clamp(bottom, clipTop_, target_.height);
}

void SpanRaster::ClearClip() {
  SetClip(0, 0, target_.width, target_.height);
}

void SpanRaster::SetPaint(std::uint32_t value, PenMode mode) {
  value_ = value | kOpaque;
  mode_ = mode;
}

// Clips before the pixel address is formed, so callers may pass rows and columns far outside the
// target, or x0 >= x1 for nothing.
void SpanRaster::Span(int row, int x0, int x1) {
  if (row < clipTop_ || row >= clipBottom_) return;
  x0 = std::max(x0, clipLeft_);
  x1 = std::min(x1, clipRight_);
  if (x0 >= x1) return;
  std::uint32_t* p = target_.pixels + row * target_.stride + x0;
  std::uint32_t* const end = p + (x1 - x0);
  const std::uint32_t v = value_;
  switch (mode_) {
    case PenMode::Copy:
      std::fill(p, end, v);
      break;
    case PenMode::NotXor:
      // Applying this twice restores the pixel: with a black pen 0xFF123456 becomes 0xFFEDCBA9 and
      // then 0xFF123456 again. Shapes in this mode therefore must not paint a pixel twice.
      for (; p != end; ++p) *p = ~(*p ^ v) | kOpaque;
      break;
    case PenMode::Merge:
      for (; p != end; ++p) *p |= v;
      break;
    case PenMode::MaskNotPen:
      // The pen's alpha is 0xFF, so ~v clears the pixel's alpha and it has to be put back.
      for (; p != end; ++p) *p = (*p & ~v) | kOpaque;
      break;
  }
}

void SpanRaster::Plot(int x, int y) {
  // Testing x first also keeps x + 1 from overflowing.
  if (x >= clipLeft_ && x < clipRight_) Span(y, x, x + 1);
}

void SpanRaster::RowRange(double top, double bottom, int& first, int& end) const {
  // A range outside the clip, or with bottom above top, collapses to first == end, so the callers'
  // loops do not run.
  first = std::clamp(PixelEdge(top), clipTop_, clipBottom_);
  end = std::clamp(PixelEdge(bottom), first, clipBottom_);
}

void SpanRaster::FillRect(double left, double top, double right, double bottom) {
  int first = 0;
  int end = 0;
  RowRange(top, bottom, first, end);
  const int x0 = PixelEdge(left);
  const int x1 = PixelEdge(right);
  for (int row = first; row < end; ++row) Span(row, x0, x1);
}

// Scanline fill: edges sorted by upper end enter the active list as the rows move down and leave
// it at their lower end, and the sorted crossings of a row are filled in pairs.
void SpanRaster::FillPolygon(std::span<const CanvasPoint> corners) {
  edges_.clear();
  double top = std::numeric_limits<double>::infinity();
  double bottom = -top;
  double left = top;
  double right = bottom;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    CanvasPoint a = corners[i];
    CanvasPoint b = corners[(i + 1) % corners.size()];
    left = std::min(left, a.x);
    right = std::max(right, a.x);
    // Horizontal edges cross no row centre line and would divide by zero in the slope; their ends
    // still count towards the extent.
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    edges_.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y)});
    top = std::min(top, a.y);
    bottom = std::max(bottom, b.y);
  }
  if (edges_.empty() || PixelEdge(right) <= clipLeft_ || PixelEdge(left) >= clipRight_) return;
  int first = 0;
  int end = 0;
  RowRange(top, bottom, first, end);
  // Sorting by y0 lets `next` move forward only. Short lists take a plain insertion sort, longer
  // ones the library's.
  if (edges_.size() < 16) {
    for (std::size_t i = 1; i < edges_.size(); ++i) {
      const Edge e = edges_[i];
      std::size_t j = i;
      for (; j > 0 && edges_[j - 1].y0 > e.y0; --j) edges_[j] = edges_[j - 1];
      edges_[j] = e;
    }
  } else {
    std::ranges::sort(edges_, {}, &Edge::y0);
  }
  // The active list points into edges_, which must not grow or be reordered from here on.
  active_.clear();
  std::size_t next = 0;
  double nextEnd = std::numeric_limits<double>::infinity();  // of the active edges
  for (int row = first; row < end; ++row) {
    const double yc = row + 0.5;
    // An edge owns the rows whose centres lie in [y0, y1).
    for (; next < edges_.size() && edges_[next].y0 <= yc; ++next) {
      // An edge that ends before this centre line, such as one wholly above the clip, is passed
      // over without becoming active. An edge from 0.5 to 2.5 owns rows 0 and 1 but not 2, so
      // where two edges continue each other a row counts just one of them.
      if (edges_[next].y1 > yc) {
        active_.push_back(&edges_[next]);
        nextEnd = std::min(nextEnd, edges_[next].y1);
      }
    }
    // The list is swept only when at least one active edge has ended; nextEnd is the smallest
    // lower end among them.
    if (yc >= nextEnd) {
      std::erase_if(active_, [yc](const Edge* e) { return e->y1 <= yc; });
      nextEnd = std::numeric_limits<double>::infinity();
      for (const Edge* e : active_) nextEnd = std::min(nextEnd, e->y1);
    }
    crossings_.clear();
    for (const Edge* e : active_) crossings_.push_back(e->x0 + (yc - e->y0) * e->slope);
    if (crossings_.size() < 16) {
      InsertionSortByX(crossings_);
    } else {
      std::ranges::sort(crossings_);
    }
    // Even-odd rule: crossings at 1, 4, 6 and 9 fill columns 1 to 3 and 6 to 8 and leave the hole
    // between them.
    for (std::size_t k = 0; k + 1 < crossings_.size(); k += 2) {
      Span(row, PixelEdge(crossings_[k]), PixelEdge(crossings_[k + 1]));
    }
  }
}

void SpanRaster::FillEllipse(double left, double top, double right, double bottom, double inset) {
  const double cx = (left + right) / 2;
  const double cy = (top + bottom) / 2;
  const double rx = (right - left) / 2 - inset;
  const double ry = (bottom - top) / 2 - inset;
  if (rx <= 0 || ry <= 0) return;
  int first = 0;
  int end = 0;
  RowRange(cy - ry, cy + ry, first, end);
  for (int row = first; row < end; ++row) {
    const double dy = (row + 0.5 - cy) / ry;
    // Half the width at the row's centre line. For a box from 0 to 4 without inset, row 0 has dy =
    // -0.75 and h of about 1.32, which fills columns 1 and 2. The max stops rounding from giving a
    // negative root.
    const double h = rx * std::sqrt(std::max(0.0, 1 - dy * dy));
    Span(row, PixelEdge(cx - h), PixelEdge(cx + h));
  }
}

void SpanRaster::EllipseRing(double left, double top, double right, double bottom,
                             double outerInset, double innerInset) {
  const double cx = (left + right) / 2;
  const double cy = (top + bottom) / 2;
  const double rx = (right - left) / 2 - outerInset;
  const double ry = (bottom - top) / 2 - outerInset;
  if (rx <= 0 || ry <= 0) return;
  const double ix = (right - left) / 2 - innerInset;
  const double iy = (bottom - top) / 2 - innerInset;
  int first = 0;
  int end = 0;
  RowRange(cy - ry, cy + ry, first, end);
  int innerFirst = 0;
  int innerEnd = 0;
  // Without an inner ellipse both inner rows stay 0, so the test in the loop treats all rows as
  // solid.
  if (ix > 0 && iy > 0) RowRange(cy - iy, cy + iy, innerFirst, innerEnd);
  for (int row = first; row < end; ++row) {
    const double yc = row + 0.5 - cy;
    const double dy = yc / ry;
    const double h = rx * std::sqrt(std::max(0.0, 1 - dy * dy));
    const int o0 = PixelEdge(cx - h);
    const int o1 = PixelEdge(cx + h);
    if (row < innerFirst || row >= innerEnd) {
      Span(row, o0, o1);
      continue;
    }
    // The same formula as FillEllipse, so a ring and its fill share no pixel.
    const double di = yc / iy;
    const double hi = ix * std::sqrt(std::max(0.0, 1 - di * di));
    const int i0 = PixelEdge(cx - hi);
    const int i1 = PixelEdge(cx + hi);
    // The inner ellipse covers no pixel centre in this row, so there is no hole to leave.
    if (i0 >= i1) {
      Span(row, o0, o1);
      continue;
    }
    // The limits keep both pieces within the outer span even if rounding puts an inner edge beyond
    // it.
    Span(row, o0, std::min(i0, o1));
    Span(row, std::max(i1, o0), o1);
  }
}

template <class Emit>
void SpanRaster::CapsuleRows(CanvasPoint a, CanvasPoint b, double radius, Emit&& emit) const {
  // The capsule is convex, so each row meets it in one interval: the
  // widest of the end discs and the band between the two long sides.
  const double r2 = radius * radius;
  // `emit` gets at most one span per row. The rows are already limited to the clip, but the
  // columns are not.
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  // The long sides as x = x0 + (y - y0) * step over [top, bottom]; a side
  // along a row is covered by the discs' rows anyway, apart from its ends.
  struct Side {
    double top, bottom, x0, y0, step;
  };
  std::array<Side, 2> sides{};
  std::size_t sideCount = 0;
  if (length > 1e-12 && dy != 0) {
    // (nx, ny) is perpendicular to the segment and `radius` long; added to and subtracted from the
    // ends it gives the two long sides.
    const double nx = -dy / length * radius;
    const double ny = dx / length * radius;
    for (const double sign : {1.0, -1.0}) {
      const double px = a.x + sign * nx;
      const double py = a.y + sign * ny;
      const double qy = b.y + sign * ny;
      sides[sideCount++] = {std::min(py, qy), std::max(py, qy), px, py, dx / dy};
    }
  }
  int first = 0;
  int end = 0;
  RowRange(std::min(a.y, b.y) - radius, std::max(a.y, b.y) + radius, first, end);
  for (int row = first; row < end; ++row) {
    const double yc = row + 0.5;
    // A row that nothing meets keeps lo above hi, which PixelEdge clamps to an empty range. For a
    // horizontal segment from (2, 5) to (8, 5) with radius 1, row 4 gets 1.13 to 8.87 from the
    // discs alone, so columns 1 to 8.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    const double qa = r2 - (yc - a.y) * (yc - a.y);
    if (qa >= 0) {
      const double h = std::sqrt(qa);
      lo = a.x - h;
      hi = a.x + h;
    }
    const double qb = r2 - (yc - b.y) * (yc - b.y);
    if (qb >= 0) {
      const double h = std::sqrt(qb);
      lo = std::min(lo, b.x - h);
      hi = std::max(hi, b.x + h);
    }
    for (std::size_t i = 0; i < sideCount; ++i) {
      const Side& side = sides[i];
      if (yc < side.top || yc > side.bottom) continue;
      const double x = side.x0 + (yc - side.y0) * side.step;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    const int x0 = PixelEdge(lo);
    const int x1 = PixelEdge(hi);
    if (x0 < x1) emit(row, x0, x1);
  }
}

void SpanRaster::StrokePolyline(std::span<const CanvasPoint> points, double width, bool closed) {
  if (points.empty()) return;
  const double radius = width / 2;
  // A closed line has one more segment, from the last point back to the first, which the modulo
  // below supplies. A single point has none and is drawn as a disc.
  const std::size_t segments = points.size() == 1 ? 0 : points.size() - (closed ? 0 : 1);
  const auto paint = [this](int row, int x0, int x1) { Span(row, x0, x1); };
  if (segments == 0) {
    CapsuleRows(points[0], points[0], radius, paint);
    return;
  }
  // One capsule, or a mode for which painting a pixel twice does no harm:
  // straight to the pixels.
  if (segments == 1 || mode_ != PenMode::NotXor) {
    for (std::size_t i = 0; i < segments; ++i) {
      CapsuleRows(points[i], points[(i + 1) % points.size()], radius, paint);
    }
    return;
  }
  // Neighbouring capsules overlap at the joins, which not-xor would undo there, so the spans are
  // collected first and painted as a union.
  spans_.clear();
  for (std::size_t i = 0; i < segments; ++i) {
    CapsuleRows(points[i], points[(i + 1) % points.size()], radius,
                [this](int row, int x0, int x1) {
                  spans_.push_back({row, x0, x1});
                });
  }
  if (spans_.empty()) return;

  // The union of the capsules: spans grouped by row, then merged, so that
  // every pixel is painted once.
  const auto [lowest, highest] = std::ranges::minmax_element(spans_, {}, &RowSpan::row);
  const int firstRow = lowest->row;
  const std::size_t rows = static_cast<std::size_t>(highest->row - firstRow + 1);
  // Counting sort by row, with counts kept one slot late so that the running sum gives starts:
  // spans in rows 5, 5 and 7 give 0, 2, 0, 1 and then 0, 2, 2, 3. Placing a span advances its
  // row's start.
  rowStarts_.assign(rows + 1, 0);
  for (const RowSpan& s : spans_) ++rowStarts_[static_cast<std::size_t>(s.row - firstRow) + 1];
  for (std::size_t r = 0; r < rows; ++r) rowStarts_[r + 1] += rowStarts_[r];
  sorted_.resize(spans_.size());
  for (const RowSpan& s : spans_) {
    sorted_[static_cast<std::size_t>(rowStarts_[static_cast<std::size_t>(s.row - firstRow)]++)] = s;
  }
  // rowStarts_[r] is now the end of row r.
  std::size_t begin = 0;
  for (std::size_t r = 0; r < rows; ++r) {
    const std::size_t finish = static_cast<std::size_t>(rowStarts_[r]);
    const std::span<RowSpan> row(sorted_.data() + begin, finish - begin);
    begin = finish;
    if (row.empty()) continue;
    for (std::size_t i = 1; i < row.size(); ++i) {
      const RowSpan s = row[i];
      std::size_t j = i;
      for (; j > 0 && row[j - 1].x0 > s.x0; --j) row[j] = row[j - 1];
      row[j] = s;
    }
    int x0 = row[0].x0;
    int x1 = row[0].x1;
    for (std::size_t i = 1; i < row.size(); ++i) {
      // With spans in order of x0, only a gap ends a run: [2, 5), [5, 7) and [9, 10) are painted
      // as [2, 7) and [9, 10).
      if (row[i].x0 > x1) {
        Span(row[0].row, x0, x1);
        x0 = row[i].x0;
      }
      // The max matters when a span lies inside an earlier one: [3, 5) after [2, 9) must not
      // shorten the run.
      x1 = std::max(x1, row[i].x1);
    }
    Span(row[0].row, x0, x1);
  }
}

void SpanRaster::ThinSegment(CanvasPoint a, CanvasPoint b, bool withEnd) {
  // A segment with an end at no finite place has no pixels.
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
    return;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  if (dx == 0 && dy == 0) {
    if (withEnd) Plot(FloorPixel(std::trunc(a.x)), FloorPixel(std::trunc(a.y)));
    return;
  }
  // Step along the major axis, one pixel per step, over the part that can
  // reach the clip rectangle; the minor coordinate is rounded.
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const double major0 = xMajor ? a.x : a.y;
  const double major1 = xMajor ? b.x : b.y;
  const double minor0 = xMajor ? a.y : a.x;
  const double slope = xMajor ? dy / dx : dx / dy;
  double lo = std::min(major0, major1);
  double hi = std::max(major0, major1);
  // Leaves out the pixel of b, at whichever end of the range it lies: from 2 to 6 the steps are 2
  // to 5, from 6 to 2 they are 3 to 6.
  if (!withEnd) {
    if (major1 > major0) {
      hi -= 1;
    } else {
      lo += 1;
    }
  }
  const int clipMajor0 = xMajor ? clipLeft_ : clipTop_;
  const int clipMajor1 = xMajor ? clipRight_ : clipBottom_;
  const int clipMinor0 = xMajor ? clipTop_ : clipLeft_;
  const int clipMinor1 = xMajor ? clipBottom_ : clipRight_;
  lo = std::max(lo, static_cast<double>(clipMajor0));
  hi = std::min(hi, static_cast<double>(clipMajor1 - 1));
  if (slope != 0) {
    // Where the minor coordinate is within the clip, with a pixel to spare.
    const double m0 = major0 + (clipMinor0 - 1 - minor0) / slope;
    const double m1 = major0 + (clipMinor1 + 1 - minor0) / slope;
    lo = std::max(lo, std::floor(std::min(m0, m1)));
    hi = std::min(hi, std::ceil(std::max(m0, m1)));
  } else if (minor0 < clipMinor0 || minor0 >= clipMinor1) {
    return;
  }
  // What remains lies within the clip's major range, so the casts to int below cannot overflow.
  if (lo > hi) return;
  for (int m = static_cast<int>(lo); m <= static_cast<int>(hi); ++m) {
    // Computed from the segment's start instead of summed up, so clipping does not shift the
    // pixels. From (0, 0) to (4, 2) the rows are 0, 1, 1, 2, 2: halves round down the picture or
    // to the right.
    const int n = FloorPixel(minor0 + (m - major0) * slope + 0.5);
    if (xMajor) {
      Plot(m, n);
    } else {
      Plot(n, m);
    }
  }
}

void SpanRaster::ThinPolyline(std::span<const CanvasPoint> pixels, bool closed) {
  if (pixels.size() < 2) return;
  const std::size_t n = pixels.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // A segment leaves its end pixel to the next one as that one's start, so a joint is not
    // painted by both. Only the last segment of an open line draws its end.
    ThinSegment(pixels[i], pixels[i + 1], !closed && i + 2 == n);
  }
  if (closed) ThinSegment(pixels[n - 1], pixels[0], false);
}

}  // namespace veltrica
