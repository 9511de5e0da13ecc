// Reading a picture file as a monochrome image (the template images); the Qt
// implementation reads BMP and the other formats Qt knows.
#pragma once

#include <optional>
#include <string>

#include "platform/canvas.h"

namespace veltrica {

class MonoImageLoader {
 public:
  virtual ~MonoImageLoader() = default;
  // Dark pixels become foreground. Nothing when the file cannot be read as a
  // picture or holds no pixels.
  virtual std::optional<MonoImage> Load(const std::string& path) = 0;
};

}  // namespace veltrica
