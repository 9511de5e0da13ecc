/*
 * Turns zoom and scroll position into the ticks of one ruler. The visible stretch is measured from
 * the zero point and converted to tick indices, one for each 0.1 mm or 10 mil; the loop then gives
 * each index a pixel position, a length and, on major ticks, a label. The major step grows as the
 * scale shrinks, which keeps labels apart.
 */
#include "view/ruler_ticks.h"

#include "base/number_format.h"
#include "base/rounding.h"
#include "base/units.h"

namespace veltrica {

// Later tests override earlier ones, so they must run from the largest limit to the smallest: e =
// 12 sets 50, then 100, and stops there.
int RulerMajorStep(int e) {
  int o = 10;
  if (e < 50) o = 50;
  if (e < 20) o = 100;
  if (e < 5) o = 500;
  return o;
}

std::vector<RulerTick> RulerTicks(const ViewTransform& view, RulerAxis axis, bool mil,
                                  std::int32_t originX, std::int32_t originY, int offset) {
  const double z = view.Zoom();
  const bool horizontal = axis == RulerAxis::Horizontal;
  // The first visible length along the ruler, from the zero point; the
  // vertical ruler counts downward.
  const double origin = (horizontal ? originX : originY) / 1000.0;
  const double start = horizontal ? view.ScrollX() / z - origin : view.ScrollY() / z + origin;
  const double span = (horizontal ? view.Client().width : view.Client().height) / z;
  const double unit = mil ? kUnitsPerMil : 1.0;
  const std::int32_t c = Round(start / unit);
  const std::int32_t e = Round(z * (mil ? 254 : 100));
  const std::int32_t d = c + Round(span / unit);
  const int o = RulerMajorStep(e);
  const double k = mil ? 25.4 : 10.0;
  // Pixel of tick 0 (the zero point) in the ruler.
  const double shift =
      horizontal ? view.ScrollX() - offset - origin * z : origin * z + view.ScrollY() - offset;
  const int firstLabel = horizontal ? kFirstLabelHorizontal : kFirstLabelVertical;
  const int major = horizontal ? kMajorTickHorizontal : kMajorTickVertical;

  std::vector<RulerTick> ticks;
  const std::int64_t first = Round(c / 10.0);
  const std::int64_t last = static_cast<std::int64_t>(Round(d / 10.0)) + 1;
  for (std::int64_t g = first; g <= last; ++g) {
    RulerTick t;
    // In mm at zoom 0.5, index 20 lies 20 * 10 * 0.5 = 100 pixels from the zero point, before the
    // shift is taken off.
    t.position = Round(static_cast<double>(g) * k * z - shift);
    if (g % o == 0) {
      t.length = major;
      if (t.position >= firstLabel)
        t.label = mil ? std::to_string(g * 10) : GeneralFormat(static_cast<double>(g) / 10, 3, 0);
    } else if (o == 10 || o == 100) {
      // Step 10 puts long ticks at 5 and short ones at every other index; step 100 has them at 50
      // and at multiples of 10. Steps 50 and 500 have short ticks at each fifth, 10 or 100.
      if ((2 * g) % o == 0)
        t.length = kMinorTickLong;
      else if ((10 * g) % o == 0)
        t.length = kMinorTickShort;
    } else if ((5 * g) % o == 0) {
      t.length = kMinorTickShort;
    }
    if (t.length > 0) ticks.push_back(std::move(t));
  }
  return ticks;
}

}  // namespace veltrica
