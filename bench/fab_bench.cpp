// The fab package of the 20,000-element two-layer benchmark board with its
// ground plane and an outline: the checks, the files and the zip, as the fab
// command makes them (target: under a second in all); and each step alone;
// also at 1,000 to 100,000 elements.
#include <benchmark/benchmark.h>

#include <map>

#include "bench_board.h"
#include "output/fab_checks.h"
#include "output/fab_package.h"

namespace {

using namespace veltrica;

Board Outlined(std::size_t n) {
  Board b = bench::MakeBoard(n);
  const auto w = static_cast<float>(b.Record.BoardWidth);
  const auto h = static_cast<float>(b.Record.BoardHeight);
  Element outline = NewTrack(20, layer::O);
  for (const FloatPoint p : {FloatPoint{0, 0}, {w, 0}, {w, -h}, {0, -h}, {0, 0}})
    AppendPoint(outline, p);
  b.Elements.push_back(outline);
  return b;
}

const Board& OutlinedBoard(std::size_t n = bench::kElements) {
  static std::map<std::size_t, Board> boards;
  auto found = boards.find(n);
  if (found == boards.end()) found = boards.emplace(n, Outlined(n)).first;
  return found->second;
}

void BM_FabPackage(benchmark::State& state) {
  const Board& b = OutlinedBoard(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(CheckForFab(b));
    benchmark::DoNotOptimize(FabPackageZip(FabPackageFiles(b, "bench"), 0));
  }
}
BENCHMARK(BM_FabPackage)->Apply(bench::ScaleSizes)->Unit(benchmark::kMillisecond);

void BM_FabChecks(benchmark::State& state) {
  const Board& b = OutlinedBoard(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(CheckForFab(b));
}
BENCHMARK(BM_FabChecks)->Apply(bench::ScaleSizes)->Unit(benchmark::kMillisecond);

void BM_FabFiles(benchmark::State& state) {
  const Board& b = OutlinedBoard(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FabPackageFiles(b, "bench"));
}
BENCHMARK(BM_FabFiles)->Apply(bench::ScaleSizes)->Unit(benchmark::kMillisecond);

void BM_FabZip(benchmark::State& state) {
  const std::vector<FabFile> files =
      FabPackageFiles(OutlinedBoard(static_cast<std::size_t>(state.range(0))), "bench");
  for (auto _ : state) benchmark::DoNotOptimize(FabPackageZip(files, 0));
}
BENCHMARK(BM_FabZip)->Apply(bench::ScaleSizes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
