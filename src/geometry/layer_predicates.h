// Layer membership of elements, shared by drawing, checking and output.
#pragma once

#include "model/board.h"
#include "model/element.h"

namespace veltrica {

// Layer = L, or a plated pad and L a copper layer.
bool OnLayer(const Element& e, int l);
// OnLayer and layer L visible on the board.
bool ShownOnLayer(const Element& e, const BoardRecord& board, int l);
bool IsPlatedCopperPad(const Element& e);
// A pad whose ring is no larger than its hole.
bool IsDrillOnly(const Element& e);
bool HasMaskOpening(const Element& e);
bool HoleShown(const Element& pad, const BoardRecord& board);

}  // namespace veltrica
