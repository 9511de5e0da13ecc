// Gerber export of one copper layer of 1,000 to 100,000 elements with the
// ground plane off, and of 5,000 to 20,000 with it on, against gerbv reading
// the 20,000-element files and writing them back in the same run; and the
// drill file of 1,000 to 100,000 holes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "geometry/transforms.h"
#include "model/board.h"
#include "output/excellon.h"
#include "output/gerber_export.h"
#include "output/gerber_plane.h"

namespace {

using namespace veltrica;

constexpr float kPitch = 300;

// A square grid of cells holding, in turn, a round pad, a track with a bend,
// a turned SMD pad, an octagon pad and an arc. With the plane on, every
// element keeps a clearance from it and the round pads are thermal pads.
Board CopperBoard(std::size_t n, bool plane = false) {
  Board b;
  b.Record.GroundPlane[layer::C1 - 1] = plane ? 1 : 0;
  std::size_t columns = 1;
  while (columns * columns < n) ++columns;
  b.Record.BoardWidth = static_cast<std::int32_t>(columns * kPitch + 1000);
  b.Record.BoardHeight = b.Record.BoardWidth;
  for (std::size_t i = 0; i < n; ++i) {
    const float x = 500 + static_cast<float>(i % columns) * kPitch;
    const float y = -500 - static_cast<float>(i / columns) * kPitch;
    switch (i % 5) {
      case 0:
        b.Elements.push_back(NewPad({x, y}, layer::C1, pad_shape::Round, 40, 80));
        break;
      case 1: {
        Element t = NewTrack(40, layer::C1);
        AppendPoint(t, {x - 100, y});
        AppendPoint(t, {x, y + 100});
        AppendPoint(t, {x + 100, y + 100});
        b.Elements.push_back(t);
        break;
      }
      case 2: {
        Element s = NewSmdPad({x, y}, 150, 60, layer::C1);
        RotateElement(s, {x, y}, 30);
        b.Elements.push_back(s);
        break;
      }
      case 3:
        b.Elements.push_back(NewPad({x, y}, layer::C1, pad_shape::Octagon, 30, 70));
        break;
      default: {
        Element c = NewCircle({x, y}, 110, 80, layer::C1, 1);
        SetCircleStopAngle(c, 270);
        b.Elements.push_back(c);
        break;
      }
    }
    if (plane) {
      Element& e = b.Elements.back();
      e.Clearance = kDefaultClearance;
      if (i % 5 == 0) SetPadThermal(e, 1);
    }
  }
  return b;
}

std::string CopperFile(const Board& board) {
  const std::optional<GerberPlane> plane = GerberPlaneOf(board, layer::C1);
  return GerberFile(board, InitialGerberDialogState(), 1, plane ? &*plane : nullptr);
}

void BM_GerberExport(benchmark::State& state) {
  const Board board = CopperBoard(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(CopperFile(board));
  state.SetComplexityN(state.range(0));
  state.counters["elements/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GerberExport)
    ->ArgsProduct({{1'000, 5'000, 10'000, 20'000, 100'000}, {0}})
    ->ArgNames({"elements", "plane"})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_GerberExport)
    ->ArgsProduct({{5'000, 10'000, 20'000}, {1}})
    ->ArgNames({"elements", "plane"})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// gerbv reading the 20,000-element file and writing it back as RS-274X.
void BM_GerbvReadAndWrite(benchmark::State& state) {
  if (std::system("gerbv --version >/dev/null 2>&1") != 0) {
    state.SkipWithError("gerbv is not installed");
    return;
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "veltrica_gerber_bench";
  std::filesystem::create_directories(folder);
  const std::filesystem::path in = folder / "copper.gbr";
  const std::filesystem::path out = folder / "copper_back.gbr";
  std::ofstream(in, std::ios::binary)
      << CopperFile(CopperBoard(static_cast<std::size_t>(state.range(0)), state.range(1) != 0));
  const std::string command =
      "gerbv -x rs274x -o \"" + out.string() + "\" \"" + in.string() + "\" >/dev/null 2>&1";
  for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GerbvReadAndWrite)
    ->ArgsProduct({{20'000}, {0, 1}})
    ->ArgNames({"elements", "plane"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 1,000 to 100,000 holes in five tools, sorted by nearest neighbour as by default.
void BM_DrillFile(benchmark::State& state) {
  Board b;
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  // 71 columns as at 5,000 holes; a square grid for more.
  const std::size_t columns = std::max<std::size_t>(71, static_cast<std::size_t>(std::sqrt(n)));
  b.Record.BoardWidth = b.Record.BoardHeight =
      std::max<std::int32_t>(30000, static_cast<std::int32_t>(1000 + columns * 400));
  for (std::size_t i = 0; i < n; ++i) {
    const float x = 500 + static_cast<float>(i % columns) * 400;
    const float y = -500 - static_cast<float>(i / columns) * 400;
    Element p = NewPad({x, y}, layer::C2, pad_shape::Round, 30 + 5 * static_cast<float>(i % 5), 80);
    p.Plated = i % 2;
    b.Elements.push_back(p);
  }
  const ExcellonOptions options;
  for (auto _ : state) benchmark::DoNotOptimize(ExcellonFile(b, options));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrillFile)
    ->Arg(1'000)
    ->Arg(5'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
