// "Tile...": copies of the selection in a grid or a row. The options of the
// multiple-copies dialog, the offsets they give, and the board change.
#pragma once

#include <vector>

#include "model/board.h"

namespace veltrica {

struct TileOptions {
  double dxMm = 10;
  double dyMm = 10;
  bool row = false;  // false: tiles across and down
  double across = 2;
  double down = 2;
  double inRow = 2;
};

// The block insertion step: deep copies of `block` appended to `list`,
// moved by `delta`, selected, with their group numbers shifted above the
// list's own. Returns the index of the first copy.
std::size_t AppendBlockCopy(ElementList& list, const ElementList& block, FloatPoint delta);

// The offset of each copy in units, the first always (0, 0): tiles column by
// column within each row, rows going down; a row steps by (dx, -dy). Empty
// when the options ask for fewer than two copies.
std::vector<FloatPoint> TileOffsets(const TileOptions& o);

// Replaces the selected elements by copies at the offsets, appended to the
// list in order, selected and made one new group; everything else is
// deselected. The copy at (0, 0) takes the selection's place, and with it
// its rubber bands and routes to the rest of the board. Returns false, and
// changes nothing, without a selection or with fewer than two offsets.
bool TileSelection(ElementList& list, const std::vector<FloatPoint>& offsets);

}  // namespace veltrica
