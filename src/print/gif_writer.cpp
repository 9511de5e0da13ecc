/*
 * Reduces an RGB image to a palette with one index per pixel, then has giflib encode it in memory.
 * EncodeGif checks the size, calls ToIndexedColour, and puts out the screen descriptor, the image
 * descriptor and the rows in that order. ToIndexedColour counts colours exactly and hands the
 * whole image to ToColourCube when the table overflows. The encoded bytes arrive through
 * AppendToVector, which finds its vector in UserData.
 */
#include "print/gif_writer.h"

#include <gif_lib.h>

#include <memory>
#include <unordered_map>

namespace veltrica {

namespace {

constexpr std::size_t kMaxExact = 256;

// Adding 127 before the division rounds to the nearest of the levels 0 to 5: 25 gives 252 / 255 =
// 0, 26 gives 257 / 255 = 1.
int CubeLevel(std::uint8_t v) {
  return (v * 5 + 127) / 255;
}

IndexedImage ToColourCube(const RgbImage& image) {
  IndexedImage out;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        out.palette.push_back(Rgb(static_cast<std::uint8_t>(r * 51),
                                  static_cast<std::uint8_t>(g * 51),
                                  static_cast<std::uint8_t>(b * 51)));
  out.palette.resize(256, 0);
  out.indices.reserve(image.rgb.size() / 3);
  // The weights 36, 6 and 1 must match the nesting of the palette loops: pure red gives 5 * 36 =
  // 180, the entry (255, 0, 0).
  for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3)
    out.indices.push_back(static_cast<std::uint8_t>(CubeLevel(image.rgb[i]) * 36 +
                                                    CubeLevel(image.rgb[i + 1]) * 6 +
                                                    CubeLevel(image.rgb[i + 2])));
  return out;
}

int AppendToVector(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
  }
};

}  // namespace

IndexedImage ToIndexedColour(const RgbImage& image) {
  IndexedImage out;
  std::unordered_map<Colour, std::uint8_t> index;
  out.indices.reserve(image.rgb.size() / 3);
  Colour last = 0;
  std::uint8_t lastIndex = 0;
  bool haveLast = false;
  for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
    const Colour c = Rgb(image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]);
    if (!haveLast || c != last) {
      // A new colour gets the current palette size as its index, so it must be pushed right after;
      // a known colour keeps its entry.
      const auto [it, added] = index.try_emplace(c, static_cast<std::uint8_t>(out.palette.size()));
      if (added) {
        if (out.palette.size() == kMaxExact) return ToColourCube(image);
        out.palette.push_back(c);
      }
      last = c;
      lastIndex = it->second;
      haveLast = true;
    }
    out.indices.push_back(lastIndex);
  }
  const std::size_t used = out.palette.size();
  // GifMakeMapObject accepts only powers of two as the number of colours.
  out.palette.resize(used <= 2 ? 2 : used <= 16 ? 16 : 256, 0);
  return out;
}

std::optional<std::vector<std::uint8_t>> EncodeGif(const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0 || image.width > 65535 || image.height > 65535)
    return std::nullopt;
  const IndexedImage indexed = ToIndexedColour(image);
  // Declared before gif so that it is destroyed after it: closing on an early return still appends
  // to this vector.
  std::vector<std::uint8_t> bytes;
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, AppendToVector, &error));
  if (!gif) return std::nullopt;
  EGifSetGifVersion(gif.get(), false);  // GIF87a

  std::vector<GifColorType> colours;
  for (const Colour c : indexed.palette) colours.push_back({Red(c), Green(c), Blue(c)});
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  if (!map) return std::nullopt;
  const int bits = map->BitsPerPixel;
  const bool ok =
      EGifPutScreenDesc(gif.get(), image.width, image.height, bits, 0, map) == GIF_OK &&
      EGifPutImageDesc(gif.get(), 0, 0, image.width, image.height, false, nullptr) == GIF_OK;
  GifFreeMapObject(map);
  if (!ok) return std::nullopt;
  std::vector<GifPixelType> line(static_cast<std::size_t>(image.width));
  for (int y = 0; y < image.height; ++y) {
    const auto start = indexed.indices.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
    std::copy(start, start + image.width, line.begin());
    if (EGifPutLine(gif.get(), line.data(), image.width) != GIF_OK) return std::nullopt;
  }
  // Released first so that the deleter cannot close it a second time; closing writes the trailer,
  // so its result counts.
  GifFileType* raw = gif.release();
  if (EGifCloseFile(raw, &error) != GIF_OK) return std::nullopt;
  return bytes;
}

}  // namespace veltrica
