// gerbv's picture of a Gerber file: its pixels, and the dark area it covers.
#pragma once

#include <png.h>

#include <cstdint>
#include <vector>

#include "support/gerbv.h"

namespace veltrica::test {

// A grey picture, row by row from the top; below 128 is dark.
struct GreyPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  bool Dark(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)] < 128;
  }
};

// gerbv's picture of the file at `dpi` (cropped to what the file draws); the
// messages gerbv gave go to `messages`.
inline GreyPicture GerbvGreyPicture(const std::filesystem::path& file, int dpi,
                                    std::string& messages) {
  const std::filesystem::path png = file.string() + ".png";
  messages = GerbvPicture(file, dpi, png);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, png.string().c_str())) {
    ADD_FAILURE() << "gerbv wrote no picture of " << file;
    return {};
  }
  image.format = PNG_FORMAT_GRAY;
  GreyPicture out{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    ADD_FAILURE() << "unreadable picture " << png;
    return {};
  }
  return out;
}

// Dark pixels of gerbv's picture of the file at `dpi`, in square mm; the
// messages gerbv gave go to `messages`.
inline double GerbvDarkSquareMm(const std::filesystem::path& file, int dpi, std::string& messages) {
  const GreyPicture picture = GerbvGreyPicture(file, dpi, messages);
  if (picture.pixels.empty()) return -1;
  std::size_t dark = 0;
  for (const std::uint8_t p : picture.pixels) dark += p < 128;
  const double pixelMm = 25.4 / dpi;
  return static_cast<double>(dark) * pixelMm * pixelMm;
}

}  // namespace veltrica::test
