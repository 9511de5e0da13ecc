// Reading a picture file as a monochrome image (the template images); the Qt
// implementation reads BMP and the other formats Qt knows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/canvas.h"

namespace veltrica {

// The monochrome image of a decoded grey picture (0 black .. 255 white),
// `stride` bytes a row: pixels darker than middle grey become foreground.
// An empty image when a side is not positive or the rows do not fit `grey`.
MonoImage MonoFromGrey(int width, int height, std::span<const std::uint8_t> grey,
                       std::size_t stride);

class MonoImageLoader {
 public:
  virtual ~MonoImageLoader() = default;
  // Dark pixels become foreground. Nothing when the file cannot be read as a
  // picture or holds no pixels.
  virtual std::optional<MonoImage> Load(const std::string& path) = 0;
};

}  // namespace veltrica
