/*
 * Works out the rectangles a design rule check covers or zooms to, and draws its markers and the
 * router's window over the board. The areas are in world units, with the surface reaching from
 * minus its height up to 0. Both painters hold a CanvasStateGuard while they change pen and brush.
 */
#include "view/drc_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/rounding.h"
#include "geometry/bounding_rect.h"
#include "view/canvas_shapes.h"
#include "view/colour_scheme.h"

namespace veltrica {

namespace {

std::vector<CanvasPoint> Corners(const IntRect& r) {
  return {{double(r.left), double(r.lower)},
          {double(r.right), double(r.lower)},
          {double(r.right), double(r.upper)},
          {double(r.left), double(r.upper)}};
}

// Lines y = x + c across the rectangle, c on multiples of the spacing so
// that the hatch stays put while the view scrolls.
void Hatch(Canvas& canvas, const IntRect& r, double spacing) {
  // c = y - x is smallest at the lower right corner and largest at the upper left. For 0..100 by
  // 0..50 and spacing 30, c runs from -90 to 30, and the line for c = -30 goes from (30, 0) to
  // (80, 50). The spacing must be positive, or the loop would not end.
  const double first = std::ceil((r.lower - r.right) / spacing) * spacing;
  for (double c = first; c <= r.upper - r.left; c += spacing) {
    // Enter at the left or bottom edge, leave at the top or right edge.
    const double x0 = std::max<double>(r.left, r.lower - c);
    const double x1 = std::min<double>(r.right, r.upper - c);
    // Skips a line that only touches a corner and has no length.
    if (x1 <= x0) continue;
    canvas.MoveTo({x0, x0 + c});
    canvas.LineTo({x1, x1 + c});
  }
}

}  // namespace

void PaintRouteWindow(Canvas& canvas, const IntRect& r) {
  const CanvasStateGuard guard(canvas);
  // Not-xor undoes itself, so drawing the same window a second time restores the picture.
  canvas.SetPen({Rgb(0, 0, 255), 0, PenStyle::Solid, PenMode::NotXor});
  canvas.SetBrush({0, BrushStyle::None});
  canvas.Polygon(Corners(r));
}

IntRect DrcCompleteArea(const ViewTransform& view) {
  const PixelSize s = view.SurfaceSize();
  const double z = view.Zoom();
  // The zoom is in pixels per unit: 1000 pixels at zoom 0.5 cover 2000 units.
  return IntRect::Normalised(0, -Round(s.height / z), Round(s.width / z), 0);
}

IntRect DrcWindowArea(const ViewTransform& view) {
  const PixelSize c = view.Client();
  const FloatPoint a = view.ScreenToWorld({0, 0});
  const FloatPoint b = view.ScreenToWorld({c.width, c.height});
  return IntRect::Normalised(Round(a.x), Round(a.y), Round(b.x), Round(b.y));
}

std::optional<IntRect> DrcZoomRect(const IntRect& marker, const BoardRecord& board) {
  const std::int64_t w = std::int64_t{marker.right} - marker.left;
  const std::int64_t h = std::int64_t{marker.upper} - marker.lower;
  // Twice the size is added on each side: a marker from 100 to 200 becomes -100 to 400, five times
  // as wide.
  const IntRect big{static_cast<std::int32_t>(marker.left - 2 * w),
                    static_cast<std::int32_t>(marker.lower - 2 * h),
                    static_cast<std::int32_t>(marker.right + 2 * w),
                    static_cast<std::int32_t>(marker.upper + 2 * h), false};
  const IntRect b = BoardRect(board);
  const IntRect r{std::max(big.left, b.left), std::max(big.lower, b.lower),
                  std::min(big.right, b.right), std::min(big.upper, b.upper), false};
  // Also catches an enlarged marker that lies wholly off the board, where the cut leaves a
  // negative width or height.
  if (std::int64_t{r.right} - r.left < 50 || std::int64_t{r.upper} - r.lower < 50)
    return std::nullopt;
  return r;
}

void PaintDrcMarkers(Canvas& canvas, std::span<const DrcEntry> entries) {
  const CanvasStateGuard guard(canvas);
  const double scale = std::abs(canvas.Mapping().scaleX);
  const double spacing = scale > 0 ? kHatchSpacing / scale : 1;
  canvas.SetPen({fixed_colour::White, 0, PenStyle::Solid, PenMode::Copy});
  // Without a fill the board stays visible inside the marker.
  canvas.SetBrush({fixed_colour::White, BrushStyle::None});
  for (const DrcEntry& e : entries) {
    if (!e.shown) continue;
    if (!e.polygons.empty()) {
      for (const SegmentOutline& outline : e.polygons) {
        std::vector<CanvasPoint> points;
        for (const IntPoint& p : outline) points.push_back({double(p.x), double(p.y)});
        canvas.Polygon(points);
      }
    } else {
      canvas.Polygon(Corners(e.marker));
    }
    // The hatch covers the marker rectangle, which holds the outlines too.
    Hatch(canvas, e.marker, spacing);
  }
}

}  // namespace veltrica
