// libFuzzer target for our side of template images: the BMP head read for
// the resolution, loading into the board record, placement and drawing into
// an EMF. Qt decodes the picture; the loader here hands out an image built
// from the input instead. The header must give a usable resolution and the
// drawing must never read past the pixels.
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

// Input: width, height, X and Y offset (one byte each), then the picture
// file; its bytes are also the pixels, so the image may be short of them.
constexpr std::size_t kHead = 4;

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

  MonoImage image;
  image.width = data[0] % 200 - 8;  // a few not positive
  image.height = data[1] % 200 - 8;
  const std::size_t want = image.width > 0 && image.height > 0
                               ? static_cast<std::size_t>(image.width) * image.height
                               : 0;
  image.pixels.assign(file.begin(),
                      file.begin() + static_cast<std::ptrdiff_t>(std::min(want, file.size())));
  if (data[0] & 1) image.pixels.resize(want, 1);  // else the image may be short

  TBoardRecord board;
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
