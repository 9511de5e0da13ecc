// The grid over the board background: lines through the zero point, every
// M-th one emphasised, the two through the zero point lighter.
#pragma once

#include "base/int_rect.h"
#include "model/board.h"
#include "platform/canvas.h"

namespace veltrica {

inline constexpr int kGridMarkings[] = {0, 2, 4, 5, 10};

struct GridOptions {
  bool visible = true;              // RasterSichtbar
  int marking = 4;                  // RasterMarkierung: every M-th line thicker; 0 none
  Colour colour = Rgb(70, 70, 70);  // the scheme's grid colour
};

// The grid colour with 60 added to red, 60 to green and 80 to blue, each at
// most 255.
Colour ZeroLineColour(Colour grid);

// Draws the board's grid where it meets `area` (world units, y up; the part
// being repainted). One device pixel is read from the canvas mapping, so the
// view mapping must be set first. Lines stay on the board and one pixel past
// its right and lower edges, as the paint surface does. Nothing is drawn when
// the grid is hidden or its lines would be closer than about four pixels.
void PaintGrid(Canvas& canvas, const BoardRecord& board, const GridOptions& options,
               const IntRect& area);

}  // namespace veltrica
