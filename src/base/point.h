// The two point types everything is built on: element coordinates as saved
// (32-bit floats in 0.01 mm, y upward) and whole-unit or pixel points.
#pragma once

#include <cstdint>

namespace veltrica {

// Element coordinates and sizes: 32-bit floats in units of 0.01 mm, y upward.
struct FloatPoint {
  float x = 0;
  float y = 0;
  friend bool operator==(const FloatPoint&, const FloatPoint&) = default;
};

struct IntPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const IntPoint&, const IntPoint&) = default;
};

}  // namespace veltrica
