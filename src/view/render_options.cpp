#include "view/render_options.h"

#include <cmath>

#include "base/rounding.h"

namespace veltrica {

PaintClip ClipFromDevice(const CanvasMapping& mapping, int left, int top, int right, int bottom) {
  // A shape is drawn on the pixels its corners round to, up to half a pixel
  // away: a pixel of margin on every side keeps a shape that rounds onto the
  // edge pixels from being left out of a strip it reaches.
  const CanvasPoint a =
      ToWorld(mapping, {static_cast<double>(left) - 1, static_cast<double>(top) - 1});
  const CanvasPoint b =
      ToWorld(mapping, {static_cast<double>(right) + 1, static_cast<double>(bottom) + 1});
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
    return PaintClip::Everything();
  // Outward to whole units: a pixel that is partly inside counts.
  return PaintClip::Of(IntRect::Normalised(
      Round(std::floor(std::min(a.x, b.x))), Round(std::floor(std::min(a.y, b.y))),
      Round(std::ceil(std::max(a.x, b.x))), Round(std::ceil(std::max(a.y, b.y)))));
}

}  // namespace veltrica
