// The pictures of the nine pad shapes on the Pad tool button and in its shape
// menu, drawn from the pad outlines; plated pads show a copper-coloured ring.
#pragma once

#include <QIcon>
#include <cstdint>

namespace veltrica {

// A pad of `shape` (1..9) in a square of `side` pixels; an empty icon for
// other shapes.
QIcon PadShapeIcon(std::uint8_t shape, bool plated, int side = 24);

}  // namespace veltrica
