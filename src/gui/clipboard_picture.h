// The picture Copy puts on the system clipboard: the selected elements of a
// board drawn by the board painter at the view's zoom, as unselected.
#pragma once

#include <QImage>

#include "model/board.h"
#include "view/render_options.h"

namespace veltrica {

// Pictures larger than this many pixels a side are drawn at a smaller zoom.
inline constexpr int kMaxClipboardPictureSide = 4000;

// The bounding rectangle of the selection; a null image when nothing is selected.
QImage SelectionPicture(const Board& board, const RenderOptions& options, double zoom);

// Replaces the system clipboard's content with the picture (offered as PNG
// and bitmap by the platform).
void PutSelectionOnClipboard(const Board& board, const RenderOptions& options, double zoom);

}  // namespace veltrica
