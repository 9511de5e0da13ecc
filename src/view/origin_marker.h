// The zero-point marker: where its small image sits on the screen, how it is
// drawn, and dragging it to move the board's zero point.
#pragma once

#include <cstdint>

#include "geometry/point_math.h"
#include "geometry/view_mapping.h"
#include "model/board.h"
#include "platform/canvas.h"
#include "view/repaint_rects.h"

namespace veltrica {

// Odd, so the image has a centre pixel.
inline constexpr int kOriginMarkerSize = 15;

// The screen pixel of the board's zero point, where the marker is centred.
IntPoint OriginMarkerCentre(const BoardRecord& board, const ViewMapping& view);
// The marker's pixels around its centre (right and bottom included).
ScreenRect OriginMarkerRect(IntPoint centre);
bool OriginMarkerHit(IntPoint centre, IntPoint pointer);

// Draws the marker image centred on a device pixel: a dark disc with a light
// ring and a cross. The canvas's mapping is left as it was.
void PaintOriginMarker(Canvas& canvas, IntPoint centre);

// One drag of the marker with the left button (Edit tool). The zero point of
// the board is changed only by Finish; meanwhile the tentative point moves
// the marker and the coordinate read-out.
class ZeroPointDrag {
 public:
  explicit ZeroPointDrag(const BoardRecord& board);

  // The pointer at paint-surface pixel (a, b): the world point (a / z, -b / z),
  // snapped to the grid through the current zero point unless Ctrl is held,
  // with x at most W and y at least -H. Returns the tentative zero point in
  // 1/1000 unit.
  IntPoint Move(double a, double b, bool ctrl);
  IntPoint Tentative() const { return tentative_; }
  // Stores the tentative point as the board's zero point; whether it changed.
  bool Finish(BoardRecord& board) const;

 private:
  double zoom_;
  double step_;
  std::int32_t width_;
  std::int32_t height_;
  IntPoint start_;
  IntPoint tentative_;
};

}  // namespace veltrica
