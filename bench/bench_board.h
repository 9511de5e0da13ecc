// The benchmark board: 20,000 elements of every kind on a square grid, with
// the ground plane of the active layer on.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "geometry/transforms.h"
#include "model/board.h"
#include "model/element.h"

namespace veltrica::bench {

constexpr std::size_t kElements = 20'000;
// The sizes of the scale runs: tenfold steps up to 100,000 elements.
constexpr std::int64_t kScaleSizes[] = {1'000, 10'000, 100'000};
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
// One element per cell of a square grid.
constexpr float kPitch = 300;

inline FloatPoint Cell(std::size_t i, std::size_t columns) {
  const auto col = static_cast<float>(i % columns);
  const auto row = static_cast<float>(i / columns);
  return {500 + col * kPitch, -500 - row * kPitch};
}

// Strokes as the vector font makes them for a short label.
inline Element MakeText(FloatPoint at, std::size_t i, std::uint8_t layer) {
  Element t = NewText(at, "R" + std::to_string(i), layer, 150, 1, 1, 0, false, false);
  for (int s = 0; s < 4; ++s) {
    Element stroke = NewTrack(15, layer);
    const float x = at.x + static_cast<float>(s) * 40;
    AppendPoint(stroke, {x, at.y});
    AppendPoint(stroke, {x + 30, at.y + 150});
    t.Strokes.push_back(std::move(stroke));
  }
  return t;
}

// Per 20 elements: 5 plated pads of every shape (some turned, some thermal),
// 4 SMD pads on C1, 7 tracks of 2 to 5 points on C1 and C2 (some routed), a
// zone on C2, 2 circles, and a silkscreen text of 4 strokes. The ground
// plane of the active layer C2 is on, so clearances and spokes are drawn.
inline Board MakeBoard(std::size_t n) {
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
      e = NewSmdPad(at, 120, 60, layer::C1);
      if (i % 2) RotateElement(e, at, 30);
    } else if (slot < 16) {
      e = NewTrack(25 + static_cast<std::int32_t>(i % 4) * 10, i % 2 ? layer::C1 : layer::C2);
      e.Routed = i % 3 == 0;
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
      e.Closed = 1;
    } else if (slot < 19) {
      e = NewCircle(at, 100, 80, slot == 17 ? layer::C2 : layer::S1, pad_shape::Round);
      if (slot == 18) {
        SetCircleStartAngle(e, 45);
        SetCircleStopAngle(e, 270);
      }
      SetCircleFilled(e, i % 3 == 0);
    } else {
      e = MakeText(at, i, layer::S1);
    }
    e.Clearance = kDefaultClearance;
    list.push_back(std::move(e));
  }
  return board;
}

inline const Board& BenchBoard() {
  static const Board board = MakeBoard(kElements);
  return board;
}

// The benchmark board of n elements, built once per size.
inline const Board& BenchBoard(std::size_t n) {
  if (n == kElements) return BenchBoard();
  static std::map<std::size_t, Board> boards;
  auto found = boards.find(n);
  if (found == boards.end()) found = boards.emplace(n, MakeBoard(n)).first;
  return found->second;
}

// The reference size and the scale sizes as arguments of a benchmark.
inline void ScaleSizes(benchmark::internal::Benchmark* b) {
  b->Arg(static_cast<std::int64_t>(kElements));
  for (const std::int64_t n : kScaleSizes) b->Arg(n);
}

}  // namespace veltrica::bench
