#include "view/grid_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/rounding.h"

namespace veltrica {

namespace {

std::uint8_t Lighter(std::uint8_t c, int add) {
  return static_cast<std::uint8_t>(std::min(255, c + add));
}

// The world rectangle the lines are drawn in, y up.
struct Span {
  double left = 0;
  double right = 0;
  double lower = 0;
  double upper = 0;
};

// Sets pens only when they change: a grid can be thousands of lines.
class PenCache {
 public:
  explicit PenCache(Canvas& canvas) : canvas_(canvas) {}
  void Use(const Pen& pen) {
    if (set_ && pen == current_) return;
    canvas_.SetPen(pen);
    current_ = pen;
    set_ = true;
  }

 private:
  Canvas& canvas_;
  Pen current_;
  bool set_ = false;
};

// Line indices stay far inside the 64-bit range even for absurd steps.
std::int64_t ToIndex(double v) {
  constexpr double kLimit = 1e15;
  return static_cast<std::int64_t>(std::clamp(v, -kLimit, kLimit));
}

// The first and last line index whose rounded position can fall within
// [low, high], for lines at start + sign * k * step, k = 0 .. last.
struct IndexRange {
  std::int64_t first = 0;
  std::int64_t last = -1;
};

IndexRange VisibleIndices(double start, double sign, double step, double low, double high,
                          std::int64_t last) {
  // Position = start + sign * k * step; one index of slack covers the rounding.
  double a = (low - start) / (sign * step);
  double b = (high - start) / (sign * step);
  if (a > b) std::swap(a, b);
  IndexRange r;
  r.first = std::max<std::int64_t>(0, ToIndex(std::floor(a)) - 1);
  r.last = std::min<std::int64_t>(last, ToIndex(std::ceil(b)) + 1);
  return r;
}

}  // namespace

Colour ZeroLineColour(Colour grid) {
  return Rgb(Lighter(Red(grid), 60), Lighter(Green(grid), 60), Lighter(Blue(grid), 80));
}

void PaintGrid(Canvas& canvas, const BoardRecord& board, const GridOptions& options,
               const IntRect& area) {
  if (!options.visible || area.empty) return;
  const double s = board.GridStep;
  const double z = std::fabs(canvas.Mapping().scaleX);
  if (!(s > 0) || !std::isfinite(s) || !(z > 0) || !std::isfinite(z)) return;
  const double p = 1 / z;  // one pixel in units
  const std::int32_t P = Round(p);
  if (4.0 * P >= s) return;  // lines closer than about four pixels

  const double ox = board.OriginX / 1000.0;
  const double oy = board.OriginY / 1000.0;
  const double tx = std::trunc(ox / s);
  const double ty = std::trunc(oy / s);
  const double bx = ox - s * tx;
  const double by = oy - s * ty;

  // The repaint area widened by a line's width, kept on the paint surface
  // (the board and one pixel past its right and lower edges).
  const double W = board.BoardWidth;
  const double H = board.BoardHeight;
  const Span v{std::max(area.left - (2.0 * P + 1), 0.0), std::min(area.right + 1.0 * P, W + p),
               std::max(area.lower - 1.0 * P, -H - p), std::min(area.upper + 1.0 * P, 0.0)};
  if (v.left > v.right || v.lower > v.upper) return;

  const int M = std::max(0, options.marking);
  const Pen plain{options.colour, static_cast<double>(P), PenStyle::Solid, PenMode::Copy};
  const Pen thin{options.colour, 0, PenStyle::Solid, PenMode::Copy};
  const Pen wide{options.colour, static_cast<double>(Round(2 * p)), PenStyle::Solid, PenMode::Copy};
  const Pen zero{ZeroLineColour(options.colour), 0, PenStyle::Solid, PenMode::Copy};
  PenCache pens(canvas);

  // Counted from the line through the zero point, so the marks follow it.
  auto marked = [M](std::int64_t k, std::int64_t k0) { return M > 0 && (k - k0) % M == 0; };
  // A marked line through the zero point keeps its width; the zero-line
  // colour is drawn along its middle.
  auto draw = [&](bool isZero, bool isMarked, CanvasPoint a, CanvasPoint b) {
    if (!isZero || isMarked) {
      pens.Use(M == 0 ? plain : (isMarked ? wide : thin));
      canvas.MoveTo(a);
      canvas.LineTo(b);
    }
    if (isZero) {
      pens.Use(zero);
      canvas.MoveTo(a);
      canvas.LineTo(b);
    }
  };

  const std::int32_t zeroY = Round(oy);
  const std::int64_t lastRow = ToIndex(std::trunc((H - 1) / s));
  const IndexRange rows = VisibleIndices(by, -1, s, v.lower, v.upper, lastRow);
  for (std::int64_t k = rows.first; k <= rows.last; ++k) {
    const std::int32_t y = -Round(static_cast<double>(k) * s - by);
    if (y < v.lower || y > v.upper) continue;
    draw(y == zeroY, marked(k, ToIndex(-ty)), {v.left, 1.0 * y}, {v.right, 1.0 * y});
  }

  const std::int32_t zeroX = Round(ox);
  const std::int64_t lastColumn = ToIndex(std::trunc((W - 1) / s));
  const IndexRange columns = VisibleIndices(bx, 1, s, v.left, v.right, lastColumn);
  for (std::int64_t k = columns.first; k <= columns.last; ++k) {
    const std::int32_t x = Round(static_cast<double>(k) * s + bx);
    if (x < v.left || x > v.right) continue;
    draw(x == zeroX, marked(k, ToIndex(tx)), {1.0 * x, v.upper}, {1.0 * x, v.lower});
  }
}

}  // namespace veltrica
