// Layer membership of elements, shared by drawing, checking and output.
#pragma once

#include "model/board.h"
#include "model/element.h"

namespace veltrica {

// Layer = L, or a plated pad and L a copper layer.
bool OnLayer(const TObjekt& e, int l);
// OnLayer and layer L visible on the board.
bool ShownOnLayer(const TObjekt& e, const TBoardRecord& board, int l);
bool IsPlatedCopperPad(const TObjekt& e);
// A pad whose ring is no larger than its hole.
bool IsDrillOnly(const TObjekt& e);
bool HasMaskOpening(const TObjekt& e);
bool HoleShown(const TObjekt& pad, const TBoardRecord& board);

}  // namespace veltrica
