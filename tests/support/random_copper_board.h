// Random boards of every copper kind for comparing the clearance check with
// independent geometry: fractional coordinates, turned pads of all nine
// shapes, SMD pads, tracks of odd and even widths, zones, arcs and texts on
// both sides, and pairs of tracks placed touching, at the rule and a
// thousandth of a millimetre either side of it.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>

#include "geometry/transforms.h"
#include "geometry/vector_font.h"
#include "model/board.h"

namespace veltrica::test {

// Fills a square board with elements drawn from one seeded generator until it holds `n` of them,
// so the same build makes the same board again from its seed. Each pass picks a spot and a number
// below ten: four of the numbers give a track, two a pad, and one each an SMD pad, a zone, a
// circle or arc, and a text. Lengths are in hundredths of a millimetre with y running negative,
// and `rule` is the clearance the paired tracks are placed around. An `n` of 0 gives a board
// without elements.
inline Board RandomCopperBoard(std::uint32_t seed, std::size_t n, std::int32_t rule = 15) {
  std::mt19937 rng(seed);
  auto uniform = [&](double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(rng);
  };
  auto pick = [&](int count) { return static_cast<int>(rng() % static_cast<unsigned>(count)); };
  // About one element per 2.5 mm square.
  const double side = std::sqrt(static_cast<double>(n)) * 250;
  Board b;
  b.Record.BoardWidth = static_cast<std::int32_t>(side + 1000);
  b.Record.BoardHeight = b.Record.BoardWidth;
  auto somewhere = [&] { return MakePoint(uniform(500, 500 + side), -uniform(500, 500 + side)); };
  auto side2 = [&] { return static_cast<std::uint8_t>(pick(2) == 0 ? layer::C1 : layer::C2); };
  const std::int32_t widths[] = {10, 15, 20, 25, 30, 40};
  while (b.Elements.size() < n) {
    Element e;
    const FloatPoint at = somewhere();
    switch (pick(10)) {
      case 0:
      case 1:
      case 2:
      case 3: {
        const std::int32_t w = widths[pick(6)];
        e = NewTrack(w, side2());
        FloatPoint p = at;
        AppendPoint(e, p);
        for (int k = pick(3); k >= 0; --k) {
          const double a = uniform(0, 2 * std::numbers::pi);
          const double l = uniform(100, 600);
          p = MakePoint(p.x + l * std::cos(a), p.y + l * std::sin(a));
          AppendPoint(e, p);
        }
        // Only a track of one straight leg gets a twin, because a single sideways shift then keeps
        // the gap the same along its whole length. A leg is at least 100 long, so `len` is not
        // zero.
        if (pick(5) == 0 && e.Points.size() == 2) {
          // A twin along it: touching, at the rule, or just either side.
          const double r = rule;
          const double offsets[] = {0, 0, r, r - 0.1, r + 0.1};
          const double gap = offsets[pick(5)];
          const FloatPoint a = e.Points[0];
          const FloatPoint c = e.Points[1];
          const double dx = double{c.x} - a.x;
          const double dy = double{c.y} - a.y;
          const double len = std::hypot(dx, dy);
          // Both tracks are `w` wide, so centre lines `w + gap` apart leave `gap` between the
          // edges: a width of 20 and a gap of 15 give 35.
          const double d = w + gap;
          Element twin = NewTrack(w, e.Layer);
          AppendPoint(twin, MakePoint(a.x - dy / len * d, a.y + dx / len * d));
          AppendPoint(twin, MakePoint(c.x - dy / len * d, c.y + dx / len * d));
          b.Elements.push_back(twin);
        }
        break;
      }
      case 4:
      case 5: {
        const auto shape = static_cast<std::uint8_t>(1 + pick(9));
        const auto r = static_cast<float>(uniform(25, 80));
        e = NewPad(at, side2(), shape, r / 2, r);
        e.Plated = pick(3) == 0;
        RotateElement(e, at, uniform(0, 360));
        break;
      }
      case 6:
        e = NewSmdPad(at, static_cast<float>(uniform(40, 200)),
                      static_cast<float>(uniform(30, 150)), side2());
        RotateElement(e, at, uniform(0, 360));
        break;
      case 7: {
        e = NewZone(10 + pick(11), side2());
        const int corners = 3 + pick(4);
        const double rx = uniform(100, 400);
        const double ry = uniform(100, 400);
        const double turn = uniform(0, 2 * std::numbers::pi);
        for (int k = 0; k < corners; ++k) {
          // Corners at rising angles on one ellipse keep the outline convex, so it does not cross
          // itself.
          const double a = turn + 2 * std::numbers::pi * k / corners;
          AppendPoint(e, MakePoint(at.x + rx * std::cos(a), at.y + ry * std::sin(a)));
        }
        e.Closed = 1;
        break;
      }
      case 8: {
        const auto outer = static_cast<float>(uniform(60, 200));
        e = NewCircle(at, outer, outer - static_cast<float>(uniform(10, 40)), side2(),
                      pad_shape::Round);
        // Start and stop are drawn independently, so the start may lie past the stop; one circle
        // in three stays whole.
        if (pick(3) != 0) {
          SetCircleStartAngle(e, pick(360));
          SetCircleStopAngle(e, pick(360));
        }
        break;
      }
      default:
        e = NewText(at, "R" + std::to_string(b.Elements.size()), side2(),
                    static_cast<float>(uniform(100, 200)), static_cast<float>(pick(3)), 1,
                    pick(360), false, false);
        BuildTextStrokes(e);
        break;
    }
    b.Elements.push_back(std::move(e));
  }
  // A twin is pushed before its partner, so the last pass can end with n + 1 elements. The cut
  // then drops the partner and keeps the twin.
  b.Elements.resize(n);
  return b;
}

}  // namespace veltrica::test
