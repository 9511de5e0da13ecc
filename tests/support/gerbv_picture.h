// gerbv's picture of a Gerber file: the dark area it covers.
#pragma once

#include <png.h>

#include <vector>

#include "support/gerbv.h"

namespace veltrica::test {

// Dark pixels of gerbv's picture of the file at `dpi`, in square mm; the
// messages gerbv gave go to `messages`.
inline double GerbvDarkSquareMm(const std::filesystem::path& file, int dpi, std::string& messages) {
  const std::filesystem::path png = file.string() + ".png";
  messages = GerbvPicture(file, dpi, png);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, png.string().c_str())) {
    ADD_FAILURE() << "gerbv wrote no picture of " << file;
    return -1;
  }
  image.format = PNG_FORMAT_GRAY;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    ADD_FAILURE() << "unreadable picture " << png;
    return -1;
  }
  std::size_t dark = 0;
  for (const png_byte p : pixels) dark += p < 128;
  const double pixelMm = 25.4 / dpi;
  return static_cast<double>(dark) * pixelMm * pixelMm;
}

}  // namespace veltrica::test
