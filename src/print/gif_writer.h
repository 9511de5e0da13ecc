// GIF87a pictures through giflib: one image with a global colour table built
// from the picture's own colours in the order they first occur.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/raster_image.h"

namespace veltrica {

// The colour table and the index of every pixel. Exact when the picture has
// at most 256 colours: 2 entries (a one-colour picture gets a second, unused
// entry, since a GIF table needs at least two), else 16, else 256, the unused
// entries black. A picture with more colours is reduced to the 6 x 6 x 6
// colour cube (nearest level per channel).
struct IndexedImage {
  std::vector<Colour> palette;
  std::vector<std::uint8_t> indices;  // rows from the top
};
IndexedImage ToIndexedColour(const RgbImage& image);

// The GIF file bytes, or nothing when giflib fails.
std::optional<std::vector<std::uint8_t>> EncodeGif(const RgbImage& image);

}  // namespace veltrica
