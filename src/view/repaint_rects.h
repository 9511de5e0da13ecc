// The screen rectangles to repaint when an element, its area or the
// connections of the selected pads change.
#pragma once

#include "model/board.h"
#include "model/element.h"
#include "view/view_transform.h"

namespace veltrica {

// Viewport pixels, y downward; right and bottom are the last pixels covered.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool empty = true;

  static ScreenRect Of(int x1, int y1, int x2, int y2);
  ScreenRect United(const ScreenRect& o) const;
  ScreenRect Grown(int d) const;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// A world rectangle on the screen.
ScreenRect WorldRectOnScreen(const ViewTransform& view, const IntRect& r);

// The element's BoundingRect on the screen, grown by 5 pixels on every side.
ScreenRect ElementRepaintRect(const ViewTransform& view, const Element& e,
                              const BoardRecord& board);

// The bounding box, in view pixels, of the area of the element grown by
// round(10 / z) units: the area with a margin of about ten pixels.
ScreenRect ElementAreaRepaintRect(const ViewTransform& view, const Element& e,
                                  const BoardRecord& board);

// The BoundingRect union of every selected pad and SMD pad and of every
// element in their Connections, on the screen. Empty without such pads.
ScreenRect ConnectionsRepaintRect(const ViewTransform& view, const Board& board);

}  // namespace veltrica
