// The picture writers on a board-like picture of 2362 x 1575 pixels (a
// 100 mm x 66.7 mm board at 600 dpi): a few colours in long runs.
#include <benchmark/benchmark.h>

#include "print/bmp_writer.h"
#include "print/gif_writer.h"
#include "print/jpeg_writer.h"
#include "print/picture_export.h"

namespace {

using namespace veltrica;

RgbImage BoardPicture() {
  RgbImage img;
  img.width = 2362;
  img.height = 1575;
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

const RgbImage& Picture() {
  static const RgbImage img = BoardPicture();
  return img;
}

void BM_Bmp24(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(EncodeBmp24(Picture(), 600));
}
BENCHMARK(BM_Bmp24)->Unit(benchmark::kMillisecond);

void BM_Bmp1(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        EncodeBmp1(Picture().width, Picture().height, ReduceToBlackAndWhite(Picture(), 0), 600));
}
BENCHMARK(BM_Bmp1)->Unit(benchmark::kMillisecond);

void BM_Gif(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(EncodeGif(Picture()));
}
BENCHMARK(BM_Gif)->Unit(benchmark::kMillisecond);

void BM_Jpeg100(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(EncodeJpeg(Picture(), 100, 600));
}
BENCHMARK(BM_Jpeg100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
