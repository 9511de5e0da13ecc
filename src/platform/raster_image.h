// RgbImage: a plain picture in memory, 8-bit red, green and blue per pixel,
// rows from the top; what the picture writers take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace veltrica {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes

  Colour At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          3;
    return Rgb(rgb[i], rgb[i + 1], rgb[i + 2]);
  }
};

}  // namespace veltrica
