// The ground plane of a copper layer in the Gerber export's polarity form,
// taken from the plane's one definition so the file matches the screen.
#pragma once

#include <optional>

#include "model/board.h"
#include "output/gerber_export.h"

namespace veltrica {

// The plane of copper layer `l` when it is switched on, else nothing. Every
// thermal pad's spokes are stroked whole; what trimming takes off them where
// they would reach a foreign element is cleared again afterwards. The result
// points into `board`'s elements.
std::optional<GerberPlane> GerberPlaneOf(const Board& board, int l);

}  // namespace veltrica
