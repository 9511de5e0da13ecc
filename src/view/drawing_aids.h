// The drawing aids as paint hooks of the board picture: template image, grid
// and pending crosshair.
#pragma once

#include "model/board.h"
#include "view/crosshair.h"
#include "view/grid_painter.h"
#include "view/render_options.h"
#include "view/template_image.h"

namespace veltrica {

// The paint surface in world units: the board and one pixel past its right
// and lower edges. Clip rectangles are cut to it before lines are drawn across.
IntRect SurfaceRect(const BoardRecord& board, double unitsPerPixel);

// Each hook keeps references to what it draws; they must outlive the paint.
// The template of the active side over the board fill of `options` (the
// background colour, or the ground plane's); none in the photo view.
PaintHook TemplateHook(const BoardRecord& board, const TemplateImages& images,
                       const RenderOptions& options);
PaintHook GridHook(const BoardRecord& board, const GridOptions& grid);
PaintHook CrosshairHook(const BoardRecord& board, Crosshair& crosshair);

// Sets the three hooks; the grid only when `grid` is given, the crosshair only
// when `crosshair` is given.
void InstallDrawingAids(RenderOptions& options, const BoardRecord& board,
                        const TemplateImages& images, const GridOptions* grid,
                        Crosshair* crosshair);

}  // namespace veltrica
