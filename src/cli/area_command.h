// The area command: how much of one layer of a board its elements cover, and
// the box around it, in millimetres.
#pragma once

#include <string>

#include "base/int_rect.h"
#include "cli/command_line.h"
#include "model/board.h"

namespace veltrica::cli {

struct LayerArea {
  int layer = 0;
  double squareUnits = 0;  // covered area in square internal units
  IntRect box;             // world frame; empty when nothing is covered
};

// The union of the areas (without thermal spokes) of every element on the
// layer that is not a cutout area.
LayerArea MeasureLayer(const Board& board, int layer);

// mm² with three decimals, halves to even.
std::string SquareMillimetres(double squareUnits);

// The readable line and the JSON object, each with a line break. The box is
// given in the displayed frame: relative to the board's zero point, y down.
std::string FormatAreaText(const LayerArea& a, const BoardRecord& board, int boardNumber);
std::string FormatAreaJson(const LayerArea& a, const BoardRecord& board);

extern const Command kAreaCommand;

}  // namespace veltrica::cli
