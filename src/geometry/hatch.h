// The hatch lines of a hatched zone: vertical lines first, then horizontal
// ones, at a pitch of whole units.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/point_math.h"
#include "model/element.h"

namespace veltrica {

struct HatchSegment {
  IntPoint from;
  IntPoint to;
  friend bool operator==(const HatchSegment&, const HatchSegment&) = default;
};

// Segments of the hatch lines inside the zone's polygon; none for a pitch
// below 1 or a zone without vertices.
std::vector<HatchSegment> HatchSegments(const Element& zone, std::int32_t pitch);

}  // namespace veltrica
