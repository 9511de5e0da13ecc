// The hatch lines of a hatched zone: vertical lines first, then horizontal
// ones, at a pitch of whole units, computed only where they can be seen.
#pragma once

#include <cstdint>
#include <vector>

#include "base/int_rect.h"
#include "geometry/point_math.h"
#include "model/element.h"

namespace veltrica {

struct HatchSegment {
  IntPoint from;
  IntPoint to;
  friend bool operator==(const HatchSegment&, const HatchSegment&) = default;
};

struct ZoneHatch {
  std::vector<HatchSegment> segments;
  // The lines would cross the outline more than limits::kMaxHatchCrossings
  // times; no segment was computed.
  bool tooMany = false;
  std::int64_t crossings = 0;  // how often they cross it
};

// Every line position, for a hatch that is not clipped.
inline constexpr IntRect kHatchEverywhere{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, false};

// Segments of the hatch lines inside the zone's polygon; none for a pitch
// below 1 or a zone without vertices. Only lines whose position lies in
// `clip` (x for vertical lines, y for horizontal ones) are computed, each
// whole; the work grows with the crossings inside the clip, not with the
// zone's extent.
ZoneHatch HatchSegments(const Element& zone, std::int32_t pitch, const IntRect& clip);

}  // namespace veltrica
