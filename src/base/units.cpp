#include "base/units.h"

#include "base/number_format.h"
#include "base/rounding.h"

namespace veltrica {

IntPoint ZeroPoint(std::int32_t originX, std::int32_t originY) {
  return {Round(originX / 1000.0), Round(originY / 1000.0)};
}

CoordinateTexts DisplayedCoordinates(IntPoint p, std::int32_t originX, std::int32_t originY,
                                     bool mil) {
  const IntPoint o = ZeroPoint(originX, originY);
  // 64-bit differences: a damaged origin may lie far outside the board.
  const std::int64_t dx = static_cast<std::int64_t>(p.x) - o.x;
  const std::int64_t dy = static_cast<std::int64_t>(p.y) - o.y;
  if (mil) {
    // Whole integers, so a point on the zero line shows 0 and never -0.
    const std::int64_t x = Round(static_cast<double>(dx) / kUnitsPerMil);
    const std::int64_t y =
        -static_cast<std::int64_t>(Round(static_cast<double>(dy) / kUnitsPerMil));
    return {GeneralFormat(static_cast<double>(x), 5, 0) + " mil",
            GeneralFormat(static_cast<double>(y), 5, 0) + " mil"};
  }
  return {GeneralFormat(static_cast<double>(dx) / kUnitsPerMm, 4, 1) + " mm",
          GeneralFormat(static_cast<double>(-dy) / kUnitsPerMm, 4, 1) + " mm"};
}

}  // namespace veltrica
