/*
 * Draws a loose list of elements as if it were a board: a temporary board is built around the
 * list, the list's bounding box sets the mapping, and PaintBoard does the drawing.
 */
#include "view/element_preview.h"

#include <algorithm>
#include <cmath>

#include "geometry/bounding_rect.h"
#include "view/board_painter.h"

namespace veltrica {

CanvasMapping FitPreviewMapping(const IntRect& box, int width, int height) {
  // At least 1, so that a single point or a straight line does not divide by zero.
  const double bw = std::max<double>(1, static_cast<double>(box.right) - box.left);
  const double bh = std::max<double>(1, static_cast<double>(box.upper) - box.lower);
  const double s =
      std::max(0.01, std::min(std::abs((width - 10) / bw), std::abs((height - 10) / bh)));
  const double cx = (static_cast<double>(box.left) + box.right) / 2;
  const double cy = (static_cast<double>(box.lower) + box.upper) / 2;
  // World y points up, hence the negative y scale. A box of 0..100 by 0..50 in 120 × 60 pixels
  // gets scale 1 and offsets 10 and 55: x covers pixels 10 to 110, y covers 55 to 5.
  return {s, -s, width / 2.0 - s * cx, height / 2.0 + s * cy};
}

void PaintElementPreview(Canvas& canvas, const ElementList& list, int width, int height,
                         const RenderOptions& options, int activeLayer) {
  if (list.empty()) return;
  Board board;
  board.Record.ActiveLayer = activeLayer;
  board.Record.LayerVisible.fill(1);
  board.Record.GroundPlane.fill(0);
  board.Elements = list;
  IntRect box = IntRect::Empty();
  for (const Element& e : list) box = box.United(BoundingRect(e, board.Record));
  if (box.empty) return;
  canvas.SetMapping(FitPreviewMapping(box, width, height));
  RenderOptions o = options;
  o.background = false;
  o.connections = false;
  o.showSelection = false;
  o.elementBoxes = nullptr;
  o.geometry = nullptr;
  PaintBoard(canvas, board, o);
}

}  // namespace veltrica
