// Tracing every net of a board once, for boards of 1,000 to 100,000 elements
// at the same density, so the cost per element shows the growth. Half of the
// copper lies on C2 with its ground plane on.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "check/net_tracer.h"
#include "model/board.h"
#include "model/element.h"

namespace {

using namespace veltrica;

constexpr float kPitch = 250;

// Per cell of a square grid, two elements: a pad (round through-plated,
// SMD on C1, or a thermal pad on C2 in turn) and a track from it towards the
// next cell of its row, which touches that cell's pad in four cells of five,
// so nets are chains of a few cells. Every seventh pad has clearance 0 and
// joins the C2 plane.
Board MakeBoard(std::size_t n) {
  Board board("Bench");
  const auto cells = n / 2;
  const auto columns = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(cells))));
  board.Record.BoardWidth = static_cast<std::int32_t>(500 + columns * kPitch);
  board.Record.BoardHeight = board.Record.BoardWidth;
  board.Record.GroundPlane[layer::C2 - 1] = 1;
  for (std::size_t i = 0; i < cells; ++i) {
    const float x = 250 + static_cast<float>(i % columns) * kPitch;
    const float y = -250 - static_cast<float>(i / columns) * kPitch;
    const std::uint8_t l = i % 2 == 0 ? layer::C1 : layer::C2;
    Element pad;
    switch (i % 3) {
      case 0:
        pad = NewPad({x, y}, layer::C2, pad_shape::Round, 20, 45);
        pad.Plated = 1;
        break;
      case 1:
        pad = NewSmdPad({x, y}, 80, 50, layer::C1);
        break;
      default:
        pad = NewPad({x, y}, layer::C2, pad_shape::OctagonH, 20, 40);
        SetPadThermal(pad, 1);
        break;
    }
    pad.Clearance = i % 7 == 0 ? 0 : 30;
    board.Elements.push_back(std::move(pad));
    Element track = NewTrack(20, l);
    track.Clearance = 30;
    const float reach = i % 5 == 4 ? kPitch * 0.5f : kPitch;
    AppendPoint(track, {x, y});
    AppendPoint(track, {x + reach * 0.5f, y - 40});
    AppendPoint(track, {x + reach, y});
    board.Elements.push_back(std::move(track));
  }
  return board;
}

void BM_TraceAllNets(benchmark::State& state) {
  // Built outside the timed loop.
  const Board board = MakeBoard(static_cast<std::size_t>(state.range(0)));
  int nets = 0;
  for (auto _ : state) {
    NetTracer tracer(board);
    const std::vector<int> net = tracer.AllNets();
    nets = 0;
    for (const int v : net) nets = std::max(nets, v + 1);
    benchmark::DoNotOptimize(net.data());
  }
  state.counters["nets"] = nets;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TraceAllNets)
    ->Arg(1'000)
    ->Arg(5'000)
    ->Arg(10'000)
    ->Arg(20'000)
    ->Arg(40'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
