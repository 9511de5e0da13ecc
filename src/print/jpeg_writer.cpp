/*
 * Compresses an RGB image in memory and hands back the file as a vector. Compress makes the
 * libjpeg calls; a library error leaves them through error_exit and longjmp to its setjmp, where
 * it returns false. EncodeJpeg checks the size beforehand, then owns the library's buffer and
 * copies it out.
 */
#include "print/jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

namespace veltrica {

namespace {

// libjpeg reports errors by calling error_exit, which must not return.
struct ErrorManager {
  // Must stay the first member: ExitByJump gets a pointer to base and casts it to the whole struct
  // to reach jump.
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void ExitByJump(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  std::longjmp(err->jump, 1);
}

void Silent(j_common_ptr) {}

struct FreeBuffer {
  void operator()(unsigned char* buffer) const { std::free(buffer); }
};

// Only plain data lives between setjmp and longjmp; the caller copies out.
bool Compress(const RgbImage& image, int quality, int dpi, unsigned char** out,
              unsigned long* size) {
  jpeg_compress_struct info{};
  ErrorManager err{};
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = ExitByJump;
  err.base.output_message = Silent;
  // Set before jpeg_create_compress, which can itself report an error and needs a valid place to
  // jump to. info starts zeroed, so it can be destroyed even if creation failed.
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.density_unit = 1;  // dots per inch
  info.X_density = static_cast<UINT16>(dpi);
  info.Y_density = static_cast<UINT16>(dpi);
  jpeg_start_compress(&info, TRUE);
  const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
  while (info.next_scanline < info.image_height) {
    // Rows are packed without padding, so image.rgb must hold width * height * 3 bytes. libjpeg
    // just reads the row, which permits the const_cast.
    JSAMPROW row = const_cast<JSAMPROW>(image.rgb.data() + info.next_scanline * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeJpeg(const RgbImage& image, int quality, int dpi) {
  if (image.width <= 0 || image.height <= 0 || image.width > 65500 || image.height > 65500)
    return std::nullopt;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool ok = Compress(image, quality, dpi, &buffer, &size);
  // libjpeg allocates the buffer with malloc, on failure too.
  const std::unique_ptr<unsigned char, FreeBuffer> owned(buffer);
  if (!ok || !buffer) return std::nullopt;
  return std::vector<std::uint8_t>(buffer, buffer + size);
}

}  // namespace veltrica
