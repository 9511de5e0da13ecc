// Small boards for the connectivity tests: elements placed by their centre
// line in world units.
#pragma once

#include <initializer_list>

#include "model/board.h"
#include "model/element.h"

namespace veltrica::test {

// Builds boards and elements for the tests: a square board is made first, then elements from the
// makers below are appended with Add.
inline Board SquareBoard(std::int32_t size = 2000) {
  Board b;
  b.Record.BoardWidth = size;
  b.Record.BoardHeight = size;
  return b;
}

// The returned index identifies the element to the tracer and stays valid while elements are only
// appended.
inline std::size_t Add(Board& b, Element e) {
  b.Elements.push_back(std::move(e));
  return b.Elements.size() - 1;
}

inline Element Track(std::uint8_t l, std::int32_t width, std::int32_t clearance,
                     std::initializer_list<FloatPoint> points) {
  Element t = NewTrack(width, l);
  for (const FloatPoint& p : points) AppendPoint(t, p);
  t.Clearance = clearance;
  return t;
}

// r is the outer radius, and the hole gets half of it. A clearance of 0 joins the pad to a ground
// plane on its layer.
inline Element RoundPad(std::uint8_t l, FloatPoint c, float r, std::int32_t clearance,
                        bool plated = false, bool thermal = false) {
  Element p = NewPad(c, l, pad_shape::Round, r / 2, r);
  p.Clearance = clearance;
  p.Plated = plated;
  SetPadThermal(p, thermal);
  return p;
}

inline Element Smd(std::uint8_t l, FloatPoint c, std::int32_t clearance) {
  Element s = NewSmdPad(c, 60, 40, l);
  s.Clearance = clearance;
  return s;
}

// Clearance is 0 so that the zone cuts just its own shape.
inline Element CutoutZone(std::uint8_t l, std::initializer_list<FloatPoint> points) {
  Element z = NewZone(2, l);
  for (const FloatPoint& p : points) AppendPoint(z, p);
  z.Cutout = 1;
  z.Clearance = 0;
  return z;
}

}  // namespace veltrica::test
