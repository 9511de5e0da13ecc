/*
 * Wraps the template, grid and crosshair painters in functions that the board painting calls later
 * with its canvas and clip. What they hold by reference (board, images, crosshair) is read at
 * paint time; the plane colour, photo flag and grid options are copied when the hook is made.
 * InstallDrawingAids therefore has to run again after those settings change.
 */
#include "view/drawing_aids.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "view/element_painter.h"

namespace veltrica {

IntRect SurfaceRect(const BoardRecord& board, double unitsPerPixel) {
  // Rounded up so that the extra pixel never shrinks to nothing when zoomed in: 0.3 units per
  // pixel still adds 1.
  const std::int32_t pixel = Round(std::ceil(unitsPerPixel));
  return IntRect::Normalised(0, -board.BoardHeight - pixel, board.BoardWidth + pixel, 0);
}

PaintHook TemplateHook(const BoardRecord& board, const TemplateImages& images,
                       const RenderOptions& options) {
  // Taken now: the hook may be called on a copy of the options.
  const Colour background = PlaneColour(board, options);
  const bool photo = options.photo.on;
  return [&board, &images, background, photo](Canvas& canvas, const PaintClip&) {
    PaintTemplate(canvas, board, images, background, photo);
  };
}

PaintHook GridHook(const BoardRecord& board, const GridOptions& grid) {
  return [&board, grid](Canvas& canvas, const PaintClip& clip) {
    PaintGrid(canvas, board, grid, clip.rect);
  };
}

PaintHook CrosshairHook(const BoardRecord& board, Crosshair& crosshair) {
  return [&board, &crosshair](Canvas& canvas, const PaintClip& clip) {
    const IntRect surface = SurfaceRect(board, UnitsPerPixel(canvas.Mapping()));
    const IntRect& c = clip.rect;
    const IntRect area =
        IntRect::Normalised(std::max(c.left, surface.left), std::max(c.lower, surface.lower),
                            std::min(c.right, surface.right), std::min(c.upper, surface.upper));
    // Tests the uncut rectangles, because where they do not meet the minimum and maximum edges
    // cross over and describe no overlap.
    if (c.empty || c.left > surface.right || c.right < surface.left || c.lower > surface.upper ||
        c.upper < surface.lower)
      return;
    crosshair.Restore(canvas, area);
  };
}

void InstallDrawingAids(RenderOptions& options, const BoardRecord& board,
                        const TemplateImages& images, const GridOptions* grid,
                        Crosshair* crosshair) {
  options.hooks.templateImage = TemplateHook(board, images, options);
  // A null pointer stores an empty hook, which also removes one installed earlier.
  options.hooks.grid = grid ? GridHook(board, *grid) : PaintHook{};
  options.hooks.crosshair = crosshair ? CrosshairHook(board, *crosshair) : PaintHook{};
}

}  // namespace veltrica
