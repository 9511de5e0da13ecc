// The area each element kind covers, in world units or in view pixels, and
// the hit tests of a click on an element, a vertex or an arc handle.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "geometry/area.h"
#include "geometry/point_math.h"
#include "geometry/view_mapping.h"
#include "model/board.h"
#include "model/element.h"

namespace veltrica {

// Whether a thermal pad's spokes belong to its area (they count only while
// ThermalsActive holds).
enum class Spokes : bool { Excluded, Included };

// Offset of VertexHit results that name a segment midpoint (a virtual node).
inline constexpr int kVirtualNodeBase = 10000;

// The 18 vertices of the segment A-B stroked with `width` and round ends
// (half 16-gons), in world units. `scale` is the zoom when the outline is
// meant for a view: it stays at least one pixel wide.
std::array<IntPoint, 18> Capsule(FloatPoint a, FloatPoint b, std::int32_t width, double scale);

// The points the element covers; in the view's pixels when a view is given,
// every vertex and rectangle mapped by it.
Area ElementArea(const Element& e, const BoardRecord& board,
                 const std::optional<ViewMapping>& view = std::nullopt,
                 Spokes spokes = Spokes::Included);

// The area of a copy of the element grown by `a` (the element is untouched).
Area GrownElementArea(const Element& e, std::int32_t a, const BoardRecord& board,
                      const std::optional<ViewMapping>& view = std::nullopt,
                      Spokes spokes = Spokes::Included);

// Whether a click at world point p touches the element: within two pixels of
// its area without spokes.
// The area test runs in the view's pixels, or in world units when
// `worldUnits` is set or the view shows one pixel per unit.
bool ElementHit(const Element& e, IntPoint p, const BoardRecord& board, const ViewMapping& view,
                bool worldUnits = false);

// The vertex of a track or zone under p (the last one when several are), or
// kVirtualNodeBase + the segment whose midpoint is under p when virtual nodes
// are on; for a circle 0 (start handle) or 1 (stop handle); otherwise -1.
int VertexHit(const Element& e, IntPoint p, double zoom, bool virtualNodes);

}  // namespace veltrica
