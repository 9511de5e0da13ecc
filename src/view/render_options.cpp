#include "view/render_options.h"

#include <cmath>

#include "base/rounding.h"

namespace veltrica {

PaintClip ClipFromDevice(const CanvasMapping& mapping, int left, int top, int right, int bottom) {
  const CanvasPoint a = ToWorld(mapping, {static_cast<double>(left), static_cast<double>(top)});
  const CanvasPoint b = ToWorld(mapping, {static_cast<double>(right), static_cast<double>(bottom)});
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
    return PaintClip::Everything();
  // Outward to whole units: a pixel that is partly inside counts.
  return PaintClip::Of(IntRect::Normalised(
      Round(std::floor(std::min(a.x, b.x))), Round(std::floor(std::min(a.y, b.y))),
      Round(std::ceil(std::max(a.x, b.x))), Round(std::ceil(std::max(a.y, b.y)))));
}

}  // namespace veltrica
