// PaintBoard: the whole picture of a board in its steps (background or
// ground plane, clearances, layers in the order of the active side, selection,
// holes, handles, connections), the layer order, the mask rendering of one
// copper layer and the ghost rubber bands of moved elements.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/board.h"
#include "platform/canvas.h"
#include "view/render_options.h"

namespace veltrica {

// The layers, first drawn first, so that the active side ends up on top.
std::array<std::uint8_t, layer::kCount> LayerOrder(int activeLayer);

// Draws the board through the mapping the caller has set on the canvas; only
// elements whose bounding rectangle meets the clip are drawn. The board is
// only read: the picture depends on the options, never the other way round.
// With the photo view on, draws that instead (see photo_view.h).
void PaintBoard(Canvas& canvas, const Board& board, const RenderOptions& options,
                const PaintClip& clip = PaintClip::Everything());

// The rubber-band connections of every pad and SMD pad (step 10 on its own).
void DrawConnections(Canvas& canvas, const Board& board, const RenderOptions& options,
                     const PaintClip& clip = PaintClip::Everything());

// Rubber bands of the elements being moved by (dx, dy), in not-xor green:
// every line once, its moved ends shifted. `moving` has one flag per element.
void DrawGhostConnections(Canvas& canvas, const ElementList& elements,
                          const std::vector<bool>& moving, double dx, double dy);

// The mask rendering for the connectivity test: a square image of this many
// pixels, the board fitted into it with equal scales.
inline constexpr int kMaskImageSize = 2000;
CanvasMapping MaskMapping(const BoardRecord& board);

// Layer L in black and white through the caller's mapping (MaskMapping):
// the board white, every clearance black, then the spokes and the copper of
// the layer white.
void PaintMask(Canvas& canvas, const Board& board, int layer);

}  // namespace veltrica
