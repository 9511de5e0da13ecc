/*
 * Thresholds a padded grey buffer into a MonoImage of one byte a pixel with no gaps between rows;
 * sizes are checked before anything is allocated.
 */
#include "platform/mono_image_loader.h"

namespace veltrica {

MonoImage MonoFromGrey(int width, int height, std::span<const std::uint8_t> grey,
                       std::size_t stride) {
  MonoImage mono;
  // A stride of at least the width is also non-zero, which the division below relies on.
  if (width <= 0 || height <= 0 || stride < static_cast<std::size_t>(width)) return mono;
  const auto w = static_cast<std::size_t>(width);
  const auto h = static_cast<std::size_t>(height);
  // The last row needs only its pixels, not the padding after them.
  if (grey.size() < w || (grey.size() - w) / stride < h - 1) return mono;
  mono.width = width;
  mono.height = height;
  mono.pixels.resize(w * h);
  constexpr std::uint8_t kMiddleGrey = 128;
  for (std::size_t y = 0; y < h; ++y) {
    const std::span<const std::uint8_t> row = grey.subspan(y * stride, w);
    // Middle grey itself is background: 127 gives 1, 128 gives 0.
    for (std::size_t x = 0; x < w; ++x) mono.pixels[y * w + x] = row[x] < kMiddleGrey ? 1 : 0;
  }
  return mono;
}

}  // namespace veltrica
