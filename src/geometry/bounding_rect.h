// The bounding rectangle of an element: the cheap pre-test for repainting,
// overlap checks and the removal of elements outside the board.
#pragma once

#include <vector>

#include "base/int_rect.h"
#include "model/board.h"
#include "model/element.h"

namespace veltrica {

// Whether a pad's thermal spokes take part in drawing and area: a thermal pad
// while the ground plane of the active layer is on, and the pad is a plated
// copper pad or lies on the active layer.
bool ThermalsActive(const Element& pad, const BoardRecord& board);

// Integer rectangle including the element's clearance, normalised.
IntRect BoundingRect(const Element& e, const BoardRecord& board);

// BoundingRect of every element, in list order.
std::vector<IntRect> BoundingRects(const ElementList& elements, const BoardRecord& board);

// The board rectangle (0, 0)-(width, -height).
IntRect BoardRect(const BoardRecord& board);
// Where a ground plane may lie: the board rectangle less the plane's edge
// clearance on every side; empty when nothing is left.
IntRect PlaneRect(const BoardRecord& board);

// The farthest a point of the board lies from a point of `from`, plus a
// margin: whatever is grown that far around `from` covers the board.
double BoardReach(const IntRect& from, const BoardRecord& board);

// The clearance element `e` keeps toward the ground plane and the length its
// thermal spokes get from it: its own, cut to the distance that reaches every
// point of the board from anywhere in the element, plus a margin. A larger
// one cuts and bridges the same plane, only at a cost growing with it.
std::int32_t PlaneClearance(const Element& e, const BoardRecord& board);

}  // namespace veltrica
