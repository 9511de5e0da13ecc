/*
 * Draws milling data as polylines in the coordinates it arrives in. The three painters are
 * independent of each other; each selects its own pen and leaves it selected, so a caller that
 * needs its old pen must save it.
 */
#include "view/contour_painter.h"

#include <vector>

namespace veltrica {

void PaintContours(Canvas& canvas, std::span<const Contour> contours) {
  canvas.SetPen({Rgb(255, 255, 255), 0, PenStyle::Solid, PenMode::Copy});
  std::vector<CanvasPoint> points;
  for (const Contour& c : contours) {
    // A single point has no line to draw.
    if (c.size() < 2) continue;
    points.clear();
    for (const IntPoint& p : c)
      points.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    points.push_back(points.front());  // closed
    canvas.Polyline(points);
  }
}

void PaintDrillOrder(Canvas& canvas, std::span<const MillingPoint> holes) {
  if (holes.empty()) return;
  canvas.SetPen({Rgb(255, 255, 0), 0, PenStyle::Solid, PenMode::Copy});
  std::vector<CanvasPoint> points;
  for (const MillingPoint& h : holes) points.push_back({h.x, h.y});
  canvas.Polyline(points);
  // A small cross at every hole, the first one larger.
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Half the side of the square the cross spans: 80 units across for the first hole, 30 for the
    // others.
    const double r = i == 0 ? 40 : 15;
    const CanvasPoint c = points[i];
    const CanvasPoint a[] = {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
    const CanvasPoint b[] = {{c.x - r, c.y + r}, {c.x + r, c.y - r}};
    canvas.Polyline(a);
    canvas.Polyline(b);
  }
}

void PaintOutlinePaths(Canvas& canvas, std::span<const OutlinePath> paths) {
  if (paths.empty()) return;
  std::vector<CanvasPoint> run;
  for (const OutlinePath& p : paths) {
    // Runs of segments alike: cut in cyan, over a tab in red.
    std::size_t i = 0;
    // Five points with tabs {no, yes, yes} give three runs: P0-P1 cyan, P1-P2-P3 red, P3-P4 cyan,
    // as a segment without a tab entry counts as cut.
    while (i + 1 < p.points.size()) {
      const bool tab = i < p.tabs.size() && p.tabs[i];
      // Each run begins at the point where the last one ended. The inner loop takes at least one
      // segment, so i advances every time.
      run.assign(1, {p.points[i].x, p.points[i].y});
      for (; i + 1 < p.points.size() && (i < p.tabs.size() && p.tabs[i]) == tab; ++i)
        run.push_back({p.points[i + 1].x, p.points[i + 1].y});
      canvas.SetPen({tab ? Rgb(255, 0, 0) : Rgb(0, 255, 255), tab ? 20.0 : 0.0, PenStyle::Solid,
                     PenMode::Copy});
      canvas.Polyline(run);
    }
  }
}

}  // namespace veltrica
