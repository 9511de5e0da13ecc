// One route across a 160 x 100 mm board at 0.4 mm width and 0.2 mm
// clearance, between two pads at opposite corners with a field of foreign
// pads and a few walls in between.
#include <benchmark/benchmark.h>

#include "check/autorouter.h"
#include "check/connections.h"
#include "model/board.h"
#include "model/element.h"

namespace {

using namespace veltrica;

Board MakeBoard() {
  Board board("Route");
  board.Record.BoardWidth = 16000;
  board.Record.BoardHeight = 10000;
  ElementList& list = board.Elements;
  list.push_back(NewSmdPad({300, -300}, 100, 60, layer::C1));
  list.push_back(NewSmdPad({15700, -9700}, 100, 60, layer::C1));
  ToggleConnection(list, 0, 1);
  // Rows of foreign pads with a gap every few pads.
  for (int row = 0; row < 18; ++row)
    for (int col = 0; col < 60; ++col) {
      if ((col + row) % 7 == 0) continue;
      const float x = 1200 + static_cast<float>(col) * 240;
      const float y = -800 - static_cast<float>(row) * 500;
      Element pad = NewPad({x, y}, layer::C1, pad_shape::Round, 30, 60);
      pad.Plated = 1;
      list.push_back(pad);
    }
  // Long walls with an opening at alternating ends.
  for (int w = 0; w < 4; ++w) {
    Element wall = NewTrack(40, layer::C1);
    const float x = 3000 + static_cast<float>(w) * 3200;
    AppendPoint(wall, {x, w % 2 ? -200.0f : -1500.0f});
    AppendPoint(wall, {x, w % 2 ? -8500.0f : -9800.0f});
    list.push_back(wall);
  }
  return board;
}

// Argument 1: the rings are filled by rescanning, the plain way.
void BM_RouteAcrossBoard(benchmark::State& state) {
  const Board board = MakeBoard();
  AutorouteSettings settings{40, 20, 40};
  settings.rescanRings = state.range(0) != 0;
  std::size_t vertices = 0;
  for (auto _ : state) {
    Board copy = board;
    const RouteResult r = RouteConnection(copy, 0, 1, layer::C1, settings);
    vertices = r.track ? copy.Elements[*r.track].Points.size() : 0;
    benchmark::DoNotOptimize(vertices);
  }
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_RouteAcrossBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
