// The picture writers on a board-like picture of 2362 x 1575 pixels (a
// 100 mm x 66.7 mm board at 600 dpi): a few colours in long runs; also a
// tenth and ten times as many pixels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>

#include "print/bmp_writer.h"
#include "print/gif_writer.h"
#include "print/jpeg_writer.h"
#include "print/picture_export.h"

namespace {

using namespace veltrica;

// Scaled by `tenth` / 10 in pixel count: 10 is the board above.
RgbImage BoardPicture(int tenth) {
  RgbImage img;
  const double side = std::sqrt(tenth / 10.0);
  img.width = static_cast<int>(std::lround(2362 * side));
  img.height = static_cast<int>(std::lround(1575 * side));
  img.rgb.assign(static_cast<std::size_t>(img.width) * img.height * 3, 0);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 3;
      if ((y / 40) % 3 == 0) img.rgb[i + 2] = 255;         // tracks in C1 blue
      if ((x / 90) % 5 == 0) img.rgb[i + 1] = 186;         // C2 green
      if (x % 300 < 20 && y % 200 < 20) img.rgb[i] = 255;  // pads
    }
  return img;
}

const RgbImage& PictureOf(int tenth) {
  static std::map<int, RgbImage> pictures;
  auto found = pictures.find(tenth);
  if (found == pictures.end()) found = pictures.emplace(tenth, BoardPicture(tenth)).first;
  return found->second;
}

// A tenth, the whole and ten times the pixels of the board picture.
void Scales(benchmark::internal::Benchmark* b) {
  b->Arg(1)->Arg(10)->Arg(100);
}

void BM_Bmp24(benchmark::State& state) {
  const RgbImage& picture = PictureOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(EncodeBmp24(picture, 600));
}
BENCHMARK(BM_Bmp24)->Apply(Scales)->Unit(benchmark::kMillisecond);

void BM_Bmp1(benchmark::State& state) {
  const RgbImage& picture = PictureOf(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(
        EncodeBmp1(picture.width, picture.height, ReduceToBlackAndWhite(picture, 0), 600));
}
BENCHMARK(BM_Bmp1)->Apply(Scales)->Unit(benchmark::kMillisecond);

void BM_Gif(benchmark::State& state) {
  const RgbImage& picture = PictureOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(EncodeGif(picture));
}
BENCHMARK(BM_Gif)->Apply(Scales)->Unit(benchmark::kMillisecond);

void BM_Jpeg100(benchmark::State& state) {
  const RgbImage& picture = PictureOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(EncodeJpeg(picture, 100, 600));
}
BENCHMARK(BM_Jpeg100)->Apply(Scales)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
