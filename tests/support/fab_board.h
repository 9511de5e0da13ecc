// A board for the fab package tests: every element kind on the top copper,
// pads of each shape plated and bare non-plated holes, an SMD pad, a ground plane with a
// thermal pad on the bottom, silkscreen on both sides and a closed outline.
#pragma once

#include "geometry/transforms.h"
#include "geometry/vector_font.h"
#include "model/board.h"

namespace veltrica::test {

inline Board FabBoard(bool multilayer = false) {
  Board b;
  b.Record.BoardWidth = 10000;
  b.Record.BoardHeight = 8000;
  b.Record.InnerLayers = multilayer;
  ElementList& e = b.Elements;
  const auto track = [&](std::int32_t width, std::uint8_t l, std::vector<FloatPoint> points) {
    Element t = NewTrack(width, l);
    t.Points = std::move(points);
    e.push_back(t);
  };
  const auto pad = [&](FloatPoint c, std::uint8_t shape, float hole, float outer, bool plated) {
    Element p = NewPad(c, layer::C1, shape, hole, outer);
    p.Plated = plated;
    e.push_back(p);
    return e.size() - 1;
  };
  track(20, layer::O, {{0, 0}, {10000, 0}, {10000, -8000}, {0, -8000}, {0, 0}});
  pad({1000, -1000}, pad_shape::Round, 40, 100, true);
  pad({2000, -1000}, pad_shape::Square, 30, 80, true);
  // Non-plated holes are bare (mounting holes): copper round an unplated
  // hole on this two-sided board would be a warning.
  pad({3000, -1000}, pad_shape::Octagon, 30, 30, false);
  pad({4000, -1000}, pad_shape::RoundedH, 30, 60, true);
  RotateElement(e[pad({5200, -1000}, pad_shape::RectangleV, 20, 50, true)], {5200, -1000}, 30);
  pad({6000, -2000}, pad_shape::Round, 60, 60, false);
  Element smd = NewSmdPad({6500, -1000}, 200, 100, layer::C1);
  RotateElement(smd, {6500, -1000}, 45);
  e.push_back(smd);
  track(80, layer::C1, {{1000, -3000}, {4000, -3000}, {4000, -5000}});
  Element zone = NewZone(20, layer::C1);
  zone.Points = {{5000, -3000}, {7000, -3000}, {7000, -5000}, {5000, -4500}};
  e.push_back(zone);
  Element arc = NewCircle({8500, -3000}, 300, 240, layer::C1, 1);
  SetCircleStopAngle(arc, 120);
  e.push_back(arc);
  Element text = NewText({1000, -7000}, "VELTRICA", layer::C1, 400, 1, 1, 0, false, false);
  BuildTextStrokes(text);
  e.push_back(text);
  // The bottom: a plane with a thermal pad and a track through it.
  b.Record.GroundPlane[layer::C2 - 1] = 1;
  Element thermal = NewPad({2000, -6000}, layer::C2, pad_shape::Round, 30, 70);
  thermal.Plated = 1;
  SetPadThermal(thermal, 1);
  thermal.Clearance = 40;
  e.push_back(thermal);
  Element bottom = NewTrack(120, layer::C2);
  bottom.Points = {{6000, -6000}, {9000, -7000}};
  bottom.Clearance = 50;
  e.push_back(bottom);
  track(20, layer::S1, {{200, -200}, {9000, -200}, {9000, -2500}});
  track(20, layer::S2, {{200, -7800}, {3000, -7800}, {3000, -5000}});
  if (multilayer) {
    track(50, layer::I1, {{1000, -4000}, {3000, -4000}});
    track(50, layer::I2, {{1000, -4500}, {3000, -4500}});
  }
  return b;
}

}  // namespace veltrica::test
