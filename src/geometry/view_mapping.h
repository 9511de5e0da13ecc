// The world-to-pixel mapping of a view: an integer scale Z (pixels per unit
// times 10000), the scroll offset and the mirrored flag of the photo view.
// Areas computed for a view map every vertex through it.
#pragma once

#include <cstdint>

#include "base/rounding.h"
#include "geometry/point_math.h"

namespace veltrica {

struct ViewMapping {
  std::int32_t scale = 1000;  // Z = round(zoom * 10000)
  std::int32_t scrollX = 0;   // hx: pixels scrolled out to the left
  std::int32_t scrollY = 0;   // vy: pixels scrolled out to the top
  bool mirrored = false;      // photo view of side 2
  std::int32_t boardWidth = 0;

  static ViewMapping ForZoom(double zoom) { return {Round(zoom * 10000), 0, 0, false, 0}; }

  double Zoom() const { return scale / 10000.0; }

  IntPoint ToScreen(double x, double y) const {
    const double wx = mirrored ? boardWidth - x : x;
    return {Round(-static_cast<double>(scrollX) + wx * scale / 10000.0),
            Round(-static_cast<double>(scrollY) - y * scale / 10000.0)};
  }
  IntPoint ToScreen(FloatPoint p) const { return ToScreen(p.x, p.y); }
};

}  // namespace veltrica
