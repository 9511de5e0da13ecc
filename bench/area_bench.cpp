// Element areas of one layer and their union, for boards of 2,000 to 200,000
// elements at the same density, so the cost per element shows the growth.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry/area.h"
#include "geometry/element_area.h"
#include "geometry/transforms.h"
#include "model/board.h"
#include "model/element.h"

namespace {

using namespace veltrica;

const std::vector<std::int64_t> kSizes = {2'000, 20'000, 100'000, 200'000};

// One element per cell of a square grid: the board grows with n while the
// neighbourhood of every element stays the same.
constexpr float kPitch = 300;

FloatPoint Cell(std::size_t i, std::size_t columns) {
  const auto col = static_cast<float>(i % columns);
  const auto row = static_cast<float>(i / columns);
  return {500 + col * kPitch, -500 - row * kPitch};
}

// Strokes as the vector font makes them for a short label.
Element MakeText(FloatPoint at, std::size_t i) {
  Element t = NewText(at, "R" + std::to_string(i), layer::C2, 150, 1, 1, 0, false, false);
  for (int s = 0; s < 4; ++s) {
    Element stroke = NewTrack(15, layer::C2);
    const float x = at.x + static_cast<float>(s) * 40;
    AppendPoint(stroke, {x, at.y});
    AppendPoint(stroke, {x + 30, at.y + 150});
    t.Strokes.push_back(std::move(stroke));
  }
  return t;
}

// Per 20 elements: 5 pads (the nine shapes in turn, every other one a
// thermal pad, some turned), 4 SMD pads (every other one turned by 30
// degrees), 7 tracks of 2 to 5 points reaching into the neighbouring cells,
// a zone over about two cells, 2 circles (ring, arc, filled disc) and a
// text of 4 strokes. All lie on C2 with the ground plane on, so thermal
// spokes are part of the areas with spokes.
Board MakeBoard(std::size_t n) {
  Board board("Bench");
  const auto columns = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(n))));
  board.Record.BoardWidth = static_cast<std::int32_t>(1000 + columns * kPitch);
  board.Record.BoardHeight = board.Record.BoardWidth;
  board.Record.ActiveLayer = layer::C2;
  board.Record.GroundPlane[layer::C2 - 1] = 1;
  ElementList& list = board.Elements;
  list.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const FloatPoint at = Cell(i, columns);
    const std::size_t slot = i % 20;
    Element e;
    if (slot < 5) {
      const auto shape = static_cast<std::uint8_t>(1 + i % 9);
      e = NewPad(at, layer::C2, shape, 35, 60 + static_cast<float>(i % 3) * 10);
      e.Plated = 1;
      SetPadThermal(e, static_cast<std::uint8_t>(i % 2));
      if (i % 4 == 0) RotateElement(e, at, 45);
    } else if (slot < 9) {
      e = NewSmdPad(at, 120, 60, layer::C2);
      if (i % 2) RotateElement(e, at, 30);
    } else if (slot < 16) {
      e = NewTrack(25 + static_cast<std::int32_t>(i % 4) * 10, layer::C2);
      const int points = 2 + static_cast<int>(i % 4);
      for (int p = 0; p < points; ++p)
        AppendPoint(e,
                    {at.x + static_cast<float>(p) * 150, at.y - static_cast<float>(p % 2) * 120});
    } else if (slot == 16) {
      e = NewZone(20, layer::C2);
      const int corners = 4 + static_cast<int>(i % 5);
      for (int p = 0; p < corners; ++p) {
        const double a = 2 * 3.14159265358979 * p / corners;
        AppendPoint(e, {at.x + static_cast<float>(300 * std::cos(a)),
                        at.y + static_cast<float>(220 * std::sin(a))});
      }
    } else if (slot < 19) {
      e = NewCircle(at, 100, 80, layer::C2, pad_shape::Round);
      if (slot == 18) {
        SetCircleStartAngle(e, 45);
        SetCircleStopAngle(e, 270);
      }
      SetCircleFilled(e, i % 3 == 0);
    } else {
      e = MakeText(at, i);
    }
    e.Clearance = kDefaultClearance;
    list.push_back(std::move(e));
  }
  return board;
}

const Board& BoardOf(std::size_t n) {
  static std::map<std::size_t, std::unique_ptr<Board>> boards;
  auto& slot = boards[n];
  if (!slot) slot = std::make_unique<Board>(MakeBoard(n));
  return *slot;
}

std::vector<Area> AreasOf(const Board& board, Spokes spokes) {
  std::vector<Area> areas;
  areas.reserve(board.Elements.size());
  for (const Element& e : board.Elements)
    areas.push_back(ElementArea(e, board.Record, std::nullopt, spokes));
  return areas;
}

void Account(benchmark::State& state) {
  const auto n = state.range(0);
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["per_element"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_ElementAreas(benchmark::State& state) {
  const Board& board = BoardOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::vector<Area> areas = AreasOf(board, Spokes::Included);
    benchmark::DoNotOptimize(areas.data());
  }
  Account(state);
}

// The union collected: contours gathered, nothing merged.
void BM_CollectedUnion(benchmark::State& state) {
  const Board& board = BoardOf(static_cast<std::size_t>(state.range(0)));
  const std::vector<Area> areas = AreasOf(board, Spokes::Included);
  for (auto _ : state) {
    Area united;
    for (const Area& a : areas) united.Unite(a);
    benchmark::DoNotOptimize(united.IsEmpty());
  }
  Account(state);
}

// The union merged into disjoint outlines by the clipper, tile by tile.
void BM_MergedUnion(benchmark::State& state) {
  const Board& board = BoardOf(static_cast<std::size_t>(state.range(0)));
  const std::vector<Area> areas = AreasOf(board, Spokes::Included);
  for (auto _ : state) {
    const Area united = Area::UnionOf(areas);
    benchmark::DoNotOptimize(united.IsEmpty());
  }
  Account(state);
}

// The union collected without merging, and its covered area measured.
void BM_UnionValue(benchmark::State& state) {
  const Board& board = BoardOf(static_cast<std::size_t>(state.range(0)));
  const std::vector<Area> areas = AreasOf(board, Spokes::Included);
  for (auto _ : state) {
    Area united;
    for (const Area& a : areas) united.Unite(a);
    benchmark::DoNotOptimize(united.Value());
  }
  Account(state);
}

// What the area command does for one layer: the areas without spokes,
// their union, its value and its bounding box.
void BM_LayerArea(benchmark::State& state) {
  const Board& board = BoardOf(static_cast<std::size_t>(state.range(0)));
  double value = 0;
  for (auto _ : state) {
    Area united;
    for (const Element& e : board.Elements)
      united.Unite(ElementArea(e, board.Record, std::nullopt, Spokes::Excluded));
    value = united.Value();
    benchmark::DoNotOptimize(united.BoundingBox());
  }
  state.counters["mm2"] = value / 10000;
  Account(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (const std::int64_t n : kSizes) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
}

BENCHMARK(BM_ElementAreas)->Apply(Sizes);
BENCHMARK(BM_CollectedUnion)->Apply(Sizes);
BENCHMARK(BM_UnionValue)->Apply(Sizes);
BENCHMARK(BM_MergedUnion)->Apply(Sizes);
BENCHMARK(BM_LayerArea)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
