// The fab package of the 20,000-element two-layer benchmark board with its
// ground plane and an outline: the checks, the files and the zip, as the fab
// command makes them (target: under a second in all); and each step alone.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "output/fab_checks.h"
#include "output/fab_package.h"

namespace {

using namespace veltrica;

const Board& OutlinedBoard() {
  static const Board board = [] {
    Board b = bench::MakeBoard(bench::kElements);
    const auto w = static_cast<float>(b.Record.BoardWidth);
    const auto h = static_cast<float>(b.Record.BoardHeight);
    TObjekt outline = NewTrack(20, layer::O);
    for (const FloatPoint p : {FloatPoint{0, 0}, {w, 0}, {w, -h}, {0, -h}, {0, 0}})
      AppendPoint(outline, p);
    b.Elements.push_back(outline);
    return b;
  }();
  return board;
}

void BM_FabPackage(benchmark::State& state) {
  const Board& b = OutlinedBoard();
  for (auto _ : state) {
    benchmark::DoNotOptimize(CheckForFab(b));
    benchmark::DoNotOptimize(FabPackageZip(FabPackageFiles(b, "bench"), 0));
  }
}
BENCHMARK(BM_FabPackage)->Unit(benchmark::kMillisecond);

void BM_FabChecks(benchmark::State& state) {
  const Board& b = OutlinedBoard();
  for (auto _ : state) benchmark::DoNotOptimize(CheckForFab(b));
}
BENCHMARK(BM_FabChecks)->Unit(benchmark::kMillisecond);

void BM_FabFiles(benchmark::State& state) {
  const Board& b = OutlinedBoard();
  for (auto _ : state) benchmark::DoNotOptimize(FabPackageFiles(b, "bench"));
}
BENCHMARK(BM_FabFiles)->Unit(benchmark::kMillisecond);

void BM_FabZip(benchmark::State& state) {
  const std::vector<FabFile> files = FabPackageFiles(OutlinedBoard(), "bench");
  for (auto _ : state) benchmark::DoNotOptimize(FabPackageZip(files, 0));
}
BENCHMARK(BM_FabZip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
