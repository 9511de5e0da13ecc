// JPEG (JFIF) pictures through libjpeg.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/raster_image.h"

namespace veltrica {

// The file bytes at `quality` 1..100 with the resolution in the JFIF header,
// or nothing when the library reports an error.
std::optional<std::vector<std::uint8_t>> EncodeJpeg(const RgbImage& image, int quality, int dpi);

}  // namespace veltrica
