// Isolation contours of one copper layer of the 20,000-element benchmark
// board, with every element moved onto that layer. Run with
// `--dump-shapes FILE` it writes the layer's copper polygons instead, for
// bench/isolation_vs_shapely.py to unite and buffer the same shapes. Also
// at 1,000 to 100,000 elements.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>

#include "bench_board.h"
#include "geometry/copper_shape.h"
#include "output/isolation_contours.h"

namespace {

using namespace veltrica;

constexpr std::int32_t kMillingWidth = 20;  // 0.2 mm

Board OneLayer(std::size_t n) {
  Board b = bench::MakeBoard(n);
  b.Record.GroundPlane.fill(0);
  for (Element& e : b.Elements) {
    e.Layer = layer::C2;
    for (Element& s : e.Strokes) s.Layer = layer::C2;
  }
  return b;
}

const Board& OneLayerBoard(std::size_t n = bench::kElements) {
  static std::map<std::size_t, Board> boards;
  auto found = boards.find(n);
  if (found == boards.end()) found = boards.emplace(n, OneLayer(n)).first;
  return found->second;
}

IsolationInput Input() {
  return {layer::C2, kMillingWidth, TextMilling::Outline, TextMilling::Outline};
}

void BM_IsolationContours(benchmark::State& state) {
  const Board& board = OneLayerBoard(static_cast<std::size_t>(state.range(0)));
  std::size_t contours = 0;
  for (auto _ : state) {
    const std::vector<Contour> c = ComputeIsolationContours(board, Input());
    contours = c.size();
    benchmark::DoNotOptimize(contours);
  }
  state.counters["contours"] = static_cast<double>(contours);
}
BENCHMARK(BM_IsolationContours)
    ->Apply(bench::ScaleSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// Two passes with half the width overlapping, on the 20,000 and the dense
// 200,000-element board.
void BM_IsolationTwoPasses(benchmark::State& state) {
  const Board& board = OneLayerBoard(static_cast<std::size_t>(state.range(0)));
  IsolationInput in = Input();
  in.passes = 2;
  std::size_t contours = 0;
  for (auto _ : state) {
    const IsolationResult r = ComputeIsolation(board, in);
    contours = r.contours.size();
    benchmark::DoNotOptimize(contours);
  }
  state.counters["contours"] = static_cast<double>(contours);
}
BENCHMARK(BM_IsolationTwoPasses)
    ->Arg(static_cast<std::int64_t>(bench::kElements))
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// One line per element: "E"; then one line per contour: its vertices, in
// their order (holes clockwise); then the half width on a line "W".
int DumpShapes(const char* path) {
  std::ofstream out(path);
  out << "W " << kMillingWidth / 2.0 << "\n";
  const Board& board = OneLayerBoard();
  const IsolationInput in = Input();
  for (const Element& e : board.Elements) {
    if (!IsIsolationElement(e, in)) continue;
    // The copper as the Gerber draws it, which the contours follow.
    const Area a = CopperArea(ElementCopper(e));
    if (a.IsEmpty()) continue;
    out << "E\n";
    for (const std::span<const IntPoint> c : a.Contours()) {
      for (const IntPoint& p : c) out << p.x << ' ' << p.y << ' ';
      out << "\n";
    }
  }
  return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--dump-shapes") == 0) return DumpShapes(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
