// Windows bitmap files (BITMAPFILEHEADER + BITMAPINFOHEADER, bottom-up rows):
// 24 bits per pixel from an RgbImage, or 1 bit per pixel black and white.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster_image.h"

namespace veltrica {

// `dpi` goes into the header as pixels per metre.
std::vector<std::uint8_t> EncodeBmp24(const RgbImage& image, int dpi);

// `white` holds one flag per pixel, rows from the top: non-zero is white.
std::vector<std::uint8_t> EncodeBmp1(int width, int height, const std::vector<std::uint8_t>& white,
                                     int dpi);

}  // namespace veltrica
