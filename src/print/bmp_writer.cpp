/*
 * Builds a whole bitmap file in memory: Headers reserves the space and writes the sizes and
 * resolution, then the encoders append the rows from the last to the first, as a positive height
 * demands. RowBytes gives both the size in the header and the length of each row, so the two
 * agree.
 */
#include "print/bmp_writer.h"

#include <algorithm>
#include <cmath>

#include "print/little_endian_writer.h"

namespace veltrica {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Rows are padded to whole 32-bit words.
std::size_t RowBytes(int width, int bits) {
  // 5 pixels of 24 bits are 120 bits, which round up to 4 words or 16 bytes.
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

// The palette is counted here but not written; the caller must append exactly paletteBytes before
// the rows, or the pixel offset is wrong.
void Headers(LittleEndianWriter& w, int width, int height, int bits, std::uint32_t paletteBytes,
             std::size_t pixelBytes, int dpi) {
  const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + paletteBytes;
  w.Reserve(offset + pixelBytes);
  w.U8('B');
  w.U8('M');
  w.U32(static_cast<std::uint32_t>(offset + pixelBytes));
  w.U16(0);
  w.U16(0);
  w.U32(offset);
  w.U32(kInfoHeaderSize);
  w.I32(width);
  w.I32(height);  // positive: bottom-up
  w.U16(1);       // planes
  w.U16(static_cast<std::uint16_t>(bits));
  w.U32(0);  // BI_RGB
  w.U32(static_cast<std::uint32_t>(pixelBytes));
  // 300 dpi becomes 11811 pixels per metre.
  const auto ppm = static_cast<std::int32_t>(std::lround(dpi / 0.0254));
  w.I32(ppm);
  w.I32(ppm);
  w.U32(bits == 1 ? 2 : 0);  // colours used
  w.U32(0);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp24(const RgbImage& image, int dpi) {
  const std::size_t row = RowBytes(image.width, 24);
  LittleEndianWriter w;
  Headers(w, image.width, image.height, 24, 0, row * static_cast<std::size_t>(image.height), dpi);
  // The loop below does not touch the padding at the end, which therefore stays zero.
  std::vector<std::uint8_t> line(row, 0);
  const std::size_t width = static_cast<std::size_t>(image.width);
  for (int y = image.height - 1; y >= 0; --y) {
    const std::uint8_t* in = image.rgb.data() + static_cast<std::size_t>(y) * width * 3;
    for (std::size_t x = 0; x < width; ++x) {
      line[3 * x] = in[3 * x + 2];  // blue, green, red
      line[3 * x + 1] = in[3 * x + 1];
      line[3 * x + 2] = in[3 * x];
    }
    w.Bytes(line);
  }
  return w.Take();
}

std::vector<std::uint8_t> EncodeBmp1(int width, int height, const std::vector<std::uint8_t>& white,
                                     int dpi) {
  const std::size_t row = RowBytes(width, 1);
  LittleEndianWriter w;
  Headers(w, width, height, 1, 8, row * static_cast<std::size_t>(height), dpi);
  w.U32(0x00000000);  // index 0 black
  w.U32(0x00FFFFFF);  // index 1 white
  std::vector<std::uint8_t> line(row);
  for (int y = height - 1; y >= 0; --y) {
    // Bits are only switched on below, so the previous row must be wiped first. The leftmost pixel
    // is the highest bit: x = 10 sets 0x20 in byte 1.
    std::fill(line.begin(), line.end(), 0);
    const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x)
      if (white[start + static_cast<std::size_t>(x)])
        line[static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
    w.Bytes(line);
  }
  return w.Take();
}

}  // namespace veltrica
