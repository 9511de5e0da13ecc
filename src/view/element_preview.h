// The small previews of element lists outside any board (the macro panel
// and the footprint wizard): the list fitted into a pixel box and drawn with
// the board renderer.
#pragma once

#include "base/int_rect.h"
#include "model/element.h"
#include "platform/canvas.h"
#include "view/render_options.h"

namespace veltrica {

// The mapping that shows `box` (world units) centred in a box of
// width × height pixels with a margin of 5 pixels, at least 0.01 pixels per
// unit.
CanvasMapping FitPreviewMapping(const IntRect& box, int width, int height);

// Sets that mapping for the list's bounding rectangle and draws the list;
// an empty list draws nothing. The caller fills the background.
void PaintElementPreview(Canvas& canvas, const ElementList& list, int width, int height,
                         const RenderOptions& options, int activeLayer = 1);

}  // namespace veltrica
