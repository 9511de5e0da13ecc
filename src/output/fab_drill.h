// The drill files of a fab package: plated and non-plated holes apart, in
// decimal millimetres, in the frame of the package's Gerber files (origin at
// the board's lower-left corner, seen from the top), each with the file
// function comment CAM tools read.
#pragma once

#include <string>
#include <string_view>

#include "model/board.h"

namespace veltrica {

enum class FabHoles { Plated, NonPlated };

// `copperLayers` is the layer span the holes pass through (2 or 4).
std::string FabDrillFile(const Board& board, FabHoles holes, int copperLayers,
                         std::string_view generator);

}  // namespace veltrica
