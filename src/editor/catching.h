// Catching with Shift: a point drawn or moved near a vertex, circle, arc end
// or pad centre jumps onto it; the angle constraint that makes a dragged
// corner horizontal, vertical or diagonal to its neighbours; and the catch of
// a moved block.
#pragma once

#include <optional>
#include <vector>

#include "model/board.h"
#include "model/element.h"

namespace veltrica {

inline constexpr float kCatchDistance = 50;
inline constexpr float kConstrainActivation = 100;
inline constexpr float kConstrainStraight = 50;
inline constexpr float kConstrainDiagonal = 100;

// The points of an element other points catch on.
void AppendCatchPoints(const Element& e, std::vector<FloatPoint>& out);

// With Shift: the point replaced by the catch points near it, walking the
// list from the first element, skipping `exclude`, elements of hidden layers
// and (with skipSelected) selected ones. True when anything was caught.
bool CatchPoint(const ElementList& elements, const BoardRecord& board, FloatPoint& point,
                bool skipSelected, int exclude, bool shift);

// With Shift: the point aligned horizontally, vertically or diagonally with
// the neighbour vertices that exist.
FloatPoint ConstrainAngle(FloatPoint point, std::optional<FloatPoint> previous,
                          std::optional<FloatPoint> next, bool shift);

// With Shift: `delta` changed so that a catch point of the block lands on a
// catch point of an unselected element of the board; `markers` gets the
// block points that then coincide with caught points.
bool CatchBlock(const std::vector<FloatPoint>& blockPoints, const ElementList& elements,
                const BoardRecord& board, FloatPoint& delta, std::vector<FloatPoint>& markers,
                bool shift);

// The catch points of a block, a point closer than 5 in both axes to one
// already taken counted once.
std::vector<FloatPoint> BlockCatchPoints(const ElementList& elements, bool selectedOnly);

}  // namespace veltrica
