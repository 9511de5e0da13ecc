// The gerber command: Gerber RS-274X files of chosen layers of a board, with
// the export dialog's defaults for each layer and options that override them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "model/board.h"
#include "output/gerber_export.h"

namespace veltrica::cli {

// A label C1 S1 C2 S2 I1 I2 O SM1 SM2 SMD1 SMD2 (any case), or nothing.
std::optional<GerberLayer> ParseGerberLayer(std::string_view label);

// What the command writes without --layer: every layer that holds elements,
// then the solder masks of the sides that hold pads.
std::vector<GerberLayer> DefaultGerberLayers(const Board& board);

extern const Command kGerberCommand;

}  // namespace veltrica::cli
