/*
 * Places, hit-tests and draws the marker of the board's zero point, and turns a drag of it into a
 * new zero point. A ZeroPointDrag copies what it needs from the board at the start, Move works on
 * those copies, and Finish writes the last result back. Zero points are stored in thousandths of a
 * unit, hence the factors of 1000.
 */
#include "view/origin_marker.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "geometry/grid.h"
#include "view/colour_scheme.h"

namespace veltrica {

namespace {

// 15 / 2 gives 7: seven pixels on either side of the centre pixel make up the 15.
constexpr int kHalf = kOriginMarkerSize / 2;
constexpr int kDiscRadius = 5;

}  // namespace

IntPoint OriginMarkerCentre(const BoardRecord& board, const ViewMapping& view) {
  return view.ToScreen(board.OriginX / 1000.0, board.OriginY / 1000.0);
}

ScreenRect OriginMarkerRect(IntPoint centre) {
  return ScreenRect::Of(centre.x - kHalf, centre.y - kHalf, centre.x + kHalf, centre.y + kHalf);
}

bool OriginMarkerHit(IntPoint centre, IntPoint pointer) {
  return std::abs(pointer.x - centre.x) <= kHalf && std::abs(pointer.y - centre.y) <= kHalf;
}

void PaintOriginMarker(Canvas& canvas, IntPoint centre) {
  const CanvasMapping saved = canvas.Mapping();
  const Pen savedPen = canvas.CurrentPen();
  const Brush savedBrush = canvas.CurrentBrush();
  // Device pixels, y down.
  canvas.SetMapping({1, 1, 0, 0});
  const double x = centre.x;
  const double y = centre.y;
  canvas.SetPen({fixed_colour::White, 0, PenStyle::Solid, PenMode::Copy});
  canvas.SetBrush({fixed_colour::Black, BrushStyle::Solid});
  canvas.Ellipse({x - kDiscRadius, y - kDiscRadius}, {x + kDiscRadius + 1, y + kDiscRadius + 1});
  canvas.MoveTo({x - kHalf, y});
  canvas.LineTo({x + kHalf + 1, y});
  canvas.MoveTo({x, y - kHalf});
  canvas.LineTo({x, y + kHalf + 1});
  canvas.SetPen(savedPen);
  canvas.SetBrush(savedBrush);
  canvas.SetMapping(saved);
}

// The tentative point is initialised from start_, which must therefore stay declared before it.
// Finish without a Move leaves an unchanged board as it is.
ZeroPointDrag::ZeroPointDrag(const BoardRecord& board)
    : zoom_(board.Zoom),
      step_(board.GridStep),
      width_(board.BoardWidth),
      height_(board.BoardHeight),
      start_{board.OriginX, board.OriginY},
      tentative_(start_) {}

IntPoint ZeroPointDrag::Move(double a, double b, bool ctrl) {
  // A zero, negative or NaN zoom cannot be divided by usefully, so the last tentative point
  // stands.
  if (!(zoom_ > 0)) return tentative_;
  double x = a / zoom_;
  double y = -b / zoom_;
  if (!ctrl) {
    const FloatPoint snapped = SnapToGrid(MakePoint(x, y), step_, start_.x, start_.y);
    x = snapped.x;
    y = snapped.y;
  }
  // The limits come after snapping, so a point snapped past the edge ends on the edge, even off
  // the grid.
  x = std::min(x, static_cast<double>(width_));
  y = std::max(y, -static_cast<double>(height_));
  // With Ctrl held at zoom 2, pixel (30, 41) is the point (15, -20.5) and is kept as (15000,
  // -20500), if the board is large enough.
  tentative_ = {Round(x * 1000), Round(y * 1000)};
  return tentative_;
}

bool ZeroPointDrag::Finish(BoardRecord& board) const {
  if (board.OriginX == tentative_.x && board.OriginY == tentative_.y) return false;
  board.OriginX = tentative_.x;
  board.OriginY = tentative_.y;
  return true;
}

}  // namespace veltrica
