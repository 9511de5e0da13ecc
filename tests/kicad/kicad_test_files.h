// The footprint files written for the tests, and the copper area of a pad
// or SMD pad as the program fills it, for the conversion tests.
#pragma once

#include <filesystem>

#include "geometry/area.h"
#include "kicad/footprint_library.h"

namespace veltrica::kicad::test {

inline const std::filesystem::path kFixtures =
    std::filesystem::path(VELTRICA_SOURCE_DIR) / "tests/kicad/fixtures";

inline LoadedFootprint Fixture(const char* name) {
  return LoadFootprintFile(kFixtures / name);
}

// Square units covered by the polygon of an element's points (even-odd, as
// pads are filled).
inline double PolygonArea(const Element& e) {
  std::vector<IntPoint> v;
  for (FloatPoint p : e.Points) v.push_back({Round(p.x * 10), Round(p.y * 10)});
  return Area::Polygon(v).Value() / 100;
}

}  // namespace veltrica::kicad::test
