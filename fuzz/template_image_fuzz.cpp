// libFuzzer target for our side of template images: the grey picture made
// monochrome, the BMP head read for the resolution, loading into the board
// record, placement and drawing into an EMF. Qt decodes the picture; here the
// input's bytes are the grey pixels. The header must give a usable resolution
// and nothing may read past the pixels.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>

#include "model/board.h"
#include "model/element.h"
#include "platform/mono_image_loader.h"
#include "print/emf_canvas.h"
#include "view/template_image.h"

namespace {

using namespace veltrica;

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "template_image_fuzz: %s\n", what);
  std::abort();
}

class BytesLoader final : public MonoImageLoader {
 public:
  explicit BytesLoader(MonoImage image) : image_(std::move(image)) {}
  std::optional<MonoImage> Load(const std::string&) override { return image_; }

 private:
  MonoImage image_;
};

// Input: width, height, X and Y offset, row padding (one byte each), then
// the picture file; its bytes are also the grey pixels.
constexpr std::size_t kHead = 5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHead) return 0;
  const std::span<const std::uint8_t> file(data + kHead, size - kHead);
  // One file per process: -jobs runs several at once.
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("veltrica-template-fuzz-" + std::to_string(::getpid()) + ".bmp");
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
  }
  Require(BmpPixelsPerMetreX(file).has_value() ==
              BmpPixelsPerMetreX(file.first(std::min<std::size_t>(file.size(), 54))).has_value(),
          "BMP head read beyond its 54 bytes");

  const int width = data[0] % 200 - 8;  // a few not positive
  const int height = data[1] % 200 - 8;
  const std::size_t stride = static_cast<std::size_t>(std::max(width, 0)) + data[4] % 8;
  MonoImage image = MonoFromGrey(width, height, file, stride);
  const bool fits = width > 0 && height > 0 &&
                    file.size() >= stride * static_cast<std::size_t>(height - 1) +
                                       static_cast<std::size_t>(width);
  Require(fits == (image.width > 0), "image made from rows that do not fit");
  Require(image.pixels.size() ==
              static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
          "pixels not width x height");
  Require(std::ranges::all_of(image.pixels, [](std::uint8_t p) { return p <= 1; }),
          "pixel neither foreground nor background");
  // A loader of another kind might hand out fewer pixels than it states.
  if (data[4] & 0x80) image.pixels.resize(image.pixels.size() / 2);

  BoardRecord board;
  const int side = 1 + (data[1] & 1);
  board.ActiveLayer = side == 1 ? layer::C1 : layer::S2;
  TemplateSettings s = GetTemplate(board, side);
  s.offsetX = static_cast<std::int8_t>(data[2]) * 30;
  s.offsetY = static_cast<std::int8_t>(data[3]) * 30;
  SetTemplate(board, side, s);

  TemplateImages images;
  BytesLoader loader(image);
  const bool loaded = LoadTemplate(board, images, side, path.string(), loader);
  Require(loaded == (image.width > 0 && image.height > 0), "load result");
  const TemplateSettings got = GetTemplate(board, side);
  Require(got.dpi >= kMinTemplateDpi && got.dpi <= kMaxTemplateDpi, "resolution out of range");
  Require(
      std::abs(got.offsetX) <= kMaxTemplateOffset && std::abs(got.offsetY) <= kMaxTemplateOffset,
      "offset out of range");
  if (loaded) Require(got.shown && got.file == path.string(), "loaded template not shown");

  EmfCanvas canvas;
  canvas.SetMapping({0.01, -0.01, 100, 100});
  PaintTemplate(canvas, board, images, Rgb(255, 255, 255), false);
  Require(!canvas.Finish().empty(), "no EMF");
  return 0;
}
