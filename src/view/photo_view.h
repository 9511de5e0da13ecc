// The photo view: a board drawn as manufactured, solder mask over substrate,
// copper under the mask or in its openings, silkscreen, outline and holes,
// seen from side 1 or (mirrored by the caller's mapping) side 2.
#pragma once

#include "model/board.h"
#include "platform/canvas.h"
#include "view/render_options.h"

namespace veltrica {

// The layers a side shows and the copper layer behind it.
struct PhotoSide {
  int copper = layer::C1;
  int silkscreen = layer::S1;
  int farCopper = layer::C2;
  int farSilkscreen = layer::S2;
};
PhotoSide PhotoSideOf(int side);

// Draws through the caller's mapping with the photo view options; the scheme
// of the options is not used. Selection, handles, grid, connections and
// templates are not part of the picture.
void PaintPhotoView(Canvas& canvas, const Board& board, const RenderOptions& options,
                    const PaintClip& clip = PaintClip::Everything());

}  // namespace veltrica
